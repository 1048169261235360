/*
 * Runs HTTP GET requests on reusable request objects and passes download reports on to the sinks
 * registered for each file name. A GET borrows an idle slot, holds it until its handler runs, and
 * then answers through the caller's callback. A download first records its sink under the file
 * name, and the three handlers set in the constructor later look that name up and call every sink
 * listed there. Both paths need onUpdate, which pumps the HTTP client and the download service in
 * turn.
 */
#include "UpdateMgr/UpdateNetMgr.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/download/DownloadUtil.h"
#include "native/http/HttpClient.h"
#include "native/http/HttpRequest.h"

#include <algorithm>

// The pool holds these through unique_ptr, so a slot keeps its address when the vector grows. The
// completion handler relies on that, as it keeps a raw pointer to its slot.
struct UpdateNetMgr::PooledRequest {
    explicit PooledRequest(native::HttpClient& client) : request(client) {}
    native::HttpRequest request;
    bool busy = false;
};

UpdateNetMgr::UpdateNetMgr(std::filesystem::path writableRoot)
    : _http(std::make_unique<native::HttpClient>()),
      _download(std::make_unique<native::DownloadUtil>(std::move(writableRoot)))
{
    // The handlers capture this, which stays valid because the manager owns the download service
    // and can't be copied.
    _download->regProgress([this](const std::string& name, double percent) {
        report(name, [percent, &name](IUpdateDownloadSink& sink) { sink.onProgress(name, percent); });
    });
    _download->regLoaded([this](const std::string& name, const std::string& path) {
        report(name, [&name, &path](IUpdateDownloadSink& sink) { sink.onLoaded(name, path); });
    });
    _download->regLoadedFailed([this](const std::string& name, const std::string& path) {
        report(name, [&name, &path](IUpdateDownloadSink& sink) { sink.onLoadedFailed(name, path); });
    });
    // Each request is built on *_http, so the client must exist first. Members are destroyed in
    // reverse order of declaration, so the requests also go before the client.
    for (int i = 0; i < 5; ++i) {
        _requests.push_back(std::make_unique<PooledRequest>(*_http));
    }
}

// Defined here because PooledRequest and the native classes are incomplete types in the header,
// and unique_ptr needs them complete to delete them.
UpdateNetMgr::~UpdateNetMgr() = default;

void UpdateNetMgr::onUpdate(double /*dt*/)
{
    _http->pump();
    _download->pump();
}

void UpdateNetMgr::requestGet(const std::string& url, long timeoutMs, HttpCallback callback)
{
    auto idle = std::find_if(_requests.begin(), _requests.end(), [](const auto& slot) { return !slot->busy; });
    // With no idle slot the pool grows instead of making the caller wait: a sixth GET while five
    // are running adds a sixth slot, which is then kept for reuse.
    if (idle == _requests.end()) {
        _requests.push_back(std::make_unique<PooledRequest>(*_http));
        idle = std::prev(_requests.end());
    }
    PooledRequest* slot = idle->get();
    native::HttpRequest& request = slot->request;
    // The slot isn't marked busy yet, so a failed open leaves it free. The callback then runs
    // before requestGet returns.
    if (!request.open("GET", url)) {
        engine::logError("UpdateNetMgr:requestGet cannot open \"%s\"", url.c_str());
        callback(0, {});
        return;
    }
    request.setTimeout(timeoutMs);
    slot->busy = true;
    request.registerScriptHandler([slot, callback = std::move(callback)]() {
        native::HttpRequest& done = slot->request;
        engine::logInfo("UpdateNetMgr:requestGet readyState %d status %ld %s", done.readyState(), done.status(),
                        done.statusText().c_str());
        // Both conditions are needed: a finished request with status 404 still reports 0 and an
        // empty body.
        const bool ok = done.readyState() == native::HttpRequest::DONE && done.status() == 200;
        const std::string body = ok ? done.response() : std::string();
        done.unregisterScriptHandler();
        slot->busy = false;
        auto keep = callback; // the handler that holds `callback` was just removed
        keep(ok ? 1 : 0, body);
    });
    if (!request.send()) {
        request.unregisterScriptHandler();
        slot->busy = false;
        callback(0, {});
    }
}

void UpdateNetMgr::registerSink(const std::string& fileName, IUpdateDownloadSink* sink)
{
    auto& sinks = _sinkDict[fileName];
    // A sink that asks for the same file twice is listed once, so it gets each report once. The
    // entry stays after a report and serves later downloads of that name too.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) {
        sinks.push_back(sink);
    }
}

template <typename Call>
void UpdateNetMgr::report(const std::string& fileName, Call call)
{
    // Uses find, not operator[], so that a report for a name without sinks adds no empty entry.
    const auto found = _sinkDict.find(fileName);
    if (found == _sinkDict.end()) {
        return;
    }
    // A copy: a sink may ask for more files (and so grow the lists) from inside its report.
    const std::vector<IUpdateDownloadSink*> sinks = found->second;
    for (IUpdateDownloadSink* sink : sinks) {
        engine::guardedCall("UpdateNetMgr:report", call, *sink);
    }
}

void UpdateNetMgr::requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool flag,
                                  IUpdateDownloadSink* sink, const std::string& saveFolder)
{
    // Registered before the request starts, so that even a report made during the call below finds
    // its sink.
    registerSink(fileName, sink);
    _download->requestAsyLoad(fileName, baseUrl, flag, saveFolder);
}

void UpdateNetMgr::requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                                      IUpdateDownloadSink* sink, const std::string& saveFolder)
{
    // The whole list is registered first, for the same reason as with a single file.
    for (const std::string& name : fileNames) {
        registerSink(name, sink);
    }
    _download->requestAsyLoadList(fileNames, baseUrl, saveFolder);
}

void UpdateNetMgr::setDownloadStallTimeout(long seconds) { _download->setStallTimeoutSeconds(seconds); }

std::size_t UpdateNetMgr::pendingDownloads() const { return _download->pendingCount(); }

std::size_t UpdateNetMgr::activeRequests() const { return _http->activeCount(); }
