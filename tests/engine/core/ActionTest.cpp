/*
 * Steps actions through a real director, scene and action manager at a fixed 1/64 second per
 * frame. Because the durations are mostly binary fractions, the tests can name the exact frame on
 * which something ends. The first half covers tweens and the composites that pass time between
 * their parts. The rest covers changes made during a step: actions that stop, restart, detach or
 * add targets while the manager walks them, where step order and running counts must hold.
 */
#include "engine/core/Actions.h"
#include "engine/core/NodeRef.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::FrameHarness;

// For values read in the middle of a tween; most end values are compared exactly.
constexpr float kTolerance = 1e-3F;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = harness.startScene();
        // The scene owns the node; the fixture keeps a plain pointer, which dangles once a test
        // removes the node.
        node = scene->addChild(Node::create());
    }

    // Runs frames until the node has no actions left; answers how many it took.
    int framesUntilIdle(int limit = 1000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.runFrame();
            if (node->getNumberOfRunningActions() == 0) {
                return frame;
            }
        }
        // Tells a test that the limit was reached with actions still running, since a real answer
        // is at least 1.
        return -1;
    }

    FrameHarness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, TweenReachesItsEndOnTheExactFrame)
{
    node->runAction(MoveTo::create(1.0, {64, 128}));
    harness.runFrames(32);
    // 32 frames are 0.5 s, half of the one-second move, so half of {64, 128}.
    EXPECT_NEAR(node->getPositionX(), 32, kTolerance);
    EXPECT_NEAR(node->getPositionY(), 64, kTolerance);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    EXPECT_EQ(framesUntilIdle(), 32); // 64 frames of 1/64 s in all
    EXPECT_EQ(node->getPosition(), (Vec2{64, 128}));
}

TEST_F(ActionTest, EachTweenEndsAtItsTarget)
{
    struct Case {
        const char* name;
        // A factory instead of a finished action, because the vector copies its initializer
        // elements and a unique_ptr cannot be copied.
        std::function<std::unique_ptr<Action>()> make;
        std::function<void(Node&)> prepare;
        std::function<void(const Node&)> check;
    };
    // The By actions build on the prepared state: scale 1.5 times 2 is 3, and rotation 10 plus 270
    // is 280. RotateTo from 350 to 10 ends at 370, since it turns 20 degrees forward and the
    // result is not wrapped. FadeIn starts from opacity 0, so that 255 can only come from the
    // action.
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(0.5, {10, -10}); }, [](Node& n) { n.setPosition(1, 1); },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Vec2{11, -9})); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5, 2, 3); }, [](Node&) {},
         [](const Node& n) {
             EXPECT_FLOAT_EQ(n.getScaleX(), 2);
             EXPECT_FLOAT_EQ(n.getScaleY(), 3);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5, 2); }, [](Node& n) { n.setScale(1.5F); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleY(), 3); }},
        {"RotateBy", [] { return RotateBy::create(0.5, 270); }, [](Node& n) { n.setRotation(10); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 280); }},
        {"RotateTo the short way", [] { return RotateTo::create(0.5, 10); }, [](Node& n) { n.setRotation(350); },
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 370, kTolerance); }},
        {"FadeOut", [] { return FadeOut::create(0.5); }, [](Node&) {},
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.5); }, [](Node& n) { n.setOpacity(0); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.5, 100); }, [](Node&) {},
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
        {"TintTo", [] { return TintTo::create(0.5, {10, 20, 30}); }, [](Node&) {},
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each case, so one case's scale or opacity cannot leak into the next.
        Node* target = scene->addChild(Node::create());
        c.prepare(*target);
        target->runAction(c.make());
        // 32 frames are exactly the 0.5 s that the cases last, so the action must also be gone by
        // now.
        harness.runFrames(32);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0U);
        c.check(*target);
    }
}

TEST_F(ActionTest, RotateToHalfwayGoesThroughZero)
{
    node->setRotation(350);
    node->runAction(RotateTo::create(1.0, 10));
    harness.runFrames(32);
    // Halfway along the 20 degree turn from 350 is 360; the long way round would give 180.
    EXPECT_NEAR(node->getRotation(), 360, kTolerance);
}

