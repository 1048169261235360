/*
 * Feeds StarRuleMgr the events of a battle and checks which star goals end up finished. The
 * fixture builds the goal tables, registers two HUD listeners and then creates the manager; a test
 * adds goals to slots, fires events and reads back the manager's lists or the shared trace. Star
 * lightings and slot sends go into that one trace, so their order can be compared as well as their
 * content. Tests that run several stages on one manager call exit() between them, because progress
 * from an earlier stage would otherwise count towards the next.
 */
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"

#include "../Gate/TestTables.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace STAR = MyEvent::GAME_STAR_EVENT;

// Goal ids: the type times 10 plus a variant.
json starRows()
{
    // Types 6 to 9 have a second row with a threshold of 0 to cover that edge. Goal 95 breaks the
    // id pattern: its type is 10, which makes no rule, and GoalsWithoutARowOrAKnownTypeMakeNoRule
    // depends on that.
    return json::array({
        {{"id", 10}, {"type", 1}, {"argument", {1, 2}}},
        {{"id", 20}, {"type", 2}, {"argument", json::array()}},
        {{"id", 30}, {"type", 3}, {"argument", {3022}}},
        {{"id", 40}, {"type", 4}, {"argument", {3040}}},
        {{"id", 50}, {"type", 5}, {"argument", {50}}},
        {{"id", 60}, {"type", 6}, {"argument", {10200, 1}}},
        {{"id", 61}, {"type", 6}, {"argument", {10200, 0}}},
        {{"id", 70}, {"type", 7}, {"argument", {10200, 3}}},
        {{"id", 71}, {"type", 7}, {"argument", {10200, 0}}},
        {{"id", 80}, {"type", 8}, {"argument", {10302, 1}}},
        {{"id", 81}, {"type", 8}, {"argument", {10302, 0}}},
        {{"id", 90}, {"type", 9}, {"argument", {10302, 3}}},
        {{"id", 91}, {"type", 9}, {"argument", {10302, 0}}},
        {{"id", 95}, {"type", 10}, {"argument", {1}}},
    });
}

// One stage's star goals with a HUD and a server that write down what they are told.
class StarRuleFixture : public ::testing::Test {
protected:
    // The manager comes last because it needs the loaded config. Until then mgr is null, and the
    // FIRE_STAR listener dereferences it, so no star may be fired before the constructor ends.
    StarRuleFixture()
    {
        gate_test::TestTables tables;
        json client = json::array();
        for (const json& row : starRows()) {
            // dump() writes the numeric id as plain digits, so row 60 is described as "goal 60",
            // the text that the first test expects.
            client.push_back({{"id", row["id"]}, {"description", "goal " + row["id"].dump()}});
        }
        tables.client("stars_require", client);
        tables.server("stars_require", starRows());
        config = tables.load();
        events.registerEventByID(
            STAR::ADD_STAR_DESC,
            [this](const EventTarget&, const EventArgs& args) {
                // Argument 1 is the description text; the other arguments are not looked at.
                descs.push_back(args.get<std::string>(1));
            },
            this);
        events.registerEventByID(
            STAR::FIRE_STAR,
            [this](const EventTarget&, const EventArgs& args) {
                const auto id = args.get<std::int64_t>(0);
                // The manager's lists are up to date when the HUD lights the star.
                const auto& finished = mgr->getFinishedRule();
                // The suffix records the state at the moment of the event: "star 60 listed" if the
                // goal was already in the finished list, plain "star 60" if it was not. Listing a
                // goal after lighting its star would therefore fail the comparisons.
                trace.push_back("star " + std::to_string(id) +
                                (std::find(finished.begin(), finished.end(), id) != finished.end() ? " listed" : ""));
            },
            this);
        // The send callback writes to the same trace as the HUD listener, which is what lets a
        // test see that the slot is sent after the star is lit.
        mgr = std::make_unique<StarRuleMgr>(events, *config,
                                            [this](std::int64_t slot) { trace.push_back("send " + std::to_string(slot)); });
    }

    void fireAll(std::string_view id, const EventArgs& args = {}) { events.fireAllEventByIDWithoutTarget(id, args); }
    // The monster id comes first and the object id second. Both are plain integers, so a swap
    // would compile and simply match nothing.
    void born(std::int64_t monstorID, std::int64_t objID) { fireAll(STAR::RULE_BORN_MONSTOR, {monstorID, objID}); }
    // Sends no third argument, the flag for a monster taken away by a wave. Tests that need the
    // flag fire the event themselves.
    void kill(std::int64_t monstorID, std::int64_t objID) { fireAll(STAR::KILL_RULE_MONSTOR, {monstorID, objID}); }
    // Looks only at the finished list, so a goal that was never added also gives false.
    bool reached(std::int64_t id) const
    {
        const auto& finished = mgr->getFinishedRule();
        return std::find(finished.begin(), finished.end(), id) != finished.end();
    }

