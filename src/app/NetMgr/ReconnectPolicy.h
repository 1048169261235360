#pragma once

#include <functional>
#include <string>

class SocketProxy;
struct ServerInfo;

// What a scene's message proxy (login, lobby, battle) does about the one connection: while its
// scene is current it connects again after a failure or a close, to the selected server entry,
// and it may log in again once the connection is back. The connection's own back-off spaces
// the attempts. Each proxy holds one and forwards its connection events to it.
class ReconnectPolicy {
public:
    struct Hooks {
        // Whether the proxy's scene is the current one.
        std::function<bool()> isInScene;
        // The selected server entry, or nullptr before one is selected.
        std::function<const ServerInfo*()> serverEntry;
        // Run when the connection comes up while the scene is current; may be empty.
        std::function<void()> reLogin;
    };

    // `owner` names the proxy in log lines ("LoginMsgProxy"). The connection must outlive it.
    ReconnectPolicy(SocketProxy& socket, std::string owner, Hooks hooks);

    bool isInScene() const;
    // Logs "<owner>:reconnect" and arms a connect to the selected entry; false with an error
    // line when no entry is selected.
    bool reConnect();
    // A connect error or a close: reconnects when the scene is current. Whether it did.
    bool onLost();
    // The connection is up: logs in again when the scene is current. Whether it did.
    bool onUp();

    const std::string& owner() const { return _owner; }

private:
    SocketProxy& _socket;
    std::string _owner;
    Hooks _hooks;
};
