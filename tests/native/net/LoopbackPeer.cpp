/*
 * Plays the remote end of a TCP connection for tests, using raw non-blocking sockets on 127.0.0.1.
 * A LoopbackPeer listens from construction, takes one connection at a time through tryAccept(),
 * and then reads and writes on it. ClosedPort supplies a port that refuses connections.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace net_test {
namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int boundPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("getsockname failed");
    }
    return ntohs(address.sin_port);
}

} // namespace

LoopbackPeer::LoopbackPeer(int backlog, int receiveBuffer)
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Set before listen() so that accepted connections inherit the size. A small buffer makes the
    // sender meet back-pressure early.
    if (receiveBuffer > 0) {
        ::setsockopt(_listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    const sockaddr_in address = loopback(0);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(_listener, backlog) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    _port = boundPort(_listener);
}

LoopbackPeer::~LoopbackPeer()
{
    closeConnection();
    closeListener();
}

// Can be polled: it returns false while no client waits. Once a connection is held it returns true
// without accepting another, until closeConnection() clears it.
bool LoopbackPeer::tryAccept()
{
    if (_conn >= 0) {
        return true;
    }
    _conn = ::accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (_conn >= 0) {
        const int noDelay = 1;
        ::setsockopt(_conn, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    }
    return _conn >= 0;
}

void LoopbackPeer::write(const std::vector<std::uint8_t>& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(_conn, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        // A full send buffer is retried without sleeping, so the other end must keep reading for a
        // large write to finish. MSG_NOSIGNAL turns a broken connection into an error return
        // rather than a SIGPIPE.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error("peer write failed");
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> LoopbackPeer::readAvailable()
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(_conn, chunk, sizeof chunk, MSG_DONTWAIT);
        // Nothing left to read, an orderly close and an error all end the loop alike, so an empty
        // result does not tell them apart.
        if (n <= 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

void LoopbackPeer::closeConnection()
{
    if (_conn >= 0) {
        ::close(_conn);
        // Resetting to -1 makes a second close harmless and lets tryAccept() take the next client.
        _conn = -1;
    }
}

void LoopbackPeer::closeListener()
{
    if (_listener >= 0) {
        ::close(_listener);
        _listener = -1;
    }
}

// The socket is bound but never listens, so connecting to it is refused. Holding it open keeps the
// port from being handed to another socket meanwhile.
ClosedPort::ClosedPort()
{
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    if (_fd < 0 || ::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot bind on 127.0.0.1");
    }
    _port = boundPort(_fd);
}

ClosedPort::~ClosedPort()
{
    if (_fd >= 0) {
        ::close(_fd);
    }
}

} // namespace net_test
