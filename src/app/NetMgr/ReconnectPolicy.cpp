/*
 * Decides whether a scene reacts to the connection being lost or restored. Both reactions depend
 * on the scene being current, and the scene, server entry and login are asked for through hooks at
 * the time of the event.
 */
#include "app/NetMgr/ReconnectPolicy.h"

#include "app/Define/ServerInfo.h"
#include "app/NetMgr/SocketProxy.h"
#include "engine/base/Log.h"

ReconnectPolicy::ReconnectPolicy(SocketProxy& socket, std::string owner, Hooks hooks)
    : _socket(socket), _owner(std::move(owner)), _hooks(std::move(hooks))
{
}

// An empty hook counts as not being in the scene, which disables both reactions.
bool ReconnectPolicy::isInScene() const { return _hooks.isInScene && _hooks.isInScene(); }

bool ReconnectPolicy::reConnect()
{
    engine::logPrint(_owner + ":reconnect");
    const ServerInfo* entry = _hooks.serverEntry ? _hooks.serverEntry() : nullptr;
    if (entry == nullptr) {
        engine::logError("%s:reConnect no server entry is selected", _owner.c_str());
        return false;
    }
    // This only arms the attempt; SocketProxy opens the connection from a later OnUpdate.
    _socket.connect(entry->ipAddr, entry->port);
    return true;
}

bool ReconnectPolicy::onLost() { return isInScene() && reConnect(); }

bool ReconnectPolicy::onUp()
{
    if (!isInScene() || !_hooks.reLogin) {
        return false;
    }
    _hooks.reLogin();
    return true;
}
