#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef void CURL;
struct curl_slist;

namespace native {

class HttpClient;

// One request object in the XMLHttpRequest manner: open, send, a completion handler, and
// the ready state, status and response afterwards. It can be opened and sent again once it
// has ended or been aborted. TLS certificates and host names are verified; redirects are
// followed over http and https only.
class HttpRequest {
public:
    enum ReadyState : int { UNSENT = 0, OPENED = 1, HEADERS_RECEIVED = 2, LOADING = 3, DONE = 4 };
    using CompletionHandler = std::function<void()>;

    explicit HttpRequest(HttpClient& client);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Method "GET" or "POST" (any letter case); the address must be http:// or https://.
    [[nodiscard]] bool open(std::string_view method, std::string_view url);
    // Milliseconds for the whole request; 0 waits without limit.
    void setTimeout(long milliseconds) { _timeoutMs = milliseconds < 0 ? 0 : milliseconds; }
    long timeout() const { return _timeoutMs; }
    void setRequestHeader(std::string_view name, std::string_view value);
    // Starts the request; the body is sent with POST only.
    [[nodiscard]] bool send(std::string_view body = {});
    // Stops a request in flight without calling the handler, and resets the object to UNSENT.
    void abort();

    // Called once when a sent request ends, whatever the outcome, inside the client's pump.
    void registerScriptHandler(CompletionHandler handler) { _handler = std::move(handler); }
    void unregisterScriptHandler() { _handler = nullptr; }

    int readyState() const { return _readyState; }
    // The HTTP status of the last response; 0 when none came (time-out, network error).
    long status() const { return _status; }
    const std::string& statusText() const { return _statusText; }
    const std::string& responseText() const { return _response; }
    const std::string& response() const { return _response; }
    // Why a request got no response ("" when one came).
    const std::string& errorText() const { return _errorText; }

private:
    friend class HttpClient;
    void finish(int curlCode);
    // The time-out, measured on the client's clock, has passed while in flight.
    bool isPastDeadline(double now) const { return _inFlight && _deadline > 0.0 && now >= _deadline; }
    void timeOut();
    void clearResponse();
    void releaseHeaderList();
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

    HttpClient* _client;
    std::uint64_t _id;
    CURL* _easy = nullptr;
    bool _inFlight = false;
    int _readyState = UNSENT;
    bool _post = false;
    std::string _url;
    std::string _body;
    std::vector<std::string> _headers;
    curl_slist* _headerList = nullptr; // must outlive the transfer
    long _timeoutMs = 0;
    double _deadline = 0.0; // on the client's clock; 0 for none
    CompletionHandler _handler;
    long _status = 0;
    std::string _statusText;
    std::string _response;
    std::string _errorText;
    char _curlError[256] = {};
};

} // namespace native
