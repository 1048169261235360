// The shipped battle tables: the rows the designers fixed, the wave chains of every sub-stage
// and the spread of kinds that the battle's factories must meet.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/ConfigMgr/ConfigMgr.h"

namespace {

using nlohmann::json;

const ConfigMgr& store()
{
    // Built once on first use and shared by the tests, which just read it.
    static const ConfigMgr instance;
    return instance;
}

// The pointer is dereferenced directly, so the name must belong to a loaded table.
const ConfigTable& client(std::string_view name) { return *store().getClientTable(name); }
const ConfigTable& server(std::string_view name) { return *store().getServerTable(name); }

// Reads one cell from the chosen half. With sub given, it reads a key inside the column's object,
// as in the birth entry of a summon's animation.
json cell(bool serverHalf, std::string_view table, std::int64_t id, std::string_view column,
          std::string_view sub = {})
{
    const json* value = serverHalf ? store().getServerProp(table, id, column, sub)
                                   : store().getClientProp(table, id, column, sub);
    // A missing cell becomes a null json. Null equals neither 0, "" nor an empty array, so an
    // absent cell fails the comparison even where an empty value is expected.
    return value ? *value : json();
}
// Shorthand for the client half; the function below does the same for the server half.
json c(std::string_view table, std::int64_t id, std::string_view column, std::string_view sub = {})
{
    return cell(false, table, id, column, sub);
}
json s(std::string_view table, std::int64_t id, std::string_view column, std::string_view sub = {})
{
    return cell(true, table, id, column, sub);
}

class BattleTablesTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing table is reported by
    // name instead of being dereferenced in the test. The two lists differ: the summon and
    // animation tables are checked on the client side, unit_group on the server side.
    void SetUp() override
    {
        for (const char* table : {"stage_wave", "unit_group", "skill_bullet", "skill_active", "skill_passive",
                                  "unit_hero", "unit_monster", "unit_monster_ai"}) {
            ASSERT_NE(store().getServerTable(table), nullptr) << table;
        }
        for (const char* table : {"stage_wave", "skill_bullet", "skill_active", "skill_passive", "skill_summon",
                                  "unit_hero", "unit_hero_animation", "unit_monster", "unit_monster_ai",
                                  "unit_monster_animation"}) {
            ASSERT_NE(store().getClientTable(table), nullptr) << table;
        }
    }
};

TEST_F(BattleTablesTest, GuideWavesStandAsGiven)
{
    // A wave id is the battle id times 100 plus the wave number: 2010105 is wave 5 of battle 20101
    // and leads to 2010106. Wave 10 ends the chain with 0.
    for (std::int64_t id = 2010101; id <= 2010110; ++id) {
        // These columns exist in both halves and must agree, so both are held to the same values.
        for (bool serverHalf : {false, true}) {
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "next_wave"), id == 2010110 ? 0 : id + 1) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "battle_id"), 20101) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "wave"), id - 2010100) << id;
            // An array holding one 0, which is not equal to the plain number 0 expected of the
            // radius below.
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "unit_group_arround"), json({0})) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "unit_group_radius"), 0) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "wave_clear"), 0) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "type"), 1) << id;
            EXPECT_EQ(cell(serverHalf, "stage_wave", id, "unit_group_pool").size(), 1u) << id;
        }
        EXPECT_EQ(c("stage_wave", id, "born_point").size(), 1u) << id;
        for (const char* fix : {"hp_fix", "damage_fix", "def_fix"}) {
            EXPECT_EQ(s("stage_wave", id, fix), 100) << id << " " << fix;
        }
        EXPECT_EQ(s("stage_wave", id, "finish_argument"), 0) << id;
        EXPECT_EQ(s("stage_wave", id, "reward_wave"), 0) << id;
    }
    // First, middle and last wave are pinned with exact values; the loop above fixed just the
    // lengths of these lists.
    EXPECT_EQ(c("stage_wave", 2010101, "born_point"), json({6}));
    EXPECT_EQ(c("stage_wave", 2010101, "unit_group_pool"), json({20201}));
    EXPECT_EQ(c("stage_wave", 2010105, "born_point"), json({2}));
    EXPECT_EQ(c("stage_wave", 2010105, "unit_group_pool"), json({20501}));
    EXPECT_EQ(c("stage_wave", 2010110, "born_point"), json({7}));
    EXPECT_EQ(c("stage_wave", 2010110, "unit_group_pool"), json({20702}));
    // Covers waves 1 to 7. The finish type and kill reward of waves 8 to 10 are left open here.
    const std::map<std::int64_t, int> finish = {{2010101, 1}, {2010102, 2}, {2010103, 2}, {2010104, 1},
                                                {2010105, 2}, {2010106, 2}, {2010107, 2}};
    for (auto [id, type] : finish) {
        EXPECT_EQ(s("stage_wave", id, "finish_type"), type) << id;
        // Waves 2 and 5 carry a reward. The other listed waves must hold an empty array, and a
        // missing cell would not match it.
        json reward = id == 2010102 ? json({"200000|10000|1"}) : id == 2010105 ? json({"200002|10000|1"}) : json::array();
        EXPECT_EQ(s("stage_wave", id, "reward_kill"), reward) << id;
    }
}

