#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace native {

class SocketUtil;

// The connection service: owns no thread. Created once; pump() once per frame does
// the pending socket work of every connection made on it and then delivers their
// callbacks, so every callback runs on the caller's thread inside pump().
class SocketServer {
public:
    SocketServer();
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // A new connection object on this service; the caller owns it.
    std::unique_ptr<SocketUtil> createSocket();

    // Connects, reads, writes and times out without blocking, then delivers the events.
    // A pump() from inside one of its own callbacks does nothing.
    void pump();

private:
    friend class SocketUtil;
    void detach(SocketUtil* socket);
    SocketUtil* find(std::uint64_t id) const;

    std::vector<SocketUtil*> _sockets;
    std::uint64_t _nextId = 1;
    bool _pumping = false;
};

} // namespace native