TEST_F(ActionTest, SequenceCallsBackOnTheFrameItsDelayEnds)
{
    const auto start = harness.frames();
    std::uint64_t calledOnFrame = 0;
    // The callback runs inside a frame that the counter does not include yet, hence the + 1. A
    // delay of 0.25 s is 16 frames, and the call must come on the 16th, not one later.
    node->runAction(Sequence::create(DelayTime::create(0.25),
                                     CallFunc::create([&] { calledOnFrame = harness.frames() - start + 1; })));
    harness.runFrames(40);
    EXPECT_EQ(calledOnFrame, 16U);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextPart)
{
    node->runAction(Sequence::create(MoveBy::create(0.25, {64, 0}), MoveBy::create(0.25, {0, 64})));
    // The first move takes 0.25 s of this step and leaves 0.125 s, half of the second move, so y
    // is already 32.
    harness.runFrame(0.375);
    EXPECT_NEAR(node->getPositionX(), 64, kTolerance);
    EXPECT_NEAR(node->getPositionY(), 32, kTolerance);
    // Supplies exactly the time still missing. These fractions add up without rounding, so the
    // sequence ends here and not a frame later.
    harness.runFrame(0.125);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(node->getPosition(), (Vec2{64, 64}));
}

TEST_F(ActionTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest)
{
    node->runAction(Spawn::create(MoveTo::create(0.5, {100, 0}), FadeTo::create(0.25, 0)));
    // After 0.25 s the fade is complete while the move is at half its way; the spawn goes on for
    // the 16 frames the move still needs.
    harness.runFrames(16);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, kTolerance);
    EXPECT_EQ(framesUntilIdle(), 16);
    EXPECT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTest, RepeatRunsItsPartTheGivenTimes)
{
    const auto start = harness.frames();
    std::vector<std::uint64_t> frames;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.125), CallFunc::create([&] {
                                                        frames.push_back(harness.frames() - start + 1);
                                                    })),
                                   3));
    // Each round lasts 0.125 s, or 8 frames. Three rounds end on frames 8, 16 and 24 with no frame
    // lost between them.
    EXPECT_EQ(framesUntilIdle(), 24);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{8, 16, 24}));
}

TEST_F(ActionTest, RepeatCarriesOverflowAcrossRounds)
{
    node->runAction(Repeat::create(MoveBy::create(0.25, {10, 0}), 4));
    harness.runFrame(0.625); // two and a half rounds in one step
    EXPECT_NEAR(node->getPositionX(), 25, kTolerance);
    // Only 1.5 rounds, 0.375 s, are left, so 0.125 s of this step is surplus and must not carry
    // the node past 40.
    harness.runFrame(0.5);
    EXPECT_NEAR(node->getPositionX(), 40, kTolerance);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionTest, RepeatForeverUntilStoppedByTag)
{
    int count = 0;
    // runAction hands back a plain pointer to the action it took over, which allows tagging it
    // after the start.
    Action* action = node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++count; }))));
    action->setTag(9);
    EXPECT_EQ(node->getActionByTag(9), action);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    harness.runFrames(64);
    // 64 frames are one second, which holds four rounds of 0.25 s.
    EXPECT_EQ(count, 4);
    node->stopActionByTag(9);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    harness.runFrames(64);
    EXPECT_EQ(count, 4);
}

TEST_F(ActionTest, NodeRemovedByItsOwnActionStopsTheRestOfTheSequence)
{
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.125), CallFunc::create([&] { node->removeFromParent(); }),
                                     CallFunc::create([&] { after = true; }), MoveBy::create(1.0, {10, 0})));
    // Taken before the removal so that it can report the node's death. From frame 8 on the node
    // pointer dangles, so the checks below use only this reference, the flag and the manager.
    NodeRef<Node> ref(node);
    harness.runFrames(8);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(after);
    // Asked of the manager because the node can no longer be asked; the unfinished MoveBy must not
    // linger there.
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0U);
    harness.runFrames(4);
    EXPECT_FALSE(after);
}