    // Members are destroyed in reverse order, so mgr goes before the config and the event manager
    // it was built from. Keep it declared after them.
    EventMgr events;
    std::unique_ptr<ConfigMgr> config;
    std::unique_ptr<StarRuleMgr> mgr;
    std::vector<std::string> descs;
    std::vector<std::string> trace;
};

TEST_F(StarRuleFixture, ReachingAStarListsItThenLightsItThenSendsItsSlotOnce)
{
    mgr->addRule(60, 2);
    ASSERT_EQ(descs, std::vector<std::string>{"goal 60"});
    fireAll(STAR::RULE_SKILL_KILL_MONSTOR, {10200, 1});
    // Five more kills would meet the threshold again, yet the trace must still hold one star and
    // one send.
    fireAll(STAR::RULE_SKILL_KILL_MONSTOR, {10200, 5});
    EXPECT_EQ(trace, (std::vector<std::string>{"star 60 listed", "send 2"}));
    EXPECT_TRUE(mgr->getNotFinishedRule().empty());
    // Slots are numbered from 1 and the array from 0, so slot 2 shows up at index 1.
    EXPECT_EQ(mgr->getFinishedSlots(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(StarRuleFixture, SkillGoalsByTheirThresholds)
{
    struct Case {
        std::int64_t goal;
        std::string_view event;
        std::int64_t skill;
        std::vector<std::int64_t> counts; // one event per use
        bool reached;
    };
    // Goal 80 is judged event by event: {1, 1, 1} fails although it totals 3, while {1, 2} passes
    // because one event brought 2. Goal 90 adds up instead: {2} stops short of 3 and {2, 1}
    // reaches it.
    const std::vector<Case> cases = {
        {60, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {1}, true},           // type 6, N 1: one kill is enough
        {60, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {0, 0}, false},
        {60, STAR::RULE_SKILL_KILL_MONSTOR, 99, {5}, false},             // another skill
        {61, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {0}, true},           // N 0: the first event
        {70, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {1, 1}, false},       // type 7 adds up
        {70, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {1, 1, 1}, true},
        {71, STAR::RULE_SKILL_KILL_MONSTOR, 10200, {0}, true},
        {80, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {1, 1, 1}, false},  // type 8, N 1: more than one hit
        {80, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {1, 2}, true},
        {81, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {0}, false},        // N 0 still needs one hit
        {81, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {1}, true},
        {90, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {2}, false},        // type 9 adds up
        {90, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {2, 1}, true},
        {91, STAR::RULE_SKILL_ATTACK_MONSTOR, 10302, {0}, true},
        {90, STAR::RULE_SKILL_KILL_MONSTOR, 10302, {9}, false},          // kills are not hits
    };
    for (const Case& c : cases) {
        // On the first pass there are no rules yet, so exit() has to work on an empty manager too.
        mgr->exit();
        mgr->addRule(c.goal, 1);
        for (std::int64_t count : c.counts) {
            fireAll(c.event, {c.skill, count});
        }
        EXPECT_EQ(reached(c.goal), c.reached) << "goal " << c.goal << " with " << c.counts.size() << " uses";
    }
}

TEST_F(StarRuleFixture, LeftBloodJudgesTheLifeShareAtTheEnd)
{
    struct Case {
        std::vector<std::pair<double, double>> blood; // (life, maximum) events
        bool reached;
    };
    // Only the share at the finish event matters: {10, 100} followed by {80, 100} ends at 0.8 and
    // passes, although it was 0.1 in between. A maximum of 0 has to lose the star rather than give
    // a share.
    const std::vector<Case> cases = {
        {{}, true},                        // no damage in the whole stage
        {{{50, 100}}, false},              // exactly half is not more than half
        {{{51, 100}}, true},
        {{{10, 100}, {80, 100}}, true},    // the last life counts
        {{{5, 0}}, false},                 // no maximum
    };
    for (const Case& c : cases) {
        mgr->exit();
        mgr->addRule(50, 1);
        for (auto [life, maximum] : c.blood) {
            fireAll(STAR::RULE_HERO_BLOOD, {life, maximum});
        }
        // Blood events alone settle nothing. Even at 51 of 100 the goal must stay open until the
        // stage finishes.
        EXPECT_FALSE(reached(50));
        fireAll(STAR::RULE_GAME_FINISH);
        EXPECT_EQ(reached(50), c.reached) << c.blood.size() << " blood events";
    }
}

TEST_F(StarRuleFixture, KillMonstorNeedsEveryBornOneGoneAtTheEnd)
{
    struct Case {
        int born;
        int killed;
        bool cleared; // the last kill is a wave clearing the field
        bool reached;
    };
    const std::vector<Case> cases = {
        {0, 0, false, false}, // none born: no star
        {3, 2, false, false},
        {3, 3, false, true},
        {2, 2, true, true},   // taken off the field by a wave counts as gone
    };
    for (const Case& c : cases) {
        mgr->exit();
        mgr->addRule(30, 1);
        // Object 1 is never born in this test, so a rule that counted this kill would be one ahead
        // of the births.
        kill(3022, 1); // before any birth: changes nothing
        kill(3023, 2); // another monster
        // Births of 3022 use objects 10, 11, 12 and those of 3023 use 20, 21, 22. None of the 3023
        // objects is killed, so a rule that mixed up the two ids would withhold the star in the
        // {3, 3} case.
        for (int i = 0; i < c.born; ++i) {
            born(3022, 10 + i);
            born(3023, 20 + i);
        }
        for (int i = 0; i < c.killed; ++i) {
            // Only the last kill carries the flag. In the {2, 2, true} case object 10 is killed
            // normally and object 11 is cleared by the wave.
            const bool clearedNow = c.cleared && i == c.killed - 1;
            fireAll(STAR::KILL_RULE_MONSTOR, {std::int64_t{3022}, std::int64_t{10 + i}, clearedNow});
        }
        // Even with all of them gone the star must wait for the finish event, since more could
        // still be born.
        EXPECT_FALSE(reached(30));
        fireAll(STAR::RULE_GAME_FINISH);
        EXPECT_EQ(reached(30), c.reached) << c.born << " born, " << c.killed << " killed";
    }
}

TEST_F(StarRuleFixture, PerfectKillWatchesTheFirstMonsterOfTheId)
{
    // Damage before its birth does not count.
    mgr->addRule(40, 1);
    fireAll(STAR::HURT_HERO);
    born(3040, 7);
    kill(3040, 8); // not the watched one
    EXPECT_FALSE(reached(40));
    // This goal is decided by the kill itself; no finish event is needed, unlike for goals 30 and
    // 50.
    kill(3040, 7);
    EXPECT_TRUE(reached(40));

    // Damage while it lives loses the star for the stage; later ones are not watched.
    mgr->exit();
    mgr->addRule(40, 1);
    born(3040, 7);
    fireAll(STAR::HURT_HERO);
    kill(3040, 7);
    // Object 9 lives and dies without any damage, which would earn the star if the rule moved on
    // to a new monster.
    born(3040, 9);
    kill(3040, 9);
    EXPECT_FALSE(reached(40));

    // A watched monster that a wave takes off the field was not killed.
    mgr->exit();
    mgr->addRule(40, 1);
    born(3040, 7);
    fireAll(STAR::KILL_RULE_MONSTOR, {std::int64_t{3040}, std::int64_t{7}, true});
    EXPECT_FALSE(reached(40));
}

TEST_F(StarRuleFixture, KillAllMonstorCountsTheListedGates)
{
    mgr->addRule(10, 1);
    // The arguments are the gate and its number of waves, and goal 10 lists gates 1 and 2. Gate 1
    // announces two waves, so the open count goes 2, 1, 0 and the third finish leaves it at 0. The
    // star still waits for gate 2.
    fireAll(STAR::ADD_RULE_MONSTOR_WAVE, {1, 2});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {0});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {1});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {2}); // below 0: no effect
    EXPECT_FALSE(reached(10));
    fireAll(STAR::ADD_RULE_MONSTOR_WAVE, {3, 1}); // an unlisted gate
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {0});
    EXPECT_FALSE(reached(10));
    // Gate 2 is the last listed gate, so finishing its single wave brings the star.
    fireAll(STAR::ADD_RULE_MONSTOR_WAVE, {2, 1});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {0});
    EXPECT_TRUE(reached(10));

    // Playing the stage again starts from both gates: the table row is unchanged.
    mgr->exit();
    mgr->addRule(10, 1);
    // Only gate 2 is played this time. Had the first play removed gate 1 from the table row, this
    // would be enough for the star.
    fireAll(STAR::ADD_RULE_MONSTOR_WAVE, {2, 1});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {0});
    EXPECT_FALSE(reached(10));
}