TEST_F(BattleTablesTest, GroupsStandAsGiven)
{
    const ConfigTable& groups = server("unit_group");
    // 67 is the sum of the ids gathered below: 10 listed ones, 8 from 10110 to 10117, and 7
    // chapters with 7 groups each (49).
    EXPECT_EQ(groups.size(), 67u);
    std::set<std::int64_t> expected = {20201, 20301, 20501, 20701, 20702, 20901, 20906, 21101, 21102, 21301};
    // Chapter 101 stands apart from the loop below because it has one group more, 10110.
    for (std::int64_t g = 10110; g <= 10117; ++g) {
        expected.insert(g);
    }
    for (std::int64_t chapter = 102; chapter <= 108; ++chapter) {
        for (std::int64_t n = 11; n <= 17; ++n) {
            // For example chapter 102 with n = 11 gives 10211, and chapter 108 with n = 17 gives
            // 10817.
            expected.insert(chapter * 100 + n);
        }
    }
    std::set<std::int64_t> ids;
    for (const auto& [id, row] : groups) {
        ids.insert(id);
        // Rows are const json, where operator[] requires the key to exist. Unlike the cell
        // helpers, this access has no null to fall back on.
        EXPECT_EQ(row["delay"], 200) << id;
    }
    // Comparing whole sets catches a group that was swapped for another, which the size alone
    // would let pass.
    EXPECT_EQ(ids, expected);
    auto group = [&](std::int64_t id) { return std::pair{groups.at(id)["born_num"], groups.at(id)["member"]}; };
    EXPECT_EQ(group(20201), std::pair(json(1), json({2000})));
    EXPECT_EQ(group(20301), std::pair(json(1), json({2001})));
    EXPECT_EQ(group(20501), std::pair(json(1), json({2003})));
    // The number born is independent of the member count: this group lists four members with
    // born_num 2, while 10116 lists four with born_num 4.
    EXPECT_EQ(group(10112), std::pair(json(2), json({3000, 3001, 3002, 3003})));
    EXPECT_EQ(group(10115), std::pair(json(1), json({3040})));
    EXPECT_EQ(group(10116), std::pair(json(4), json({3020, 3021, 3022, 3023})));
}

