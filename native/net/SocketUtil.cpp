#include "native/net/SocketUtil.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/codec/WireFormat.h"
#include "native/net/SocketServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace native {
namespace {

// Reading stops after this much in one pump, so one busy peer cannot hold up a frame.
constexpr std::size_t kReadChunk = 65536;
constexpr std::size_t kMaxReadPerPump = 4 * 1024 * 1024;
// Received messages waiting for delivery beyond which nothing more is read: the peer is held
// back by TCP instead of filling memory.
constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxQueuedMessages = 16384;

std::string errnoText(int error) { return std::strerror(error); }

bool isNumericHost(const std::string& host)
{
    in6_addr any{};
    return ::inet_pton(AF_INET, host.c_str(), &any) == 1 || ::inet_pton(AF_INET6, host.c_str(), &any) == 1;
}

} // namespace

// A lookup under way on its own thread; the thread holds it too, so the connection may go.
struct SocketUtil::Lookup {
    std::mutex mutex;
    bool done = false;
    ResolveResult result;
};

SocketUtil::SocketUtil(SocketServer* server, std::uint64_t id) : _server(server), _id(id) {}

SocketUtil::~SocketUtil()
{
    dropSocket();
    if (_server != nullptr) {
        _server->detach(this);
    }
}

std::string SocketUtil::peer() const { return _host + ":" + std::to_string(_port); }

void SocketUtil::dropSocket()
{
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
    _state = State::Idle;
    _lookup.reset();
    _partial = false;
    _framer.clear();
    _out.clear();
    _outSent = 0;
}

void SocketUtil::forgetEvents(bool keepClosed)
{
    ++_generation;
    std::deque<Event> kept;
    if (keepClosed) {
        for (Event& event : _events) {
            if (event.kind == EventKind::Closed) {
                kept.push_back(std::move(event));
            }
        }
    }
    _events = std::move(kept);
    _queuedBytes = 0;
}

void SocketUtil::queue(EventKind kind, std::string reason, std::vector<std::uint8_t> bytes)
{
    _queuedBytes += bytes.size();
    _events.push_back(Event{kind, std::move(reason), std::move(bytes)});
}

bool SocketUtil::inboxFull() const
{
    return _queuedBytes >= kMaxQueuedBytes || _events.size() >= kMaxQueuedMessages;
}

void SocketUtil::connect(const std::string& host, int port, int timeoutMs)
{
    const bool wasUp = _state == State::Connected;
    forgetEvents(true);
    dropSocket();
    if (wasUp) {
        queue(EventKind::Closed);
    }
    _host = host;
    _port = port;
    _timeoutMs = timeoutMs;
    if (_server == nullptr) {
        queue(EventKind::ConnectError, "the connection service is gone");
        return;
    }
    if (port <= 0 || port > 65535) {
        queue(EventKind::ConnectError, "connect to " + peer() + " failed: the port is out of range");
        return;
    }

    _deadline = _server->now() + std::chrono::milliseconds(timeoutMs);
    if (isNumericHost(host)) {
        const ResolveResult found = SocketServer::systemResolve(host, port);
        if (found.addresses.empty()) {
            queue(EventKind::ConnectError, "connect to " + peer() + " failed: " + found.error);
            return;
        }
        startConnect(found.addresses.front());
        return;
    }
    // The lookup may take seconds: it runs on a thread of its own and the pumps look for it.
    auto lookup = std::make_shared<Lookup>();
    SocketServer::Resolver resolver = _server->options().resolver;
    if (!resolver) {
        resolver = &SocketServer::systemResolve;
    }
    try {
        std::thread([lookup, resolver = std::move(resolver), host, port] {
            ResolveResult result;
            try {
                result = resolver(host, port);
            } catch (const std::exception& error) {
                result.error = error.what();
            }
            const std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->result = std::move(result);
            lookup->done = true;
        }).detach();
    } catch (const std::system_error& error) {
        queue(EventKind::ConnectError, "connect to " + peer() + " failed: no thread for the name lookup: " + error.what());
        return;
    }
    _lookup = std::move(lookup);
    _state = State::Resolving;
}