// Goal 20 stays open through wave, birth, kill and finish events alike, so neither a star nor a
// send reaches the trace.
TEST_F(StarRuleFixture, FinishSpecialGateIsNeverReached)
{
    mgr->addRule(20, 1);
    fireAll(STAR::ADD_RULE_MONSTOR_WAVE, {1, 1});
    fireAll(STAR::FINISH_RULE_MONSTOR_WAVE, {0});
    born(3022, 1);
    kill(3022, 1);
    fireAll(STAR::RULE_GAME_FINISH);
    EXPECT_TRUE(mgr->getFinishedRule().empty());
    EXPECT_TRUE(trace.empty());
}

TEST_F(StarRuleFixture, GoalsWithoutARowOrAKnownTypeMakeNoRule)
{
    engine::LogCapture capture;
    // Goal 999 has no table row, while 95 has a row of an unknown type. Both are logged and
    // skipped, and goal 60 added after them still gets its rule.
    mgr->addRule(999, 1);
    mgr->addRule(95, 2);
    mgr->addRule(60, 3);
    EXPECT_TRUE(capture.contains("StarRuleMgr:addRule rule id is 999"));
    EXPECT_TRUE(capture.contains("StarRuleMgr:addRule rule id is 95"));
    EXPECT_EQ(mgr->getAllStarRule().size(), 1u);
    EXPECT_EQ(mgr->getNotFinishedRule(), std::vector<std::int64_t>{60});
}

