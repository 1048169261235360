#pragma once

#include "app/NetMgr/ISocketSink.h"

#include <cstdint>
#include <string>

class ProtoMsgUtil;
class SocketProxy;

// The lobby's message proxy: takes the connection's event position 2, sends the lobby login
// with the key and actor id that the login server returned and, while the lobby scene is
// current, connects again after a lost connection and logs in again once it is back. It
// reaches the scene, the server entry and the login through the registry.
class PlazaMsgProxy : public ISocketSink {
    KIND_CLASS(PlazaMsgProxy)
public:
    PlazaMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto);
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
};
