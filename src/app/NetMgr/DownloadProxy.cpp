/*
 * Connects download requests to the objects waiting for their results. A request first files its
 * sink under the file name and then goes to the native service, which answers through the handlers
 * set in the constructor. A handler looks the name up again and tells its sinks in order. Reports
 * are matched by file name alone, not by request, so sinks that asked for the same name in
 * separate requests share them.
 */
#include "app/NetMgr/DownloadProxy.h"

#include "app/NetMgr/IDownloadSink.h"
#include "engine/base/ErrorBoundary.h"
#include "native/download/DownloadUtil.h"

#include <algorithm>

DownloadProxy::DownloadProxy(std::filesystem::path writableRoot)
    : _downloadUtil(std::make_unique<native::DownloadUtil>(std::move(writableRoot)))
{
    // The handlers capture this, so the proxy must stay at one address; the deleted copy
    // operations also rule out moving it.
    _downloadUtil->regProgress([this](const std::string& fileName, double percent) { onProgress(fileName, percent); });
    _downloadUtil->regLoaded(
        [this](const std::string& fileName, const std::string& localPath) { onLoaded(fileName, localPath); });
    _downloadUtil->regLoadedFailed(
        [this](const std::string& fileName, const std::string& localPath) { onLoadedFailed(fileName, localPath); });
}

// Defined here because the header only forward-declares DownloadUtil and IDownloadSink, and the
// unique_ptr members need the complete types to delete them.
DownloadProxy::~DownloadProxy() = default;

void DownloadProxy::registerSink(const std::string& fileName, IDownloadSink* sink)
{
    // A request without a sink still downloads; it just adds nobody to the list.
    if (sink == nullptr) {
        return;
    }
    std::vector<IDownloadSink*>& list = _sinkDict[fileName];
    // A sink that asks twice for one name is stored once, so it hears a report once.
    if (std::find(list.begin(), list.end(), sink) == list.end()) {
        list.push_back(sink);
    }
}

void DownloadProxy::requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool flag,
                                   IDownloadSink* sink, const std::string& saveFolder)
{
    registerSink(fileName, sink);
    _downloadUtil->requestAsyLoad(fileName, baseUrl, flag, saveFolder);
}

void DownloadProxy::requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                                       IDownloadSink* sink, const std::string& saveFolder)
{
    for (const std::string& fileName : fileNames) {
        registerSink(fileName, sink);
    }
    _downloadUtil->requestAsyLoadList(fileNames, baseUrl, saveFolder);
}

void DownloadProxy::requestSyncLoad(const std::string& fileName, const std::string& baseUrl, bool flag,
                                    IDownloadSink* sink, const std::string& saveFolder)
{
    // Registering has to come first: the reports of a synchronous load arrive before the call
    // below returns.
    registerSink(fileName, sink);
    _downloadUtil->requestSyncLoad(fileName, baseUrl, flag, saveFolder);
}

void DownloadProxy::unRegisterSink(const IDownloadSink* sink)
{
    for (auto it = _sinkDict.begin(); it != _sinkDict.end();) {
        // With A and B waiting for one name, removing A also ends B's reports for it. erase
        // returns the next entry, which keeps the walk valid.
        if (std::find(it->second.begin(), it->second.end(), sink) != it->second.end()) {
            it = _sinkDict.erase(it);
        } else {
            ++it;
        }
    }
}

IDownloadSink* DownloadProxy::keepSink(std::unique_ptr<IDownloadSink> sink)
{
    _keptSinks.push_back(std::move(sink));
    // The vector may move its unique_ptrs as it grows, but the sink itself stays put, so this
    // pointer holds until the proxy is destroyed.
    return _keptSinks.back().get();
}

std::size_t DownloadProxy::sinkCount(const std::string& fileName) const
{
    const auto found = _sinkDict.find(fileName);
    return found == _sinkDict.end() ? 0 : found->second.size();
}

std::vector<IDownloadSink*> DownloadProxy::sinksOf(const std::string& fileName) const
{
    // A copy: a sink may ask for more files, or the same one, while it is told.
    const auto found = _sinkDict.find(fileName);
    // An unknown name gives an empty list, so its reports reach nobody.
    return found == _sinkDict.end() ? std::vector<IDownloadSink*>{} : found->second;
}

void DownloadProxy::onProgress(const std::string& fileName, double percent)
{
    for (IDownloadSink* sink : sinksOf(fileName)) {
        engine::guardedCall("DownloadProxy:onProgress", [&] { sink->onProgress(fileName, percent); });
    }
}

void DownloadProxy::onLoaded(const std::string& fileName, const std::string& localPath)
{
    for (IDownloadSink* sink : sinksOf(fileName)) {
        engine::guardedCall("DownloadProxy:onLoaded", [&] { sink->onLoaded(fileName, localPath); });
    }
}

void DownloadProxy::onLoadedFailed(const std::string& fileName, const std::string& localPath)
{
    for (IDownloadSink* sink : sinksOf(fileName)) {
        engine::guardedCall("DownloadProxy:onLoadedFailed", [&] { sink->onLoadedFailed(fileName, localPath); });
    }
}

void DownloadProxy::pump() { _downloadUtil->pump(); }
