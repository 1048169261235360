#pragma once

#include "native/net/MessageFramer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace native {

class SocketServer;
struct ResolvedAddress;

// One TCP connection to the game server, made on a SocketServer. Non-blocking: connect,
// send and close return at once; outcomes arrive as callbacks from SocketServer::pump().
// Received data is framed by the total length in each message's head (docs/protocol.md):
// each received callback carries exactly one whole message, head included. A message that stays
// incomplete longer than the service's message time-out closes the connection with a logged
// reason; while too much received data waits for delivery, nothing more is read.
class SocketUtil {
public:
    using ConnectedCallback = std::function<void()>;
    using ConnectErrorCallback = std::function<void(const std::string& reason)>;
    using RecvCallback = std::function<void(const std::uint8_t* buffer, std::size_t length)>;
    using ClosedCallback = std::function<void()>;

    static constexpr int kDefaultConnectTimeoutMs = 5000;

    ~SocketUtil();
    SocketUtil(const SocketUtil&) = delete;
    SocketUtil& operator=(const SocketUtil&) = delete;

    // Starts an attempt; it reports connected or connect error. A connection that is up
    // is replaced (and reports closed); an attempt under way is abandoned silently.
    // Numeric addresses connect at once; a host name is looked up on the service's resolver
    // thread first, within the same time-out.
    void connect(const std::string& host, int port, int timeoutMs = kDefaultConnectTimeoutMs);
    // Queues the bytes behind any not yet written; false when not connected.
    [[nodiscard]] bool send(const std::uint8_t* buffer, std::size_t length);
    // Closes at once; a connection that was up reports closed at the next delivery, and
    // nothing else it had pending is delivered. Safe inside any callback.
    void close();
    // True when neither connected nor connecting.
    bool isClose() const;
    // Bytes handed to send() that the socket has not taken yet.
    std::size_t pendingSendBytes() const { return _out.size() - _outSent; }

    void registerOnConnected(ConnectedCallback callback) { _onConnected = std::move(callback); }
    void registerOnConnectedError(ConnectErrorCallback callback) { _onConnectedError = std::move(callback); }
    void registerOnRecv(RecvCallback callback) { _onRecv = std::move(callback); }
    void registerOnClosed(ClosedCallback callback) { _onClosed = std::move(callback); }

private:
    friend class SocketServer;
    enum class State { Idle, Resolving, Connecting, Connected };
    struct Lookup;
    enum class EventKind { Connected, ConnectError, Received, Closed };
    struct Event {
        EventKind kind = EventKind::Closed;
        std::string reason;
        std::vector<std::uint8_t> bytes;
    };

    SocketUtil(SocketServer* server, std::uint64_t id);

    short pollEvents() const;
    bool inboxFull() const;
    void checkLookup(std::chrono::steady_clock::time_point now);
    void startConnect(const ResolvedAddress& address);
    void handle(short revents, std::chrono::steady_clock::time_point now);
    void finishConnect(short revents, std::chrono::steady_clock::time_point now);
    void readAvailable();
    bool frameMessages();
    bool flush();
    void dropSocket();
    void lose(const std::string& reason);
    void forgetEvents(bool keepClosed);
    void queue(EventKind kind, std::string reason = {}, std::vector<std::uint8_t> bytes = {});
    void deliver(Event& event);
    std::string peer() const;

    SocketServer* _server;
    std::uint64_t _id;
    int _fd = -1;
    State _state = State::Idle;
    std::string _host;
    int _port = 0;
    int _timeoutMs = kDefaultConnectTimeoutMs;
    std::chrono::steady_clock::time_point _deadline;
    MessageFramer _framer;
    std::vector<std::uint8_t> _chunk; // one read's bytes on their way to the framer
    std::vector<std::uint8_t> _out;
    std::size_t _outSent = 0;
    std::deque<Event> _events;
    std::size_t _queuedBytes = 0; // of received messages not yet delivered
    std::uint64_t _generation = 0; // changes whenever pending events are forgotten
    std::shared_ptr<Lookup> _lookup;
    std::chrono::steady_clock::time_point _now;
    std::chrono::steady_clock::time_point _messageStartedAt; // of the incomplete message in _in
    bool _partial = false;

    ConnectedCallback _onConnected;
    ConnectErrorCallback _onConnectedError;
    RecvCallback _onRecv;
    ClosedCallback _onClosed;
};

} // namespace native
