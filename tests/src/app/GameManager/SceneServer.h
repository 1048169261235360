#pragma once

#include "../LoginManager/FakeGameServer.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include <memory>

namespace battle_test {

// A codec facade over the whole shipped catalogue with every message of MSG_BINDINGS bound,
// every other rule built as a record and every variable part declared: the server's end.
std::unique_ptr<ProtoMsgUtil> serverFacade();

// The loopback game server of the login tests, speaking the whole catalogue.
class SceneServer : public login_test::FakeGameServer {
public:
    SceneServer();
};

} // namespace battle_test
