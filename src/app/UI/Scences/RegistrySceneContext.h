#pragma once

#include "app/UI/Scences/ISceneContext.h"

class GlobalMgr;

// The scenes' view of the running client: every manager comes from the registry at the
// moment a scene asks for it, the connection is the network manager's.
class RegistrySceneContext final : public ISceneContext {
public:
    explicit RegistrySceneContext(GlobalMgr& registry) : _registry(registry) {}

    EventMgr& getEventMgr() override;
    ConfigMgr* getConfigMgr() override;
    AudioMgr* getAudioMgr() override;
    PlazaMgr* getPlazaMgr() override;
    GameMgr* getGameMgr() override;
    void connectServer(const std::string& host, int port) override;
    bool isNoviceGuideEnabled() const override;
    HeadMgr* getHeadMgr() override;
    NoviceGuideMgr* getNoviceMgr() override;

private:
    GlobalMgr& _registry;
};
