/*
 * Runs an httplib server on a background thread for tests and supplies the pump loop they wait
 * with. The port is bound on construction, so URLs can be built before start() launches the
 * thread, and the destructor stops and joins it.
 */
#include "native/http/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

LoopbackHttpServer::LoopbackHttpServer()
{
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    _server.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

// Waits until the server reports that it is running, but for no more than 5 seconds, after which
// it returns either way.
void LoopbackHttpServer::start()
{
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int unusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool pumpUntil(const std::function<bool()>& done, const std::function<void()>& pump, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition met by the last pump still counts. With a limit of zero, pump
    // is never called.
    return done();
}

} // namespace testing_support
