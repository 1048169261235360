#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace native {
class HttpClient;
class HttpRequest;
} // namespace native

// GET and POST requests over a pool of request objects: five at the start, one more whenever
// all are in flight, each returned to the pool when its request ends. The callback gets
// (1, body) when the request ended with status 200, and (0, "") in every other case.
class HttpProxy {
public:
    enum ReadyState : int { UNSENT = 0, OPENED = 1, HEADERS_RECEIVED = 2, LOADING = 3, DONE = 4 };
    using Callback = std::function<void(int result, const std::string& body)>;

    static constexpr int kInitialPool = 5;

    // Requests run on `client`, which the owner pumps.
    explicit HttpProxy(native::HttpClient& client);
    ~HttpProxy();
    HttpProxy(const HttpProxy&) = delete;
    HttpProxy& operator=(const HttpProxy&) = delete;

    // Timeouts are in milliseconds.
    void requestGet(const std::string& url, long timeout, Callback callback);
    void requestPost(const std::string& url, const std::string& body, long timeout, Callback callback);
    void request(const std::string& url, const std::string& method, long timeout, Callback callback,
                 const std::string& body = {});
    // Returns a finished request object to the pool.
    void recycleHttp(native::HttpRequest* request);

    int getCurPoolNum() const { return static_cast<int>(_pool.size()); }
    std::size_t inFlightCount() const { return _inFlight.size(); }

private:
    void onComplete(native::HttpRequest* request, const Callback& callback);

    native::HttpClient* _client;
    std::vector<std::unique_ptr<native::HttpRequest>> _pool; // idle, the last one returned at the back
    std::vector<std::unique_ptr<native::HttpRequest>> _inFlight;
};