void SocketUtil::checkLookup(std::chrono::steady_clock::time_point now)
{
    if (_state != State::Resolving || !_lookup) {
        return;
    }
    ResolveResult result;
    {
        const std::lock_guard<std::mutex> lock(_lookup->mutex);
        if (!_lookup->done) {
            if (now >= _deadline) {
                dropSocket();
                queue(EventKind::ConnectError, "connect to " + peer() + " timed out after "
                                                   + std::to_string(_timeoutMs) + " ms looking the name up");
            }
            return;
        }
        result = std::move(_lookup->result);
    }
    _lookup.reset();
    _state = State::Idle;
    if (result.addresses.empty()) {
        queue(EventKind::ConnectError, "connect to " + peer() + " failed: "
                                           + (result.error.empty() ? std::string("the name has no address") : result.error));
        return;
    }
    startConnect(result.addresses.front());
}

void SocketUtil::startConnect(const ResolvedAddress& address)
{
    _fd = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0) {
        const int error = errno;
        queue(EventKind::ConnectError, "connect to " + peer() + " failed: " + errnoText(error));
        return;
    }
    const int noDelay = 1;
    ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const int started = ::connect(_fd, reinterpret_cast<const sockaddr*>(&address.address), address.length);
    const int error = errno;
    if (started == 0) {
        _state = State::Connected;
        queue(EventKind::Connected);
    } else if (error == EINPROGRESS) {
        _state = State::Connecting;
    } else {
        dropSocket();
        queue(EventKind::ConnectError, "connect to " + peer() + " failed: " + errnoText(error));
    }
}

bool SocketUtil::send(const std::uint8_t* buffer, std::size_t length)
{
    if (_state != State::Connected) {
        engine::logError("SocketUtil:send failed: not connected");
        return false;
    }
    if (length == 0) {
        return true;
    }
    if (buffer == nullptr) {
        engine::logError("SocketUtil:send failed: no buffer");
        return false;
    }
    _out.insert(_out.end(), buffer, buffer + length);
    return flush();
}

void SocketUtil::close()
{
    const bool wasUp = _state == State::Connected;
    forgetEvents(false);
    dropSocket();
    if (wasUp) {
        queue(EventKind::Closed);
    }
}

bool SocketUtil::isClose() const { return _state == State::Idle; }

short SocketUtil::pollEvents() const
{
    if (_state == State::Connecting) {
        return POLLOUT;
    }
    const short in = inboxFull() ? 0 : POLLIN;
    return static_cast<short>(in | (pendingSendBytes() > 0 ? POLLOUT : 0));
}

void SocketUtil::lose(const std::string& reason)
{
    engine::logError("SocketUtil:%s", reason.c_str());
    dropSocket();
    queue(EventKind::Closed);
}

void SocketUtil::handle(short revents, std::chrono::steady_clock::time_point now)
{
    _now = now;
    if (_state == State::Connecting) {
        finishConnect(revents, now);
        return;
    }
    if (_state != State::Connected) {
        return;
    }
    if ((revents & POLLOUT) != 0 && pendingSendBytes() > 0 && !flush()) {
        return;
    }
    if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !inboxFull()) {
        readAvailable();
    }
    if (_state == State::Connected && _framer.pendingBytes() > 0
        && now - _messageStartedAt >= _server->options().messageTimeout) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(_server->options().messageTimeout);
        lose("receive failed for " + peer() + ": a message stayed incomplete for " + std::to_string(waited.count())
             + " ms (" + std::to_string(_framer.pendingBytes()) + " bytes of it arrived); the connection is closed");
    }
}