// Stopped targets leave their records behind until enough gather; the order in which the
// others step, the counts and a target that starts again (stepped last) must not notice.
TEST_F(ActionTest, ManyTargetsStoppedKeepTheStepOrderOfTheRest)
{
    constexpr int kTargets = 12;
    std::vector<Node*> nodes;
    std::vector<int> order;
    // Builds an action that records its id once per frame, because its delay is exactly one frame
    // long. The id is captured by value since the callback outlives this call; the order list is
    // shared by reference.
    const auto tick = [&](int id) {
        return RepeatForever::create(Sequence::create(DelayTime::create(FrameHarness::kFrameTime),
                                                      CallFunc::create([&order, id] { order.push_back(id); })));
    };
    for (int i = 0; i < kTargets; ++i) {
        nodes.push_back(scene->addChild(Node::create()));
        nodes.back()->runAction(tick(i));
    }
    ActionManager& actions = harness.director().getActionManager();
    // Stopped one by one, more than half of them, so the shells are dropped on the way.
    for (const int stopped : {1, 3, 4, 6, 7, 9, 10}) {
        nodes[static_cast<std::size_t>(stopped)]->stopAllActions();
    }
    // 12 targets less the 7 stopped ones.
    EXPECT_EQ(actions.getNumberOfRunningActions(), 5U);
    nodes[3]->runAction(tick(3)); // starts again: steps after every target that kept running
    order.clear();
    harness.runFrame();
    // The survivors keep their starting order, and 3 comes last despite its low index: a restart
    // does not give it back its old place.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 5, 8, 11, 3}));
    // Two ways of leaving, stopping and removal from the scene, must have the same effect on the
    // walk and on the count: 6 less 2 is 4.
    nodes[0]->stopAllActions();
    nodes[11]->removeFromParent();
    order.clear();
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<int>{2, 5, 8, 3}));
    EXPECT_EQ(actions.getNumberOfRunningActions(), 4U);
    EXPECT_EQ(nodes[4]->getNumberOfRunningActions(), 0U);
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 1U);
}

TEST_F(ActionTest, TargetsWhoseActionsEndInsideAFrameLeaveTheOthersInOrder)
{
    constexpr int kTargets = 10;
    std::vector<Node*> nodes;
    std::vector<int> order;
    const auto fire = [&order](int id) { return CallFunc::create([&order, id] { order.push_back(id); }); };
    const auto tick = [&](int id) {
        return RepeatForever::create(Sequence::create(DelayTime::create(FrameHarness::kFrameTime), fire(id)));
    };
    bool restarted = false;
    for (int i = 0; i < kTargets; ++i) {
        nodes.push_back(scene->addChild(Node::create()));
    }
    for (int i = 0; i < kTargets; ++i) {
        // Even targets end during the first frame, so records fall empty while the manager is
        // still walking the list.
        if (i % 2 == 0) { // one firing, then the target has no actions left
            nodes[static_cast<std::size_t>(i)]->runAction(
                Sequence::create(DelayTime::create(FrameHarness::kFrameTime), fire(i)));
        } else if (i == kTargets - 1) { // the last one restarts a target that ended earlier in the walk
            // The id is recorded before the restart. Target 2 has already fired and ended by then,
            // since it comes earlier in the walk.
            nodes[static_cast<std::size_t>(i)]->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(FrameHarness::kFrameTime), fire(i), CallFunc::create([&] {
                                     // This callback repeats each frame; the flag keeps it from
                                     // giving target 2 another action every time.
                                     if (!restarted) {
                                         restarted = true;
                                         nodes[2]->runAction(tick(2));
                                     }
                                 }))));
        } else {
            nodes[static_cast<std::size_t>(i)]->runAction(tick(i));
        }
    }
    ActionManager& actions = harness.director().getActionManager();
    harness.runFrame();
    // Ten entries, not eleven: the action restarted on target 2 does not step in the frame that
    // started it.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The five odd targets plus the restarted 2.
    EXPECT_EQ(actions.getNumberOfRunningActions(), 6U);
    order.clear();
    harness.runFrame();
    // Target 2 now steps after 9, because its restart counts as a new start.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 7, 9, 2}));
    // With these gone only 7, 9 and 2 remain, again in unchanged order.
    for (const int stopped : {1, 3, 5}) {
        nodes[static_cast<std::size_t>(stopped)]->stopAllActions();
    }
    order.clear();
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<int>{7, 9, 2}));
    nodes[9]->stopAllActions();
    nodes[2]->removeFromParent();
    order.clear();
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<int>{7}));
    EXPECT_EQ(actions.getNumberOfRunningActions(), 1U);
    EXPECT_EQ(nodes[7]->getNumberOfRunningActions(), 1U);
}

