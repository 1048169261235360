/*
 * Turns the progress of one app package download into the loading bar, and its outcome into one
 * call on the update stage: finishForceUpdate for an accepted package, netErr otherwise. The
 * expected size is read once, at construction, and both the shown amounts and the final size check
 * rest on it. The first completion or failure sets _done, after which the callbacks return at
 * once.
 */
#include "UpdateMgr/DownloadAppSink.h"

#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateMgr.h"
#include "UpdateMgr/UpdateView.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "engine/base/Log.h"

#include <cmath>
#include <filesystem>
#include <system_error>

KIND_DEFINE(DownloadAppSink, IDownloadSink)

DownloadAppSink::DownloadAppSink(UpdateMgr& mgr) : _mgr(mgr), _total(mgr.getDownloadNum()) {}

std::string DownloadAppSink::getSavePath() const { return UpdateMgr::kAppFolder; }

void DownloadAppSink::onProgress(const std::string& /*fileName*/, double percent)
{
    if (_done) {
        return;
    }
    engine::logInfo("DownloadAppSink:onProgress %.2f", percent);
    const std::string text = DEFINE::fillFormat(Language::text(Language::chinese, "DOWLOADED"),
                                                changeFormat(_total * percent / 100.0), changeFormat(_total));
    _mgr.getScence()->getLayer()->updateLoad(percent, text);
}

void DownloadAppSink::onLoaded(const std::string& fileName, const std::string& localPath)
{
    if (_done) {
        return;
    }
    _done = true;
    std::error_code error;
    const auto size = std::filesystem::file_size(localPath, error);
    // The sizes are compared exactly, so an announced size that is zero, negative or fractional
    // refuses the package whatever arrived: 1500.5 can match no file.
    const bool sizeKnown = _total > 0.0 && _total == std::floor(_total);
    if (error || !sizeKnown || static_cast<double>(size) != _total) {
        engine::logError("DownloadAppSink:onLoaded refused package \"%s\": %s", fileName.c_str(),
                         error ? "it cannot be read" : "its size is not the announced one");
        // Reuses error, so the log line above has to read it first.
        std::filesystem::remove(localPath, error);
        _mgr.netErr(Language::text(Language::chinese, "NET_ERROR"));
        return;
    }
    _mgr.finishForceUpdate(localPath);
}

void DownloadAppSink::onLoadedFailed(const std::string& fileName, const std::string& /*localPath*/)
{
    if (_done) {
        return;
    }
    _done = true;
    engine::logError("DownloadAppSink:onLoadedFailed package \"%s\"", fileName.c_str());
    _mgr.netErr(Language::text(Language::chinese, "NET_ERROR"));
}
