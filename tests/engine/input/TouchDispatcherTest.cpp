/*
 * Checks who hears a touch, in what order, and what happens when listeners change or fail while
 * they are being called. Tests register listeners by node or by fixed priority, then send touches
 * through an injector or straight to the dispatcher. Named recorders write each call to one list,
 * so a single comparison covers both the order and the calls that must not happen. A listener's
 * answer to began decides whether it hears the rest of that touch.
 */
#include "engine/core/Node.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Node;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The dispatcher is one shared object, so it is emptied on both sides of each test. The reset at
// the end also matters for lifetime: recorders capture this fixture, and must be gone before its
// list is destroyed.
class TouchDispatcherTest : public ::testing::Test {
protected:
    TouchDispatcherTest() { TouchDispatcher::instance().reset(); }
    ~TouchDispatcherTest() override { TouchDispatcher::instance().reset(); }

    // A listener that records its calls under a name and takes every touch.
    std::unique_ptr<TouchListener> recorder(const std::string& name, bool swallow, bool take = true)
    {
        auto l = std::make_unique<TouchListener>();
        l->swallowTouches = swallow;
        // The name is captured by value because the callbacks outlive this call. With take false
        // the recorder still notes began but refuses the touch, so nothing more should follow
        // under its name.
        l->onTouchBegan = [this, name, take](Touch&) {
            calls.push_back(name + ":began");
            return take;
        };
        l->onTouchMoved = [this, name](Touch&) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch&) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch&) { calls.push_back(name + ":cancelled"); };
        return l;
    }

    testing_support::FrameHarness harness;
    std::vector<std::string> calls;
};

TEST_F(TouchDispatcherTest, SwallowingListenerOnTopStopsTheTouch)
{
    engine::Scene* scene = harness.startScene();
    Node* below = scene->addChild(Node::create());
    Node* above = scene->addChild(Node::create());
    // The lower node is registered first, so the expected order can come only from the scene,
    // where the later sibling is on top.
    TouchDispatcher::instance().addListener(recorder("below", true), below);
    TouchDispatcher::instance().addListener(recorder("above", true), above);

    engine::TouchInjector finger;
    finger.down({10, 10});
    finger.move({12, 12});
    finger.up({12, 12});
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));

    // Without swallowing both hear it, the top one first.
    calls.clear();
    // Clears the swallowing recorder from the node; otherwise it would still be there beside the
    // new one.
    TouchDispatcher::instance().removeListenersForNode(above);
    TouchDispatcher::instance().addListener(recorder("above", false), above);
    finger.tap({10, 10});
    // A tap is only a down and an up, so there is no moved here.
    EXPECT_EQ(calls, (std::vector<std::string>{"above:began", "below:began", "above:ended", "below:ended"}));
}

TEST_F(TouchDispatcherTest, OrderFollowsGlobalZAndFixedPriorities)
{
    engine::Scene* scene = harness.startScene();
    Node* a = scene->addChild(Node::create());
    Node* b = scene->addChild(Node::create());
    a->setGlobalZOrder(10); // drawn last, so touched first
    TouchDispatcher::instance().addListener(recorder("late", false), 5);
    TouchDispatcher::instance().addListener(recorder("b", false), b);
    TouchDispatcher::instance().addListener(recorder("a", false), a);
    TouchDispatcher::instance().addListener(recorder("early", false), -5);
    // This touch is not lifted; the fixture's final reset clears it away.
    engine::TouchInjector().down({0, 0});
    // Negative priorities come before all node listeners and positive ones after them. Between the
    // nodes, a's global z beats b's later place in the scene. The listeners were added in another
    // order on purpose, as that must not count.
    EXPECT_EQ(calls, (std::vector<std::string>{"early:began", "a:began", "b:began", "late:began"}));
}

TEST_F(TouchDispatcherTest, NodeListenersNeedARunningVisibleNodeAndDieWithIt)
{
    engine::Scene* scene = harness.startScene();
    Node* parent = scene->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    // Owned by the test and not placed in any scene, so its listener stays registered but must
    // stay silent in every tap below.
    auto detached = Node::create();
    TouchDispatcher::instance().addListener(recorder("child", false), child);
    TouchDispatcher::instance().addListener(recorder("detached", false), detached.get());

    // Hiding the parent is enough to silence the child, whose own flag is unchanged.
    parent->setVisible(false);
    engine::TouchInjector().tap({0, 0});
    EXPECT_TRUE(calls.empty());

    parent->setVisible(true);
    engine::TouchInjector().tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"child:began", "child:ended"}));

    // Removal destroys the parent together with its child, and the child's listener goes with
    // them.
    parent->removeFromParent();
    calls.clear();
    engine::TouchInjector().tap({0, 0});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 1U); // the detached node's stays
}