TEST_F(ActionTest, StopAllActionsFromInsideARepeatedPart)
{
    int calls = 0;
    // CallFunc takes no time, so all five rounds could run within one frame. Stopping from inside
    // the first must prevent the other four.
    node->runAction(Repeat::create(CallFunc::create([&] {
                                       ++calls;
                                       node->stopAllActions();
                                   }),
                                   5));
    // Started after the repeat but before the frame, so the stop has to take this action away too.
    node->runAction(MoveBy::create(1.0, {10, 0}));
    harness.runFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionTest, ThrowingCallFuncIsLoggedAndTheSequenceGoesOn)
{
    bool after = false;
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("call failed"); }),
                                     CallFunc::create([&] { after = true; })));
    // Both calls are instant, so one frame covers the throwing part and the one after it; the
    // exception costs only the part that threw.
    harness.runFrame();
    EXPECT_TRUE(after);
    EXPECT_TRUE(harness.log().contains("error in CallFunc: call failed"));
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWait)
{
    auto free = Node::create();
    free->runAction(MoveTo::create(0.25, {10, 0}));
    // Twice the duration of the move passes, yet the node stays at 0 because it is not in the
    // running scene.
    harness.runFrames(32);
    EXPECT_EQ(free->getPositionX(), 0);
    auto* added = scene->addChild(std::move(free));
    // The full 16 frames are needed after joining: waiting time is not credited to the action.
    harness.runFrames(16);
    EXPECT_EQ(added->getPositionX(), 10);
}

TEST_F(ActionTest, ActionRunFromACallbackStepsFromTheNextFrame)
{
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(0.25, {16, 0})); }));
    harness.runFrame();
    // Had the new action stepped in the frame that started it, x would already be 1.
    EXPECT_EQ(node->getPositionX(), 0);
    harness.runFrames(4);
    // 4 of the 16 frames give a quarter of 16; stepping one frame early would show 5.
    EXPECT_NEAR(node->getPositionX(), 4, kTolerance);
}

TEST_F(ActionTest, ActionRunOnAnotherNodeFromACallbackAlsoWaits)
{
    // Added after the first node, so the walk could still reach it in the same frame. Its new
    // action must wait all the same.
    auto* other = scene->addChild(Node::create());
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(0.25, {16, 0})); }));
    harness.runFrame();
    EXPECT_EQ(other->getPositionX(), 0);
    harness.runFrames(16);
    EXPECT_EQ(other->getPositionX(), 16);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0U);
}

TEST_F(ActionTest, EasingReshapesProgress)
{
    Node* in = scene->addChild(Node::create());
    Node* out = scene->addChild(Node::create());
    in->runAction(EaseIn::create(MoveTo::create(1.0, {100, 0}), 2));
    out->runAction(EaseOut::create(MoveTo::create(1.0, {100, 0}), 2));
    node->runAction(EaseSineInOut::create(MoveTo::create(1.0, {100, 0})));
    harness.runFrames(32);
    // At half time EaseIn with rate 2 gives 0.5 squared, 0.25, and EaseOut the square root of 0.5,
    // about 0.7071. The sine curve is symmetric and passes through 0.5.
    EXPECT_NEAR(in->getPositionX(), 25, kTolerance);
    EXPECT_NEAR(out->getPositionX(), 70.7107F, kTolerance);
    EXPECT_NEAR(node->getPositionX(), 50, kTolerance);
    harness.runFrames(32);
    // Easing bends only the way there; progress 1 still maps to the exact target.
    EXPECT_EQ(in->getPositionX(), 100);
    EXPECT_EQ(out->getPositionX(), 100);
}

