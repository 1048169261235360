/*
 * Formats byte counts with decimal units; the bounds are strict, so 1000000 gives "1000.00K" and
 * 1000 stays a plain number.
 */
#include "app/NetMgr/IDownloadSink.h"

#include "app/NetMgr/protoUtil/TableTools.h"
#include "engine/base/Log.h"

KIND_DEFINE(IDownloadSink)

std::string IDownloadSink::changeFormat(double bytes)
{
    if (bytes > 1000000.0) {
        return engine::formatText("%.2fM", bytes / 1000000.0);
    }
    if (bytes > 1000.0) {
        return engine::formatText("%.2fK", bytes / 1000.0);
    }
    return numberText(nlohmann::json(bytes));
}