TEST_F(TouchDispatcherTest, OnlyTheListenerThatTookTheTouchHearsTheRest)
{
    harness.startScene();
    TouchDispatcher::instance().addListener(recorder("refuses", false, false), -1);
    TouchDispatcher::instance().addListener(recorder("takes", false), 1);
    engine::TouchInjector finger(3);
    finger.down({0, 0});
    finger.cancel({0, 0});
    // The refusing listener is asked first but hears no cancel. Its refusal also lets the touch go
    // on to the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"refuses:began", "takes:began", "takes:cancelled"}));
    // A cancel ends the touch just as a release does, leaving nothing tracked.
    EXPECT_EQ(TouchDispatcher::instance().activeTouches(), 0U);
}

TEST_F(TouchDispatcherTest, MultiTouchGetsPhasesWithIdsOfUnswallowedTouches)
{
    engine::Scene* scene = harness.startScene();
    std::vector<std::string> seen;
    auto multi = std::make_unique<engine::MultiTouchListener>();
    multi->onTouches = [&](TouchPhase phase, const std::vector<Touch*>& touches) {
        for (const Touch* t : touches) {
            // Indexed by the phase's numeric value, so the names must keep the order of the enum.
            const char* names[] = {"began", "moved", "ended", "cancelled"};
            seen.push_back(std::string(names[static_cast<int>(phase)]) + ":" + std::to_string(t->getId()));
        }
    };
    TouchDispatcher::instance().addMultiListener(std::move(multi), scene);
    auto swallower = std::make_unique<TouchListener>();
    swallower->swallowTouches = true;
    // Claims just the touches that begin right of 500, which here means touch 2 at x 600. Its
    // other callbacks stay unset, and the dispatcher has to cope with that when the touch moves
    // and is cancelled.
    swallower->onTouchBegan = [](Touch& t) { return t.getLocation().x > 500; };
    TouchDispatcher::instance().addListener(std::move(swallower), -1);

    TouchDispatcher& d = TouchDispatcher::instance();
    // Both touches arrive in one call but are judged one by one: the swallower at priority -1
    // comes before the scene's listener and takes touch 2 out of the list, while touch 1 passes.
    d.touchesBegan({{1, Vec2{100, 100}}, {2, Vec2{600, 100}}});
    d.touchesMoved({{1, Vec2{110, 100}}, {2, Vec2{610, 100}}});
    d.touchesEnded({{1, Vec2{110, 100}}});
    d.touchesCancelled({{2, Vec2{610, 100}}});
    // Touch 2 is missing from every phase, not only from began, so a swallowed touch stays hidden
    // until it ends.
    EXPECT_EQ(seen, (std::vector<std::string>{"began:1", "moved:1", "ended:1"}));
}

TEST_F(TouchDispatcherTest, ListenerRemovedInsideACallbackIsNotCalledAgain)
{
    harness.startScene();
    // Captured by reference and filled in below, after the first listener exists; the callback
    // reads it only when the touch arrives.
    engine::TouchListenerId second = 0;
    auto first = std::make_unique<TouchListener>();
    first->onTouchBegan = [&](Touch&) {
        calls.push_back("first");
        TouchDispatcher::instance().removeListener(second);
        // Refusing leaves the touch open for the next listener, so only the removal can explain
        // why the second one is silent.
        return false;
    };
    TouchDispatcher::instance().addListener(std::move(first), -2);
    second = TouchDispatcher::instance().addListener(recorder("second", false), -1);
    engine::TouchInjector().tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(TouchDispatcherTest, ResetInsideACallbackTakesEffectAfterTheWalk)
{
    harness.startScene();
    auto first = std::make_unique<TouchListener>();
    first->onTouchBegan = [&](Touch&) {
        calls.push_back("first");
        // Empties the dispatcher while it is calling this very listener, so the listener must stay
        // alive until its callback has returned.
        TouchDispatcher::instance().reset();
        return true;
    };
    TouchDispatcher::instance().addListener(std::move(first), -2);
    TouchDispatcher::instance().addListener(recorder("second", false), -1);
    engine::TouchInjector finger;
    finger.down({0, 0});
    // The dispatcher no longer knows this touch after the reset, and the release must pass without
    // calling a listener or bringing the touch back.
    finger.up({0, 0});
    // The second listener was next in the same walk, yet is not called any more.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 0U);
    EXPECT_EQ(TouchDispatcher::instance().activeTouches(), 0U);
}

TEST_F(TouchDispatcherTest, ThrowingListenerIsLoggedAndTheTouchGoesOn)
{
    harness.startScene();
    auto bad = std::make_unique<TouchListener>();
    // The return type is spelled out because the body only throws, and would otherwise be deduced
    // as void.
    bad->onTouchBegan = [](Touch&) -> bool { throw std::runtime_error("boom"); };
    TouchDispatcher::instance().addListener(std::move(bad), -1);
    TouchDispatcher::instance().addListener(recorder("next", false), 1);
    engine::TouchInjector().tap({0, 0});
    // The throw acts like a refusal for the failing listener alone: the next one still gets both
    // the press and the release.
    EXPECT_EQ(calls, (std::vector<std::string>{"next:began", "next:ended"}));
    // The exception's own text has to appear in the log, so that the failure can be traced.
    EXPECT_TRUE(harness.log().contains("boom"));
}

} // namespace
