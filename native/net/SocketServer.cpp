#include "native/net/SocketServer.h"

#include "native/net/SocketUtil.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace native {

SocketServer::SocketServer() = default;

SocketServer::~SocketServer()
{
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
    if (_pumping) {
        return;
    }
    _pumping = true;
    // Socket work first: nothing here calls back, so the list cannot change under it.
    std::vector<pollfd> fds;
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
            for (pollfd& fd : fds) {
                fd.revents = 0;
            }
        }
        const auto now = std::chrono::steady_clock::now();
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
        std::size_t due = socket->_events.size();
        while (due-- > 0) {
            socket = find(id);
            if (socket == nullptr || socket->_generation != generation || socket->_events.empty()) {
                break;
            }
            SocketUtil::Event event = std::move(socket->_events.front());
            socket->_events.pop_front();
            socket->deliver(event);
        }
    }
    _pumping = false;
}

} // namespace native
