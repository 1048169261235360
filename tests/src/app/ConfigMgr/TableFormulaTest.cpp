// The tables that follow a formula are recomputed here and compared row by row with the
// shipped files, so the generator and the files cannot drift from the formulas.
#include <cstdio>

#include <gtest/gtest.h>

#include "app/ConfigMgr/ConfigMgr.h"

namespace {

using nlohmann::json;

// Built on the first call and kept until the program ends, so the tests here share one set of
// tables and the references that table() hands out stay valid after it returns.
const ConfigMgr& store()
{
    static const ConfigMgr instance;
    return instance;
}

// Finds a table in the server or the client half. A missing one fails the running test but still
// yields a reference, to an empty table, so the caller's next size or count check fails instead of
// a null pointer being followed. The check is an EXPECT because gtest's ASSERT macros need a
// function that returns void.
const ConfigTable& table(bool serverHalf, std::string_view name)
{
    static const ConfigTable empty;
    const ConfigTable* t = serverHalf ? store().getServerTable(name) : store().getClientTable(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? *t : empty;
}

TEST(TableFormulaTest, UpgradeCostsFollowTheLevel)
{
    const ConfigTable& rows = table(true, "item_equip_upgrade");
    // Fifty rows here, plus a match for each id from 1 to 50 below, leave no room for a stray row.
    ASSERT_EQ(rows.size(), 50u);
    for (std::int64_t n = 1; n <= 50; ++n) {
        // Whole rows are compared, so an added or dropped field fails as well as a wrong number.
        // Level 1 needs its own material cost because 2 * (n - 1) would make it free: level 1
        // costs 1, level 2 costs 2, level 3 costs 4.
        json expected = {{"id", n}, {"level", n}, {"player_level_require", n},
                         {"material_cost", n == 1 ? 1 : 2 * (n - 1)}, {"coin_cost", 300 * n}};
        EXPECT_EQ(rows.at(n), expected) << n;
    }
    // Both ends, as the upgrade screen's walk by ids 1, 2, 3 ... finds them.
    EXPECT_EQ(*store().getServerProp("item_equip_upgrade", 1, "material_cost"), 1);
    EXPECT_EQ(*store().getServerProp("item_equip_upgrade", 1, "coin_cost"), 300);
    EXPECT_EQ(*store().getServerProp("item_equip_upgrade", 50, "material_cost"), 98);
    EXPECT_EQ(*store().getServerProp("item_equip_upgrade", 50, "coin_cost"), 15000);
    EXPECT_EQ(rows.count(51), 0u);
}

TEST(TableFormulaTest, PlayerLevelsFollowTheExperienceCurve)
{
    const ConfigTable& rows = table(true, "player_level");
    ASSERT_EQ(rows.size(), 100u);
    // Stops before 100, because the top level breaks the curve: it has exp 0 and repeats the
    // exp_count of level 99, as checked below the loop.
    for (std::int64_t n = 1; n < 100; ++n) {
        // exp_count is the running sum of exp up to and including this level. For n = 3 that is
        // 1000 + 2000 + 3000 = 6000, which is 1000 * 3 * 4 / 2.
        json expected = {{"id", n}, {"level", n}, {"exp", 1000 * n}, {"exp_count", 1000 * n * (n + 1) / 2}};
        EXPECT_EQ(rows.at(n), expected) << n;
    }
    EXPECT_EQ(rows.at(1)["exp_count"], 1000);
    EXPECT_EQ(rows.at(99)["exp_count"], 4950000);
    EXPECT_EQ(rows.at(100), json({{"id", 100}, {"level", 100}, {"exp", 0}, {"exp_count", 4950000}}));
    // Ties the client's setting, held as text, to the number of rows in the server's table.
    // Changing one without the other fails here.
    EXPECT_EQ(*store().getClientProp("init", 1, "value"), "100"); // the top level
}

// Joins a key and a value in the form the equipment rows store, such as "def|13".
std::string attr(const char* key, int value) { return std::string(key) + "|" + std::to_string(value); }

TEST(TableFormulaTest, EquipmentRowsFollowColourPartAndVariant)
{
    const ConfigTable& serverRows = table(true, "item_equip");
    const ConfigTable& clientRows = table(false, "item_equip");
    int formulaRows = 0;
    for (int color = 1; color <= 5; ++color) {
        for (int part = 1; part <= 4; ++part) {
            for (int variant = 1; variant <= 3; ++variant) {
                // The id spells out its three parts: colour 2, part 3, variant 1 gives 6231.
                std::int64_t id = 6000 + color * 100 + part * 10 + variant;
                ASSERT_TRUE(serverRows.count(id) && clientRows.count(id)) << id;
                const json& s = serverRows.at(id);
                const json& c = clientRows.at(id);
                // Quality 1 as designed; higher qualities scale it by (colour + 1) / 2, rounded half up.
                bool defence = part == 1 || part == 4;
                // Parts 1 and 4 carry def, parts 2 and 3 carry hp, each with its own base and step
                // per level.
                int base = defence ? 13 : 186;
                int perLevel = defence ? 5 : 67;
                // Adding 1 before the integer division is what rounds a half up: 13 at colour 2 is
                // 19.5 and becomes (39 + 1) / 2 = 20. Colour 1 leaves the value as it is, (26 + 1)
                // / 2 = 13.
                auto scaled = [color](int value) { return (value * (color + 1) + 1) / 2; };
                const char* key = defence ? "def" : "hp";
                EXPECT_EQ(s["property_equipped"], json({attr(key, scaled(base))})) << id;
                EXPECT_EQ(s["upgrade_add"], json({attr(key, scaled(perLevel))})) << id;
                // The next piece has the same part and variant one colour higher, so 6111 leads to
                // 6211. Zero ends the chain at colour 5.
                EXPECT_EQ(s["next_id"], color < 5 ? id + 100 : 0) << id;
                EXPECT_EQ(s["part"], part);
                EXPECT_EQ(s["color"], color);
                EXPECT_EQ(s["times"], -1);
                EXPECT_EQ(s["upgrade_limit"], 20);
                EXPECT_EQ(s["can_upgrade"], 1);
                EXPECT_EQ(s["level_default"], 1);
                char res[16];
                std::snprintf(res, sizeof res, "part%d_%d", part, variant);
                EXPECT_EQ(c["res"], res) << id;
                // Variants share their name across colours.
                EXPECT_EQ(c["name"], clientRows.at(6100 + part * 10 + variant)["name"]) << id;
                ++formulaRows;
            }
        }
    }
    EXPECT_EQ(formulaRows, 60);
    // The ends of the formula: the first and the last piece.
    EXPECT_EQ(serverRows.at(6111)["property_equipped"], json({"def|13"}));
    EXPECT_EQ(serverRows.at(6111)["upgrade_add"], json({"def|5"}));
    EXPECT_EQ(serverRows.at(6121)["property_equipped"], json({"hp|186"}));
    EXPECT_EQ(serverRows.at(6543)["property_equipped"], json({"def|39"}));
    EXPECT_EQ(serverRows.at(6543)["upgrade_add"], json({"def|15"}));
    EXPECT_EQ(serverRows.at(6543)["next_id"], 0);
    // The two fixed-level copies.
    for (auto [copy, base, level] : {std::tuple{6111024, 6111, 3}, std::tuple{6112022, 6112, 4}}) {
        // Starting from the base row means that the fields not replaced below, next_id among them,
        // must equal those of the base piece.
        json expected = serverRows.at(base);
        expected["id"] = copy;
        expected["can_upgrade"] = 0;
        expected["level_default"] = level;
        EXPECT_EQ(serverRows.at(copy), expected) << copy;
    }
}

TEST(TableFormulaTest, VoiceLinesFollowTheGuideSteps)
{
    const ConfigTable& rows = table(false, "sound_general");
    // Ids 19 to 55 stand for steps 1 to 37. The two texts pad the step differently: id 19 gives
    // PY_001 but guide_step_01.
    for (int n = 19; n <= 55; ++n) {
        char res[16];
        char voice[24];
        std::snprintf(res, sizeof res, "PY_%03d", n - 18);
        std::snprintf(voice, sizeof voice, "guide_step_%02d", n - 18);
        EXPECT_EQ(rows.at(n), json({{"id", n}, {"voice", voice}, {"res", res}})) << n;
    }
    EXPECT_EQ(rows.at(19)["res"], "PY_001");
    EXPECT_EQ(rows.at(55)["res"], "PY_037");
    EXPECT_EQ(rows.at(55)["voice"], "guide_step_37");
}

TEST(TableFormulaTest, WeaponEffectsFollowTheWeaponIds)
{
    const ConfigTable& effects = table(false, "effect");
    const ConfigTable& weapons = table(false, "item_weapon");
    std::size_t expected = 0;
    for (const auto& [id, row] : weapons) {
        if (row["turn_id"] != 0) {
            continue; // a trial copy uses its base weapon's effects
        }
        const char* kinds[] = {"fire", "hit", "wall"};
        for (int kind = 0; kind < 3; ++kind) {
            // Each weapon id owns a block of ten effect ids and uses the first three: weapon 5001
            // would have 50010 for fire, 50011 for hit and 50012 for wall.
            std::int64_t effect = id * 10 + kind;
            ASSERT_TRUE(effects.count(effect)) << effect;
            EXPECT_EQ(effects.at(effect)["res"], std::to_string(id) + "_" + kinds[kind]);
            EXPECT_EQ(effects.at(effect)["offset"], json({0, 0}));
            EXPECT_EQ(effects.at(effect)["anchor_point"], json({"0.5", "0.5"}));
            ++expected;
        }
        // Kind 0 is fire, so the weapon row names the first id of its block.
        EXPECT_EQ(row["fire"], std::to_string(id * 10) + "|zidandian");
    }
    // Ids 50000-51109 belong to the weapons (battle effects lie elsewhere): none without a weapon.
    std::size_t weaponRange = 0;
    for (const auto& [id, row] : effects) {
        // The loop above found each expected effect, so a higher count here means an effect row
        // whose weapon is gone or is a trial copy.
        weaponRange += id >= 50000 && id < 51110 ? 1 : 0;
    }
    EXPECT_EQ(weaponRange, expected);
}

} // namespace
