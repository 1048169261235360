/*
 * Formats byte counts for the progress texts in decimal units, with plain digits for small values.
 */
#include "UpdateMgr/IUpdateDownloadSink.h"

#include <cmath>
#include <cstdio>

std::string IUpdateDownloadSink::changeFormat(double byteCount)
{
    char text[64];
    // The limits are exclusive: 1000 stays "1000" and 1000000 becomes "1000.00K".
    if (byteCount > 1000000.0) {
        std::snprintf(text, sizeof text, "%.2fM", byteCount / 1000000.0);
    } else if (byteCount > 1000.0) {
        std::snprintf(text, sizeof text, "%.2fK", byteCount / 1000.0);
    } else if (byteCount == std::floor(byteCount) && std::fabs(byteCount) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", byteCount);
    } else {
        std::snprintf(text, sizeof text, "%.14g", byteCount);
    }
    return text;
}
