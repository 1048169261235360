/*
 * Checks how hero data is put together from config tables and a server record. RoleSvrData
 * resolves the loadout (weapons, tools, equipment and skills), and RoleData turns it into final
 * props by adding item bonuses to the hero row through rules that the bonus table tests on their
 * own. RoleAniData is checked against the shipped tables, while the loadout tests use small tables
 * built by the fixture, so their sums can be followed by hand.
 */
#include "app/GameManager/Role/RoleData.h"

#include "../Gate/TestTables.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/GameManager/Role/RoleAniData.h"
#include "app/GameManager/Role/RoleSvrData.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using PropMap = RoleData::PropMap;

TEST(RoleAniData, ShippedRowGivesTheNamesTheHeroJoins)
{
    ConfigMgr config;
    RoleAniData ani(config, 1005);
    EXPECT_EQ(ani.getResId(), "1005");
    // Only the joined string is checked, so it stays open which of the two parts carries the
    // underscore.
    EXPECT_EQ(ani.getBackName() + ani.getStrIdleAni(), "Back_Idle");
    EXPECT_EQ(ani.getPositiveName() + ani.getStrIdleAttackAni(), "Positive_Idle_Attack");
    EXPECT_EQ(ani.getRotateWeaponBoneName(), "rotation");
    EXPECT_EQ(ani.getStrDeadAni(), "Dead");
    EXPECT_EQ(ani.getStrWalkAni(), "Walk");
    EXPECT_EQ(ani.getStrBodyColider(), "collision");
    EXPECT_EQ(ani.getStrFootColider(), "shadow");
    EXPECT_EQ(ani.getWeaponSlotName(), "weapon");
    EXPECT_EQ(ani.getHpBoneName(), "HP");
    EXPECT_EQ(ani.getBloodBoneName(), "blood");
    EXPECT_EQ(ani.getReloadBoneName(), "Reload");
    EXPECT_EQ(ani.getEffectBoneName(), "effect");
    EXPECT_EQ(ani.getChangeboxEvent(), "changebox");
    ani.setStrIdleAni("Stand");
    EXPECT_EQ(ani.getStrIdleAni(), "Stand");

    // Every shipped hero names an animation row that exists.
    for (const auto& [id, row] : *config.getClientTable("unit_hero")) {
        const auto model = config.getClientInt("unit_hero", id, "model");
        // Has to be an assert, since model is dereferenced right after; the id in the message
        // names the row that failed.
        ASSERT_TRUE(model) << id;
        EXPECT_FALSE(RoleAniData(config, *model).getResId().empty()) << id;
    }
}

