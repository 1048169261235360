#pragma once

#include "testserver/MessageRouter.h"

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
// the others are served on.
class GameServer {
public:
    using ClosedCallback = std::function<void(Session& session)>;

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
    // Called for every client whose connection ends, before it is forgotten.
    void setOnClosed(ClosedCallback callback) { _onClosed = std::move(callback); }

    // Closes every client connection; the port stays open for new ones.
    void dropClients();
    // Closes every client and the listening socket.
    void close();

private:
    class Client;

    void acceptClients(int listenFd, int port);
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
};

} // namespace testserver
