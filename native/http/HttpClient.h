#pragma once

#include "native/clock/Clock.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef void CURLM;

namespace native {

class HttpRequest;

// The asynchronous HTTP facility: owns a libcurl multi handle and moves its requests on each
// pump(), on the calling (main) thread; completion handlers run inside pump(). No threads.
// Time-outs are measured on its clock and enforced in pump().
class HttpClient {
public:
    explicit HttpClient(SteadyClock clock = steadySeconds);
    // Requests still in flight are dropped without calling their handlers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A program-wide client for request objects that need no client of their own; whoever runs
    // the frame loop pumps it.
    static HttpClient& getInstance();

    // Moves every transfer on and calls the handlers of the requests that ended, in the
    // order they ended. Call once per frame.
    void pump();
    // Sleeps until a transfer has something to do or the time is up (for tests and tools).
    void wait(int timeoutMs);
    std::size_t activeCount() const { return _active.size(); }
    double now() const { return _clock(); }

    // Trusted certificate authorities: the system's by default; a file of PEM certificates instead.
    void setCaFile(std::string file) { _caFile = std::move(file); }
    const std::string& caFile() const { return _caFile; }

private:
    friend class HttpRequest;
    std::uint64_t attach(HttpRequest* request);
    void detach(std::uint64_t id);
    bool start(std::uint64_t id, void* easy);
    void stop(void* easy);
    void timeOutExpired(std::vector<std::uint64_t>& ended);

    SteadyClock _clock;
    CURLM* _multi = nullptr;
    std::string _caFile;
    std::uint64_t _nextId = 1;
    std::unordered_map<std::uint64_t, HttpRequest*> _requests; // every live request object
    std::unordered_map<void*, std::uint64_t> _active; // easy handle -> request in flight
};

} // namespace native
