// The buff base (timing by the sign of the duration, re-picks, stacks, icons) and the buff
// types, each against a fake owner with scripted draws.
#include "SkillFixture.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Skill/Passive/PassiveSkills.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace skill_test;
namespace S = MyEvent::GAME_BUFF_EVENT::STATIC;
namespace D = MyEvent::GAME_BUFF_EVENT::DYNAMIC;
constexpr double kFrame = 1.0 / 64;

// The sign of the duration sets the timing: -1 lasts until ended, 0 acts once and goes at the
// first update, and more is a time in milliseconds. over_pick settles a second pick: 0 refuses it,
// 1 restarts the time and 2 stacks it, with add_limit counting the stacks after the first pick.
Rows baseRows()
{
    Rows rows;
    rows.passive(1, {{"type", 13}, {"duration", -1}, {"over_pick", 2}, {"add_limit", 99}});  // lasting stack
    rows.passive(2, {{"type", 13}, {"duration", 5000}, {"over_pick", 1}});                   // timed refresh
    rows.passive(3, {{"type", 1}, {"argument", {10, 0}}, {"duration", 0}, {"over_pick", 0}}); // instant heal
    rows.passive(4, {{"type", 13}, {"duration", 2000}, {"over_pick", 2}, {"add_limit", 1}},
                 {{"effect_cast", 31}, {"effect_buff", 32}});
    return rows;
}

TEST(PassiveSkill, ALastingStackCountsToItsLimitThenRefusesButStillUpdatesTheIcon)
{
    SkillBattle battle(baseRows());
    FakeActor hero;
    PassiveSkill* buff = battle.passive(hero, 1);
    ASSERT_NE(buff, nullptr);
    ASSERT_EQ(battle.of(S::ADDICON).size(), 1u);
    // The first pick came from battle.passive, so the loop starts at 2 and takes the 99 further
    // ones that add_limit allows.
    for (int pick = 2; pick <= 100; ++pick) {
        EXPECT_TRUE(hero.addPassiveSkill(1, 0));
        EXPECT_EQ(battle.of(S::UPDATEICONINFO).back().get<int>(6), pick);
    }
    EXPECT_FALSE(hero.addPassiveSkill(1, 0));
    EXPECT_EQ(buff->getPickTimes(), 100);
    EXPECT_EQ(battle.of(S::UPDATEICONINFO).size(), 100u);
    EXPECT_EQ(battle.of(S::UPDATEICONINFO).back().get<int>(6), 100);
    // Lasting: never ends by time.
    battle.frame(1000);
    EXPECT_NE(battle.skills().getPassiveSkill(buff->getObjID()), nullptr);
    // A lasting buff shows its icon through the STATIC events; with no time to count down, even a
    // 1000 s frame brings no DYNAMIC update.
    EXPECT_TRUE(battle.of(D::UPDATEICON).empty());
}

TEST(PassiveSkill, ExtraTimeOfTheFirstAddCountsAgainAtARefreshAndTheIconNeverPassesFull)
{
    SkillBattle battle(baseRows());
    FakeActor hero;
    hero.setProp(cp::passive_skill_duration_fix, 3);
    PassiveSkill* buff = battle.passive(hero, 2);
    ASSERT_NE(buff, nullptr);
    EXPECT_DOUBLE_EQ(buff->getRemainTime(), 8.0);
    hero.setProp(cp::passive_skill_duration_fix, 0);
    for (int i = 0; i < 6 * 64; ++i) {
        battle.frame(kFrame);
    }
    EXPECT_DOUBLE_EQ(buff->getRemainTime(), 2.0);
    EXPECT_TRUE(hero.addPassiveSkill(2, 0));
    // The fix is 0 by now, yet the refresh gives 5 + 3 again because the buff keeps the extra time
    // of its first pick. A fix of 1 at the next pick makes 5 + 3 + 1 = 9, and without it the one
    // after falls back to 8.
    EXPECT_DOUBLE_EQ(buff->getRemainTime(), 8.0);
    // A duration fix counts for the re-pick that brings it, not again at later ones.
    hero.setProp(cp::passive_skill_duration_fix, 1);
    EXPECT_TRUE(hero.addPassiveSkill(2, 0));
    EXPECT_DOUBLE_EQ(buff->getRemainTime(), 9.0);
    hero.setProp(cp::passive_skill_duration_fix, 0);
    EXPECT_TRUE(hero.addPassiveSkill(2, 0));
    EXPECT_DOUBLE_EQ(buff->getRemainTime(), 8.0);
    for (const EventArgs& icon : battle.of(D::UPDATEICON)) {
        EXPECT_LE(icon.get<double>(1), 100.0);
    }
    // It ends once the time is out, and its icon goes.
    for (int i = 0; i < 8 * 64 + 1 && battle.skills().getPassiveNum() > 0; ++i) {
        battle.frame(kFrame);
    }
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    ASSERT_EQ(battle.of(D::DELICON).size(), 1u);
    EXPECT_FALSE(hero.isInvincible());
}

