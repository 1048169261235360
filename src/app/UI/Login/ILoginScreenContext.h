#pragma once

namespace engine {
class UserDefault;
}
namespace native {
class ProtectedStorage;
}

class AudioMgr;
class ConfigMgr;
class EventMgr;
class GameMgr;
class LoginMsgProxy;
class LoginProxy;
class SceneMgr;
class SocketProxy;

// What the login screens reach outside themselves. registry() answers from the global
// registry (a manager it has not made yet answers nullptr); tests give their own.
class ILoginScreenContext {
public:
    virtual ~ILoginScreenContext() = default;

    // The plain settings and the protected storage of the credentials.
    virtual engine::UserDefault& getSettings() = 0;
    virtual native::ProtectedStorage& getProtectedStorage() = 0;

    virtual EventMgr* getEventMgr() = 0;
    virtual AudioMgr* getAudioMgr() = 0;
    virtual ConfigMgr* getConfigMgr() = 0;
    virtual SocketProxy* getSocketProxy() = 0;
    virtual SceneMgr* getSceneMgr() = 0;
    virtual GameMgr* getGameMgr() = 0;
    virtual LoginProxy* getLoginProxy() = 0;
    virtual LoginMsgProxy* getLoginMsgProxy() = 0;

    static ILoginScreenContext& registry();
};
