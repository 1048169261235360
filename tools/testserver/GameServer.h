#pragma once

#include "testserver/MessageRouter.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace testserver {

// The game protocol on a loopback TCP port. Owns no thread: pump() waits for socket work,
// accepts clients, frames their streams by each head's total length and hands every whole
// message to the router; all handlers run inside pump(), on the caller's thread.
// A client that breaks the protocol (a length outside 10..65536, an unknown or undecodable
// message, a stream cut inside a message) gets one error line and a closed connection;
// the others are served on. Under load: connections past the client limit are refused with a
// log line; when the process runs out of file descriptors, accepting pauses for a moment (one
// log line) instead of spinning; a client that leaves too many replies unread is dropped.
class GameServer {
public:
    using ClosedCallback = std::function<void(Session& session)>;

    static constexpr std::size_t kDefaultMaxClients = 512;
    // Unsent replies past which a client that does not read is dropped.
    static constexpr std::size_t kMaxUnsentBytes = 8 * 1024 * 1024;
    // How long accepting pauses after the process ran out of file descriptors.
    static constexpr std::chrono::milliseconds kAcceptPause{100};

    explicit GameServer(MessageRouter& router);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on one more port of 127.0.0.1; port 0 takes a free one. Clients of every port
    // are one session space. False with an error line when the port cannot be bound.
    [[nodiscard]] bool listen(int port);
    // The first bound port, 0 before listen().
    int port() const { return _ports.empty() ? 0 : _ports.front(); }
    // Every bound port, in the order listen() bound them.
    const std::vector<int>& ports() const { return _ports; }

    // One round: waits up to timeoutMs for socket work, then does all that is ready.
    void pump(int timeoutMs);

    std::size_t clientCount() const { return _clients.size(); }
    // Connections beyond this many are accepted and closed at once, with a log line.
    void setMaxClients(std::size_t limit) { _maxClients = limit; }
    // Called for every client whose connection ends, before it is forgotten.
    void setOnClosed(ClosedCallback callback) { _onClosed = std::move(callback); }

    // Closes every client connection; the port stays open for new ones.
    void dropClients();
    // Closes every client and the listening socket.
    void close();

private:
    class Client;

    void acceptClients(int listenFd, int port);
    bool acceptPaused(std::chrono::steady_clock::time_point now) const { return now < _acceptPausedUntil; }
    void readClient(Client& client);
    void writeClient(Client& client);
    void frameMessages(Client& client);
    void drop(Client& client);

    MessageRouter& _router;
    std::vector<int> _listenFds; // one per entry of _ports
    std::vector<int> _ports;
    std::uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Client>> _clients;
    ClosedCallback _onClosed;
    std::size_t _maxClients = kDefaultMaxClients;
    std::chrono::steady_clock::time_point _acceptPausedUntil{};
    bool _outOfDescriptors = false; // logged once per episode
};

} // namespace testserver
