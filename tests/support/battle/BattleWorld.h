#pragma once

#include "app/AudioMgr/AudioMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "support/FrameHarness.h"
#include "support/battle/BattleScenes.h"
#include "support/battle/SharedConfig.h"

#include <memory>

namespace battle_harness {

// A battle manager and its scenes (BattleScenes) on a headless director, without a connection:
// the view tests' world. The scenes' frame phases run as the registry runs them; frames longer
// than kMaxFrameTime skip them.
class BattleWorld {
public:
    static constexpr double kMaxFrameTime = testing_support::kMaxPhaseFrameTime;

    // `guide`: the guide's hooks the battle's HUD gets; none: IBattleGuide::none().
    explicit BattleWorld(IBattleGuide* guide = nullptr)
        : settings(harness.writableDir() / engine::UserDefault::kFileName), audioMgr(audio, settings),
          scenes(std::make_unique<BattleScenes>(
              eventMgr, [this] { return BattleLayers::Services{eventMgr, &audioMgr, &gameMgr}; }, nullptr)),
          gameMgr(GameMgr::Services{.eventMgr = eventMgr,
                                    .configMgr = sharedConfig(),
                                    .popParent = [this] { return scenes ? scenes->currentScene() : nullptr; },
                                    .sceneMgr = scenes.get(),
                                    .guide = guide})
    {
        audioMgr.init(sharedConfig());
        gameMgr.init();
        // Every gate start makes the hero born, which resets the HUD's monster counter.
        eventMgr.registerEventByID(
            MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
            [this](const EventTarget&, const EventArgs&) { ++gateStarts; }, this);
        testing_support::installFramePhases(harness.director(), this, "BattleWorld.onUpdate",
                                            {[this](double dt) { scenes->onPreUpdate(dt); },
                                             [this](double dt) { scenes->onUpdate(dt); },
                                             [this](double dt) { scenes->onLateUpdate(dt); }});
    }
    ~BattleWorld()
    {
        // Scenes go with the director before the managers they point at.
        engine::Director::resetInstance();
        eventMgr.unregisterEventByID(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, this);
    }
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    testing_support::FrameHarness harness;
    EventMgr eventMgr;
    engine::NullAudioEngine audio;
    engine::UserDefault settings;
    AudioMgr audioMgr;
    std::unique_ptr<BattleScenes> scenes;
    GameMgr gameMgr;
    // Gates the battle manager has started.
    int gateStarts = 0;
};

} // namespace battle_harness