TEST(PassiveSkill, AnInstantBuffActsAtOnceEndsAtItsFirstUpdateAndASecondPickMeanwhileIsRefused)
{
    SkillBattle battle(baseRows());
    FakeActor hero;
    ASSERT_NE(battle.passive(hero, 3), nullptr);
    // The fake hero starts at 500 hit points, so the flat heal of 10 shows at once, before any
    // update has run.
    EXPECT_DOUBLE_EQ(hero.prop(cp::hp_cur), 510);
    EXPECT_FALSE(hero.addPassiveSkill(3, 0)); // still listed: over_pick 0 refuses
    EXPECT_DOUBLE_EQ(hero.prop(cp::hp_cur), 510);
    battle.frame(kFrame);
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    EXPECT_TRUE(battle.of(S::ADDICON).empty());
    EXPECT_TRUE(battle.of(D::ADDICON).empty());
    EXPECT_TRUE(hero.addPassiveSkill(3, 0));
    EXPECT_DOUBLE_EQ(hero.prop(cp::hp_cur), 520);
}

TEST(PassiveSkill, EffectsPlayOnceAfterEachPerformOrRepickAndMonstersGetNoIcons)
{
    SkillBattle battle(baseRows());
    FakeActor monster(true);
    ASSERT_NE(battle.passive(monster, 4), nullptr);
    EXPECT_EQ(monster.getBuffEffectCount(32), 1);
    battle.frame(kFrame);
    battle.frame(kFrame);
    EXPECT_TRUE(monster.addPassiveSkill(4, 0));
    battle.frame(kFrame);
    EXPECT_FALSE(monster.addPassiveSkill(4, 0)); // the stack is full; the refusal still replays
    battle.frame(kFrame);
    EXPECT_TRUE(battle.fired.empty());
    monster.notifyDeadObservers();
    battle.game.exitGame();
    EXPECT_EQ(monster.getBuffEffectCount(32), 0);
}

TEST(PassiveSkill, BuffsEndedWhileTheirOwnerWalksItsListAllGoAndAreFreedAfterTheWalk)
{
    Rows rows = baseRows();
    rows.passive(5, {{"type", 2}, {"argument", {100}}, {"duration", -1}});
    SkillBattle battle(rows);
    FakeActor monster(true);
    ASSERT_NE(battle.passive(monster, 1), nullptr);
    ASSERT_NE(battle.passive(monster, 5), nullptr);
    ASSERT_NE(battle.passive(monster, 2), nullptr);
    EXPECT_EQ(monster.getPassiveSkillNum(), 3u);
    // Each ending buff leaves the list being walked; with three of them, a walk that lost its
    // place after a removal would leave one behind.
    monster.endPassiveSkills(); // a death: every buff ends inside the walk
    EXPECT_EQ(monster.getPassiveSkillNum(), 0u);
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    EXPECT_DOUBLE_EQ(monster.prop(cp::aspd_p), 0);
    EXPECT_FALSE(monster.isInvincible());
    battle.frame(kFrame);
}

// Property buffs: the owner's values after perform, after a taken stack and after the end.
struct PropCase {
    const char* name;
    int type;
    std::vector<int> args;
    const char* key;
    double atPerform;
    double atStack;
    double atEnd;
};

