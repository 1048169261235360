// Whole messages from a client through the test server's dispatch and its login and lobby
// handlers: whatever arrives, the server answers or refuses without crashing.
#include "testserver/Catalogue.h"
#include "testserver/LobbyService.h"
#include "testserver/LoginService.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"
#include "testserver/ServerOptions.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "native/codec/MsgCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class NullSession : public testserver::Session {
public:
    std::uint64_t id() const override { return 1; }
    void send(std::vector<std::uint8_t>) override {}
    void closeAfterSend() override {}
};

// The tables and the catalogue load once; every input meets a fresh store, so runs stay
// independent and memory stays flat.
struct Shared {
    Shared()
    {
        engine::setLogSink([](const engine::LogRecord&) {});
        if (!catalogue.load()) {
            std::abort();
        }
    }

    ConfigMgr config;
    native::MsgCodec codec;
    testserver::Catalogue catalogue{codec};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Shared* shared = new Shared();
    testserver::MessageRouter router(shared->codec);
    testserver::PlayerStore store(shared->config);
    testserver::LoginService login(router, shared->catalogue, store, testserver::kDefaultVerificationCode);
    testserver::LobbyService lobby(router, shared->catalogue, store, shared->config);
    lobby.bind();
    login.bind();
    NullSession session;
    (void)router.dispatch(session, data, size);
    return 0;
}