TEST_F(BattleTablesTest, BulletsStandAsGiven)
{
    EXPECT_EQ(s("skill_bullet", 5003, "type_bullet"), 2);
    EXPECT_EQ(s("skill_bullet", 5003, "argument_b"), json({80, 485, 16}));
    EXPECT_EQ(s("skill_bullet", 5006, "type_gun"), 6);
    EXPECT_EQ(s("skill_bullet", 5006, "argument_g"), json({400, 1200, 15, 3, 27}));
    EXPECT_EQ(s("skill_bullet", 5007, "type_gun"), 3);
    EXPECT_EQ(s("skill_bullet", 5007, "argument_g"), json({320, 1200, 35, 3}));
    EXPECT_EQ(s("skill_bullet", 5008, "through_limit"), 99);
    // 5003 and 5008 are left out because they differ: the first has type_bullet 2, the second a
    // through_limit of 99.
    for (std::int64_t id : {5001, 5002, 5004, 5006, 5007}) {
        EXPECT_EQ(s("skill_bullet", id, "through_limit"), 1) << id;
        EXPECT_EQ(s("skill_bullet", id, "type_bullet"), 0) << id;
    }
    // Every weapon fires the bullet of its own id, with its own hit and wall effects.
    for (const auto& [id, row] : client("item_weapon")) {
        std::int64_t bullet = row["bullet"];
        ASSERT_TRUE(server("skill_bullet").count(bullet)) << id;
        // A weapon with turn_id 0 uses its own id. Otherwise turn_id names the weapon whose bullet
        // it shares, so several weapons may point at one bullet.
        EXPECT_EQ(bullet, row["turn_id"] == 0 ? id : row["turn_id"].get<std::int64_t>()) << id;
        // For bullet 5003 the wall effect is the number 50032, while the hit effect below is the
        // string "50031". The json types differ, so neither form can stand in for the other.
        EXPECT_EQ(c("skill_bullet", bullet, "hit_wall"), bullet * 10 + 2) << id;
        EXPECT_EQ(c("skill_bullet", bullet, "effect_hit"), std::to_string(bullet * 10 + 1)) << id;
        EXPECT_EQ(c("skill_bullet", bullet, "res"), bullet) << id;
    }
    // Runs over the whole bullet table, including bullets that no weapon fires.
    for (const auto& [id, row] : client("skill_bullet")) {
        EXPECT_EQ(row["need_rotation"], 1) << id;
        EXPECT_EQ(row["scale"], 100) << id;
    }
}

TEST_F(BattleTablesTest, ActiveSkillsStandAsGiven)
{
    EXPECT_EQ(s("skill_active", 100, "type"), 0);
    EXPECT_EQ(s("skill_active", 100, "CD"), 1000);
    EXPECT_EQ(c("skill_active", 100, "icon"), "active_100");
    // The column must be present and empty; a missing one would read as null and fail.
    EXPECT_EQ(c("skill_active", 100, "res_drop"), "");
    EXPECT_EQ(s("skill_active", 10101, "type"), 1);
    EXPECT_EQ(s("skill_active", 10101, "argument"), json({300, 400}));
    EXPECT_EQ(s("skill_active", 10110, "type"), 6);
    // The argument is itself a list of active skill ids. 10102 is not among them.
    EXPECT_EQ(s("skill_active", 10110, "argument"), json({10101, 10103, 10104, 10105, 10106, 10107}));
    EXPECT_EQ(s("skill_active", 10200, "type"), 20);
    EXPECT_EQ(s("skill_active", 10200, "CD"), 7000);
    EXPECT_EQ(s("skill_active", 10200, "argument"), json({102000}));
    for (std::int64_t id : {10103, 10104, 10105, 10107, 10108, 10202, 10203}) {
        EXPECT_EQ(s("skill_active", id, "type"), 3) << id;
        // The argument is derived from the id: skill 10103 expects a list holding 101030.
        EXPECT_EQ(s("skill_active", id, "argument"), json({id * 10})) << id;
    }
    EXPECT_EQ(s("skill_active", 10102, "type"), 2);
    // Just the first element is fixed, so the rest of the list may be tuned freely. Both 102 here
    // and 201 below are ids in the summon table pinned by the next test.
    EXPECT_EQ(s("skill_active", 10102, "argument")[0], 102);
    EXPECT_EQ(s("skill_active", 10201, "type"), 2);
    EXPECT_EQ(s("skill_active", 10201, "argument")[0], 201);
    // Names are compared as byte strings, so this source and the table must both be in UTF-8.
    const std::map<std::int64_t, std::string> names = {
        {10200, "手雷"}, {10301, "火焰风暴"}, {10302, "闪电链"}, {10303, "冰霜新星"}, {10304, "毒雾弹"}};
    for (const auto& [id, name] : names) {
        EXPECT_EQ(c("skill_active", id, "name"), name) << id;
    }
    for (const auto& [id, row] : client("skill_active")) {
        EXPECT_EQ(row["special_flag"], 0) << id;
    }
}

