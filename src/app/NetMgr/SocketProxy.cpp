/*
 * Keeps one game-server connection, spaces its attempts and spreads its events. connect only
 * records the target and a delay; OnUpdate counts that down and opens the socket. Connection
 * events go to the ordered proxies, while a received message goes to the sinks registered for its
 * root, main and sub ids, once its session check passes. Registrations live in a shared registry
 * under unique ids, so handles and running walks can tell whether an entry still exists.
 */
#include "app/NetMgr/SocketProxy.h"

#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/net/SocketServer.h"
#include "native/net/SocketUtil.h"

#include <algorithm>

// --- registrations ---

SocketProxy::Registration::Registration(Registration&& other) noexcept
    : _registry(std::move(other._registry)), _id(std::exchange(other._id, 0))
{
}

SocketProxy::Registration& SocketProxy::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // The registration held so far is removed first; otherwise its entry would stay in the
        // registry with no handle left to remove it.
        reset();
        _registry = std::move(other._registry);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

SocketProxy::Registration::~Registration() { reset(); }

void SocketProxy::Registration::reset()
{
    if (_id != 0) {
        // The registry is held weakly, so a handle may outlive the SocketProxy; there is then
        // nothing to remove.
        if (const std::shared_ptr<Registry> registry = _registry.lock()) {
            registry->remove(_id);
        }
    }
    _registry.reset();
    _id = 0;
}

// False for an empty or moved-from handle, after the registry is gone, and also when delSink has
// already removed the entry.
bool SocketProxy::Registration::active() const
{
    const std::shared_ptr<Registry> registry = _registry.lock();
    return registry != nullptr && _id != 0 && registry->contains(_id);
}

// Ids come from one counter shared by proxies and message sinks, so an id matches at most one
// entry and the search can stop there.
bool SocketProxy::Registry::remove(std::uint64_t id)
{
    const auto proxy = std::find_if(proxies.begin(), proxies.end(), [id](const SinkEntry& e) { return e.id == id; });
    if (proxy != proxies.end()) {
        proxies.erase(proxy);
        return true;
    }
    for (auto& [root, mains] : sinkDict) {
        for (auto& [main, subs] : mains) {
            for (auto& [sub, list] : subs) {
                const auto found = std::find_if(list.begin(), list.end(), [id](const SinkEntry& e) { return e.id == id; });
                if (found != list.end()) {
                    // The list may become empty but its keys stay, so find can later return an
                    // empty list rather than null.
                    list.erase(found);
                    return true;
                }
            }
        }
    }
    return false;
}

