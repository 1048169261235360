// The skill manager: the two type tables, making and listing skills by the ADDSKILL events,
// previews and casts addressed by object id, and recycling.
#include "SkillFixture.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Skill/Active/ActiveSkills.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace skill_test;
namespace A = MyEvent::GAME_SKILL_EVENT::ACTIVE;
namespace P = MyEvent::GAME_SKILL_EVENT::PASSIVE;

// Checks both type tables in full: the listed types by name, the sizes, and the numbers that must
// have no class.
TEST(SkillConfig, TypeTablesNameTheClassOfEachTypeAndNothingForTheGaps)
{
    const SkillConfig conf;
    const std::vector<std::pair<int, const char*>> active = {
        {0, "ChangeWeaponSkill"}, {1, "TurnOverSkill"},       {3, "AddBuffSkill"},      {4, "BlinkSkill"},
        {6, "RandomSkill"},       {10, "RushSkill"},          {11, "AimDamageSkill"},   {12, "CircleAttackSkill"},
        {13, "JumpAttackSkill"},  {14, "JumpBulletSkill"},    {15, "SerieseRushSkill"}, {16, "BornMonstorSkill"},
        {17, "AimRushSkill"},     {18, "BoomDeadthSkill"},    {20, "AddBulletTypeSkill"},
        {22, "GroupEffectAttackSkill"}, {23, "SectorAttackSkill"}};
    const std::vector<std::pair<int, const char*>> passive = {
        {0, "AddBulletSkill"},        {1, "AddHpSkill"},          {2, "ChangeAspdSkill"},
        {3, "AddDmgSkill"},           {4, "AddPropSkill"},        {5, "AddBulletType"},
        {6, "ChangeBulletType"},      {7, "AddMaxHPSkill"},       {8, "InvisibleSkill"},
        {10, "DeadthBornMonstorSkill"}, {11, "DeadthBoomSkill"},  {13, "InvincibleSkill"},
        {14, "BanMoveAndAckSkill"},   {15, "SubSpeedSkill"},      {16, "DragAttackSkill"},
        {17, "BurnDamgeSkill"},       {18, "StandDamageSkill"},   {19, "AddAckDisSkill"},
        {20, "KillMonostorAddHpSkill"}, {21, "CritDamageAddHpSkill"}, {22, "DamageAddHpSkill"},
        {23, "AddBulletBuffidSkill"}, {24, "AddThroughLimitSkill"}, {25, "StrongPassiveTimeSkill"},
        {26, "AddTriggerSkill"},      {27, "FireAddBuffSkill"}};
    // The sizes match the two lists above, so a type added to a table without being listed here
    // fails, which the loops alone would not notice.
    EXPECT_EQ(conf.activeTable().size(), 17u);
    EXPECT_EQ(conf.passiveTable().size(), 26u);
    for (const auto& [type, name] : active) {
        EXPECT_EQ(conf.getSkillScriptByType(type, SkillConfig::ACTIVE), name) << type;
    }
    for (const auto& [type, name] : passive) {
        EXPECT_EQ(conf.getSkillScriptByType(type, SkillConfig::PASSIVE), name) << type;
    }
    // The gaps between 0 and 23, then the first number past the end and a negative one.
    for (int type : {2, 5, 7, 8, 9, 19, 21, 24, -1}) {
        EXPECT_EQ(conf.getSkillScriptByType(type, SkillConfig::ACTIVE), std::nullopt) << type;
    }
    for (int type : {9, 12, 28, -1}) {
        EXPECT_EQ(conf.getSkillScriptByType(type, SkillConfig::PASSIVE), std::nullopt) << type;
    }
    // Type 0 exists in both tables, so the empty answer can only come from the unknown table
    // number 3.
    EXPECT_EQ(conf.getSkillScriptByType(0, 3), std::nullopt);
}

// Rows shared by the tests below, which quote the ids directly. Type 2 of row 900 has no class,
// 902 names the passive 950 as its argument, and 903 chooses between 901 and 904.
Rows managerRows()
{
    Rows rows;
    rows.active(900, {{"type", 2}});
    rows.active(901, {{"type", 0}});
    rows.active(902, {{"type", 3}, {"argument", {950}}});
    rows.active(903, {{"type", 6}, {"argument", {901, 904}}});
    rows.active(904, {{"type", 20}, {"argument", {7}}});
    rows.passive(950, {{"type", 13}, {"duration", -1}});
    return rows;
}

