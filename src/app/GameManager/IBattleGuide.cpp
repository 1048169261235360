/*
 * Provides one shared, stateless guide that answers no to everything, so a battle without a guide
 * can call the hooks without testing for null.
 */
#include "app/GameManager/IBattleGuide.h"

#include "engine/core/Node.h"

namespace {

class NoBattleGuide final : public IBattleGuide {
public:
    bool isGuideStage(std::int64_t) const override { return false; }
    std::unique_ptr<engine::Node> makeStageRoot() override { return nullptr; }
    void startStageGuide(engine::Node&) override {}
    bool isStepDue(int) const override { return false; }
};

} // namespace

IBattleGuide& IBattleGuide::none()
{
    static NoBattleGuide guide;
    return guide;
}