TEST(PassiveCatalogue, PropertyBuffsRaiseAtPerformAndStackAndTakeBackAtTheEnd)
{
    // Rates are in ten-thousandths of the base value. Type 3 gives 10 + 50% of 100 = 60 and
    // doubles with a stack. Type 4 takes its key, then one flat and rate pair for the first pick
    // and another for stacks: 50% of 100 is 50, then 100% more makes 150. Type 7 gives 1000 + 10 +
    // 100 = 1110, then 5 more, and keeps them. Types 2, 15, 19, 25 and 26 do not grow with a
    // stack.
    const std::vector<PropCase> cases = {
        {"2 attack speed", 2, {300}, cp::aspd_p, 300, 300, 0},
        {"3 damage (cdmg)", 3, {10, 5000, 20, 0, 30, 0}, cp::cdmg, 60, 120, 0},
        {"3 damage (admg)", 3, {10, 5000, 20, 0, 30, 0}, cp::admg, 20, 40, 0},
        {"4 evasion by key 11", 4, {11, 100, 0, 100, 0}, cp::eva, 100, 200, 0},
        {"4 crit damage by rate", 4, {13, 0, 5000, 0, 10000}, cp::chd, 50, 150, 0},
        {"7 maximum hp stays", 7, {10, 1000, 5, 0}, cp::hp, 1110, 1115, 1115},
        {"19 attack range", 19, {7, 9}, cp::ar_fix, 9, 9, 0},
        {"24 pierce", 24, {2, 1}, cp::through_limit_fix, 2, 3, 0},
        {"25 buff time", 25, {4000}, cp::passive_skill_duration_fix_bymax, 4000, 4000, 0},
        {"26 trigger range", 26, {5, 6}, cp::trigger_ar_fix, 6, 6, 0},
        {"15 slow takes base spd", 15, {5000}, cp::spd, 100, 100, 200},
    };
    for (const PropCase& row : cases) {
        SCOPED_TRACE(row.name);
        Rows rows;
        // A duration of -1 leaves endPerform as the only way out here, and over_pick 2 with a
        // limit of 5 makes sure the single restack is taken.
        rows.passive(50, {{"type", row.type}, {"argument", row.args}, {"duration", -1}, {"over_pick", 2},
                          {"add_limit", 5}});
        SkillBattle battle(rows);
        FakeActor hero;
        // The rates are applied to these base values, while the assertions read the current ones;
        // spd is set in both so that the slow can go from 200 to 100 and back.
        hero.base = {{cp::cdmg, 100}, {cp::hp, 1000}, {cp::chd, 100}, {cp::spd, 200}};
        hero.setProp(cp::spd, 200);
        PassiveSkill* buff = battle.passive(hero, 50);
        ASSERT_NE(buff, nullptr);
        EXPECT_DOUBLE_EQ(hero.prop(row.key), row.atPerform);
        EXPECT_TRUE(hero.addPassiveSkill(50, 0));
        EXPECT_DOUBLE_EQ(hero.prop(row.key), row.atStack);
        buff->endPerform();
        EXPECT_DOUBLE_EQ(hero.prop(row.key), row.atEnd);
        EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    }
}

TEST(PassiveCatalogue, TheShieldAbsorbsItsHitsAndTheNextOneEndsItAndGoesThrough)
{
    // With 0 absorbed hits the first one already ends the shield and lands in full; with 2 the
    // third does.
    for (int absorbed : {0, 2}) {
        SCOPED_TRACE(absorbed);
        Rows rows;
        rows.passive(60, {{"type", 18}, {"argument", {absorbed}}, {"duration", -1}});
        SkillBattle battle(rows);
        FakeActor hero;
        ASSERT_NE(battle.passive(hero, 60), nullptr);
        for (int hit = 0; hit < absorbed; ++hit) {
            hero.subBlood(IDamage::NORMAL, 10);
        }
        EXPECT_TRUE(hero.hits.empty());
        hero.subBlood(IDamage::NORMAL, 10);
        EXPECT_EQ(hero.hits, std::vector<double>{10});
        EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
        // The shield must take its damage observer with it, or the hero would keep notifying a
        // buff that has ended.
        EXPECT_EQ(hero.getDamgeObserverNum(), 0u);
    }
}

