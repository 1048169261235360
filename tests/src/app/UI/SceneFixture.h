#pragma once

#include "app/AudioMgr/AudioMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/Scences/ISceneContext.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "support/FrameHarness.h"
#include "support/battle/SharedConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scene_testing {

// The registry's side of the scenes for tests: the managers they reach, with a journal of
// what the scenes asked for, in order.
class FakeSceneContext : public ISceneContext {
public:
    EventMgr& getEventMgr() override { return *eventMgr; }
    ConfigMgr* getConfigMgr() override
    {
        journal.push_back("getConfigMgr");
        return configMgr;
    }
    AudioMgr* getAudioMgr() override { return audioMgr; }
    PlazaMgr* getPlazaMgr() override
    {
        journal.push_back("getPlazaMgr");
        return plazaMgr;
    }
    GameMgr* getGameMgr() override
    {
        journal.push_back("getGameMgr");
        return gameMgr;
    }
    void connectServer(const std::string& host, int port) override { connects.emplace_back(host, port); }
    bool isNoviceGuideEnabled() const override { return noviceGuide; }

    EventMgr* eventMgr = nullptr;
    ConfigMgr* configMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    PlazaMgr* plazaMgr = nullptr;
    GameMgr* gameMgr = nullptr;
    bool noviceGuide = true;
    std::vector<std::pair<std::string, int>> connects;
    std::vector<std::string> journal;
};

using battle_harness::sharedConfig;

// The scene manager with the registry's three frame hooks on a headless director. Frames
// longer than kMaxFrameTime skip the scene manager's phases, as the registry does.
class SceneWorld {
public:
    static constexpr double kMaxFrameTime = testing_support::kMaxPhaseFrameTime;

    SceneWorld()
        : settings(harness.writableDir() / engine::UserDefault::kFileName),
          audioMgr(audio, settings),
          sceneMgr(std::make_unique<SceneMgr>(eventMgr, context)),
          gameMgr(GameMgr::Services{.eventMgr = eventMgr,
                                    .configMgr = sharedConfig(),
                                    .popParent = [this] { return sceneMgr ? sceneMgr->getCurScene() : nullptr; },
                                    .sceneMgr = sceneMgr.get()})
    {
        audioMgr.init(sharedConfig());
        context.eventMgr = &eventMgr;
        context.configMgr = &sharedConfig();
        context.audioMgr = &audioMgr;
        context.plazaMgr = &plazaMgr;
        context.gameMgr = &gameMgr;
        NetMgr::Options netOptions;
        netOptions.writableRoot = harness.writableDir();
        net = std::make_unique<NetMgr>(ProtoAllMsgUtil::global(), netOptions);
        plazaMgr.init(PlazaMgr::Services{[this] { return sceneMgr ? sceneMgr->getCurScene() : nullptr; },
                                         net->getSocketProxy(), ProtoAllMsgUtil::global(), eventMgr, *sceneMgr,
                                         [] { return sharedConfig().getAddrInfo(); }, [this] { ++reLogins; },
                                         {}, [this] { return clockSeconds; }, &sharedConfig(),
                                         [this] { ++battleResumes; }});
        gameMgr.init();
        // Every gate start makes the hero born, which resets the HUD's monster counter.
        eventMgr.registerEventByID(
            MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
            [this](const EventTarget&, const EventArgs&) { ++gateStarts; }, this);
        testing_support::installFramePhases(harness.director(), this, "SceneWorld.onUpdate",
                                            {[this](double dt) { sceneMgr->onPreUpdate(dt); },
                                             [this](double dt) { sceneMgr->onUpdate(dt); },
                                             [this](double dt) { sceneMgr->onLateUpdate(dt); }});
    }
    ~SceneWorld()
    {
        // Scenes go with the director before the managers they point at.
        engine::Director::resetInstance();
    }

    // A lobby screen's context on this world's managers; the connection's state and the
    // enter-stage requests as the test gives them (left empty where it gives none).
    PlazaUiContext plazaUiContext(std::function<bool()> isConnected = {},
                                  std::function<void(std::int64_t)> sendEnterStageReq = {})
    {
        return PlazaUiContext{.plaza = &plazaMgr,
                              .config = &sharedConfig(),
                              .events = &eventMgr,
                              .audio = &audioMgr,
                              .isConnected = std::move(isConnected),
                              .sendEnterStageReq = std::move(sendEnterStageReq)};
    }

    testing_support::FrameHarness harness;
    EventMgr eventMgr;
    engine::NullAudioEngine audio;
    engine::UserDefault settings;
    AudioMgr audioMgr;
    // The lobby's connection: never connected unless a test connects it.
    std::unique_ptr<NetMgr> net;
    PlazaMgr plazaMgr;
    FakeSceneContext context;
    std::unique_ptr<SceneMgr> sceneMgr;
    // The lobby's device clock and how often it asked for a repeated login.
    std::int64_t clockSeconds = 1767225600;
    int reLogins = 0;
    int battleResumes = 0;
    GameMgr gameMgr;
    // Gates the battle manager has started.
    int gateStarts = 0;
};

} // namespace scene_testing
