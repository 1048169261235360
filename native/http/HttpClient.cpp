/*
 * Drives HTTP transfers on one libcurl multi handle and tells requests when they end. Requests
 * register under an id that is not reused, and a started transfer maps its easy handle to that id.
 * pump() first moves the transfers, then settles ended and expired requests, and last looks each
 * id up again to call its handler, so a request destroyed by an earlier handler is skipped.
 */
#include "native/http/HttpClient.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/http/CurlGlobal.h"
#include "native/http/HttpRequest.h"

#include <curl/curl.h>

#include <utility>
#include <vector>

namespace native {

HttpClient::HttpClient(SteadyClock clock) : _clock(clock ? std::move(clock) : SteadyClock(steadySeconds))
{
    ensureCurlGlobal();
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        engine::logError("HttpClient:HttpClient cannot create a transfer handle; requests will fail");
    }
}

HttpClient::~HttpClient()
{
    // Requests may outlive the client, so each loses its pointer to it here; its destructor then
    // makes no call back, and a later send is refused.
    for (const auto& [id, request] : _requests) {
        if (request->_inFlight && _multi != nullptr) {
            curl_multi_remove_handle(_multi, request->_easy);
        }
        request->_inFlight = false;
        request->_client = nullptr;
    }
    if (_multi != nullptr) {
        curl_multi_cleanup(_multi);
    }
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient instance;
    return instance;
}

std::uint64_t HttpClient::attach(HttpRequest* request)
{
    const std::uint64_t id = _nextId++;
    _requests.emplace(id, request);
    return id;
}

void HttpClient::detach(std::uint64_t id) { _requests.erase(id); }

bool HttpClient::start(std::uint64_t id, void* easy)
{
    // Recorded as active only once libcurl has accepted the handle, so a refused start leaves
    // nothing to undo.
    if (_multi == nullptr || curl_multi_add_handle(_multi, easy) != CURLM_OK) {
        return false;
    }
    _active.emplace(easy, id);
    return true;
}

void HttpClient::stop(void* easy)
{
    // Erasing decides whether there is anything to remove, so a handle that has already ended is
    // left alone.
    if (_active.erase(easy) > 0) {
        curl_multi_remove_handle(_multi, easy);
    }
}

void HttpClient::pump()
{
    if (_multi == nullptr || _active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(_multi, &running);

    // Settle every ended request first; handlers run afterwards, outside libcurl, so they
    // may send, abort or destroy any request.
    std::vector<std::uint64_t> ended;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto active = _active.find(message->easy_handle);
        if (active == _active.end()) {
            continue;
        }
        const std::uint64_t id = active->second;
        _active.erase(active);
        curl_multi_remove_handle(_multi, message->easy_handle);
        if (const auto request = _requests.find(id); request != _requests.end()) {
            request->second->finish(message->data.result);
            ended.push_back(id);
        }
    }
    // Runs after completed transfers have left _active, so one that finished in this pump is not
    // also timed out.
    timeOutExpired(ended);
    for (const std::uint64_t id : ended) {
        const auto request = _requests.find(id);
        if (request == _requests.end() || !request->second->_handler) {
            continue;
        }
        // A copy: the handler may replace or remove itself.
        auto handler = request->second->_handler;
        engine::guardedCall("HttpRequest:onComplete", handler);
    }
}

void HttpClient::timeOutExpired(std::vector<std::uint64_t>& ended)
{
    const double now = _clock();
    // Erase hands back the next entry, so the loop steps forward itself only for requests that
    // stay. The handle leaves libcurl before timeOut() frees the header list it points to.
    for (auto active = _active.begin(); active != _active.end();) {
        const auto request = _requests.find(active->second);
        if (request == _requests.end() || !request->second->isPastDeadline(now)) {
            ++active;
            continue;
        }
        curl_multi_remove_handle(_multi, active->first);
        ended.push_back(active->second);
        active = _active.erase(active);
        request->second->timeOut();
    }
}

void HttpClient::wait(int timeoutMs)
{
    if (_multi != nullptr) {
        curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
    }
}

} // namespace native
