/*
 * Runs a loopback TCP server on one thread of control: each pump call polls the listeners and
 * clients once, then reads, dispatches, writes and closes. Received bytes gather in a client's
 * _in, are cut into length-prefixed messages and handed to the router, whose handlers queue
 * replies into _out through the Session interface. A port must be opened with listen before pump
 * does anything. A dropped client is only marked dead and stays in the list until the round ends,
 * so references held further up the call chain remain valid.
 */
#include "testserver/GameServer.h"

#include "testserver/ServerLog.h"

#include "native/codec/WireFormat.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace testserver {

namespace {

// Bytes read from one client per round, so a busy client cannot starve the others.
constexpr std::size_t kReadPerRound = 256 * 1024;

// Reads errno at the moment of the call, so it must run before any other system call, such as
// closing the descriptor, can replace the value.
std::string errnoText()
{
    return std::strerror(errno);
}

} // namespace

// The server's side of one connection, handed to the router as a Session. Its methods do no socket
// work: they queue bytes or set flags, and pump acts on them later, so a handler may call them in
// the middle of a dispatch.
class GameServer::Client : public Session {
public:
    Client(std::uint64_t id, int fd) : _id(id), _fd(fd) {}
    ~Client() override
    {
        // drop has already closed the descriptor and set it to -1; closing it a second time could
        // hit an unrelated descriptor that got the same number.
        if (_fd >= 0) {
            ::close(_fd);
        }
    }

    std::uint64_t id() const override { return _id; }
    void send(std::vector<std::uint8_t> message) override
    {
        if (_dead) {
            return;
        }
        // A message is queued whole or not at all, so the stream never holds a cut-off reply. The
        // client is not dropped here, because a handler may still be using it; pump sees the flag
        // after reading.
        if (_out.size() + message.size() > kMaxUnsentBytes) {
            _overflowed = true;
            return;
        }
        _out.insert(_out.end(), message.begin(), message.end());
    }
    void closeAfterSend() override { _closing = true; }

    std::uint64_t _id;
    int _fd;
    // Between rounds a live, non-closing client holds at most the start of one incomplete message
    // here, beginning at its length field.
    std::vector<std::uint8_t> _in;
    std::vector<std::uint8_t> _out;
    bool _closing = false; // close once _out is written
    bool _dead = false;    // closed; forgotten at the end of the round
    bool _overflowed = false; // a reply did not fit beside the unread ones
};

GameServer::GameServer(MessageRouter& router) : _router(router) {}

GameServer::~GameServer()
{
    close();
}

// May be called several times to serve several ports. On failure nothing is added to the lists and
// false is returned.
bool GameServer::listen(int port)
{
    if (port < 0 || port > 65535) {
        serverError("GameServer:listen failed: port %d is out of range", port);
        return false;
    }
    // Non-blocking is required: acceptClients accepts until the call reports EAGAIN, and a
    // blocking listener would halt the whole server there.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        serverError("GameServer:listen failed: socket: %s", errnoText().c_str());
        return false;
    }
    // Lets a restarted server bind the port while old connections on it are still in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 64) != 0) {
        serverError("GameServer:listen failed on 127.0.0.1:%d: %s", port, errnoText().c_str());
        ::close(fd);
        return false;
    }
    // With port 0 the system picks a free port, so the real number is read back from the socket.
    socklen_t size = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    // _listenFds and _ports are parallel: pump uses one index for both, so they must grow and
    // shrink together.
    _listenFds.push_back(fd);
    _ports.push_back(ntohs(address.sin_port));
    return true;
}