TEST_F(BattleTablesTest, PassiveSkillsAndSummonsStandAsGiven)
{
    EXPECT_EQ(s("skill_passive", 20001, "type"), 0);
    EXPECT_EQ(s("skill_passive", 20001, "argument"), json({10000}));
    // These four share a type and the leading 0 and differ in the second number alone.
    const std::map<std::int64_t, int> heals = {{20002, 500}, {20003, 3000}, {20004, 8000}, {20005, 10000}};
    for (auto [id, share] : heals) {
        EXPECT_EQ(s("skill_passive", id, "type"), 1) << id;
        EXPECT_EQ(s("skill_passive", id, "argument"), json({0, share})) << id;
    }
    EXPECT_EQ(s("skill_passive", 21001, "type"), 7);
    EXPECT_EQ(s("skill_passive", 21001, "argument"), json({0, 500, 0, 500}));
    EXPECT_EQ(s("skill_passive", 21001, "over_pick"), 2);
    EXPECT_EQ(s("skill_passive", 21001, "add_limit"), 99);
    // Maps a skill id to the first two elements of its argument; elements after those are not
    // compared.
    const std::map<std::int64_t, std::pair<int, int>> props = {{21004, {11, 100}}, {21005, {12, 200}}, {21006, {13, 1000}}};
    for (const auto& [id, prop] : props) {
        EXPECT_EQ(s("skill_passive", id, "type"), 4) << id;
        EXPECT_EQ(s("skill_passive", id, "argument")[0], prop.first) << id;
        EXPECT_EQ(s("skill_passive", id, "argument")[1], prop.second) << id;
    }
    EXPECT_EQ(s("skill_passive", 21013, "type"), 24);
    EXPECT_EQ(s("skill_passive", 21013, "argument"), json({1, 1}));
    for (std::int64_t id = 21009; id <= 21012; ++id) {
        EXPECT_EQ(s("skill_passive", id, "type"), 23) << id;
        // The second number climbs with the id: 21009 expects 23001 and 21012 expects 23004.
        EXPECT_EQ(s("skill_passive", id, "argument"), json({500, 23001 + (id - 21009)})) << id;
    }
    for (const auto& [id, row] : client("skill_passive")) {
        EXPECT_EQ(row["special_flag"], 0) << id;
    }

    std::set<std::int64_t> summons;
    for (const auto& [id, row] : client("skill_summon")) {
        summons.insert(id);
        EXPECT_EQ(row["res"], id);
        EXPECT_EQ(row["animation"]["collision_box"], "collision") << id;
        EXPECT_EQ(row["animation"]["loop"], "loop") << id;
        EXPECT_EQ(row["animation"]["ending"], "") << id;
        EXPECT_EQ(row["animation"]["effect"], "effect") << id;
        std::string birth = row["animation"]["birth"];
        // Two forms are allowed, and the lines after the loop pin one summon of each: 102 with
        // "start" and 108 with an empty birth.
        EXPECT_TRUE(birth == "start" || birth.empty()) << id;
    }
    // The exact set of ids, so adding or removing a summon in the client table means changing this
    // line as well.
    EXPECT_EQ(summons, (std::set<std::int64_t>{102, 103, 108, 109, 200, 201, 304, 305, 30903, 31011, 31212, 31902, 31903}));
    EXPECT_EQ(c("skill_summon", 102, "animation", "birth"), "start");
    EXPECT_EQ(c("skill_summon", 108, "animation", "birth"), "");
}

