/*
 * Drives a Director frame by frame through a harness and compares what was recorded with exact
 * expected lists, so the order of events is checked as well as the events. Scenes and nodes write
 * their enter, exit and destruction into a vector held by reference, and listeners, timers and
 * actions push into a vector the same way. A journal that nodes write to must therefore be
 * declared before the harness, so that it is destroyed after it. Scene changes are only asked for
 * by a call; they show up once runFrame has run, which is why most checks sit right after a frame.
 */
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::FrameHarness;

class JournalScene : public Scene {
public:
    JournalScene(std::string name, std::vector<std::string>& journal) : Scene(std::move(name)), _journal(journal) {}
    // getName() still works here because the Scene base is destroyed only after this body has run.
    ~JournalScene() override { _journal.push_back("destroy " + getName()); }
    void onEnter() override { _journal.push_back("enter " + getName()); }
    void onExit() override { _journal.push_back("exit " + getName()); }

private:
    std::vector<std::string>& _journal;
};

// Unlike the scene above it records no destruction, so a journal can end with "destroy A" and no
// line for the child.
class JournalChild : public Node {
public:
    JournalChild(std::string name, std::vector<std::string>& journal) : Node(std::move(name)), _journal(journal) {}
    void onEnter() override { _journal.push_back("enter " + getName()); }
    void onExit() override { _journal.push_back("exit " + getName()); }

private:
    std::vector<std::string>& _journal;
};

TEST(Director, ReplaceSceneSwapsAtTheStartOfTheNextFrameOldExitFirst)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    Director& director = harness.director();
    director.runWithScene(std::make_unique<JournalScene>("A", journal));
    // runWithScene only queues the scene; nothing runs and nothing has entered before the first
    // frame.
    EXPECT_EQ(director.getRunningScene(), nullptr);
    harness.runFrame();
    // ASSERT rather than EXPECT, because the next statement dereferences the pointer.
    ASSERT_NE(director.getRunningScene(), nullptr);
    // The scene is already running, so the child enters inside addChild itself; no further frame
    // is needed for its entry.
    Node* child = director.getRunningScene()->addChild(std::make_unique<JournalChild>("A.child", journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter A.child"}));
    // Interval 0.0 fires once per frame. The timer and the action hang on the child, so they also
    // show whether the swap stops the work of nodes below the old scene.
    child->schedule([&](double) { journal.push_back("old scene timer"); }, 0.0, "tick");
    child->runAction(RepeatForever::create(CallFunc::create([&] { journal.push_back("old scene action"); })));
    harness.runFrame();

    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "enter A.child", "old scene action", "old scene timer"}));
    journal.clear();
    std::string seenByListener;
    director.addBeforeUpdateListener([&](double) {
        seenByListener = director.getRunningScene()->getName();
        journal.push_back("before-update");
    });
    director.replaceScene(std::make_unique<JournalScene>("B", journal));
    EXPECT_EQ(director.getRunningScene()->getName(), "A"); // until the next frame
    EXPECT_EQ(director.getNextScene()->getName(), "B");
    EXPECT_TRUE(journal.empty());
    harness.runFrame();
    // The whole swap comes before the before-update listeners: A exits parent first, then B
    // enters. Neither "old scene" entry appears, so the child's timer and action were stopped
    // before their phases. A is destroyed last, so it is still in memory while the listeners run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit A", "exit A.child", "enter B", "before-update", "destroy A"}));
    EXPECT_EQ(seenByListener, "B");
}

TEST(Director, SecondReplaceBeforeTheFrameDropsTheFirst)
{
    std::vector<std::string> journal; // outlives the harness, which destroys the nodes
    FrameHarness harness;
    // No scene is running yet, so replaceScene also serves as a first start here.
    harness.director().replaceScene(std::make_unique<JournalScene>("first", journal));
    harness.director().replaceScene(std::make_unique<JournalScene>("second", journal));
    harness.runFrame();
    // "first" has neither an enter nor an exit entry, since it was dropped while still waiting.
    // Its destruction is recorded after "second" enters, not at the moment of the second call.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter second", "destroy first"}));
}