void GameServer::pump(int timeoutMs)
{
    if (_listenFds.empty()) {
        return;
    }
    const std::size_t listeners = _listenFds.size();
    const auto now = std::chrono::steady_clock::now();
    const bool paused = acceptPaused(now);
    if (paused) {
        // Wait no longer than the pause, so accepting resumes on time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_acceptPausedUntil - now).count() + 1;
        // The remaining time is cut to whole milliseconds and one is added, so poll does not wake
        // just before the pause ends: 50.7 ms left gives 51, and a requested 1000 ms wait becomes
        // 51. A negative timeout counts as 0, never as an endless wait.
        timeoutMs = std::min<int>(std::max(timeoutMs, 0), static_cast<int>(left));
    }
    // Listeners come first, then clients in list order. With 2 listeners, client 0 is at fds[2],
    // which is why the loop below reads fds[i + listeners]; _clients must keep its order until
    // that loop is done.
    std::vector<pollfd> fds;
    fds.reserve(_clients.size() + listeners);
    for (const int fd : _listenFds) {
        // A negative descriptor is skipped by poll: no accept while paused.
        fds.push_back({paused ? -1 : fd, POLLIN, 0});
    }
    for (const auto& client : _clients) {
        // Write readiness is asked for only while replies wait; an idle socket is nearly always
        // writable and would make poll return at once.
        short events = POLLIN;
        if (!client->_out.empty()) {
            events |= POLLOUT;
        }
        fds.push_back({client->_fd, events, 0});
    }
    const int ready = ::poll(fds.data(), fds.size(), std::max(timeoutMs, 0));
    if (ready < 0) {
        if (errno != EINTR) {
            serverError("GameServer:pump failed: poll: %s", errnoText().c_str());
        }
        return;
    }
    // Clients accepted in this round are polled from the next one on.
    const std::size_t polled = _clients.size();
    for (std::size_t i = 0; i < polled; ++i) {
        Client& client = *_clients[i];
        const short revents = fds[i + listeners].revents;
        // Hang-ups and errors also go to readClient, where recv tells the exact cause and the
        // client is dropped.
        if (!client._dead && (revents & (POLLIN | POLLHUP | POLLERR))) {
            readClient(client);
        }
        if (!client._dead && client._overflowed) {
            serverError("GameServer: client %llu leaves more than %zu bytes of replies unread; the connection is "
                        "closed",
                        static_cast<unsigned long long>(client._id), kMaxUnsentBytes);
            drop(client);
        }
        // Tried without looking at POLLOUT, so replies queued by the read just above leave in the
        // same round.
        if (!client._dead && !client._out.empty()) {
            writeClient(client);
        }
        // A requested close waits until the last queued byte is written, which may take several
        // rounds.
        if (!client._dead && client._closing && client._out.empty()) {
            drop(client);
        }
    }
    std::erase_if(_clients, [](const std::unique_ptr<Client>& client) { return client->_dead; });
    for (std::size_t i = 0; i < listeners; ++i) {
        if (fds[i].revents & POLLIN) {
            acceptClients(_listenFds[i], _ports[i]);
        }
    }
}

void GameServer::acceptClients(int listenFd, int port)
{
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Kept in a local because the clock and log calls below may change errno.
            const int error = errno;
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
                // The pending connection stays readable: polling on would spin. Pause instead.
                if (!_outOfDescriptors) {
                    serverError("GameServer:accept failed: %s; new connections wait until descriptors are free",
                                std::strerror(error));
                }
                _outOfDescriptors = true;
                _acceptPausedUntil = std::chrono::steady_clock::now() + kAcceptPause;
            } else if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) {
                serverError("GameServer:accept failed: %s", std::strerror(error));
            }
            return;
        }
        if (_outOfDescriptors) {
            _outOfDescriptors = false;
            serverInfo("GameServer: accepting again");
        }
        // Checked after accepting, since a connection left in the queue would keep the listener
        // readable and make every poll return immediately.
        if (_clients.size() >= _maxClients) {
            serverError("GameServer: refused a connection on port %d: %zu clients are connected, the limit", port,
                        _clients.size());
            ::close(fd);
            continue;
        }
        // Sends small replies at once instead of letting the system hold them back to join them
        // with later data.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
        const std::uint64_t id = _nextId++;
        _clients.push_back(std::make_unique<Client>(id, fd));
        serverInfo("GameServer: client %llu connected on port %d", static_cast<unsigned long long>(id), port);
    }
}

void GameServer::readClient(Client& client)
{
    std::uint8_t buffer[16384];
    std::size_t total = 0;
    // The limit is tested before each read, so a round can pass it by up to one buffer. What
    // remains stays in the socket and poll reports it again next round.
    while (total < kReadPerRound) {
        const ssize_t got = ::recv(client._fd, buffer, sizeof(buffer), 0);
        if (got > 0) {
            client._in.insert(client._in.end(), buffer, buffer + got);
            total += static_cast<std::size_t>(got);
            // Framing after every read keeps _in small and stops reading as soon as a message ends
            // the connection.
            frameMessages(client);
            if (client._dead || client._closing) {
                return;
            }
            continue;
        }
        if (got == 0) {
            if (!client._in.empty()) {
                serverError("GameServer: client %llu closed the connection in the middle of a message (%zu bytes of "
                            "it arrived)",
                            static_cast<unsigned long long>(client._id), client._in.size());
            } else {
                serverInfo("GameServer: client %llu closed the connection",
                           static_cast<unsigned long long>(client._id));
            }
            drop(client);
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            serverError("GameServer: receive from client %llu failed: %s", static_cast<unsigned long long>(client._id),
                        errnoText().c_str());
            drop(client);
        }
        return;
    }
}