TEST_F(BattleTablesTest, HeroesStandAsGiven)
{
    std::set<std::int64_t> ids;
    for (const auto& [id, row] : server("unit_hero")) {
        ids.insert(id);
        // The combat values are the same for all hero rows, variants included; what sets heroes
        // apart is checked further down through their weapon and skill.
        EXPECT_EQ(row["hp"], 1320) << id;
        for (const char* damage : {"admg", "cdmg", "rdmg"}) {
            EXPECT_EQ(row[damage], 252) << id;
        }
        EXPECT_EQ(row["chd"], 5000) << id;
        EXPECT_EQ(row["spd"], 240) << id;
        EXPECT_EQ(row["safetime"], 500) << id;
        for (const char* zero : {"def", "hr", "br", "ar", "aspd", "eva", "cri", "kbp", "kbpr", "cdr", "rdr", "adr"}) {
            EXPECT_EQ(row[zero], 0) << id << " " << zero;
        }
        EXPECT_EQ(c("unit_hero", id, "scale"), 75) << id;
        EXPECT_EQ(c("unit_hero", id, "skill_passive"), json({0})) << id;
        // A variant row takes its weapon and skill from the hero named in turn_id. Row 1007024 has
        // turn_id 1007, and 1007 % 1000 = 7 gives weapon 5007 and skill 10107. Its own id would
        // give 24 and so the wrong weapon, 5024.
        std::int64_t hero = row["turn_id"] == 0 ? id : row["turn_id"].get<std::int64_t>();
        EXPECT_EQ(c("unit_hero", id, "weapon_default"), 5000 + hero % 1000) << id;
        EXPECT_EQ(c("unit_hero", id, "skill_active"), json({100, 10100 + hero % 1000})) << id;
    }
    // Seven base heroes and three variants. In 1007024 and 1001048, the last three digits equal
    // the times column checked below.
    EXPECT_EQ(ids, (std::set<std::int64_t>{1001, 1003, 1004, 1005, 1006, 1007, 1010, 1001048, 1007072, 1007024}));
    EXPECT_EQ(s("unit_hero", 1007024, "turn_id"), 1007);
    EXPECT_EQ(s("unit_hero", 1007024, "times"), 24);
    EXPECT_EQ(s("unit_hero", 1001048, "times"), 48);
    // A base hero has -1 here where the variants above have a positive number.
    EXPECT_EQ(s("unit_hero", 1007, "times"), -1);
    EXPECT_EQ(c("unit_hero", 1007, "unlock"), json({"1:50:0", "2:10105:0"}));
    EXPECT_EQ(c("unit_hero", 1001, "unlock"), json({"0:0:0"}));
    // One matching description is enough, and which hero carries it is left open.
    bool product = false;
    for (const auto& [id, row] : client("unit_hero")) {
        product = product || row["description"].get<std::string>().find("Zelquor") != std::string::npos;
    }
    EXPECT_TRUE(product);

    // Animation rows run without a gap from 1001 to 1010, so they include 1002, 1008 and 1009,
    // which have no row among the heroes above.
    for (std::int64_t id = 1001; id <= 1010; ++id) {
        const json& row = client("unit_hero_animation").at(id);
        EXPECT_EQ(row["res"], json({{"model", std::to_string(id)}})) << id;
        // A list of pairs that each start with a string becomes a json object. The comparison
        // covers the whole object, so an extra key fails just like a missing one.
        EXPECT_EQ(row["prefix"], json({{"back", "Back_"}, {"positive", "Positive_"}})) << id;
        EXPECT_EQ(row["common"], json({{"dead", "Dead"}, {"idle", "Idle"}, {"walk", "Walk"},
                                       {"idle_attack", "Idle_Attack"}, {"walk_attack", "Walk_Attack"}}))
            << id;
        EXPECT_EQ(row["show"], json({{"change_weapon", "Positive_Show_ChangeWeapon"}, {"idle", "Positive_Show_Idle"}}))
            << id;
        EXPECT_EQ(row["collision"], json({{"body", "collision"}, {"shadow", "shadow"}})) << id;
        EXPECT_EQ(row["bones"], json({{"weapon", "weapon"}, {"HP", "HP"}, {"blood", "blood"}, {"reload", "Reload"},
                                      {"rotate_point", "rotation"}, {"effect", "effect"}}))
            << id;
    }
    // Together with the ten ids read above, this rules out further rows.
    EXPECT_EQ(client("unit_hero_animation").size(), 10u);
}

