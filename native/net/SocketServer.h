#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace native {

class SocketUtil;

// One address a host name resolved to, ready for connect(2).
struct ResolvedAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = 0;
};

// What a name lookup found: the addresses in the resolver's order, or why there are none.
struct ResolveResult {
    std::vector<ResolvedAddress> addresses;
    std::string error;
};

// The connection service: pump() once per frame does the pending socket work of every
// connection made on it and then delivers their callbacks, so every callback runs on the
// caller's thread inside pump(). Host names are looked up on a thread of their own, so a slow
// resolver never holds up a frame.
class SocketServer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Looks a host up; may block (it runs off the caller's thread).
    using Resolver = std::function<ResolveResult(const std::string& host, int port)>;

    struct Options {
        // The time that connect and message time-outs read; empty is the steady clock.
        Clock clock;
        // The name lookup; empty is the system's (getaddrinfo).
        Resolver resolver;
        // Received messages delivered per connection and pump; the rest wait for the next pump.
        std::size_t deliveryBudget = 256;
        // A message that stays incomplete this long closes its connection.
        std::chrono::milliseconds messageTimeout{10000};
    };

    SocketServer();
    explicit SocketServer(Options options);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // A new connection object on this service; the caller owns it.
    std::unique_ptr<SocketUtil> createSocket();

    // Connects, reads, writes and times out without blocking, then delivers the events.
    // A pump() from inside one of its own callbacks does nothing.
    void pump();

    std::chrono::steady_clock::time_point now() const;
    const Options& options() const { return _options; }

    // The system's lookup, as the default resolver does it.
    static ResolveResult systemResolve(const std::string& host, int port);

private:
    friend class SocketUtil;
    void detach(SocketUtil* socket);
    SocketUtil* find(std::uint64_t id) const;

    Options _options;
    std::vector<SocketUtil*> _sockets;
    std::uint64_t _nextId = 1;
    bool _pumping = false;
};

} // namespace native