// Dispatches every complete message in _in and keeps the rest. With 300 bytes holding a 200-byte
// message and the start of a 150-byte one, the first is dispatched, 100 bytes are too few for the
// second, and 200 bytes are erased.
void GameServer::frameMessages(Client& client)
{
    std::size_t used = 0;
    while (!client._dead && !client._closing && client._in.size() - used >= 4) {
        const std::uint32_t length = native::readU32Le(client._in.data() + used);
        // The length counts the head too. The lower bound guarantees that the loop advances, and
        // the upper one limits how much is buffered while waiting for the rest.
        if (length < native::kMsgHeadSize || length > native::kMaxMessageSize) {
            serverError("GameServer: client %llu sent a message head declaring %u bytes, outside %zu..%zu; the "
                        "connection is closed",
                        static_cast<unsigned long long>(client._id), length, native::kMsgHeadSize,
                        native::kMaxMessageSize);
            drop(client);
            return;
        }
        if (client._in.size() - used < length) {
            break;
        }
        // The router gets a pointer into _in, valid only until the erase below. The handlers it
        // runs may queue replies or request a close, which the loop condition checks before the
        // next message.
        const bool ok = _router.dispatch(client, client._in.data() + used, length);
        used += length;
        if (!ok) {
            serverError("GameServer: client %llu sent a message the server cannot take; the connection is closed",
                        static_cast<unsigned long long>(client._id));
            drop(client);
            return;
        }
    }
    client._in.erase(client._in.begin(), client._in.begin() + static_cast<std::ptrdiff_t>(used));
}

void GameServer::writeClient(Client& client)
{
    while (!client._out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would by default end the process.
        const ssize_t sent = ::send(client._fd, client._out.data(), client._out.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            client._out.erase(client._out.begin(), client._out.begin() + sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket is full; the unsent tail stays in _out, and pump asks for POLLOUT next
            // round.
            return;
        }
        serverError("GameServer: send to client %llu failed: %s", static_cast<unsigned long long>(client._id),
                    errnoText().c_str());
        drop(client);
        return;
    }
}

void GameServer::drop(Client& client)
{
    if (client._dead) {
        return;
    }
    // Set before anything else, so a nested drop returns at once and replies sent from the closed
    // handler are ignored.
    client._dead = true;
    // What is already answered still goes out where the socket takes it, and what the client
    // sent after the fault is read away, so the close is an orderly one and not a reset that
    // could take the answers with it.
    if (!client._out.empty()) {
        (void)::send(client._fd, client._out.data(), client._out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        client._out.clear();
    }
    std::uint8_t sink[4096];
    // Bounded to 64 reads of 4096 bytes, 256 KiB in total, so a peer that keeps sending cannot
    // hold the server here.
    for (int i = 0; i < 64 && ::recv(client._fd, sink, sizeof(sink), MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(client._fd);
    client._fd = -1;
    if (_onClosed) {
        // The handler runs after the socket is closed but while the client object still exists. A
        // standard exception is logged and goes no further, so the other clients are still served.
        try {
            _onClosed(client);
        } catch (const std::exception& error) {
            serverError("GameServer: closed handler of client %llu failed: %s",
                        static_cast<unsigned long long>(client._id), error.what());
        }
    }
}

void GameServer::dropClients()
{
    for (const auto& client : _clients) {
        if (!client->_dead) {
            serverInfo("GameServer: closing the connection of client %llu", static_cast<unsigned long long>(client->_id));
        }
        drop(*client);
    }
    _clients.clear();
}

// Also run by the destructor, so the closed handler can be called during destruction and whatever
// it uses must still exist then. A second call finds empty lists and does nothing.
void GameServer::close()
{
    dropClients();
    for (const int fd : _listenFds) {
        ::close(fd);
    }
    _listenFds.clear();
    _ports.clear();
}

} // namespace testserver
