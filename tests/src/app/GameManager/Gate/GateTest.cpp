// The gate in a whole battle against the in-process test server: which map of the pool it
// plays, what it refuses, when the first wave may come, its countdowns and states.
#include "support/battle/BattleHarness.h"

#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Gate/GateConfigData.h"
#include "app/GameManager/Gate/GateMgr.h"
#include "app/GameManager/Gate/MonstorWaveMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "config/StartupConfig.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using battle_harness::BattleHarness;

constexpr std::int64_t kStage = 101;
constexpr std::int64_t kGate = 10101;

// Reads the pool through the battle's own configuration, so expected paths come from the same
// tables the gate uses. The default gate is the one SetUp enters.
std::vector<std::string> poolOf(BattleHarness& battle, std::int64_t gateID = kGate)
{
    return GateConfigData(battle.game().getServices().configMgr, kStage, gateID).getMapPathsByGateID(gateID);
}

// Logged in and in the battle scene of the stage's first gate.
struct InBattle : ::testing::Test {
    void SetUp() override
    {
        // The order matters: the stage can be entered only after the battle has started. A failed
        // assertion here makes the framework skip the test body, so tests may use gate() without
        // checking it first.
        ASSERT_TRUE(battle.start());
        ASSERT_TRUE(battle.enterStage(kGate));
        ASSERT_NE(gate(), nullptr) << ::testing::PrintToString(battle.log().errors());
    }
    // Asks the game afresh on each call, because startSynGate replaces the gate. A Gate pointer
    // taken before such a call must not be used after it.
    Gate* gate() { return battle.game().getCurGate(); }
    GateMgr& gates() { return *battle.game().getGateMgr(); }

    BattleHarness battle;
};

TEST_F(InBattle, PlaysThePoolEntryAtTheGivenIndex)
{
    const std::vector<std::string> pool = poolOf(battle);
    ASSERT_EQ(pool.size(), 10u);
    EXPECT_EQ(pool[0], "map/101/mission1-1.tmx");
    // Positions count from 1, as the reply counts its sub-stages.
    for (int index : {1, 5, 10}) {
        // Index 1 plays pool[0] and index 10 plays pool[9]. Each round replaces the gate of the
        // round before, so gate() and the current map are read again after the start.
        ASSERT_TRUE(gates().startSynGate(kStage, kGate, index, 3.0, 3.0)) << index;
        EXPECT_EQ(gate()->getMapPath(), pool[static_cast<std::size_t>(index - 1)]);
        const Map* map = battle.game().getMapMgr()->getCurMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapPath(), pool[static_cast<std::size_t>(index - 1)]);
        // The view root holds the map's view and went to the scene.
        ASSERT_NE(gate()->getGateNode(), nullptr);
        EXPECT_NE(gate()->getGateNode()->getMapNode(), nullptr);
        EXPECT_NE(gate()->getGateNode()->getParent(), nullptr);
    }
}

TEST_F(InBattle, WithoutAnIndexDrawsTheMapFromTheBattlesSeededRandomSource)
{
    const std::vector<std::string> pool = poolOf(battle);
    for (int round = 0; round < 6; ++round) {
        // This is a copy of the generator, so drawing from it foretells the next value without
        // advancing the battle's own source. It holds only while the map is the first thing
        // startSynGate draws; another draw placed before it would shift the expected index. With
        // ten maps the bounds are 0 and 9, both included.
        engine::Random next = battle.ctx().getRandom();
        const int expected = next.nextInt(0, static_cast<int>(pool.size()) - 1);
        ASSERT_TRUE(gates().startSynGate(kStage, kGate, std::nullopt, 3.0, 3.0));
        EXPECT_EQ(gate()->getMapPath(), pool[static_cast<std::size_t>(expected)]) << round;
    }
}

struct PoolErrorCase {
    const char* name;
    std::int64_t gateID;
    std::optional<int> index;
    const char* logged;
};

// InBattle already brings the ::testing::Test base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class GatePoolErrors : public InBattle, public ::testing::WithParamInterface<PoolErrorCase> {};

TEST_P(GatePoolErrors, StartNoGateAndSayWhy)
{
    const PoolErrorCase& c = GetParam();
    // Drops what the start of the battle logged, so the messages found below belong to the refused
    // start.
    battle.log().clear();
    EXPECT_FALSE(gates().startSynGate(kStage, c.gateID, c.index, 3.0, 3.0));
    EXPECT_EQ(gate(), nullptr) << "the old gate is gone all the same";
    EXPECT_TRUE(battle.log().contains(c.logged)) << c.logged;
    EXPECT_TRUE(battle.log().contains("has no map to play; no gate"));
    // Frames without a gate do nothing harmful.
    battle.runFrames(4);
}

// The index is checked at both ends of the range 1 to 10, with 0 and 11. An unknown gate given the
// index 1 still reports the missing pool, so that check comes before the one on the index.
INSTANTIATE_TEST_SUITE_P(
    Table, GatePoolErrors,
    ::testing::Values(PoolErrorCase{"UnknownGateHasNoPool", 99999, std::nullopt, "gate 99999 has no map pool"},
                      PoolErrorCase{"UnknownGateWithIndex", 99999, 1, "gate 99999 has no map pool"},
                      PoolErrorCase{"IndexJustBeyondThePool", kGate, 11, "map index 11 is beyond the 10 maps"},
                      PoolErrorCase{"IndexZero", kGate, 0, "map index 0 is beyond the 10 maps"}),
    [](const ::testing::TestParamInfo<PoolErrorCase>& info) { return std::string(info.param.name); });

