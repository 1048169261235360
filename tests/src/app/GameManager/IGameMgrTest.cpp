/*
 * Drives a fresh IGameMgr through short lists of named calls and checks which state it ends in.
 * Each table row is one scenario: the parameterized test replays the row's steps, looks at the
 * state after each of them and compares the final one with the expected value. A separate test
 * pins the numbers behind the states.
 */
#include "app/GameManager/IGameMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using S = GAME_STATE;

// The name is printed when a check fails after this step; apply makes the call on the manager
// under test.
struct Step {
    std::string name;
    std::function<void(IGameMgr&)> apply;
};

const Step kInit{"init", [](IGameMgr& m) { m.init(); }};
const Step kStart{"start", [](IGameMgr& m) { m.start(); }};
const Step kStop{"stop", [](IGameMgr& m) { m.stop(); }};
const Step kReset{"reset", [](IGameMgr& m) { m.reset(); }};
const Step kExit{"exit", [](IGameMgr& m) { m.exit(); }};
const Step kPause{"pause", [](IGameMgr& m) { m.pause(); }};
const Step kResume{"resume", [](IGameMgr& m) { m.resume(); }};

struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
    GAME_STATE expected;
};

class IGameMgrTransitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(IGameMgrTransitions, EndsInTheExpectedState)
{
    IGameMgr manager;
    for (const Step& step : GetParam().steps) {
        step.apply(manager);
        // The resume state must never be left standing: resume() has to end in the state it goes
        // back to.
        EXPECT_NE(manager.getState(), S::resume) << "after " << step.name;
    }
    EXPECT_EQ(manager.getState(), GetParam().expected);
    // Updates are refused in pause alone; a stopped or exited manager still answers true.
    EXPECT_EQ(manager.canUpdate(), GetParam().expected != S::pause);
}

// Pause remembers the state it came from and resume returns to it. A second pause must not
// overwrite that memory with pause itself, so start, pause, pause, resume ends in start. Reset
// while paused leaves the memory alone. With no pause before it, resume falls back to init. Row
// names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, IGameMgrTransitions,
    ::testing::Values(
        TransitionCase{"StartsInInit", {}, S::init},
        TransitionCase{"PlainSetters", {kStart, kReset}, S::reset},
        TransitionCase{"StopThenExit", {kStop, kExit}, S::exit},
        TransitionCase{"PauseFromStart", {kStart, kPause}, S::pause},
        TransitionCase{"PauseThenResume", {kStart, kPause, kResume}, S::start},
        TransitionCase{"PauseTwiceResumeOnce", {kStart, kPause, kPause, kResume}, S::start},
        TransitionCase{"ResumeTwiceStaysInStart", {kStart, kPause, kResume, kResume}, S::start},
        TransitionCase{"ResumeNeverPausedGoesBackToInit", {kStart, kResume}, S::init},
        TransitionCase{"PauseOnStoppedChangesNothing", {kStart, kStop, kPause}, S::stop},
        TransitionCase{"PauseOnExitedChangesNothing", {kExit, kPause}, S::exit},
        TransitionCase{"ResumeOnStoppedChangesNothing", {kStart, kPause, kStop, kResume}, S::stop},
        TransitionCase{"ResumeOnExitedChangesNothing", {kStart, kPause, kExit, kResume}, S::exit},
        TransitionCase{"SettersWorkWhilePaused", {kPause, kStart}, S::start},
        TransitionCase{"StartFromExit", {kExit, kStart}, S::start},
        TransitionCase{"ResetWhilePausedThenResume", {kStart, kPause, kReset, kResume}, S::start},
        TransitionCase{"PauseRemembersReset", {kReset, kPause, kResume}, S::reset}),
    [](const ::testing::TestParamInfo<TransitionCase>& p) { return std::string(p.param.name); });

TEST(IGameMgr, StateValues)
{
    // Pinned as numbers so that reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(S::init), 1);
    EXPECT_EQ(static_cast<int>(S::start), 2);
    EXPECT_EQ(static_cast<int>(S::stop), 3);
    EXPECT_EQ(static_cast<int>(S::exit), 4);
    EXPECT_EQ(static_cast<int>(S::pause), 5);
    EXPECT_EQ(static_cast<int>(S::resume), 6);
    EXPECT_EQ(static_cast<int>(S::reset), 7);
    IGameMgr manager;
    EXPECT_TRUE(isKindOf(&manager, "IGameMgr"));
}

} // namespace
