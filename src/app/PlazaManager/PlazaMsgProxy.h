#pragma once

#include "app/NetMgr/ISocketSink.h"

#include <cstdint>
#include <string>

class ProtoMsgUtil;
class SocketProxy;

// The lobby's message proxy: takes the connection's event position 2 and sends the lobby
// login with the key and actor id that the login server returned.
class PlazaMsgProxy : public ISocketSink {
    KIND_CLASS(PlazaMsgProxy)
public:
    PlazaMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto);
    ~PlazaMsgProxy() override;
    PlazaMsgProxy(const PlazaMsgProxy&) = delete;
    PlazaMsgProxy& operator=(const PlazaMsgProxy&) = delete;

    // Checks neither the scene nor the connection; a message that cannot be encoded fails.
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId);

private:
    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
};