TEST_F(BattleTablesTest, MonstersStandAsGiven)
{
    // Expected skill lists by monster id. An empty array means the monster has a list with no
    // entries, which is not the same as lacking the column.
    const std::map<std::int64_t, json> acts = {
        {2000, json::array()},
        {2001, {"b:20011|action1|rng_t:1920"}},
        {2002, {"b:20021|action1|rng_t:400", "s:20022|action2|rng_t:240"}},
        {3000, json::array()},
        {3001, {"b:30011|action1|rng_t:400"}},
        {3002, {"s:30021|action1|rng_t:240"}},
    };
    for (const auto& [id, list] : acts) {
        EXPECT_EQ(s("unit_monster", id, "skill_list"), list) << id;
    }
    // Holds just the values that are not zero. The loop below walks the full attribute list and
    // expects 0 for those not found here, so def must be 0 while ar must be -1.
    const std::map<std::string, int> stats3000 = {{"hp", 945},  {"admg", 98}, {"cdmg", 98}, {"rdmg", 98},
                                                  {"spd", 204}, {"aspd", 300}, {"chd", 7500}, {"kbp", 20}, {"ar", -1}};
    for (const char* attribute : {"hp", "def", "spd", "hr", "br", "cdmg", "admg", "ar", "aspd", "rdmg", "eva", "cri",
                                  "chd", "kbp", "kbpr", "cdr", "rdr", "adr"}) {
        auto it = stats3000.find(attribute);
        EXPECT_EQ(s("unit_monster", 3000, attribute), it == stats3000.end() ? 0 : it->second) << attribute;
    }
    // These monsters must have a client row with an empty description. 3040 is not in the set; its
    // name and sub-type are checked separately.
    std::set<std::int64_t> visible = {2000, 2001, 2002, 2003, 3000, 3001, 3002, 3003, 3004, 3020, 3021, 3022};
    for (std::int64_t id : visible) {
        EXPECT_TRUE(client("unit_monster").count(id)) << id;
        EXPECT_EQ(c("unit_monster", id, "description"), "") << id;
    }
    EXPECT_EQ(c("unit_monster", 3022, "name"), "自爆甲虫");
    EXPECT_EQ(c("unit_monster", 3040, "name"), "沙虫首领");
    EXPECT_EQ(s("unit_monster", 3040, "type_sub"), 3);

    // One expected row. A negative range or a null logic skips that check, which leaves the table
    // free to change there.
    struct Ai {
        std::int64_t id;
        int kind;
        int alert; // -1: not fixed
        int keep;
        const char* logic; // nullptr: not fixed
    };
    // The "-1" in the logic of 3001 is text the table must contain, not the marker for an
    // unchecked value. Row 3012 fixes nothing but its kind.
    const Ai ais[] = {{3001, 1, 480, 60, "-1"},  {3002, 2, 426, 400, "{1}"}, {3003, 2, 426, 400, "{1,2}"},
                      {3004, 2, 426, 400, "{1,2,3}"}, {3005, 1, 400, 60, nullptr}, {3006, 1, 400, 60, nullptr},
                      {3007, 1, 400, 60, nullptr}, {3008, 3, -1, 320, nullptr}, {3009, 3, -1, 320, nullptr},
                      {3010, 3, -1, 320, nullptr}, {3011, 2, -1, 100, nullptr}, {3012, 0, -1, -1, nullptr},
                      {3013, 2, -1, 100, nullptr}, {3014, 2, -1, 100, nullptr}, {3015, 2, 640, 640, nullptr}};
    for (const Ai& ai : ais) {
        EXPECT_EQ(c("unit_monster_ai", ai.id, "AI_type"), ai.kind) << ai.id;
        if (ai.alert >= 0) {
            EXPECT_EQ(c("unit_monster_ai", ai.id, "alert_range"), ai.alert) << ai.id;
        }
        if (ai.keep >= 0) {
            EXPECT_EQ(c("unit_monster_ai", ai.id, "keep_range"), ai.keep) << ai.id;
        }
        if (ai.logic) {
            EXPECT_EQ(c("unit_monster_ai", ai.id, "action_logic"), ai.logic) << ai.id;
        }
    }
    EXPECT_EQ(c("unit_monster_ai", 3004, "action_delay"), json({3500, 3500, 7000}));
    // The array above has 15 entries with distinct ids, 3001 to 3015, so an equal size means the
    // table holds no others.
    EXPECT_EQ(client("unit_monster_ai").size(), 15u);

    for (std::int64_t id : {3000, 3001}) {
        EXPECT_EQ(c("unit_monster_animation", id, "animation_type"), 1) << id;
        EXPECT_EQ(c("unit_monster_animation", id, "common"), json({{"idle", "Idle"}, {"walk", "Walk"}, {"dead", "Dead"}}));
        EXPECT_EQ(c("unit_monster_animation", id, "bones"), json({{"HP", "HP"}, {"blood", "blood"}, {"effect", "foot"}}));
        EXPECT_EQ(c("unit_monster_animation", id, "collision"),
                  json({{"foot", "shadow"}, {"attack", "collision_attack"}, {"body", "collision"}, {"crash", "collision_crash"}}));
    }
    // "action1" is also the name that the skill list of 3001 refers to, in its entry
    // "b:30011|action1|rng_t:400".
    EXPECT_EQ(c("unit_monster_animation", 3001, "action1"),
              json({{"animation", "Attack1"}, {"bullet_event", "bullet1"}, {"damage_event", "damage1"},
                    {"effect_event", "effect1"}, {"sound_cast", "30011_b"}}));
}

