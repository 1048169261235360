/*
 * Runs a Scheduler through simulated frames and checks in which frame, how often and with what
 * time its callbacks are called. Timers with an interval or delay, per-frame callbacks and node
 * actions share one tick, and several tests change the schedules from inside that tick. Pausing is
 * tried per target and per schedule, and nodes are shown to hold back and drop their schedules
 * with their place in the tree. Frame times are binary fractions of a second, so the sums are
 * exact and the tests can name a frame rather than a range.
 */
#include "engine/base/ErrorBoundary.h"
#include "engine/core/Actions.h"
#include "engine/core/Scheduler.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Scheduler;
using testing_support::FrameHarness;

// At 1/64 s, 16 frames are 0.25 s and 32 are 0.5 s, without rounding. The frame numbers in this
// file are worked out from that.
constexpr double kDt = FrameHarness::kFrameTime;

// Runs frames one by one and notes in which ones `count` grew.
std::vector<int> framesWhereCountGrew(FrameHarness& harness, const int& count, int frames)
{
    std::vector<int> result;
    for (int frame = 1; frame <= frames; ++frame) {
        // A copy is needed: `count` is a reference to the variable the callback raises during
        // runFrame.
        const int before = count;
        harness.runFrame(kDt);
        // Adds the frame once per call, so a frame in which the schedule fired twice is listed
        // twice and one without a call is left out.
        for (int i = before; i < count; ++i) {
            result.push_back(frame);
        }
    }
    return result;
}

struct TimingCase {
    const char* name;
    double interval;
    // Counts the calls after the first one, so 2 means three calls in all and 0 means one.
    unsigned repeat;
    double delay;
    std::vector<int> frames; // in which the schedule fires, within 80 frames at 1/64 s
};

TEST(Scheduler, FiresOnExactFramesOverSimulatedTime)
{
    // Without a delay the first call waits one interval: 0.25 s with two repeats gives frames 16,
    // 32 and 48. A delay takes the place of that first wait: 0.5 s is frame 32, and one interval
    // later is frame 48. With both at zero the first call comes in the next update.
    const std::vector<TimingCase> cases = {
        {"one-shot delay of 0.25 s", 0.0, 0, 0.25, {16}},
        {"interval 0.25 s, two repeats", 0.25, 2, 0.0, {16, 32, 48}},
        {"delay 0.5 s, then every 0.25 s, one repeat", 0.25, 1, 0.5, {32, 48}},
        {"every frame, four times", 0.0, 3, 0.0, {1, 2, 3, 4}},
        {"one-shot without delay fires in the next update", 0.0, 0, 0.0, {1}},
        {"delay of one frame time, then every frame twice", 0.0, 1, kDt, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHarness harness;
        int count = 0;
        harness.scheduler().schedule([&](double) { ++count; }, nullptr, "t", c.interval, c.repeat, c.delay);
        EXPECT_EQ(framesWhereCountGrew(harness, count, 80), c.frames);
        // A schedule that has used up its repeats takes itself out; nobody has to unschedule it.
        EXPECT_FALSE(harness.scheduler().isScheduled(nullptr, "t"));
    }
}

TEST(Scheduler, PassesTheScheduledTimeAndCatchesUpLongFrames)
{
    FrameHarness harness;
    std::vector<double> passed;
    harness.scheduler().schedule([&](double dt) { passed.push_back(dt); }, nullptr, "t", 0.25);
    harness.runFrame(0.5);
    // A frame of 0.5 s holds two intervals, so the callback runs twice in it and gets 0.25 each
    // time, not the length of the frame.
    EXPECT_EQ(passed, (std::vector<double>{0.25, 0.25}));
    harness.runFrame(0.125);
    harness.runFrame(0.125);
    // Two frames of 0.125 s add up to one more interval, which shows that the time left over
    // between calls is kept.
    EXPECT_EQ(passed.size(), 3U);

    std::vector<double> perFrame;
    harness.scheduler().schedulePerFrame([&](double dt) { perFrame.push_back(dt); }, nullptr, "f");
    harness.runFrames({0.0078125, 0.03125});
    // Per-frame callbacks do not catch up: one call per frame, with the real frame time as its
    // argument.
    EXPECT_EQ(perFrame, (std::vector<double>{0.0078125, 0.03125}));
}

TEST(Scheduler, PhasesRunActionsThenTimersThenPerFrameByPriority)
{
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    std::vector<std::string> order;
    Scheduler& scheduler = harness.scheduler();
    // The callbacks are added in mixed priority order and the action last of all. Lower priorities
    // run first, and the two with priority 0 keep the order in which they were added.
    scheduler.schedulePerFrame([&](double) { order.push_back("frame +5"); }, nullptr, "p5", 5);
    scheduler.schedulePerFrame([&](double) { order.push_back("frame 0 first"); }, nullptr, "p0a", 0);
    scheduler.schedulePerFrame([&](double) { order.push_back("frame -1"); }, nullptr, "pm1", -1);
    scheduler.schedulePerFrame([&](double) { order.push_back("frame 0 second"); }, nullptr, "p0b", 0);
    scheduler.schedule([&](double) { order.push_back("timer"); }, nullptr, "timer", 0.0);
    scene->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { order.push_back("action"); })));
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "timer", "frame -1", "frame 0 first", "frame 0 second",
                                               "frame +5"}));
}