TEST(SkillMgr, ATypeWithoutClassOrAnUnknownRowMakesNothingListsNothingAndSaysWhy)
{
    SkillBattle battle(managerRows());
    // Capturing starts once the battle is built, so the error count below covers the three failed
    // additions and not the set-up.
    engine::LogCapture log;
    EXPECT_EQ(battle.active(900), nullptr);
    EXPECT_EQ(battle.active(123456), nullptr);
    // Fires the event directly, because passive() would need an owner and could not show that the
    // answer itself is empty.
    EXPECT_TRUE(battle.events.fireEventByIDWithoutTarget(P::ADDSKILL, {std::int64_t{123456}}).empty());
    EXPECT_EQ(battle.skills().getActiveNum(), 0u);
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    EXPECT_TRUE(log.contains("SkillFactory: active skill 900 (a900) is of type 2, which no skill kind plays"));
    EXPECT_TRUE(log.contains("SkillFactory: skill_active has no row 123456"));
    EXPECT_TRUE(log.contains("SkillFactory: skill_passive has no row 123456"));
    // One error for each failed addition, with none repeated.
    EXPECT_EQ(log.errors().size(), 3u);
}

// The shipped table: its turret row is of type 2, which nothing plays.
TEST(SkillMgr, TheShippedTurretRowMakesNoSkillAndSaysSoWhileTheRollIsMade)
{
    SkillBattle battle;
    engine::LogCapture log;
    EXPECT_EQ(battle.active(10102), nullptr);
    EXPECT_EQ(battle.skills().getActiveNum(), 0u);
    // The name in brackets comes from the shipped row, so renaming it there changes this message.
    EXPECT_TRUE(log.contains("SkillFactory: active skill 10102 (自动炮台) is of type 2, which no skill kind plays"));
    // A refused row must not disturb the next one: 10101 still yields a skill, and the error count
    // stays at one.
    EXPECT_NE(dynamic_cast<TurnOverSkill*>(battle.active(10101)), nullptr);
    EXPECT_EQ(battle.skills().getActiveNum(), 1u);
    EXPECT_EQ(log.errors().size(), 1u);
}

// Follows a random skill from its choice to its recycling, checking that callers can treat it and
// its pick as one.
TEST(SkillMgr, TheRandomSkillListsItsPickBesideItselfAndAnswersThePicksId)
{
    SkillBattle battle(managerRows());
    // Queued before the skill is added, because the pick is drawn while it is being made. Indexes
    // start at 0, so 1 selects 904 from [901, 904].
    battle.game.getContext().getRandom().queueInt(1); // the second candidate, 904
    ActiveSkill* skill = battle.active(903);
    ASSERT_NE(skill, nullptr);
    auto* random = dynamic_cast<RandomSkill*>(skill);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(battle.skills().getActiveNum(), 2u);
    ASSERT_NE(random->getPick(), nullptr);
    EXPECT_EQ(random->getPick()->getID(), 904);
    // getSkillObjID() gives the id that buttons must address, the pick's, while getObjID() still
    // gives the random skill's own.
    EXPECT_EQ(random->getSkillObjID(), random->getPick()->getSkillObjID());
    EXPECT_NE(random->getSkillObjID(), random->getObjID());
    EXPECT_TRUE(random->canPreperform());

    // The buttons address the pick: its preview and its cast.
    FakeActor hero;
    // The owner is handed to the random skill alone, yet the cast sent to its pick below must
    // work.
    random->setOwner(&hero);
    battle.events.fireEventByIDWithoutTarget(A::BEGINPREVIEW,
                                             {random->getSkillObjID(), engine::Vec2{0, 1}, 0.0});
    battle.events.fireEventByIDWithoutTarget(A::PERFORM, {random->getSkillObjID(), engine::Vec2{0, 1}});
    ASSERT_EQ(battle.of(MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE).size(), 1u);
    // The cast addressed the pick, but the state is read from the random skill, which has to
    // report it.
    EXPECT_EQ(random->getState(), IActiveSkill::DOING);

    // Recycling the random skill takes its pick along.
    random->recycle();
    // Both entries are gone after one recycle() call: the count falls from 2 to 0.
    EXPECT_EQ(battle.skills().getActiveNum(), 0u);
}