// The chain of every sub-stage, as the battle walks it: start_wave, then next_wave until 0.
TEST_F(BattleTablesTest, EverySubStageHasAWaveChainWithBornPoints)
{
    // Shared by all sub-stages, so a wave that turns up in two chains fails on its second insert.
    std::set<std::int64_t> reached;
    for (const auto& [subStage, row] : server("stage_battle")) {
        std::int64_t id = row["start_wave"];
        std::int64_t number = 0;
        while (id != 0) {
            ++number;
            // Bounds the walk at 19 waves, so a next_wave that points back into its own chain ends
            // in a failure instead of an endless loop.
            ASSERT_LT(number, 20) << subStage << " does not end";
            // Both halves are checked before the rows are fetched with at() below.
            ASSERT_TRUE(server("stage_wave").count(id)) << subStage << " reaches " << id;
            ASSERT_TRUE(client("stage_wave").count(id)) << "wave " << id << " has no client row";
            EXPECT_TRUE(reached.insert(id).second) << id;
            // Ids must follow the position in the chain: the third wave of sub-stage 20101 is
            // 2010103.
            EXPECT_EQ(id, subStage * 100 + number);
            EXPECT_EQ(s("stage_wave", id, "battle_id"), subStage) << id;
            EXPECT_EQ(s("stage_wave", id, "wave"), number) << id;
            const json& points = client("stage_wave").at(id)["born_point"];
            EXPECT_FALSE(points.empty()) << id;
            for (const json& point : points) {
                EXPECT_TRUE(point.get<int>() >= 1 && point.get<int>() <= 8) << id << " born point " << point;
            }
            // The server half decides the next step; the client half just has to own a row for
            // each wave reached.
            id = server("stage_wave").at(id)["next_wave"];
        }
        // Sub-stages of chapter 201 need at least five waves, the others at least four.
        EXPECT_GE(number, subStage / 100 == 201 ? 5 : 4) << subStage;
    }
    // Each reached id is distinct and present in both tables, so equal sizes mean that neither
    // table has a wave outside the chains.
    EXPECT_EQ(reached.size(), server("stage_wave").size()) << "waves outside every chain";
    EXPECT_EQ(reached.size(), client("stage_wave").size());
    EXPECT_EQ(server("stage_battle").size(), 42u);
}