TEST(Scheduler, ScheduleMadeDuringATickStartsCountingInTheNextOne)
{
    FrameHarness harness;
    int inner = 0;
    int outerFrame = 0;
    harness.scheduler().scheduleOnce(
        [&](double) {
            outerFrame = static_cast<int>(harness.frames());
            // Due after one frame time. If the running tick were counted towards it, it would fire
            // already in this frame.
            harness.scheduler().scheduleOnce([&](double) { ++inner; }, nullptr, "inner", kDt);
            // The per-frame phase of this same tick is still to come when the timer phase adds
            // this, so it must be held back explicitly until the next tick.
            harness.scheduler().schedulePerFrame([&](double) { ++inner; }, nullptr, "innerFrame");
        },
        nullptr, "outer", 0.25);
    // 0.25 s is 16 frames, so the outer callback runs in the last of these.
    harness.runFrames(16);
    EXPECT_EQ(outerFrame, 15); // frames() counts those already finished
    EXPECT_EQ(inner, 0);
    harness.runFrame();
    EXPECT_EQ(inner, 2);
}

TEST(Scheduler, CallbacksUnscheduleThemselvesAndOthersMidTick)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    int self = 0;
    int victim = 0;
    int frames = 0;
    scheduler.schedule(
        [&](double) {
            ++self;
            // Takes away the schedule whose callback is running now; the call goes on to its end
            // and the next line still works.
            scheduler.unschedule(nullptr, "self");
            scheduler.unschedule(nullptr, "victim");
        },
        nullptr, "self", 0.0);
    // Added after "self" and due in the same tick, so it has not run yet when it is unscheduled
    // and its count stays 0.
    scheduler.schedule([&](double) { ++victim; }, nullptr, "victim", 0.0);
    scheduler.schedulePerFrame([&](double) { ++frames; }, nullptr, "frames");
    harness.runFrames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(frames, 3);
    // Only "frames" is left; the two unscheduled ones are no longer counted.
    EXPECT_EQ(scheduler.scheduledCount(), 1U);
}

TEST(Scheduler, SameKeyReplacesAndIdsUnschedule)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    std::string fired;
    // Only its address matters, as the identity of a target; its value is not read.
    int owner = 0;
    scheduler.scheduleOnce([&](double) { fired += "old"; }, &owner, "k", 0.25);
    // Same target and same key, so it replaces "old", which then does not fire at 0.25 s.
    scheduler.scheduleOnce([&](double) { fired += "new"; }, &owner, "k", 0.5);
    // The key is the same but the target is null, so this is a schedule of its own and replaces
    // nothing.
    const engine::TimerId other = scheduler.scheduleOnce([&](double) { fired += "other"; }, nullptr, "k", 0.25);
    EXPECT_TRUE(scheduler.isScheduled(other));
    EXPECT_TRUE(scheduler.unschedule(other));
    // The id went out of use with the first call, so a second one reports false and changes
    // nothing.
    EXPECT_FALSE(scheduler.unschedule(other));
    harness.runFrames(32);
    EXPECT_EQ(fired, "new");
}