TEST_F(StarRuleFixture, OneGoalInTwoSlotsLightsOneStar)
{
    mgr->addRule(60, 1);
    mgr->addRule(60, 3);
    EXPECT_EQ(mgr->getNotFinishedRule(), std::vector<std::int64_t>{60});
    fireAll(STAR::RULE_SKILL_KILL_MONSTOR, {10200, 1});
    // The slot of the later addRule call is the one sent, and slot 1 gets nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"star 60 listed", "send 3"}));
}

TEST_F(StarRuleFixture, TheManagerRefusesGoalsItDoesNotHoldOpen)
{
    mgr->addRule(60, 1);
    engine::LogCapture capture;
    EXPECT_FALSE(mgr->finishRule(12345));
    EXPECT_TRUE(capture.contains("StarRuleMgr:finishRule  has not rule[12345] "));
    // Finishing by hand moves the goal to the finished list but lights no star and sends no slot,
    // which is why the trace is still empty at the end.
    EXPECT_TRUE(mgr->finishRule(60));
    EXPECT_FALSE(mgr->finishRule(60));
    EXPECT_TRUE(capture.contains("StarRuleMgr:finishRule  rule[60] has already finished"));
    EXPECT_EQ(mgr->getFinishedRule(), std::vector<std::int64_t>{60});
    // A rule reached after the manager listed it by hand lights nothing.
    fireAll(STAR::RULE_SKILL_KILL_MONSTOR, {10200, 1});
    EXPECT_TRUE(trace.empty());
}

TEST_F(StarRuleFixture, ExitDropsEveryRuleAndItsListeners)
{
    // One goal of each type from 1 to 9 except type 2.
    for (std::int64_t id : {10, 30, 40, 50, 60, 70, 80, 90}) {
        mgr->addRule(id, 1);
    }
    mgr->start();
    EXPECT_TRUE(mgr->getRuleInfoByID(30)->isStart());
    mgr->exit();
    EXPECT_TRUE(mgr->getAllStarRule().empty());
    for (std::string_view id : {STAR::ADD_RULE_MONSTOR_WAVE, STAR::FINISH_RULE_MONSTOR_WAVE, STAR::RULE_GAME_FINISH,
                                STAR::RULE_BORN_MONSTOR, STAR::KILL_RULE_MONSTOR, STAR::HURT_HERO,
                                STAR::RULE_HERO_BLOOD, STAR::RULE_SKILL_ATTACK_MONSTOR,
                                STAR::RULE_SKILL_KILL_MONSTOR}) {
        // An id without a count is read as 0 listeners. The fixture's own two listeners are on
        // ADD_STAR_DESC and FIRE_STAR, which are not in this list, so they cannot disturb the
        // result.
        EXPECT_EQ(events.listenerCount(id).value_or(0), 0u) << id;
    }
}

} // namespace