void SocketUtil::finishConnect(short revents, std::chrono::steady_clock::time_point now)
{
    if ((revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
        if (error == 0) {
            _state = State::Connected;
            queue(EventKind::Connected);
        } else {
            dropSocket();
            queue(EventKind::ConnectError, "connect to " + peer() + " failed: " + errnoText(error));
        }
        return;
    }
    if (now >= _deadline) {
        dropSocket();
        queue(EventKind::ConnectError,
              "connect to " + peer() + " timed out after " + std::to_string(_timeoutMs) + " ms");
    }
}

bool SocketUtil::flush()
{
    while (pendingSendBytes() > 0) {
        const ssize_t sent = ::send(_fd, _out.data() + _outSent, pendingSendBytes(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            _outSent += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        lose("send failed for " + peer() + ": " + errnoText(sent < 0 ? errno : EPIPE) + "; the connection is closed");
        return false;
    }
    if (_outSent == _out.size()) {
        _out.clear();
        _outSent = 0;
    } else if (_outSent >= kReadChunk && _outSent * 2 >= _out.size()) {
        _out.erase(_out.begin(), _out.begin() + static_cast<std::ptrdiff_t>(_outSent));
        _outSent = 0;
    }
    return true;
}

void SocketUtil::readAvailable()
{
    std::size_t total = 0;
    while (total < kMaxReadPerPump && !inboxFull()) {
        _chunk.resize(kReadChunk);
        const ssize_t got = ::recv(_fd, _chunk.data(), _chunk.size(), MSG_DONTWAIT);
        const int error = errno;
        if (got > 0) {
            _framer.append(_chunk.data(), static_cast<std::size_t>(got));
            total += static_cast<std::size_t>(got);
            if (!frameMessages()) {
                return;
            }
            continue;
        }
        if (got < 0 && error == EINTR) {
            continue;
        }
        if (got < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
            return;
        }
        if (got == 0) {
            if (_framer.pendingBytes() > 0) {
                lose("receive failed for " + peer() + ": the peer closed the connection in the middle of a message ("
                    + std::to_string(_framer.pendingBytes()) + " bytes of it arrived)");
            } else {
                engine::logInfo("SocketUtil:the peer closed the connection to %s", peer().c_str());
                dropSocket();
                queue(EventKind::Closed);
            }
            return;
        }
        lose("receive failed for " + peer() + ": " + errnoText(error) + "; the connection is closed");
        return;
    }
}

bool SocketUtil::frameMessages()
{
    std::size_t framed = 0;
    for (;;) {
        std::vector<std::uint8_t> message;
        const MessageFramer::Status status = _framer.next(message);
        if (status == MessageFramer::Status::BadLength) {
            lose("receive failed for " + peer() + ": a message head declares " + std::to_string(_framer.badLength())
                + " bytes, outside " + std::to_string(kMsgHeadSize) + ".." + std::to_string(kMaxMessageSize)
                + "; the connection is closed");
            return false;
        }
        if (status == MessageFramer::Status::Incomplete) {
            break;
        }
        queue(EventKind::Received, {}, std::move(message));
        ++framed;
    }
    // The time-out counts from the first byte of the message still incomplete.
    const bool pending = _framer.pendingBytes() > 0;
    if (pending && (framed > 0 || !_partial)) {
        _messageStartedAt = _now;
    }
    _partial = pending;
    return true;
}

void SocketUtil::deliver(Event& event)
{
    // Copies, so a callback may register a new callback (or destroy this object) safely.
    switch (event.kind) {
    case EventKind::Connected:
        if (ConnectedCallback callback = _onConnected) {
            engine::guardedCall("SocketUtil:onConnected", callback);
        }
        break;
    case EventKind::ConnectError:
        if (ConnectErrorCallback callback = _onConnectedError) {
            engine::guardedCall("SocketUtil:onConnectedError", callback, event.reason);
        }
        break;
    case EventKind::Received:
        _queuedBytes -= std::min(_queuedBytes, event.bytes.size());
        if (RecvCallback callback = _onRecv) {
            engine::guardedCall("SocketUtil:onRecv", callback, event.bytes.data(), event.bytes.size());
        }
        break;
    case EventKind::Closed:
        if (ClosedCallback callback = _onClosed) {
            engine::guardedCall("SocketUtil:onClosed", callback);
        }
        break;
    }
}

} // namespace native