TEST(SkillMgr, PreviewsReachOnlySkillsThatLetThemThroughWhileACastReachesAny)
{
    SkillBattle battle(managerRows());
    FakeActor hero;
    // Done by hand here, as active() does not set up the owner's services the way passive() does,
    // and this cast gives the hero a buff.
    hero.setBattleServices(&battle.events, &battle.game.getContext().getRandom());
    ActiveSkill* buff = battle.active(902);
    ASSERT_NE(buff, nullptr);
    buff->setOwner(&hero);
    battle.events.fireEventByIDWithoutTarget(A::BEGINPREVIEW, {buff->getObjID(), engine::Vec2{1, 0}, 90.0});
    // A preview that got through would have banned the hero's actions; the count of 0 shows that
    // it was held back.
    EXPECT_EQ(hero.bans, 0);
    // The direction is passed as null here and left out entirely in the second cast; both forms
    // have to be accepted.
    battle.events.fireEventByIDWithoutTarget(A::PERFORM, {buff->getObjID(), nullptr});
    EXPECT_EQ(buff->getState(), IActiveSkill::DOING);
    EXPECT_EQ(hero.bans, 1);
    EXPECT_TRUE(hero.isInvincible());
    // A second cast while performing casts again.
    battle.events.fireEventByIDWithoutTarget(A::PERFORM, {buff->getObjID()});
    // Bans are a running count, so 2 means that the second cast took effect although the first was
    // still under way.
    EXPECT_EQ(hero.bans, 2);
    // Ids that are not listed do nothing.
    battle.events.fireEventByIDWithoutTarget(A::PERFORM, {std::int64_t{-5}});
    // Nothing is asserted after these two calls; the test passes if they return normally.
    battle.events.fireEventByIDWithoutTarget(A::DELSKILL, {std::int64_t{-5}});
}

TEST(SkillMgr, DelskillRecyclesOnceAndTheBuffIsNoLongerDriven)
{
    SkillBattle battle(managerRows());
    FakeActor hero;
    PassiveSkill* shield = battle.passive(hero, 950);
    ASSERT_NE(shield, nullptr);
    // The id is copied while the buff is listed, so nothing after the removal has to go through
    // the pointer.
    const std::int64_t id = shield->getObjID();
    EXPECT_EQ(hero.getPassiveSkillNum(), 1u);
    battle.events.fireEventByIDWithoutTarget(P::DELSKILL, {id});
    EXPECT_EQ(battle.skills().getPassiveSkill(id), nullptr);
    EXPECT_EQ(hero.getPassiveSkillNum(), 0u);
    // Repeating the removal must be harmless, and the frame after it makes the manager run with
    // the buff already gone.
    battle.events.fireEventByIDWithoutTarget(P::DELSKILL, {id});
    battle.frame(0.5);
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
}

TEST(SkillMgr, ExitRecyclesEverySkillAndAnOwnersRecycleLeavesTheListsAtOnce)
{
    SkillBattle battle(managerRows());
    FakeActor hero;
    ActiveSkill* gun = battle.active(901);
    ActiveSkill* buff = battle.active(902);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(buff, nullptr);
    // Only the gun gets an owner; the other active skill reaches exitGame() without one and must
    // still be recycled.
    gun->setOwner(&hero);
    ASSERT_NE(battle.passive(hero, 950), nullptr);
    EXPECT_EQ(battle.skills().getActiveNum(), 2u);

    // The hero lets its weapon switch go: it is no longer listed nor driven.
    gun->recycle();
    // Checked before any frame has run: the skill leaves the list within recycle() itself, not at
    // the next update.
    EXPECT_EQ(battle.skills().getActiveNum(), 1u);
    battle.frame(1.0 / 64);

    battle.game.exitGame();
    EXPECT_EQ(battle.skills().getActiveNum(), 0u);
    EXPECT_EQ(battle.skills().getPassiveNum(), 0u);
    // The buff's owner forgot it and the handlers stay for the next battle.
    EXPECT_EQ(hero.getPassiveSkillNum(), 0u);
    // Adding still works after the exit, which shows that the ADDSKILL handler survived it.
    EXPECT_NE(battle.active(901), nullptr);
}

// Checks the gate, canUpdate(), and not a skill's behaviour; frame() would not do here, since it
// calls the manager without asking that question.
TEST(SkillMgr, APausedBattleDrivesNoSkill)
{
    SkillBattle battle(managerRows());
    battle.game.pauseGameWithoutPop();
    EXPECT_FALSE(battle.skills().canUpdate());
    battle.game.resumeGameWithoutPop();
    EXPECT_TRUE(battle.skills().canUpdate());
}

} // namespace
