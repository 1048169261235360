/*
 * Runs one scene node through a timer, an action and its removal, driven frame by frame.
 */
#include "engine/core/Actions.h"
#include "engine/core/NodeRef.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineCoreSmoke, SceneNodeTimerAndActionRunHeadless)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* node = scene->addChild(engine::Node::create());
    int fired = 0;
    node->scheduleOnce([&](double) { ++fired; }, 0.25, "once");
    node->runAction(engine::MoveTo::create(0.25, {64.0F, 0.0F}));
    // These frames must cover the full 0.25 s, or neither the timer nor the move would be done.
    harness.runFrames(16);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 64.0F);
    engine::NodeRef<engine::Node> ref(node);
    node->removeFromParent();
    EXPECT_FALSE(ref);
    harness.runFrame();
}

} // namespace