TEST_F(ActionTest, CloneRunsIndependently)
{
    auto original = Sequence::create(MoveBy::create(0.25, {10, 0}), MoveBy::create(0.25, {0, 10}));
    Node* other = scene->addChild(Node::create());
    // Cloned before the original is moved from on the next line, which leaves that pointer null.
    other->runAction(original->clone());
    node->runAction(std::move(original));
    harness.runFrames(32);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
    EXPECT_EQ(other->getPosition(), (Vec2{10, 10}));
}

// A step that starts actions on many new targets moves every record; the targets after it
// still step in the same frame, the new ones from the next.
TEST_F(ActionTest, TargetsAddedInsideAStepLeaveTheRestOfTheWalkInOrder)
{
    // Enough new targets to force the manager's storage to grow while one of its records is being
    // stepped.
    constexpr int kAdded = 100;
    std::vector<int> order;
    std::vector<Node*> added;
    const auto fire = [&order](int id) { return CallFunc::create([&order, id] { order.push_back(id); }); };
    node->runAction(Sequence::create(fire(0), CallFunc::create([&] {
                                         for (int i = 0; i < kAdded; ++i) {
                                             added.push_back(scene->addChild(Node::create()));
                                             added.back()->runAction(MoveBy::create(0.25, {16, 0}));
                                         }
                                     })));
    // Comes after the first node in the walk, so it shows whether the walk survives the growth.
    Node* second = scene->addChild(Node::create());
    second->runAction(Sequence::create(fire(1), fire(2)));
    harness.runFrame();
    // 1 and 2 in the same frame prove that the second node was still reached, and reached once.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(added.size(), static_cast<std::size_t>(kAdded));
    EXPECT_EQ(added.front()->getPositionX(), 0);
    ActionManager& actions = harness.director().getActionManager();
    // Both short sequences have ended, so just the added moves are counted.
    EXPECT_EQ(actions.getNumberOfRunningActions(), static_cast<std::size_t>(kAdded));
    // 16 frames from the next one on bring each added node exactly to its end.
    harness.runFrames(16);
    for (Node* each : added) {
        EXPECT_EQ(each->getPositionX(), 16);
        EXPECT_EQ(each->getNumberOfRunningActions(), 0U);
    }
    EXPECT_EQ(actions.getNumberOfRunningActions(), 0U);
}

// A floating number's life: its own action takes it out for reuse and puts it back with a
// fresh action; the old action's remaining parts never run, the new one runs alone.
TEST_F(ActionTest, NodeDetachedAndAddedAgainInsideItsOwnActionStartsAfresh)
{
    bool rest = false;
    Node* reused = nullptr;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         // Holding the node here keeps it alive while its own
                                         // action is still on the call stack; removal would have
                                         // destroyed it.
                                         std::unique_ptr<Node> kept = node->detachFromParent();
                                         reused = scene->addChild(std::move(kept));
                                         reused->runAction(MoveBy::create(0.25, {16, 0}));
                                     }),
                                     CallFunc::create([&] { rest = true; }), MoveBy::create(1.0, {100, 0})));
    harness.runFrame();
    // Detaching and adding moves ownership only, so it is the same object and the old pointer
    // stays good.
    ASSERT_EQ(reused, node);
    EXPECT_FALSE(rest);
    // Just the fresh move: the sequence that was interrupted does not count any more.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1U);
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 1U);
    harness.runFrames(16);
    EXPECT_FALSE(rest);
    // Exactly the fresh move's 16; any part of the old 100 unit move would show up in x.
    EXPECT_EQ(node->getPositionX(), 16);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0U);
    // Stopped and started again many times over, with others between, it keeps one record.
    for (int round = 0; round < 20; ++round) {
        // Starts a second target before the node each round, so the places around the node's
        // record keep changing. No frame runs in this loop, so the counts depend only on starting
        // and stopping.
        Node* other = scene->addChild(Node::create());
        other->runAction(MoveBy::create(1.0, {1, 0}));
        node->runAction(MoveBy::create(1.0, {1, 0}));
        node->runAction(MoveBy::create(1.0, {0, 1}));
        EXPECT_EQ(node->getNumberOfRunningActions(), 2U);
        node->stopAllActions();
        // Takes the other target's action away with it, which the zero count after the loop relies
        // on.
        other->removeFromParent();
    }
    EXPECT_EQ(harness.director().getActionManager().getNumberOfRunningActions(), 0U);
}

