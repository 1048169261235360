#pragma once

#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/ReconnectPolicy.h"
#include "app/NetMgr/SocketProxy.h"

#include <cstdint>
#include <string>
#include <vector>

class ProtoMsgUtil;

// The lobby's message proxy: takes the connection's event position 2, sends the lobby login
// with the key and actor id that the login server returned and, while the lobby scene is
// current, connects again after a lost connection and logs in again once it is back. The
// lobby's messages pass the connection only after the lobby login went out on it.
class PlazaMsgProxy : public ISocketSink {
    KIND_CLASS(PlazaMsgProxy)
public:
    // The hooks give the lobby scene test, the server entry and the re-login. The connection
    // and the facade must outlive the proxy; its registrations end with it.
    PlazaMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto, ReconnectPolicy::Hooks hooks);
    ~PlazaMsgProxy() override;
    PlazaMsgProxy(const PlazaMsgProxy&) = delete;
    PlazaMsgProxy& operator=(const PlazaMsgProxy&) = delete;

    // Checks neither the scene nor the connection; a message that cannot be encoded fails.
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId);
    void reConnect();

    void onConnected() override;
    void onConnectedErr(const std::string& reason) override;
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;
    void onClosed() override;

private:
    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
    ReconnectPolicy _reconnect;
    std::vector<SocketProxy::Registration> _registrations;
};
