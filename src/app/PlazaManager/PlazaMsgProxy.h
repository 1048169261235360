#pragma once

#include "app/GameManager/IScript.h"
#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/ReconnectPolicy.h"
#include "app/NetMgr/SocketProxy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ProtoMsgUtil;
struct ServerInfo;

// The lobby's message proxy: takes the connection's event position 2, sends the lobby login
// with the key and actor id that the login server returned and, while the lobby scene is
// current, connects again after a lost connection and logs in again once it is back. The
// lobby's messages pass the connection only after the lobby login went out on it.
class PlazaMsgProxy : public IScript, public ISocketSink {
    KIND_CLASS(PlazaMsgProxy)
public:
    struct Services {
        SocketProxy& socket;
        ProtoMsgUtil& proto;
        // Which scene is current; an empty test answers no.
        std::function<bool()> isInPlazaScene;
        std::function<bool()> isInLoginScene;
        // The selected server entry, or nothing.
        std::function<const ServerInfo*()> serverEntry;
        // Repeats the login by the platform's login kind.
        std::function<void()> reLogin;
        // Empties every lobby model before another player's data comes in.
        std::function<void()> clearModels;
    };

    // The connection and the facade must outlive the proxy; its registrations end with it.
    explicit PlazaMsgProxy(Services services);
    ~PlazaMsgProxy() override;
    PlazaMsgProxy(const PlazaMsgProxy&) = delete;
    PlazaMsgProxy& operator=(const PlazaMsgProxy&) = delete;

    // Checks neither the scene nor the connection; a message that cannot be encoded fails. A
    // login from the login scene (after logging out) or as another actor starts a new
    // session: the lobby's models are emptied first, so nothing of the previous player shows.
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId);
    void reConnect();

    void onConnected() override;
    void onConnectedErr(const std::string& reason) override;
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;
    void onClosed() override;

private:
    bool inLoginScene() const { return _services.isInLoginScene && _services.isInLoginScene(); }

    Services _services;
    ReconnectPolicy _reconnect;
    std::vector<SocketProxy::Registration> _registrations;
    std::optional<std::int64_t> _lastActorId;
};
