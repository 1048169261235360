/*
 * Checks the monster's data records without running a battle: how table texts are parsed, how a
 * clone shares values with its template, and how read-only lists refuse additions. The parser
 * tests run rows of text against the expected value, with the text as the failure message. The
 * clone tests start from a template filled by hand, while the build tests go through the config
 * tables and so depend on their rows.
 */
#include "app/GameManager/Monstor/MonstorAIData.h"
#include "app/GameManager/Monstor/MonstorAction.h"
#include "app/GameManager/Monstor/MonstorAniData.h"
#include "app/GameManager/Monstor/MonstorData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Slot = MonstorAIData::Slot;
namespace bp = DEFINE::battle_prop;

// Built on the first call and kept for the rest of the run, so the build tests share one store.
// They get it as const, so a test cannot change it through this reference.
const ConfigMgr& tables()
{
    static const ConfigMgr store;
    return store;
}

// A bare number becomes a slot with the flag false, a bracket group one slot with the flag true:
// "{1,[2,3],4}" gives {1}, {2,3} and {4}, with the middle one flagged. An entry that is no number
// is dropped without harming its neighbours. Plain numbers need the outer braces, so "1,2" gives
// nothing, while a lone "[2,3]" still counts as a group.
TEST(MonstorAIDataParse, ActionLogicTable)
{
    struct Case {
        const char* text;
        std::vector<Slot> slots;
    };
    const std::vector<Case> cases = {
        {"-1", {}},
        {"{}", {}},
        {"", {}},
        {"{1}", {{{1}, false}}},
        {"{1,2,3}", {{{1}, false}, {{2}, false}, {{3}, false}}},
        {"{1,[2,3],4}", {{{1}, false}, {{2, 3}, true}, {{4}, false}}},
        {"{1,x,2}", {{{1}, false}, {{2}, false}}},
        {"[2,3]", {{{2, 3}, true}}},
        {" {1, 2} ", {{{1}, false}, {{2}, false}}},
        {"{[1,2],[3]}", {{{1, 2}, true}, {{3}, true}}},
        {"1,2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonstorAIData::parseActionLogic(c.text), c.slots) << c.text;
    }
}

// The action name is whatever stands between the id and the trailing range, so it may hold a bar
// itself: "s:1|a|b|rng_t:5" gives the action "a|b" and range 5. An unknown kind letter or a
// missing range gives an empty Act, not a half-filled one.
TEST(MonstorDataParse, SkillListEntries)
{
    struct Case {
        const char* text;
        MonstorData::Act act;
    };
    const std::vector<Case> cases = {
        {"b:20021|action1|rng_t:400", {"b", 20021, "action1", 400}},
        {"s:20022|action2|rng_t:240", {"s", 20022, "action2", 240}},
        {"s:1|a|b|rng_t:5", {"s", 1, "a|b", 5}},
        {"x:20021|action1|rng_t:400", {}},
        {"b:20021|action1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonstorData::parseAct(c.text), c.act) << c.text;
    }
}

TEST(MonstorDataParse, ActListKeepsPositionsAndSplitsKinds)
{
    MonstorData data;
    data.setAct_list(nlohmann::json::array({"b:20021|action1|rng_t:400", "junk", "s:20022|action2|rng_t:240"}));
    ASSERT_EQ(data.getAct_list().size(), 3U);
    // The unreadable entry stays as an empty Act, so the skill after it keeps index 2. The bullet
    // and skill lists leave it out.
    EXPECT_EQ(data.getAct_list()[1], MonstorData::Act{});
    ASSERT_EQ(data.getBulletList().size(), 1U);
    EXPECT_EQ(*data.getBulletList()[0].id, 20021);
    ASSERT_EQ(data.getSkillList().size(), 1U);
    EXPECT_EQ(*data.getSkillList()[0].id, 20022);

    // A value that is neither a list nor null leaves the three entries alone, while null empties
    // the list and the skill list derived from it.
    data.setAct_list(nlohmann::json("not a list"));
    EXPECT_EQ(data.getAct_list().size(), 3U);
    data.setAct_list(nullptr);
    EXPECT_TRUE(data.getAct_list().empty());
    EXPECT_TRUE(data.getSkillList().empty());

    engine::LogCapture log;
    EXPECT_FALSE(data.addAct({}));
    EXPECT_FALSE(data.addSkill_passive(5));
    EXPECT_TRUE(log.contains("MonstorData._skill_list is only read ,can`t change."));
    EXPECT_TRUE(log.contains("MonstorData.setSkill_passive is only read ,can`t change."));
}

// The attack speed goes in as 300 and is read back as 0.3, a factor of 1000; the clone tests rely
// on that.
std::shared_ptr<MonstorData> smallTemplate()
{
    auto t = std::make_shared<MonstorData>();
    t->setID(2000);
    t->setName(std::string("zombie"));
    t->setHP(600);
    t->setMaxHP(600);
    t->setADmg(60);
    t->setAdr(100);
    t->setCdr(7);
    t->setARang(-1);
    t->setASpeed(300);
    t->setSpeed(180);
    t->setScale(1.5);
    return t;
}

// A clone answers with its own value if it has one, else with the template's. After 99 is written
// the clone says 99 and the template still 60; writing nullopt removes the clone's value, so 60
// shows through again.
TEST(MonstorDataClone, ReadsThroughAndWritesToItself)
{
    auto t = smallTemplate();
    auto clone = t->clone();
    EXPECT_TRUE(clone->isClone());
    EXPECT_EQ(clone->getName(), "zombie");
    EXPECT_DOUBLE_EQ(*clone->getAspeed(), 0.3);
    clone->setADmg(99);
    EXPECT_DOUBLE_EQ(clone->getADmg(), 99);
    EXPECT_DOUBLE_EQ(t->getADmg(), 60);
    clone->setADmg(std::nullopt);
    EXPECT_DOUBLE_EQ(clone->getADmg(), 60);
}

TEST(MonstorDataClone, SpawnAttributesThenResetBackToTheTemplate)
{
    auto t = smallTemplate();
    auto clone = t->clone();
    // A spawn record names just some attributes. The single hit point entry sets both the current
    // and the maximum value to 945; fields without an entry keep reading from the template.
    std::map<int, std::int64_t> attrs = {{bp::ATTRTYPE_BATTLE_HP, 945}, {bp::ATTRTYPE_BATTLE_ADMG, 98},
                                         {bp::ATTRTYPE_BATTLE_SPD, 50}, {bp::ATTRTYPE_BATTLE_CDR, 3}};
    clone->setSvrProp(attrs);
    EXPECT_DOUBLE_EQ(clone->getHP(), 945);
    EXPECT_DOUBLE_EQ(*clone->getMaxHP(), 945);
    EXPECT_DOUBLE_EQ(clone->getADmg(), 98);
    EXPECT_DOUBLE_EQ(clone->getAdr(), 100); // id 17 missing: the template's
    EXPECT_DOUBLE_EQ(clone->getARang(), -1); // ids 7 and 8 missing
    EXPECT_DOUBLE_EQ(*clone->getAspeed(), 0.3);
    EXPECT_DOUBLE_EQ(*clone->getPropByName("aspd"), 0.3);
    EXPECT_FALSE(clone->getPropByName("kbp").has_value());

    clone->reset();
    EXPECT_DOUBLE_EQ(clone->getHP(), 600);
    EXPECT_DOUBLE_EQ(clone->getADmg(), 60);
    EXPECT_DOUBLE_EQ(clone->getSpeed(), 180);
    EXPECT_DOUBLE_EQ(*clone->getMaxHP(), 945); // the maximum stays until the next record
    EXPECT_DOUBLE_EQ(clone->getCdr(), 3);      // not among the reset fields
}

// One id brings in the monster's own values, its animation data and its AI data. The numbers are
// those of the shipped rows, so a change to monster 2001 in the tables needs new numbers here.
TEST(MonstorDataBuild, TemplateFromTheShippedTables)
{
    auto t = MonstorData::build(tables(), 2001);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t->getID(), 2001);
    EXPECT_DOUBLE_EQ(t->getHP(), 500);
    EXPECT_DOUBLE_EQ(*t->getAspeed(), 0.5);
    EXPECT_DOUBLE_EQ(t->getScale(), 1.0);
    ASSERT_EQ(t->getAct_list().size(), 1U);
    EXPECT_EQ(*t->getBulletList().at(0).id, 20011);
    ASSERT_TRUE(t->getAniData());
    EXPECT_EQ(t->getAniData()->getStrWalkAni(), "Walk");
    ASSERT_NE(t->getAniData()->getAction(1), nullptr);
    EXPECT_EQ(t->getAniData()->getAction(1)->bulletEvent, "bullet1");
    // An action number without an entry gives a null pointer, so a caller has to check it before
    // reading the event name.
    EXPECT_EQ(t->getAniData()->getAction(2), nullptr);
    ASSERT_TRUE(t->getAIData());
    EXPECT_EQ(t->getAIData()->getID(), 3002);
    EXPECT_EQ(t->getAIData()->getAIAttackList(), (std::vector<Slot>{{{1}, false}}));
    EXPECT_EQ(t->getAIData()->getAIAttackCDList(), std::vector<double>{3500});
}

// The pointer is set even for an unknown id, so it cannot tell a caller whether the row exists.
// The signs are the absent animation data, the zero blood and the logged error.
TEST(MonstorDataBuild, MissingRowGivesAnEmptyTemplate)
{
    engine::LogCapture log;
    auto t = MonstorData::build(tables(), 999999);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->getAniData());
    EXPECT_DOUBLE_EQ(t->getHP(), 0);
    EXPECT_FALSE(log.errors().empty());
}