TEST_F(BattleTablesTest, DifficultyRisesAcrossTheChapters)
{
    std::map<std::int64_t, std::pair<std::int64_t, int>> strength; // chapter -> (sum of fixes, waves)
    for (const auto& [id, row] : server("stage_wave")) {
        // Integer division strips the sub-stage number: battle 10203 belongs to chapter 102.
        std::int64_t chapter = row["battle_id"].get<std::int64_t>() / 100;
        // The guide chapter is numbered 201 but is not a step after 108, so it stays out of the
        // ordering.
        if (chapter == 201) {
            continue;
        }
        // Hit points and damage count towards the strength; def_fix is not part of it.
        strength[chapter].first += row["hp_fix"].get<std::int64_t>() + row["damage_fix"].get<std::int64_t>();
        ++strength[chapter].second;
    }
    ASSERT_EQ(strength.size(), 8u);
    double last = 0;
    // The map iterates in ascending chapter order, which is what makes the comparison with the
    // previous mean valid.
    for (const auto& [chapter, sum] : strength) {
        // A mean keeps a chapter from looking harder just for having more waves. The cast keeps
        // the fraction: a sum of 405 over 2 waves is 202.5, where integer division would give 202
        // and could make two close chapters look equal.
        double mean = static_cast<double>(sum.first) / sum.second;
        EXPECT_GT(mean, last) << chapter;
        last = mean;
    }
    // The boss of star goals 97 and 98 appears in every chapter.
    for (std::int64_t chapter = 101; chapter <= 108; ++chapter) {
        bool boss = false;
        for (const auto& [id, row] : server("stage_wave")) {
            if (row["battle_id"].get<std::int64_t>() / 100 != chapter) {
                continue;
            }
            for (const json& group : row["unit_group_pool"]) {
                const json& members = server("unit_group").at(group.get<std::int64_t>())["member"];
                // Goes from wave to group to member list; one group with 3040 in one wave is
                // enough for the chapter.
                boss = boss || std::find(members.begin(), members.end(), json(3040)) != members.end();
            }
        }
        EXPECT_TRUE(boss) << chapter;
    }
}

TEST_F(BattleTablesTest, EveryKindOfTheFactoriesIsUsed)
{
    // Collects the distinct values of one column over a whole table.
    auto used = [](const ConfigTable& table, const char* column) {
        std::set<int> kinds;
        for (const auto& [id, row] : table) {
            kinds.insert(row[column].get<int>());
        }
        return kinds;
    };
    // Returns the kinds that are absent rather than a bool, so a failure prints exactly which
    // ones. The check goes one way: a kind in the table that is not listed passes.
    auto covers = [](const std::set<int>& present, std::initializer_list<int> kinds) {
        std::vector<int> missing;
        for (int kind : kinds) {
            if (!present.count(kind)) {
                missing.push_back(kind);
            }
        }
        return missing;
    };
    // Type 2 is not in this list, although 10102 and 10201 have it; the test of the active skills
    // pins those two.
    EXPECT_EQ(covers(used(server("skill_active"), "type"), {0, 1, 3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23}),
              std::vector<int>{});
    EXPECT_EQ(covers(used(server("skill_passive"), "type"), {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 13, 14,
                                                             15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}),
              std::vector<int>{});
    EXPECT_EQ(covers(used(server("skill_bullet"), "type_gun"), {1, 2, 3, 4, 5, 6, 7, 9, 100, 101}), std::vector<int>{});
    EXPECT_EQ(covers(used(server("skill_bullet"), "type_bullet"), {0, 1, 2, 3, 6, 7}), std::vector<int>{});
    // Kind 0 rests on few rows: among the AI rows pinned above, 3012 alone has it, so changing
    // that row would fail here too.
    EXPECT_EQ(covers(used(client("unit_monster_ai"), "AI_type"), {0, 1, 2, 3}), std::vector<int>{});
    EXPECT_EQ(covers(used(server("stage_wave"), "finish_type"), {0, 1, 2, 3}), std::vector<int>{});
}

} // namespace