// Asks for yet another scene from inside its own onExit, that is, in the middle of a scene change.
// It does not record entering, so journals with it start at its exit.
class ChainingScene : public Scene {
public:
    ChainingScene(std::string name, std::vector<std::string>& journal) : Scene(std::move(name)), _journal(journal) {}
    void onExit() override
    {
        // Records who counts as running during the exit: the old scene is still the current one
        // until its exit is over.
        _journal.push_back("exit " + getName() + ", running " + Director::getInstance().getRunningScene()->getName());
        Director::getInstance().replaceScene(std::make_unique<JournalScene>("C", _journal));
    }

private:
    std::vector<std::string>& _journal;
};

TEST(Director, ChangeAskedInsideTheOldScenesExitWaitsForTheNextFrame)
{
    std::vector<std::string> journal;
    FrameHarness harness;
    harness.director().runWithScene(std::make_unique<ChainingScene>("A", journal));
    harness.runFrame();
    harness.director().replaceScene(std::make_unique<JournalScene>("B", journal));
    harness.runFrame();
    // The request for C made during A's exit does not push out B, whose change is already under
    // way. B enters as asked and C is kept as the next scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A, running A", "enter B"}));
    EXPECT_EQ(harness.director().getRunningScene()->getName(), "B");
    harness.runFrame();
    EXPECT_EQ(harness.director().getRunningScene()->getName(), "C");
    // The third frame carries out the kept request as an ordinary change: B exits, C enters, then
    // B is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A, running A", "enter B", "exit B", "enter C", "destroy B"}));
}

TEST(Director, FramePhasesRunInOrder)
{
    FrameHarness harness;
    Scene* scene = harness.startScene();
    std::vector<std::string> order;
    Director& director = harness.director();
    // The four callbacks are registered in the order after, before, update, action, which is not
    // the expected one, so a match can only come from the phases.
    director.addAfterUpdateListener([&](double) { order.push_back("after"); });
    director.addBeforeUpdateListener([&](double) { order.push_back("before"); });
    director.getScheduler().schedulePerFrame([&](double) { order.push_back("update"); }, nullptr, "u");
    scene->runAction(CallFunc::create([&] { order.push_back("action"); }));
    // Compared as a difference, so the check does not depend on how many frames were drawn while
    // the scene was started.
    const auto drawnBefore = harness.backend().frames();
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "action", "update", "after"}));
    EXPECT_EQ(harness.backend().frames(), drawnBefore + 1);
}

TEST(Director, ListenersByPriorityAndChangedDuringDispatch)
{
    FrameHarness harness;
    Director& director = harness.director();
    std::vector<std::string> order;
    // Captured by reference: the listener that removes it is registered before the id exists and
    // reads it only during dispatch.
    ListenerId late = 0;
    director.addBeforeUpdateListener([&](double) { order.push_back("p2"); }, 2);
    director.addBeforeUpdateListener(
        [&](double) {
            order.push_back("p1 first");
            // The listener with priority 3 has not had its turn when this runs, so removing it
            // must keep it from being called in this same dispatch.
            director.removeListener(late);
            // Priority 0 would sort before the listener now running. Added mid-dispatch, it must
            // not be called until the next frame.
            director.addBeforeUpdateListener([&](double) { order.push_back("added p0"); }, 0);
        },
        1);
    director.addBeforeUpdateListener([&](double) { order.push_back("p1 second"); }, 1);
    late = director.addBeforeUpdateListener([&](double) { order.push_back("removed"); }, 3);
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"p1 first", "p1 second", "p2"}));
    order.clear();
    late = 0; // the second frame's removal finds nothing
    harness.runFrame();
    // The one added in the first frame runs first now; the one added again just now waits.
    EXPECT_EQ(order, (std::vector<std::string>{"added p0", "p1 first", "p1 second", "p2"}));
}