TEST(PassiveCatalogue, ChancesSucceedBelowTheParameterAndTenThousandAlwaysSucceeds)
{
    struct Row {
        int chance;
        int draw;
        bool succeeds;
    };
    // The draw succeeds when it is no greater than the chance: 500 against 500 does, 501 does not,
    // and at 10000 even a draw of 10000 does.
    for (const Row& row : {Row{500, 500, true}, Row{500, 501, false}, Row{10000, 10000, true}, Row{0, 1, false}}) {
        SCOPED_TRACE(row.draw);
        Rows rows;
        rows.passive(70, {{"type", 23}, {"argument", {row.chance, 71}}, {"duration", -1}});
        SkillBattle battle(rows);
        FakeActor hero;
        ASSERT_NE(battle.passive(hero, 70), nullptr);
        ASSERT_EQ(hero.shotBuffObservers.size(), 1u);
        // The draw has to be queued before notify, which consumes it to decide on the buff.
        battle.game.getContext().getRandom().queueInt(row.draw);
        const EventArgs answer = hero.shotBuffObservers.begin()->second->notify({3});
        EXPECT_FALSE(answer.get<bool>(0));
        EXPECT_EQ(hero.bulletBuffs.size(), row.succeeds ? 1u : 0u);
    }
}

TEST(PassiveCatalogue, ShotObserversAddOrReplaceTheShotWithTheirBullet)
{
    for (int type : {5, 6}) {
        SCOPED_TRACE(type);
        Rows rows;
        rows.passive(80, {{"type", type}, {"argument", {33, 5000}}, {"duration", -1}});
        SkillBattle battle(rows);
        FakeActor hero;
        hero.setProp(cp::admg, 40);
        ASSERT_NE(battle.passive(hero, 80), nullptr);
        ASSERT_EQ(hero.shotObservers.size(), 1u);
        const EventArgs answer = hero.shotObservers.begin()->second->notify({3, nullptr, &hero, nullptr});
        // The answer tells the shooter whether its own shot is replaced: type 5 says no and adds
        // bullet 33, type 6 says yes and fires it instead.
        EXPECT_EQ(answer.get<bool>(0), type == 6);
        const std::vector<EventArgs> born = battle.of(MyEvent::GAME_BULLET_EVENT::BORN);
        ASSERT_EQ(born.size(), 1u);
        EXPECT_EQ(born[0].get<std::int64_t>(0), 33);
        battle.game.exitGame();
        EXPECT_TRUE(hero.shotObservers.empty());
    }
}

TEST(PassiveCatalogue, TheDeathBlastReachesItsTargetBound)
{
    struct Row {
        int bound;
        int hit;
    };
    // Four monsters stand in the area, so a bound of 9 hits 4 and the smaller bounds hit just that
    // many.
    for (const Row& row : {Row{1, 1}, Row{3, 3}, Row{9, 4}}) {
        SCOPED_TRACE(row.bound);
        Rows rows;
        rows.passive(90, {{"type", 11}, {"argument", {100, row.bound, 10000, 0, 0}}, {"duration", -1}});
        SkillBattle battle(rows);
        std::vector<std::unique_ptr<FakeActor>> monsters;
        for (int i = 0; i < 4; ++i) {
            monsters.push_back(std::make_unique<FakeActor>(true));
            battle.world.everything.push_back(monsters.back().get());
        }
        FakeActor hero;
        hero.setProp(cp::cdmg, 50);
        ASSERT_NE(battle.passive(hero, 90), nullptr);
        // The hero's death list is notified the way a monster's would be.
        hero.notifyDeadObservers();
        int hit = 0;
        for (const auto& monster : monsters) {
            hit += monster->hits.empty() ? 0 : 1;
        }
        EXPECT_EQ(hit, row.hit);
    }
}

