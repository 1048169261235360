#include "app/NetMgr/SocketProxy.h"

#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/net/SocketServer.h"
#include "native/net/SocketUtil.h"

#include <algorithm>

SocketProxy::SocketProxy(native::SocketServer& socketServer, ProtoMsgUtil& protoMsgUtil)
    : _socketServer(&socketServer)
    , _protoMsgUtil(&protoMsgUtil)
    , _socketUtil(socketServer.createSocket())
{
    _socketUtil->registerOnConnected([this] { onConnected(); });
    _socketUtil->registerOnConnectedError([this](const std::string& reason) { onConnectedErr(reason); });
    _socketUtil->registerOnRecv([this](const std::uint8_t* buffer, std::size_t length) { onRecv(buffer, length); });
    _socketUtil->registerOnClosed([this] { onClosed(); });
}

SocketProxy::~SocketProxy() = default;

void SocketProxy::connect(const std::string& host, int port)
{
    _connectData = ConnectData{host, port};
    ++_delayTimes;
    _delay = std::min(static_cast<double>(_delayTimes) * _delayOffset, kMaxDelay);
    _isConnecting = false;
}

void SocketProxy::OnUpdate(double dt)
{
    if (_delayTimes < 0 || _isConnecting) {
        return;
    }
    _delay -= dt;
    if (_delay < 0.0 && _connectData) {
        _isConnecting = true;
        _socketUtil->connect(_connectData->host, _connectData->port);
    }
}

void SocketProxy::close() { _socketUtil->close(); }

bool SocketProxy::isClose() const { return _socketUtil->isClose(); }

bool SocketProxy::sendData(const std::uint8_t* buffer, std::size_t length)
{
    return _socketUtil->send(buffer, length);
}

void SocketProxy::sendMsg(const std::string& name, const nlohmann::json& values)
{
    const bool encoded = _protoMsgUtil->encode(
        name, values, [this](const std::uint8_t* buffer, std::size_t length) { sendData(buffer, length); });
    if (!encoded) {
        engine::fail("SocketProxy:sendMsg: message " + name + " cannot be encoded");
    }
}

void SocketProxy::addSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink)
{
    if (sink == nullptr) {
        engine::fail("SocketProxy:addSink: no sink");
    }
    _sinkDict[root][main][sub].push_back(sink);
}

void SocketProxy::delSink(std::uint32_t root, std::uint32_t main, std::uint32_t sub, ISocketSink* sink)
{
    const auto rootIt = _sinkDict.find(root);
    if (rootIt == _sinkDict.end()) {
        return;
    }
    const auto mainIt = rootIt->second.find(main);
    if (mainIt == rootIt->second.end()) {
        return;
    }
    const auto subIt = mainIt->second.find(sub);
    if (subIt == mainIt->second.end()) {
        return;
    }
    SinkList& list = subIt->second;
    if (const auto found = std::find(list.begin(), list.end(), sink); found != list.end()) {
        list.erase(found);
    }
}

void SocketProxy::regProxy(ISocketSink* proxy, int position)
{
    if (proxy == nullptr || position < 1) {
        engine::fail("SocketProxy:regProxy: needs a proxy and a position from 1");
    }
    const auto index = static_cast<std::size_t>(position - 1);
    if (index <= _regProxyList.size()) {
        _regProxyList.insert(_regProxyList.begin() + static_cast<std::ptrdiff_t>(index), proxy);
    } else {
        // A position past the end leaves empty positions before it, which end every walk.
        _regProxyList.resize(index + 1, nullptr);
        _regProxyList[index] = proxy;
    }
}

std::size_t SocketProxy::sinkCount(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const
{
    const SinkList* list = findSinks(root, main, sub);
    return list == nullptr ? 0 : list->size();
}

const SocketProxy::SinkList* SocketProxy::findSinks(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const
{
    const auto rootIt = _sinkDict.find(root);
    if (rootIt == _sinkDict.end()) {
        return nullptr;
    }
    const auto mainIt = rootIt->second.find(main);
    if (mainIt == rootIt->second.end()) {
        return nullptr;
    }
    const auto subIt = mainIt->second.find(sub);
    return subIt == mainIt->second.end() ? nullptr : &subIt->second;
}

std::vector<ISocketSink*> SocketProxy::eventProxies() const
{
    std::vector<ISocketSink*> proxies;
    for (ISocketSink* proxy : _regProxyList) {
        if (proxy == nullptr) {
            break;
        }
        proxies.push_back(proxy);
    }
    return proxies;
}

void SocketProxy::onConnected()
{
    _delayTimes = -1;
    _delay = 0.0;
    _isConnecting = false;
    _conState = true;
    for (ISocketSink* proxy : eventProxies()) {
        engine::guardedCall("SocketProxy:onConnected", [proxy] { proxy->onConnected(); });
    }
    engine::logTagged("warning", "SocketProxy:onConnected !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onConnectedErr(const std::string& reason)
{
    for (ISocketSink* proxy : eventProxies()) {
        engine::guardedCall("SocketProxy:onConnectedErr", [proxy, &reason] { proxy->onConnectedErr(reason); });
    }
    _conState = false;
    engine::logTagged("warning", "SocketProxy:onConnectedErr !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onClosed()
{
    for (ISocketSink* proxy : eventProxies()) {
        engine::guardedCall("SocketProxy:onClosed", [proxy] { proxy->onClosed(); });
    }
    _conState = false;
    engine::logTagged("warning", "SocketProxy:onClosed !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void SocketProxy::onRecv(const std::uint8_t* buffer, std::size_t length)
{
    const std::optional<native::MsgIds> ids = _protoMsgUtil->getHeadCmd(buffer, length);
    if (!ids) {
        return;
    }
    engine::logInfo("onRecv rootID:%u,mainID:%u,subID:%u", ids->root, ids->main, ids->sub);
    const SinkList* list = findSinks(ids->root, ids->main, ids->sub);
    if (list == nullptr) {
        engine::logInfo("onRecv has not addSink rootID:%u,mainID:%u,subID:%u", ids->root, ids->main, ids->sub);
        return;
    }
    // A sink may add or remove sinks while it handles the message: walk a copy, and skip an
    // entry that an earlier sink removed (it may be gone by then).
    const SinkList sinks = *list;
    for (ISocketSink* sink : sinks) {
        const SinkList* live = findSinks(ids->root, ids->main, ids->sub);
        if (live == nullptr || std::find(live->begin(), live->end(), sink) == live->end()) {
            continue;
        }
        engine::guardedCall("SocketProxy:onRecv", [sink, &ids, buffer, length] {
            sink->onRecv(ids->root, ids->main, ids->sub, buffer, length);
        });
    }
}
