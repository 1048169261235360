#include "app/UI/NoviceGuide/NoviceBattleGuide.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The guide's side of the HUD's hooks: the switch and the manager's stage decide the guide
// stage, the manager's step flags the due steps, and the root is a NoviceMainNode that the
// start raises to the guide's draw order. The manager may not exist yet (the registry makes it
// after the battle).
TEST(NoviceBattleGuide, TheSwitchAndTheManagersStageAndStepsAnswerTheHud)
{
    ConfigMgr config;
    config.setServerProp("stage", 201, "type", {}, 0);
    config.setServerProp("stage", 2, "type", {}, 1);
    NoviceGuideMgr manager(NoviceGuideData::Sources{.config = &config});
    manager.setIndexData(7, 1);
    NoviceGuideMgr* current = nullptr;
    bool enabled = true;
    NoviceBattleGuide guide([&] { return current; }, [&] { return enabled; });

    EXPECT_FALSE(guide.isGuideStage(2)) << "no manager yet";
    EXPECT_FALSE(guide.isStepDue(1));
    current = &manager;
    EXPECT_TRUE(guide.isGuideStage(2));
    EXPECT_FALSE(guide.isGuideStage(3));
    enabled = false;
    EXPECT_FALSE(guide.isGuideStage(2)) << "the guide is switched off";
    EXPECT_TRUE(guide.isStepDue(1)) << "a clear flag is due";
    EXPECT_FALSE(guide.isStepDue(7)) << "a set flag is done";
    EXPECT_FALSE(guide.isStepDue(0));
    EXPECT_FALSE(guide.isStepDue(NoviceGuideMgr::kBattleStepCount + 1));

    std::unique_ptr<engine::Node> root = guide.makeStageRoot();
    auto* main = dynamic_cast<NoviceMainNode*>(root.get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getStartedGuide(), NoviceMainNode::Guide::none);
    guide.startStageGuide(*root);
    EXPECT_EQ(main->getStartedGuide(), NoviceMainNode::Guide::stage);
    EXPECT_FLOAT_EQ(main->getGlobalZOrder(), static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
    engine::Node other;
    guide.startStageGuide(other); // not the guide's root: left alone
}

} // namespace