TEST(MonstorAIDataGuards, ListsRefuseNewEntries)
{
    MonstorAIData data(1, 1, 400, 60, {{{1}, false}}, {1000});
    engine::LogCapture log;
    EXPECT_FALSE(data.addAIAttack({{2}, false}));
    EXPECT_FALSE(data.addAIAttackCD(5));
    EXPECT_EQ(data.getAIAttackList().size(), 1U);
    EXPECT_TRUE(log.contains("MonstorAIData._aiAttackList is only read ,can`t change."));
    EXPECT_TRUE(log.contains("MonstorAIData._attckCDList is only read ,can`t change."));
}

// An event runs its callback when both the animation and the event name match. A blank name is not
// taken as an event, so the counter stays at 1 although both callbacks would raise it.
TEST(MonstorActionEvents, OnlyItsOwnAnimationAndKnownNames)
{
    MonstorAction action("action1", "Attack1");
    int bullets = 0;
    action.setBulletEvent("bullet1", [&] { ++bullets; });
    action.setDmgEvent("  ", [&] { ++bullets; });
    EXPECT_TRUE(action.trigerEvent("Attack1", "bullet1"));
    EXPECT_FALSE(action.trigerEvent("Attack2", "bullet1"));
    EXPECT_FALSE(action.trigerEvent("Attack1", "  "));
    EXPECT_EQ(bullets, 1);
}

} // namespace
