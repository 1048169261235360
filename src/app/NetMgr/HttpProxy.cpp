/*
 * Runs HTTP requests on reusable request objects that move between an idle pool and an in-flight
 * list. A request takes an object, opens and sends it, and its completion handler reports to the
 * caller and then recycles the object. A request that cannot start takes the same way out, with
 * its callback run before request returns.
 */
#include "app/NetMgr/HttpProxy.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/http/HttpClient.h"
#include "native/http/HttpRequest.h"

#include <algorithm>

HttpProxy::HttpProxy(native::HttpClient& client) : _client(&client)
{
    for (int i = 0; i < kInitialPool; ++i) {
        _pool.push_back(std::make_unique<native::HttpRequest>(*_client));
    }
}

HttpProxy::~HttpProxy() = default;

void HttpProxy::requestGet(const std::string& url, long timeout, Callback callback)
{
    request(url, "get", timeout, std::move(callback));
}

void HttpProxy::requestPost(const std::string& url, const std::string& body, long timeout, Callback callback)
{
    request(url, "post", timeout, std::move(callback), body);
}

void HttpProxy::request(const std::string& url, const std::string& method, long timeout, Callback callback,
                        const std::string& body)
{
    std::unique_ptr<native::HttpRequest> object;
    // With five idle objects, a sixth simultaneous request creates one; it joins the pool
    // afterwards, which then holds six.
    if (_pool.empty()) {
        object = std::make_unique<native::HttpRequest>(*_client);
    } else {
        object = std::move(_pool.back());
        _pool.pop_back();
    }
    native::HttpRequest* raw = object.get();
    // The list takes ownership before open and send, so recycleHttp can find the object however
    // the request ends.
    _inFlight.push_back(std::move(object));

    bool started = raw->open(method, url);
    if (started) {
        raw->setTimeout(timeout);
        raw->registerScriptHandler([this, raw, callback] { onComplete(raw, callback); });
        started = raw->send(body);
    }
    if (!started) {
        // Nothing will complete (the request object has logged why): the caller hears of the
        // failure at once.
        if (callback) {
            engine::guardedCall("HttpProxy:callback", callback, 0, std::string());
        }
        recycleHttp(raw);
    }
}

void HttpProxy::onComplete(native::HttpRequest* request, const Callback& callback)
{
    engine::logInfo("HttpProxy:onComplete readyState:%d status:%ld statusText:%s", request->readyState(),
                    request->status(), request->statusText().c_str());
    if (callback) {
        if (request->readyState() == DONE && request->status() == 200) {
            const std::string body = request->response();
            engine::guardedCall("HttpProxy:callback", callback, 1, body);
        } else {
            engine::guardedCall("HttpProxy:callback", callback, 0, std::string());
        }
    }
    // Recycling comes last: the callback reference belongs to the handler that recycleHttp
    // unregisters, so it must not be used afterwards. Until then the object is in flight, and a
    // request started by the callback gets another one.
    recycleHttp(request);
}

void HttpProxy::recycleHttp(native::HttpRequest* request)
{
    const auto found = std::find_if(_inFlight.begin(), _inFlight.end(),
                                    [request](const auto& owned) { return owned.get() == request; });
    // An object that is not in flight is left alone, so recycling it twice cannot put it in the
    // pool twice.
    if (found == _inFlight.end()) {
        return;
    }
    std::unique_ptr<native::HttpRequest> object = std::move(*found);
    _inFlight.erase(found);
    // The handler goes before the abort, so that aborting has no finished request's callback left
    // to run.
    object->unregisterScriptHandler();
    object->abort();
    _pool.push_back(std::move(object));
}