bool SocketProxy::Registry::contains(std::uint64_t id) const
{
    const auto matches = [id](const SinkEntry& e) { return e.id == id; };
    if (std::any_of(proxies.begin(), proxies.end(), matches)) {
        return true;
    }
    for (const auto& [root, mains] : sinkDict) {
        for (const auto& [main, subs] : mains) {
            for (const auto& [sub, list] : subs) {
                if (std::any_of(list.begin(), list.end(), matches)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Looks up level by level without creating entries, as operator[] would do for every unknown
// message.
const SocketProxy::SinkList* SocketProxy::Registry::find(std::uint32_t root, std::uint32_t main,
                                                         std::uint32_t sub) const
{
    const auto rootIt = sinkDict.find(root);
    if (rootIt == sinkDict.end()) {
        return nullptr;
    }
    const auto mainIt = rootIt->second.find(main);
    if (mainIt == rootIt->second.end()) {
        return nullptr;
    }
    const auto subIt = mainIt->second.find(sub);
    return subIt == mainIt->second.end() ? nullptr : &subIt->second;
}

std::uint64_t SocketProxy::Registry::add(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink)
{
    if (sink == nullptr) {
        engine::fail("SocketProxy:addSink: no sink");
    }
    const std::uint64_t id = nextId++;
    // Duplicates are not filtered: a sink added twice for one triple has two entries and gets the
    // message twice.
    sinkDict[root][main][sub].push_back(SinkEntry{sink, id});
    return id;
}

std::uint64_t SocketProxy::Registry::insertProxy(ISocketSink* proxy, int position)
{
    if (proxy == nullptr || position < 1) {
        engine::fail("SocketProxy:regProxy: needs a proxy and a position from 1");
    }
    const std::uint64_t id = nextId++;
    const auto index = static_cast<std::size_t>(position - 1);
    // Positions count from 1. With two entries, position 1 inserts at the front and position 3
    // appends; position 5 resizes the list to five, leaving indexes 2 and 3 empty.
    if (index <= proxies.size()) {
        proxies.insert(proxies.begin() + static_cast<std::ptrdiff_t>(index), SinkEntry{proxy, id});
    } else {
        // A position past the end leaves empty positions before it, which end every walk.
        proxies.resize(index + 1, SinkEntry{});
        proxies[index] = SinkEntry{proxy, id};
    }
    return id;
}

// --- the connection ---

SocketProxy::SocketProxy(native::SocketServer& socketServer, ProtoMsgUtil& protoMsgUtil)
    : _socketServer(&socketServer)
    , _protoMsgUtil(&protoMsgUtil)
    , _socketUtil(socketServer.createSocket())
{
    // These handlers capture this, so the proxy must not change address while the socket can call
    // them.
    _socketUtil->registerOnConnected([this] { onConnected(); });
    _socketUtil->registerOnConnectedError([this](const std::string& reason) { onConnectedErr(reason); });
    _socketUtil->registerOnRecv([this](const std::uint8_t* buffer, std::size_t length) { onRecv(buffer, length); });
    _socketUtil->registerOnClosed([this] { onClosed(); });
}

SocketProxy::~SocketProxy() = default;

void SocketProxy::connect(const std::string& host, int port)
{
    _connectData = ConnectData{host, port};
    // A connection that came up but never proved itself does not start the count again.
    if (_delayTimes < 0 && _unprovenDelayTimes >= 0) {
        _delayTimes = _unprovenDelayTimes;
    }
    _unprovenDelayTimes = -1;
    // The wait grows with each call. From -1 the count becomes 0 and the delay 0, so the next
    // frame with positive time connects; another call after a failure gives one _delayOffset, then
    // two, up to kMaxDelay. If the link came up at count 2 and dropped unproven, the count resumes
    // at 2 and becomes 3.
    ++_delayTimes;
    _delay = std::min(static_cast<double>(_delayTimes) * _delayOffset, kMaxDelay);
    // Clearing this lets OnUpdate start again after a failed attempt, since onConnectedErr leaves
    // the flag set.
    _isConnecting = false;
}

void SocketProxy::OnUpdate(double dt)
{
    // Time counts towards proof only while the connection is up; reaching kProvenAfter forgets the
    // old count, so the next connect starts from zero delay.
    if (_conState && _unprovenDelayTimes >= 0) {
        _upSeconds += dt;
        if (_upSeconds >= kProvenAfter) {
            _unprovenDelayTimes = -1;
        }
    }
    // Idle when nothing is armed or an attempt is already running, which keeps one attempt from
    // being started on every frame.
    if (_delayTimes < 0 || _isConnecting) {
        return;
    }
    _delay -= dt;
    if (_delay < 0.0 && _connectData) {
        _isConnecting = true;
        // Sessions belong to one connection, so a new attempt starts with none open.
        _openSessions.clear();
        _socketUtil->connect(_connectData->host, _connectData->port);
    }
}

// Proves the connection at once instead of waiting for kProvenAfter; it has no effect while the
// connection is down.
void SocketProxy::confirmConnection()
{
    if (_conState) {
        _unprovenDelayTimes = -1;
    }
}

void SocketProxy::close() { _socketUtil->close(); }

bool SocketProxy::isClose() const { return _socketUtil->isClose(); }

bool SocketProxy::sendData(const std::uint8_t* buffer, std::size_t length)
{
    return _socketUtil->send(buffer, length);
}

bool SocketProxy::sendMsg(const std::string& name, const nlohmann::json& values)
{
    bool taken = false;
    // The lambda writes to a local by reference, so it is only valid for a call made before encode
    // returns.
    const bool encoded = _protoMsgUtil->encode(name, values, [this, &taken](const std::uint8_t* buffer, std::size_t length) {
        taken = sendData(buffer, length);
    });
    if (!encoded) {
        engine::fail("SocketProxy:sendMsg: message " + name + " cannot be encoded");
    }
    // True needs both a successful encoding and a socket that accepted the bytes.
    return encoded && taken;
}

void SocketProxy::addSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink)
{
    _registry->add(root, main, sub, sink);
}

void SocketProxy::delSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink)
{
    SinkList* list = const_cast<SinkList*>(_registry->find(root, main, sub));
    if (list == nullptr) {
        return;
    }
    // Removes the first entry with this pointer; if the sink was added twice, the other entry
    // remains.
    const auto found = std::find_if(list->begin(), list->end(), [sink](const SinkEntry& e) { return e.sink == sink; });
    if (found != list->end()) {
        list->erase(found);
    }
}

void SocketProxy::regProxy(ISocketSink* proxy, int position) { _registry->insertProxy(proxy, position); }

SocketProxy::Registration SocketProxy::listen(std::uint32_t root, std::uint32_t main, std::uint32_t sub,
                                              ISocketSink& sink)
{
    // The handle removes exactly this entry by id, even when the same sink has others for the
    // triple.
    return Registration(_registry, _registry->add(root, main, sub, &sink));
}

SocketProxy::Registration SocketProxy::attach(ISocketSink& proxy, int position)
{
    return Registration(_registry, _registry->insertProxy(&proxy, position));
}

void SocketProxy::requireSession(std::uint32_t root) { _sessionRoots.insert(root); }

void SocketProxy::openSession(std::uint32_t root) { _openSessions.insert(root); }

// Roots never passed to requireSession are always open. A required root opens with openSession and
// closes again when the connection closes or a new one starts.
bool SocketProxy::isSessionOpen(std::uint32_t root) const
{
    return _sessionRoots.count(root) == 0 || _openSessions.count(root) != 0;
}

std::size_t SocketProxy::sinkCount(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const
{
    const SinkList* list = _registry->find(root, main, sub);
    return list == nullptr ? 0 : list->size();
}

// Returns a copy, so proxies can be added or removed while tellProxies walks it; one added during
// an event is first told of the next.
std::vector<SocketProxy::SinkEntry> SocketProxy::eventProxies() const
{
    std::vector<SinkEntry> proxies;
    for (const SinkEntry& entry : _registry->proxies) {
        if (entry.sink == nullptr) {
            break;
        }
        proxies.push_back(entry);
    }
    return proxies;
}

template <typename Call>
void SocketProxy::tellProxies(const char* operation, Call call)
{
    // A proxy may remove (or destroy) another while it handles the event: each entry is looked
    // up again by its id before it is called.
    const std::shared_ptr<Registry> registry = _registry;
    for (const SinkEntry& entry : eventProxies()) {
        if (!registry->contains(entry.id)) {
            continue;
        }
        ISocketSink* proxy = entry.sink;
        engine::guardedCall(operation, [proxy, &call] { call(*proxy); });
    }
}

void SocketProxy::onConnected()
{
    // The attempt count is set aside, not dropped, so that a connection lost soon after it came up
    // keeps its back-off. The max turns an unarmed -1 into 0.
    _unprovenDelayTimes = std::max(_delayTimes, 0);
    _upSeconds = 0.0;
    _delayTimes = -1;
    _delay = 0.0;
    _isConnecting = false;
    _conState = true;
    // Done before the proxies are told, so a session opened from their onConnected is kept.
    _openSessions.clear();
    tellProxies("SocketProxy:onConnected", [](ISocketSink& proxy) { proxy.onConnected(); });
    engine::logTagged("warning", "SocketProxy:onConnected !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onConnectedErr(const std::string& reason)
{
    // A proxy that wants another try calls connect from here; without such a call no further
    // attempt is made.
    tellProxies("SocketProxy:onConnectedErr", [&reason](ISocketSink& proxy) { proxy.onConnectedErr(reason); });
    _conState = false;
    engine::logTagged("warning", "SocketProxy:onConnectedErr !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onClosed()
{
    // Closed before the proxies hear of it, so isSessionOpen already answers false for required
    // roots in their onClosed.
    _openSessions.clear();
    tellProxies("SocketProxy:onClosed", [](ISocketSink& proxy) { proxy.onClosed(); });
    _conState = false;
    engine::logTagged("warning", "SocketProxy:onClosed !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onRecv(const std::uint8_t* buffer, std::size_t length)
{
    // A buffer from which no ids can be read is dropped without reaching a sink.
    const std::optional<native::MsgIds> ids = _protoMsgUtil->getHeadCmd(buffer, length);
    if (!ids) {
        return;
    }
    engine::logInfo("onRecv rootID:%u,mainID:%u,subID:%u", ids->root, ids->main, ids->sub);
    // Checked before the sink lookup, so a message for a required root is logged and dropped even
    // when sinks are registered for it.
    if (!isSessionOpen(ids->root)) {
        engine::logError("SocketProxy:onRecv dropped rootID:%u,mainID:%u,subID:%u: it came before its login on this "
                         "connection",
                         ids->root, ids->main, ids->sub);
        return;
    }
    const SinkList* list = _registry->find(ids->root, ids->main, ids->sub);
    if (list == nullptr) {
        engine::logInfo("onRecv has not addSink rootID:%u,mainID:%u,subID:%u", ids->root, ids->main, ids->sub);
        return;
    }
    // A sink may add or remove sinks while it handles the message: walk a copy, and skip an
    // entry that an earlier sink removed (it may be gone by then).
    const SinkList sinks = *list;
    const std::shared_ptr<Registry> registry = _registry;
    for (const SinkEntry& entry : sinks) {
        // Looked up anew for each entry, since an earlier sink may have changed the live list.
        // Comparing ids rather than pointers also skips a sink that was removed and added again
        // during this message.
        const SinkList* live = registry->find(ids->root, ids->main, ids->sub);
        if (live == nullptr
            || std::none_of(live->begin(), live->end(), [&entry](const SinkEntry& e) { return e.id == entry.id; })) {
            continue;
        }
        ISocketSink* sink = entry.sink;
        engine::guardedCall("SocketProxy:onRecv", [sink, &ids, buffer, length] {
            sink->onRecv(ids->root, ids->main, ids->sub, buffer, length);
        });
    }
}