TEST_F(InBattle, TheFirstWaveWaitsForTheArrivalEffectThenTheWholeStartCountdown)
{
    Gate* g = gate();
    EXPECT_FALSE(g->canBornMonstor());
    EXPECT_EQ(g->getTotalMonstorNum(), 0);
    // Until the arrival effect has ended the countdown does not run.
    ASSERT_TRUE(battle.runUntil([&] {
        // Checked inside the predicate so that the countdown is seen at its full 3.0 at every look
        // before the effect ends, not just once at the start.
        if (!g->canBornMonstor()) {
            EXPECT_DOUBLE_EQ(g->getWaitTime2Begin(), 3.0);
        }
        return g->canBornMonstor();
    }));
    EXPECT_FALSE(battle.log().contains("the arrival effect")) << "the shipped effect played to its end";
    EXPECT_EQ(g->getTotalMonstorNum(), 0);
    EXPECT_EQ(g->getMonstorWaveMgr()->getCurWave(), nullptr);
    int frames = 0;
    // Each look that still finds a total of 0 counts one frame, which makes frames * kFrame the
    // measured countdown. The tolerance of two frames allows for the counting at either end.
    ASSERT_TRUE(battle.runUntil(
        [&] {
            if (g->getTotalMonstorNum() > 0) {
                return true;
            }
            ++frames;
            return false;
        },
        400));
    EXPECT_NEAR(frames * BattleHarness::kFrame, 3.0, 2 * BattleHarness::kFrame);
}

TEST_F(InBattle, InTheGeneratorModeTheStartCountdownRunsOutWithoutWaves)
{
    Gate* g = gate();
    ASSERT_TRUE(battle.runUntil([&] { return g->canBornMonstor(); }));
    // The mode is switched only after the arrival effect has ended, so the countdown is already
    // free to run. It must still reach 0 or less, while the total stays 0 because no wave is
    // added.
    StartupConfig settings = StartupConfig::get();
    settings.CREATE_GPS = 1;
    ScopedStartupConfig generator(settings);
    battle.runFrames(240);
    EXPECT_LE(g->getWaitTime2Begin(), 0.0);
    EXPECT_EQ(g->getTotalMonstorNum(), 0);
    EXPECT_EQ(g->getMonstorWaveMgr()->getCurWave(), nullptr);
    battle.runFrames(8);
    EXPECT_EQ(g->getMonstorWaveMgr()->getCurWave(), nullptr);
}

TEST_F(InBattle, TheSettleCountdownShowsTheSettlementOnce)
{
    Gate* g = gate();
    // The countdown is set before settle() arms it. Even at 0 nothing fires inside settle()
    // itself, which is why isSettling() is still true until a frame has run.
    g->setWaitTime2End(0.0);
    g->settle();
    EXPECT_TRUE(g->isSettling());
    battle.runFrame();
    EXPECT_FALSE(g->isSettling()) << "a countdown of 0 fires at the next pre-update";

    // The same gate can be armed again after its settlement has fired.
    g->setWaitTime2End(1.0);
    g->settle();
    int frames = 0;
    ASSERT_TRUE(battle.runUntil(
        [&] {
            ++frames;
            return !g->isSettling();
        },
        200));
    // The predicate counts before it looks, so the look that finds the settlement done is counted
    // too; taking one off leaves the frames that were still settling.
    EXPECT_NEAR((frames - 1) * BattleHarness::kFrame, 1.0, 2 * BattleHarness::kFrame);
}

TEST_F(InBattle, StatesAndFrameWorkOnlyWhileStartedPausedOrResumed)
{
    // A fresh gate is in state none and does no frame work until started.
    ASSERT_TRUE(gates().startSynGate(kStage, kGate, 1, 3.0, 2.0));
    Gate* g = gate();
    EXPECT_EQ(g->getState(), Gate::NONE);
    // The last argument of startSynGate is the settle countdown, here 2.0. Arming it before
    // start() is allowed, but the pre-update leaves it at 2.0 while the state is none.
    g->settle();
    g->onPreUpdate(0.5);
    EXPECT_DOUBLE_EQ(g->getWaitTime2End(), 2.0);

    struct Step {
        void (Gate::*call)();
        int state;
        double endAfter;
    };
    // One gate walks through the steps in order, so each expected value builds on the one before:
    // 2.0 falls by 0.5 to 1.5, 1.0 and 0.5, then stays at 0.5 once stopped. A paused gate still
    // counts down its settlement. Reordering the rows changes the expected values.
    const Step steps[] = {{&Gate::start, Gate::SATRT, 1.5},
                          {&Gate::pause, Gate::PAUSE, 1.0},
                          {&Gate::resume, Gate::RESUME, 0.5},
                          {&Gate::stop, Gate::STOP, 0.5}};
    for (const Step& step : steps) {
        (g->*step.call)();
        EXPECT_EQ(g->getState(), step.state);
        g->onPreUpdate(0.5);
        EXPECT_DOUBLE_EQ(g->getWaitTime2End(), step.endAfter) << step.state;
    }
}

TEST_F(InBattle, ReplacingAGateLeavesExactlyOneCameraFollowingTheHero)
{
    // SetUp has already made a gate, so this start is a replacement and the camera must be taken
    // from the new one.
    ASSERT_TRUE(gates().startSynGate(kStage, kGate, 1, 3.0, 3.0));
    MyCamera* camera = gate()->getCamera();
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_MOVE_CAMERA::MOVE, {engine::Vec2{1000.0F, 900.0F}});
    ASSERT_TRUE(camera->getWorldPosition().has_value());
    // The wanted point is passed through checkBoder because the map's edges may move it; the test
    // thus does not depend on the size of the map.
    EXPECT_EQ(*camera->getWorldPosition(), camera->checkBoder(1000.0F, 900.0F));
}

} // namespace
