#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

// An HTTP server on 127.0.0.1 and a free port, run on its own thread for one test.
// Register handlers on server(), then start().
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return _server; }
    void start();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "") const;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed).
int unusedLoopbackPort();

// Calls pump until done() holds or the wall-clock limit passes; answers done().
bool pumpUntil(const std::function<bool()>& done, const std::function<void()>& pump,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace testing_support