TEST(RoleData, BonusTable)
{
    struct Case {
        PropMap props;
        PropMap sums;
        PropMap expected; // the keys checked
    };
    // Percent keys count in ten-thousandths, so 5000 is 50 %. With hp 1000, a flat 1000 and hp_p
    // 5000 the result is (1000 + 1000) x 1.5 = 3000; the other order would give 2500. hp_cur ends
    // equal to hp although no bonus names it. aspd_p is a stat of its own here: its bonus is
    // simply added.
    const std::vector<Case> cases = {
        {{{"hp", 1000}, {"hp_cur", 1000}}, {{"hp", 200}}, {{"hp", 1200}, {"hp_cur", 1200}}},
        // Flat first, then the percent of the raised stat.
        {{{"hp", 1000}, {"hp_cur", 1000}}, {{"hp", 1000}, {"hp_p", 5000}}, {{"hp", 3000}, {"hp_cur", 3000}}},
        {{{"def", 100}}, {{"def", 100}, {"def_p", 2500}}, {{"def", 250}}},
        {{{"spd", 240}}, {{"spd_p", 5000}}, {{"spd", 360}}},
        {{{"aspd_p", 0}}, {{"aspd_p", 3000}}, {{"aspd_p", 3000}}},
        {{{"admg", 252}, {"cdmg", 252}}, {{"admg", 36}, {"cdmg", 49}}, {{"admg", 288}, {"cdmg", 301}}},
        // Keys the record does not carry are ignored.
        {{{"hp", 10}, {"hp_cur", 10}}, {{"dmg_p", 9000}, {"hp_bymax", 5}}, {{"hp", 10}, {"hp_cur", 10}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        PropMap props = cases[i].props;
        RoleData::applyBonuses(props, cases[i].sums);
        for (const auto& [key, value] : cases[i].expected) {
            EXPECT_DOUBLE_EQ(props[key], value) << "case " << i << " " << key;
        }
        // The bonus must not create a key. The loop above indexes only the expected keys, and
        // dmg_p is not among them, so the lookup there cannot add it by accident.
        EXPECT_EQ(props.count("dmg_p"), 0u) << i;
    }
}

// Builds a fresh config for each test with one hero, three equips, two weapons and one tool item.
// The entry "spd|" of item 6131 has no number on purpose, to exercise the malformed case.
class RoleDataFixture : public ::testing::Test {
protected:
    RoleDataFixture()
    {
        gate_test::TestTables tables;
        tables.client("unit_hero", json::array({{{"id", 1001}, {"name", "Jack"}, {"model", "1001"}, {"scale", 75},
                                                 {"scale_hit", 120}, {"weapon_default", 5001},
                                                 {"skill_active", {100, 10101}}, {"skill_passive", {0}}}}));
        tables.server("unit_hero", json::array({{{"id", 1001}, {"hp", 1000}, {"def", 10},  {"spd", 240}, {"hr", 1},
                                                 {"br", 2},     {"cdmg", 252}, {"admg", 252}, {"ar", 3},  {"aspd", 4},
                                                 {"rdmg", 252}, {"eva", 5},    {"cri", 6},    {"chd", 5000},
                                                 {"kbp", 7},    {"kbpr", 8},   {"cdr", 9},    {"rdr", 11}, {"adr", 12},
                                                 {"safetime", 500}}}));
        tables.client("unit_hero_animation", json::array({{{"id", 1001}, {"res", {{"model", "1001"}}}}}));
        tables.server("item_equip",
                      json::array({{{"id", 6111}, {"level_default", 1}, {"property_equipped", {"def|13"}},
                                    {"upgrade_add", {"def|5"}}},
                                   {{"id", 6121}, {"level_default", 2}, {"property_equipped", {"hp|186", "hp_p|1000"}},
                                    {"upgrade_add", {"hp|67"}}},
                                   {{"id", 6131}, {"level_default", 1}, {"property_equipped", {"spd|", "spd_p|5000"}},
                                    {"upgrade_add", json::array()}}}));
        tables.server("item_weapon",
                      json::array({{{"id", 5001}, {"level_default", 1}, {"property_equipped", {"admg|36", "aspd_p|2000"}},
                                    {"upgrade_add", {"admg|13"}}},
                                   {{"id", 5101}, {"level_default", 1}, {"property_equipped", {"cdmg|40"}},
                                    {"upgrade_add", {"cdmg|10"}}}}));
        tables.server("item", json::array({{{"id", 3000}, {"trigger", 10200}}}));
        // Loading comes after the last table is filled; the result is kept in the member, since
        // tables ends with the constructor.
        config = tables.load();
    }

    std::unique_ptr<ConfigMgr> config;
};

TEST_F(RoleDataFixture, LoadoutAndItsBonuses)
{
    GameDataModel::RoleSvrRecord record;
    record.heroID = 1001;
    record.tool = GameDataModel::PickItem{3000, 3};
    // The first two numbers are id and level. Level 0 for 6121 falls back to the level_default of
    // its row, and the entry with id 0 is an empty slot that adds nothing.
    record.equips = {{6111, 3, 1}, {6121, 0, 1}, {0, 0, 0}, {6131, 1, 1}};
    record.subWeapon = {5101, 4};
    record.defaultWeapon = {5001, 2};

    engine::LogCapture log;
    const RoleSvrData svr = RoleSvrData::fromRecord(*config, record);
    EXPECT_EQ(svr.getFirstWeapon(), (RoleSvrData::WeaponSlot{5001, 2}));
    EXPECT_EQ(svr.getSecondWeapon(), (RoleSvrData::WeaponSlot{5101, 4}));
    EXPECT_EQ(svr.getActiveSkills(), (std::vector<std::int64_t>{100, 10101}));
    EXPECT_EQ(svr.getPassiveSkills(), (std::vector<std::int64_t>{0}));
    // The record supplies the id and the 3; 10200 is looked up as the trigger in the item table.
    // RoleData later keys the same tool by id, with the trigger first.
    EXPECT_EQ(svr.getTools(), (std::vector<RoleSvrData::Tool>{{3000, 3, 10200}}));
    EXPECT_EQ(svr.getSafeTime(), 500);

    const RoleData data(*config, svr);
    EXPECT_EQ(data.getName(), "Jack");
    EXPECT_EQ(data.getAniData().getResId(), "1001");
    EXPECT_DOUBLE_EQ(data.getScale(), 75);
    EXPECT_DOUBLE_EQ(data.getEffectScale(), 120);
    // The table value 500 is divided by 1000.
    EXPECT_DOUBLE_EQ(data.getSafeTime(), 0.5);
    EXPECT_EQ(data.getToolInfo().at(3000), (RoleData::ToolInfo{10200, 3}));
    ASSERT_TRUE(data.getSecondWeapon());
    EXPECT_EQ(data.getSecondWeapon()->id, 5101);

    // Helmet at level 3: 13 + 2 x 5. Vest at its default level 2: 186 + 67, then +10 %.
    EXPECT_DOUBLE_EQ(*data.getPropByName("def"), 10 + 13 + 10);
    // An item at level n adds its upgrade n - 1 times, so the vest at level 2 adds 67 once: 1253 x
    // 1.1 = 1378.3, and the fraction is kept.
    EXPECT_DOUBLE_EQ(*data.getPropByName("hp"), (1000 + 186 + 67) * 1.1);
    EXPECT_DOUBLE_EQ(*data.getPropByName("hp_cur"), (1000 + 186 + 67) * 1.1);
    // The malformed "spd|" is logged and skipped; spd_p still raises the base speed.
    EXPECT_TRUE(log.contains("RoleData:addItemBonus item_equip 6131 has a malformed entry"));
    // One bad entry does not discard the rest of the item: 240 x 1.5 = 360.
    EXPECT_DOUBLE_EQ(*data.getPropByName("spd"), 360);
    // The first weapon at level 2, the second at level 4.
    EXPECT_DOUBLE_EQ(*data.getPropByName("admg"), 252 + 36 + 13);
    // Both weapons count at the same time: admg gets one upgrade step, giving 301, and cdmg gets
    // three, giving 322.
    EXPECT_DOUBLE_EQ(*data.getPropByName("cdmg"), 252 + 40 + 3 * 10);
    // The hero row has no aspd_p, so the whole 2000 comes from the first weapon.
    EXPECT_DOUBLE_EQ(*data.getPropByName("aspd_p"), 2000);
    EXPECT_DOUBLE_EQ(*data.getPropByName("kbpr"), 8);
    EXPECT_FALSE(data.getPropByName("dmg_p"));
}

TEST_F(RoleDataFixture, NoToolNoSecondWeaponAndAMissingFirstWeapon)
{
    RoleSvrData svr(*config, 1001);
    // Id 0 means no tool, whatever the count, so nothing is stored; the second weapon follows the
    // same rule.
    svr.addToolData(0, 5);
    svr.addSubWeapon(0, 0);
    svr.setDefaultWeapon(5001, 3);
    svr.setDefaultWeapon(5001); // keeps the level
    EXPECT_EQ(svr.getFirstWeapon().level, 3);
    EXPECT_TRUE(svr.getTools().empty());
    {
        const RoleData data(*config, svr);
        EXPECT_FALSE(data.getSecondWeapon());
        EXPECT_TRUE(data.getToolInfo().empty());
    }

    svr.setDefaultWeapon(-1);
    engine::LogCapture log;
    const RoleData data(*config, svr);
    EXPECT_TRUE(log.contains("RoleData:setServerData firstWeapon is -1"));
    // Without a first weapon its bonuses are left out and admg stays at the base 252; the problem
    // is logged and the rest of the data is still built.
    EXPECT_DOUBLE_EQ(*data.getPropByName("admg"), 252);
}

} // namespace
