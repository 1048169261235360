#pragma once

#include "app/GameManager/IBattleGuide.h"

#include <functional>

class AudioMgr;
class EventMgr;
class GameMgr;
class NoviceGuideMgr;

// The guide's side of the battle HUD's hooks: its switch, its manager's stage and due steps,
// and its root node. The managers are looked up on each call, as the registry makes them
// after the battle.
class NoviceBattleGuide final : public IBattleGuide {
public:
    // What the battle guide's root works with; a missing one does nothing.
    struct RootServices {
        EventMgr* events = nullptr;
        AudioMgr* audio = nullptr;
        std::function<GameMgr*()> game;
    };

    NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled);
    NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled, RootServices root);

    bool isGuideStage(std::int64_t mainID) const override;
    std::unique_ptr<engine::Node> makeStageRoot() override;
    void startStageGuide(engine::Node& root) override;
    bool isStepDue(int k) const override;

private:
    std::function<NoviceGuideMgr*()> _manager;
    std::function<bool()> _enabled;
    RootServices _root;
};