TEST(Director, ListenersGetTheFrameTimeAndGetDeltaTimeAgrees)
{
    FrameHarness harness;
    Director& director = harness.director();
    std::vector<double> seen;
    director.addBeforeUpdateListener([&](double dt) {
        seen.push_back(dt);
        seen.push_back(director.getDeltaTime());
    });
    // 1/64 and 1/32 are exact in binary, so the doubles can be compared with ==. Each frame pushes
    // two values, the argument and getDeltaTime(), which gives four entries for two frames.
    harness.runFrames({0.015625, 0.03125});
    EXPECT_EQ(seen, (std::vector<double>{0.015625, 0.015625, 0.03125, 0.03125}));
}

TEST(Director, ThrowingListenerIsLoggedAndTheFrameGoesOn)
{
    FrameHarness harness;
    Director& director = harness.director();
    int updates = 0;
    director.addBeforeUpdateListener([](double) { throw std::runtime_error("listener broke"); });
    director.getScheduler().schedulePerFrame([&](double) { ++updates; }, nullptr, "u");
    harness.runFrames(2);
    EXPECT_EQ(updates, 2);
    // One entry per frame: a listener that throws stays registered and is called again in the
    // second frame. The message names the phase and carries the exception's text.
    EXPECT_EQ(harness.log().count("error in Director before-update: listener broke"), 2U);
}

TEST(Director, EndStopsFurtherFrames)
{
    FrameHarness harness;
    Director& director = harness.director();
    int updates = 0;
    director.getScheduler().schedulePerFrame(
        [&](double) {
            if (++updates == 3) {
                director.end();
            }
        },
        nullptr, "u");
    // Ten frames are asked for, but the third update calls end(), so the counter stays at 3.
    harness.runFrames(10);
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(updates, 3);
}

TEST(Director, ResetExitsTheRunningSceneAndStartsClean)
{
    std::vector<std::string> journal;
    {
        // The inner scope destroys the harness before the checks, so they see what its teardown
        // left behind.
        FrameHarness harness;
        harness.director().runWithScene(std::make_unique<JournalScene>("S", journal));
        harness.runFrame();
        // Still pending at teardown, with no target that could take it along, so the zero count
        // below shows that the reset drops it.
        harness.director().getScheduler().schedule([](double) {}, nullptr, "k", 1.0);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"enter S", "exit S", "destroy S"}));
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance().getScheduler().scheduledCount(), 0U);
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 0U);
    // The checks above used the singleton again without a harness, so it is reset once more to
    // keep its state from reaching a later test.
    Director::resetInstance();
}

TEST(Director, VisibleSizeFollowsThePolicy)
{
    struct Case {
        const char* name;
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
    };
    // The fixed side keeps its design length and the other follows the window's shape. Fixed
    // height at 2400x1080 gives 720 * 2400 / 1080 = 1600 wide; fixed width at 1024x768 gives 1280
    // * 768 / 1024 = 960 high.
    const std::vector<Case> cases = {
        {"16:9 window, fixed height", {1920, 1080}, ResolutionPolicy::FixedHeight, {1280, 720}, {0, 0}},
        {"wide window, fixed height", {2400, 1080}, ResolutionPolicy::FixedHeight, {1600, 720}, {0, 0}},
        {"4:3 window, fixed width", {1024, 768}, ResolutionPolicy::FixedWidth, {1280, 960}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness per case, so no resolution or frame size carries over from the case
        // before.
        FrameHarness harness;
        harness.director().setDesignResolution({1280, 720}, c.policy);
        harness.director().setFrameSize(c.frame);
        EXPECT_EQ(harness.director().getVisibleSize(), c.visible);
        EXPECT_EQ(harness.director().getVisibleOrigin(), c.origin);
    }
}

} // namespace
