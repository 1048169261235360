/*
 * Answers the login screens' requests for services from the global registry. Each manager getter
 * asks the registry again and stores nothing, so a manager made later is found at the next call.
 * Callers must therefore expect nullptr from the manager getters, while the two storage getters
 * return references.
 */
#include "app/UI/Login/ILoginScreenContext.h"

#include "app/GlobalMgr.h"
#include "app/LoginManager/LoginMgr.h"
#include "app/NetMgr/NetMgr.h"
#include "engine/platform/UserDefault.h"
#include "native/storage/ProtectedStorage.h"

namespace {

class RegistryLoginScreenContext final : public ILoginScreenContext {
public:
    engine::UserDefault& getSettings() override { return engine::UserDefault::getInstance(); }
    native::ProtectedStorage& getProtectedStorage() override { return native::ProtectedStorage::getInstance(); }

    EventMgr* getEventMgr() override { return global() ? global()->getEventMgr() : nullptr; }
    AudioMgr* getAudioMgr() override { return global() ? global()->getAudioMgr() : nullptr; }
    ConfigMgr* getConfigMgr() override { return global() ? global()->getConfigMgr() : nullptr; }
    SocketProxy* getSocketProxy() override
    {
        // Two steps may be missing here, the registry and its network manager; the proxy's address
        // is taken only when both exist.
        NetMgr* net = global() ? global()->getNetMgr() : nullptr;
        return net != nullptr ? &net->getSocketProxy() : nullptr;
    }
    SceneMgr* getSceneMgr() override { return global() ? global()->getSceneMgr() : nullptr; }
    GameMgr* getGameMgr() override { return global() ? global()->getGameMgr() : nullptr; }
    LoginProxy* getLoginProxy() override { return global() ? global()->getLoginProxy() : nullptr; }
    LoginMsgProxy* getLoginMsgProxy() override
    {
        LoginMgr* login = global() ? global()->getLoginMgr() : nullptr;
        return login != nullptr ? login->getMsgProxy() : nullptr;
    }

private:
    static GlobalMgr* global() { return GlobalMgr::getInstance(); }
};

} // namespace

ILoginScreenContext& ILoginScreenContext::registry()
{
    // Made at the first call and kept until the program ends, so screens may hold the returned
    // reference for their whole life.
    static RegistryLoginScreenContext context;
    return context;
}
