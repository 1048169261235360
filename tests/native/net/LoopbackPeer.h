#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net_test {

// The server end of a test connection on 127.0.0.1, driven by the test itself. Its
// sockets block only in accept; reads are non-blocking.
class LoopbackPeer {
public:
    // Listens on an ephemeral port; `receiveBuffer` > 0 shrinks the accepted socket's buffer.
    explicit LoopbackPeer(int backlog = 4, int receiveBuffer = 0);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return _port; }
    // Takes a pending connection, if there is one.
    bool tryAccept();
    bool accepted() const { return _conn >= 0; }
    void write(const std::vector<std::uint8_t>& bytes);
    // Everything readable now.
    std::vector<std::uint8_t> readAvailable();
    void closeConnection();
    void closeListener();

private:
    int _listener = -1;
    int _conn = -1;
    int _port = 0;
};

// A port on 127.0.0.1 that is bound but never listened on, so a connect to it is refused.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

} // namespace net_test
