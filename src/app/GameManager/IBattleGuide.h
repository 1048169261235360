#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}

// The novice guide's hooks that the battle HUD calls, so the battle needs none of the guide's
// code. The guide implements them; a battle without a guide gets none().
class IBattleGuide {
public:
    virtual ~IBattleGuide() = default;
    // The guide is on and `mainID` is its stage.
    virtual bool isGuideStage(std::int64_t mainID) const = 0;
    // The guide's root for the battle guide, nullptr for none; the HUD adds it, then starts it.
    virtual std::unique_ptr<engine::Node> makeStageRoot() = 0;
    virtual void startStageGuide(engine::Node& root) = 0;
    // Battle step k is still due.
    virtual bool isStepDue(int k) const = 0;

    // The guide of a battle without one: never a guide stage, no step due.
    static IBattleGuide& none();
};