TEST(Scheduler, PausedTargetKeepsItsTime)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    int owner = 0;
    int count = 0;
    scheduler.scheduleOnce([&](double) { ++count; }, &owner, "k", 0.25);
    // Half of the 16 frames the timer needs. The 100 paused frames add nothing, so after resuming
    // it is still silent at 8 + 7 = 15 and fires in the next frame.
    harness.runFrames(8);
    scheduler.pauseTarget(&owner);
    harness.runFrames(100);
    EXPECT_EQ(count, 0);
    scheduler.resumeTarget(&owner);
    harness.runFrames(7);
    EXPECT_EQ(count, 0);
    harness.runFrame();
    EXPECT_EQ(count, 1);
}

// Many targets pausing, resuming and losing their schedules in random order, checked against
// a plain model after every step: a pause held without schedules, records taken again by
// other targets, and a table grown and shrunk on the way must never mix two targets up.
TEST(Scheduler, ManyTargetsKeepTheirOwnPausesAndSchedulesThroughEveryChange)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    constexpr int kTargets = 1500;
    // Only the addresses of the elements serve as targets, so this vector must keep its size:
    // growing could move them.
    std::vector<char> owners(kTargets);
    std::vector<bool> paused(kTargets, false);
    std::vector<bool> scheduled(kTargets, false);
    std::vector<int> fired(kTargets, 0);
    std::vector<int> expected(kTargets, 0);
    // A fixed seed and plain remainders give the same sequence of steps in every run, so a failure
    // can be repeated.
    std::mt19937 random(11);
    for (int step = 0; step < 60; ++step) {
        for (int n = 0; n < 400; ++n) {
            const int t = static_cast<int>(random() % kTargets);
            const void* owner = &owners[static_cast<std::size_t>(t)];
            switch (random() % 5) {
            case 0:
                // Scheduling a target that already has "t" replaces the entry, so it still fires
                // once per frame. The model leaves `paused` alone: a schedule added to a paused
                // target must wait too.
                scheduler.schedulePerFrame([&fired, t](double) { ++fired[static_cast<std::size_t>(t)]; }, owner, "t");
                scheduled[t] = true;
                break;
            case 1:
                // Also done to targets without any schedule, and the pause must then be remembered
                // for one added later.
                scheduler.pauseTarget(owner);
                paused[t] = true;
                break;
            case 2:
                scheduler.resumeTarget(owner);
                paused[t] = false;
                break;
            case 3:
                // Forgets the target entirely, its pause included, so the model clears both flags.
                scheduler.unscheduleAllForTarget(owner);
                scheduled[t] = false;
                paused[t] = false;
                break;
            default:
                // Takes away one schedule and reports whether there was one. Unlike the case above
                // it leaves the pause in place.
                EXPECT_EQ(scheduler.unschedule(owner, "t"), scheduled[t]);
                scheduled[t] = false;
                break;
            }
        }
        harness.runFrame();
        for (int t = 0; t < kTargets; ++t) {
            const void* owner = &owners[static_cast<std::size_t>(t)];
            // Counts a call only for targets that are scheduled and not paused once all 400
            // changes of this step are done.
            expected[t] += scheduled[t] && !paused[t] ? 1 : 0;
            // ASSERT ends the test at the first mismatch, since every later step would only repeat
            // the error.
            ASSERT_EQ(fired[t], expected[t]) << "target " << t << " after step " << step;
            ASSERT_EQ(scheduler.isTargetPaused(owner), paused[t]) << "target " << t << " after step " << step;
            ASSERT_EQ(scheduler.isScheduled(owner, "t"), scheduled[t]) << "target " << t << " after step " << step;
        }
    }
    scheduler.unscheduleAll();
    EXPECT_EQ(scheduler.scheduledCount(), 0U);
    for (const char& owner : owners) {
        // unscheduleAll must drop pauses as well, including those held by targets without a
        // schedule.
        EXPECT_FALSE(scheduler.isTargetPaused(&owner));
    }
}

