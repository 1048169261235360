/*
 * Resolves host names and runs socket connections from repeated pump() calls. Callers own the
 * SocketUtil objects; the server keeps plain pointers in _sockets and uses ids to find them again.
 * A pump checks lookups, polls open descriptors without waiting and lets each polled socket handle
 * its result, and only then delivers the queued events, so callbacks do not run in the middle of
 * socket work.
 */
#include "native/net/SocketServer.h"

#include "native/net/SocketUtil.h"

#include <netdb.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace native {

SocketServer::SocketServer() : SocketServer(Options{}) {}

SocketServer::SocketServer(Options options) : _options(std::move(options))
{
    // With a budget of zero the delivery loop would stop at the first Received event in each pump
    // and never hand it over.
    if (_options.deliveryBudget == 0) {
        _options.deliveryBudget = 1;
    }
}

std::chrono::steady_clock::time_point SocketServer::now() const
{
    return _options.clock ? _options.clock() : std::chrono::steady_clock::now();
}

ResolveResult SocketServer::systemResolve(const std::string& host, int port)
{
    ResolveResult result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (resolved != 0 || found == nullptr) {
        result.error = resolved != 0 ? ::gai_strerror(resolved) : "the name has no address";
        return result;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // Each address is copied into its own storage because freeaddrinfo releases the list; an
        // entry too big for that storage is skipped.
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        ResolvedAddress address;
        std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
        address.length = static_cast<socklen_t>(entry->ai_addrlen);
        address.family = entry->ai_family;
        result.addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return result;
}

SocketServer::~SocketServer()
{
    // A SocketUtil may outlive the server, so its back pointer is cleared here and its undelivered
    // events are discarded.
    for (SocketUtil* socket : _sockets) {
        socket->dropSocket();
        socket->_events.clear();
        socket->_server = nullptr;
    }
}

std::unique_ptr<SocketUtil> SocketServer::createSocket()
{
    std::unique_ptr<SocketUtil> socket(new SocketUtil(this, _nextId++));
    _sockets.push_back(socket.get());
    return socket;
}

void SocketServer::detach(SocketUtil* socket)
{
    _sockets.erase(std::remove(_sockets.begin(), _sockets.end(), socket), _sockets.end());
}

SocketUtil* SocketServer::find(std::uint64_t id) const
{
    for (SocketUtil* socket : _sockets) {
        if (socket->_id == id) {
            return socket;
        }
    }
    return nullptr;
}

void SocketServer::pump()
{
    // A callback that calls pump() again returns at once, so the events being delivered below are
    // not worked on by two loops.
    if (_pumping) {
        return;
    }
    _pumping = true;
    const auto now = this->now();
    // Socket work first: nothing here calls back, so the list cannot change under it.
    for (SocketUtil* socket : _sockets) {
        socket->checkLookup(now);
    }
    std::vector<pollfd> fds;
    // Filled in step with fds, so polled[i] is the socket behind fds[i].
    std::vector<SocketUtil*> polled;
    for (SocketUtil* socket : _sockets) {
        if (socket->_fd >= 0) {
            fds.push_back(pollfd{socket->_fd, socket->pollEvents(), 0});
            polled.push_back(socket);
        }
    }
    if (!fds.empty()) {
        int ready = 0;
        do {
            ready = ::poll(fds.data(), fds.size(), 0);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) {
            // handle() still runs after a failed poll, with no readiness flags and the current
            // time.
            for (pollfd& fd : fds) {
                fd.revents = 0;
            }
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            polled[i]->handle(fds[i].revents, now);
        }
    }

    // Then the callbacks. A callback may close, reconnect or destroy any connection, so
    // each one is looked up again by id, and a connection that forgot its events stops.
    std::vector<std::uint64_t> ids;
    ids.reserve(_sockets.size());
    for (SocketUtil* socket : _sockets) {
        if (!socket->_events.empty()) {
            ids.push_back(socket->_id);
        }
    }
    for (const std::uint64_t id : ids) {
        SocketUtil* socket = find(id);
        if (socket == nullptr) {
            continue;
        }
        const std::uint64_t generation = socket->_generation;
        // Counted before delivery, so events queued by this socket's callbacks wait for the next
        // pump.
        std::size_t due = socket->_events.size();
        // A flood of messages is handed over across several frames, in order, none dropped.
        std::size_t budget = _options.deliveryBudget;
        while (due-- > 0) {
            socket = find(id);
            if (socket == nullptr || socket->_generation != generation || socket->_events.empty()) {
                break;
            }
            // Only Received events use the budget: with a budget of 2, two Received events and a
            // following event of another kind go out, and the next Received waits with everything
            // behind it.
            if (socket->_events.front().kind == SocketUtil::EventKind::Received) {
                if (budget == 0) {
                    break;
                }
                --budget;
            }
            // Taken out of the queue before delivery, because the callback may destroy the socket
            // and its queue.
            SocketUtil::Event event = std::move(socket->_events.front());
            socket->_events.pop_front();
            socket->deliver(event);
        }
    }
    _pumping = false;
}

} // namespace native
