#pragma once

#include "app/GameManager/IBattleGuide.h"

#include <functional>

class NoviceGuideMgr;

// The guide's side of the battle HUD's hooks: its switch, its manager's stage and due steps,
// and its root node. The manager is looked up on each call, as the registry makes it after
// the battle.
class NoviceBattleGuide final : public IBattleGuide {
public:
    NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled);

    bool isGuideStage(std::int64_t mainID) const override;
    std::unique_ptr<engine::Node> makeStageRoot() override;
    void startStageGuide(engine::Node& root) override;
    bool isStepDue(int k) const override;

private:
    std::function<NoviceGuideMgr*()> _manager;
    std::function<bool()> _enabled;
};
