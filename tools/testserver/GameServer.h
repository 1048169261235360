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

    // Listens on 127.0.0.1; port 0 takes a free one. False with an error line when the port
    // cannot be bound.
    [[nodiscard]] bool listen(int port);
    // The bound port, 0 before listen().
    int port() const { return _port; }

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

    void acceptClients();
    void readClient(Client& client);
    void writeClient(Client& client);
    void frameMessages(Client& client);
    void drop(Client& client);

    MessageRouter& _router;
    int _listenFd = -1;
    int _port = 0;
    std::uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Client>> _clients;
    ClosedCallback _onClosed;
};

} // namespace testserver