TEST_F(ActionTest, PauseOfATargetWithoutActionsHoldsItsNextOnesUntilCleared)
{
    ActionManager& actions = harness.director().getActionManager();
    // The node has no action yet, so the pause has to be remembered without one and applied to
    // what starts later.
    actions.pauseTarget(node);
    EXPECT_TRUE(actions.isTargetPaused(node));
    node->runAction(MoveBy::create(0.25, {16, 0}));
    harness.runFrames(16);
    // The move's whole duration has passed without a step.
    EXPECT_EQ(node->getPositionX(), 0);
    // Stopping its actions lifts the pause as well.
    node->stopAllActions();
    EXPECT_FALSE(actions.isTargetPaused(node));
    Node* other = scene->addChild(Node::create());
    actions.pauseTarget(other);
    // The second way to lift a pause, this time for a target that never had an action.
    actions.removeAllActions(); // forgets every pause
    EXPECT_FALSE(actions.isTargetPaused(other));
    other->runAction(MoveBy::create(0.25, {16, 0}));
    harness.runFrames(16);
    EXPECT_EQ(other->getPositionX(), 16);
}

// A node that outlives the director keeps nothing of the old manager's: the new one neither
// finds a record for it nor holds it paused.
TEST(ActionManagerRecords, NodeOutlivingItsDirectorStartsCleanWithTheNext)
{
    std::unique_ptr<Node> kept;
    std::unique_ptr<Node> held;
    {
        FrameHarness first;
        Scene* scene = first.startScene();
        for (int i = 0; i < 8; ++i) { // places before the kept node's
            scene->addChild(Node::create())->runAction(MoveBy::create(1.0, {1, 0}));
        }
        kept = Node::create();
        // The node is in no scene, but its action is still recorded with the first director's
        // manager.
        kept->runAction(MoveBy::create(1.0, {16, 0}));
        held = Node::create();
        // This one is only paused and never runs an action, so the pause alone must be forgotten.
        first.director().getActionManager().pauseTarget(held.get());
        EXPECT_EQ(kept->getNumberOfRunningActions(), 1U);
    }
    FrameHarness second;
    Scene* scene = second.startScene();
    ActionManager& actions = second.director().getActionManager();
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0U);
    EXPECT_FALSE(actions.isTargetPaused(held.get()));
    // Starts before the returning nodes, so a place remembered from the old manager could be
    // confused with another target's here.
    Node* other = scene->addChild(Node::create());
    other->runAction(MoveBy::create(0.25, {8, 0}));
    Node* back = scene->addChild(std::move(kept));
    back->runAction(MoveBy::create(0.25, {16, 0}));
    Node* heldBack = scene->addChild(std::move(held));
    heldBack->runAction(MoveBy::create(0.25, {4, 0}));
    EXPECT_EQ(back->getNumberOfRunningActions(), 1U);
    second.runFrames(16);
    // Three different distances, 16, 8 and 4, so that a mix-up between the targets' records would
    // show.
    EXPECT_EQ(back->getPositionX(), 16);
    EXPECT_EQ(other->getPositionX(), 8);
    EXPECT_EQ(heldBack->getPositionX(), 4);
    EXPECT_EQ(actions.getNumberOfRunningActions(), 0U);
}

} // namespace