TEST(Scheduler, PausingOneScheduleLeavesItsNeighboursRunning)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    int held = 0;
    int free = 0;
    // The last argument starts this one paused. Both schedules have a null target, so the pause
    // must belong to the schedule and not to the target they share.
    const engine::TimerId id = scheduler.schedulePerFrame([&](double) { ++held; }, nullptr, "held", 0, true);
    scheduler.schedulePerFrame([&](double) { ++free; }, nullptr, "free");
    harness.runFrames(3);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(free, 3);
    EXPECT_TRUE(scheduler.isPaused(id));
    EXPECT_TRUE(scheduler.setPaused(id, false));
    harness.runFrame();
    EXPECT_EQ(held, 1);
}

TEST(Scheduler, ThrowingCallbackIsLoggedAndTheLoopGoesOn)
{
    FrameHarness harness;
    Scheduler& scheduler = harness.scheduler();
    int after = 0;
    int throws = 0;
    scheduler.schedule(
        [&](double) {
            ++throws;
            throw std::runtime_error("boom");
        },
        nullptr, "thrower", 0.0);
    scheduler.schedulePerFrame([&](double) { ++after; }, nullptr, "after");
    harness.runFrames(2);
    // The exception does not unschedule the callback, which runs again in the second frame, and
    // the per-frame phase after it is still reached.
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(harness.log().count("error in Scheduler::update: boom"), 2U);

    // An assertion failure from client code takes the same road.
    scheduler.unscheduleAll();
    scheduler.scheduleOnce([](double) { engine::fail("bad state"); }, nullptr, "fail", 0.0);
    harness.runFrame();
    EXPECT_TRUE(harness.log().contains("error in Scheduler::update: bad state"));
}

TEST(Scheduler, NodeSchedulesWaitUntilTheNodeRunsAndEndWithIt)
{
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto node = engine::Node::create();
    int count = 0;
    node->scheduleOnce([&](double) { ++count; }, 0.25, "once");
    harness.runFrames(40);
    // 40 frames are far more than the 16 the timer needs, so time spent outside the tree is not
    // counted towards it.
    EXPECT_EQ(count, 0); // not running: waits with its time kept
    auto* added = scene->addChild(std::move(node));
    // Counting starts with the node's entry into the scene: silent for 15 frames, then called in
    // the 16th.
    harness.runFrames(15);
    EXPECT_EQ(count, 0);
    harness.runFrame();
    EXPECT_EQ(count, 1);

    added->schedule([&](double) { ++count; }, 0.0, "tick");
    EXPECT_TRUE(added->isScheduled("tick"));
    added->removeFromParent();
    // The schedule is gone as soon as the node is removed. This is read before the next frame,
    // while the node's memory is still there.
    EXPECT_FALSE(added->isScheduled("tick"));
    harness.runFrames(3);
    EXPECT_EQ(count, 1);
}

// Adds up the time it is given, so the total shows both how often update was called and with what
// argument.
class Ticker : public engine::Node {
public:
    void update(double dt) override { total += dt; }
    double total = 0.0;
};

TEST(Scheduler, ScheduleUpdateCallsTheNodesUpdate)
{
    FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    auto* ticker = scene->addChild(std::make_unique<Ticker>());
    ticker->scheduleUpdate();
    harness.runFrames(32);
    // 32 * 1/64 is exactly 0.5, so plain equality works. After unscheduleUpdate another 32 frames
    // must leave the total unchanged.
    EXPECT_EQ(ticker->total, 0.5);
    ticker->unscheduleUpdate();
    harness.runFrames(32);
    EXPECT_EQ(ticker->total, 0.5);
}

} // namespace