TEST(PassiveCatalogue, DamageOverTimeTicksAtPerformAndEachIntervalAndBurnNeedsItsValues)
{
    Rows rows;
    // Ticks every 500 ms for 100 ten-thousandths of the hit points, with 1000 ms added to the 2 s
    // duration at the first pick.
    rows.passive(100, {{"type", 16}, {"argument", {500, 100, 1000}}, {"duration", 2000}});
    rows.passive(101, {{"type", 17}, {"argument", {500, 10000}}, {"duration", 2000}});
    SkillBattle battle(rows);
    FakeActor hero;
    PassiveSkill* drag = battle.passive(hero, 100);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(hero.hits, std::vector<double>{10}); // 100 / 10000 of 1000 hp, at once
    EXPECT_DOUBLE_EQ(drag->getRemainTime(), 3.0);   // the extra second counts on the first pick
    // Thirty-two frames are exactly 0.5 s, so the interval's second tick falls in the last of
    // them.
    for (int i = 0; i < 32; ++i) {
        battle.frame(kFrame);
    }
    EXPECT_EQ(hero.hits.size(), 2u);

    // The capture has to exist before the pick, since the message is logged while the buff is
    // being added.
    engine::LogCapture log;
    FakeActor other;
    ASSERT_NE(battle.passive(other, 101), nullptr);
    EXPECT_TRUE(other.hits.empty());
    EXPECT_TRUE(log.contains("was given no damage values"));
    // Forty frames are 0.625 s, past the 0.5 s interval, so a burn that ticked later in spite of
    // the missing values would show.
    for (int i = 0; i < 40; ++i) {
        battle.frame(kFrame);
    }
    EXPECT_TRUE(other.hits.empty());

    FakeActor burnt;
    ASSERT_NE(battle.passive(burnt, 101, 0, {10.0, 20.0, 30.0, 0.0, 0.0}), nullptr);
    EXPECT_EQ(burnt.hits.size(), 1u);
}

TEST(PassiveCatalogue, HealObserversHealByTheirFlatPartAndRate)
{
    struct Row {
        int type;
        double value;
        double healed;
    };
    // The flat 5000 is in thousandths and heals 5; the rate of 500 is 5%. Type 20 takes it from
    // 2000, giving 100, type 21 from 300, giving 15, and type 22, notified with 0, from the hero's
    // maximum of 1000, giving 50.
    for (const Row& row : {Row{20, 2000, 5 + 100}, Row{21, 300, 5 + 15}, Row{22, 0, 5 + 50}}) {
        SCOPED_TRACE(row.type);
        Rows rows;
        rows.passive(110, {{"type", row.type}, {"argument", {5000, 500}}, {"duration", -1}});
        SkillBattle battle(rows);
        FakeActor hero;
        ASSERT_NE(battle.passive(hero, 110), nullptr);
        auto& list = row.type == 20 ? hero.killObservers : row.type == 21 ? hero.critObservers : hero.hurtObservers;
        ASSERT_EQ(list.size(), 1u);
        list.begin()->second->notify({row.value});
        EXPECT_DOUBLE_EQ(hero.prop(cp::hp_cur), 500 + row.healed);
    }
}

TEST(PassiveCatalogue, StunInvisibilityAndInvincibilityHoldWhileTheBuffLasts)
{
    Rows rows;
    rows.passive(120, {{"type", 14}, {"duration", 500}});
    rows.passive(121, {{"type", 8}, {"duration", -1}});
    rows.passive(122, {{"type", 13}, {"duration", -1}});
    SkillBattle battle(rows);
    FakeActor hero;
    ASSERT_NE(battle.passive(hero, 120), nullptr);
    ASSERT_NE(battle.passive(hero, 121), nullptr);
    ASSERT_NE(battle.passive(hero, 122), nullptr);
    EXPECT_TRUE(hero.getInvisible());
    EXPECT_TRUE(hero.isInvincible());
    // Invisibility depends on the hero standing idle and is judged again at each update, so one
    // frame after idle is cleared it is gone though its buff lasts.
    hero.idle = false;
    battle.frame(kFrame);
    EXPECT_FALSE(hero.getInvisible());
    EXPECT_EQ(hero.bans, 2);
    // With the frame above this makes 41, or 0.64 s, which outlasts the 500 ms stun and lets its
    // single resume come.
    for (int i = 0; i < 40; ++i) {
        battle.frame(kFrame);
    }
    EXPECT_EQ(hero.resumes, 1);
    battle.game.exitGame();
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
}

} // namespace
