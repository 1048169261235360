// Checks the shipped design tables against each other: every id one table names in another
// exists, chains end, counts and the fixed rows hold. References into tables that are not
// shipped yet are checked as soon as those tables have files.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/ConfigMgr/PropNames.h"
#include "engine/base/Log.h"

namespace {

using nlohmann::json;

const ConfigMgr& store()
{
    static const ConfigMgr instance;
    return instance;
}

const ConfigTable& client(std::string_view name)
{
    static const ConfigTable empty;
    const ConfigTable* table = store().getClientTable(name);
    EXPECT_NE(table, nullptr) << "client " << name;
    return table ? *table : empty;
}

const ConfigTable& server(std::string_view name)
{
    static const ConfigTable empty;
    const ConfigTable* table = store().getServerTable(name);
    EXPECT_NE(table, nullptr) << "server " << name;
    return table ? *table : empty;
}

// Where the referenced table is not shipped yet, nothing can be checked.
bool hasRow(const ConfigTable* table, std::int64_t id) { return table == nullptr || table->count(id) > 0; }
bool hasRow(const ConfigTable& table, std::int64_t id) { return table.count(id) > 0; }

std::vector<std::int64_t> fields(const std::string& cell, char separator)
{
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    while (start <= cell.size()) {
        std::size_t end = cell.find(separator, start);
        if (end == std::string::npos) {
            end = cell.size();
        }
        out.push_back(std::stoll(cell.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

std::vector<std::int64_t> ints(const json& list) { return list.get<std::vector<std::int64_t>>(); }

TEST(ShippedTablesTest, LoadsWithoutErrorsBeyondTablesNotShippedYet)
{
    engine::LogCapture capture;
    ConfigMgr fresh;
    const std::set<std::string> notShipped = {"stage_wave", "unit_group", "skill_bullet", "skill_active",
                                              "skill_passive", "skill_summon", "unit_hero", "unit_hero_animation",
                                              "unit_monster", "unit_monster_ai", "unit_monster_animation"};
    for (const std::string& line : capture.errors()) {
        bool allowed = line.find(": no file ") != std::string::npos && line.find("rule") == std::string::npos;
        bool namesOne = false;
        for (const std::string& table : notShipped) {
            namesOne = namesOne || line.find(" table " + table + ":") != std::string::npos;
        }
        EXPECT_TRUE(allowed && namesOne) << line;
    }
}

TEST(ShippedTablesTest, CountsHold)
{
    const std::map<std::string, std::size_t> clientCounts = {
        {"init", 18}, {"stage", 9}, {"stage_battle", 42}, {"stars_require", 43}, {"talk", 62},
        {"sound_general", 55}, {"item_equip", 62}, {"item_chest", 4}};
    for (const auto& [name, count] : clientCounts) {
        EXPECT_EQ(client(name).size(), count) << name;
    }
    const std::map<std::string, std::size_t> serverCounts = {
        {"init", 18}, {"stage", 9}, {"stage_battle", 42}, {"stars_require", 43}, {"talk", 62},
        {"player_level", 100}, {"item_equip_upgrade", 50}, {"item_equip", 62}, {"item_chest", 4}};
    for (const auto& [name, count] : serverCounts) {
        EXPECT_EQ(server(name).size(), count) << name;
    }
    std::size_t guide = 0;
    std::size_t story = 0;
    for (const auto& [id, row] : client("talk")) {
        (row["type"] == 1 ? guide : story) += 1;
    }
    EXPECT_EQ(guide, 10u);
    EXPECT_EQ(story, 52u);
}

TEST(ShippedTablesTest, BothHalvesListTheSameRowsAndAgreeOnSharedColumns)
{
    for (std::string_view name : PropNames::client().tableName) {
        const ConfigTable* c = store().getClientTable(name);
        const ConfigTable* s = store().getServerTable(name);
        if (c == nullptr || s == nullptr) {
            continue;
        }
        ASSERT_EQ(c->size(), s->size()) << name;
        for (const auto& [id, row] : *c) {
            ASSERT_TRUE(s->count(id)) << name << " " << id;
            const json& other = s->at(id);
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (other.contains(it.key())) {
                    EXPECT_EQ(it.value(), other[it.key()]) << name << " " << id << " " << it.key();
                }
            }
        }
    }
}

TEST(ShippedTablesTest, StageChainsRunThroughTheirSubStagesAndEndAtZero)
{
    for (const ConfigTable* stages : {&client("stage"), &server("stage")}) {
        for (const auto& [chapter, row] : *stages) {
            std::vector<std::int64_t> chain;
            for (std::int64_t id = row["start_battle"]; id != 0;) {
                ASSERT_TRUE(hasRow(server("stage_battle"), id)) << chapter << " reaches " << id;
                ASSERT_LT(chain.size(), 10u) << "chain of " << chapter << " does not end";
                chain.push_back(id);
                EXPECT_EQ(server("stage_battle").at(id)["stage_id"], chapter);
                EXPECT_EQ(server("stage_battle").at(id)["battle"], chain.size());
                EXPECT_EQ(server("stage_battle").at(id)["start_wave"], id * 100 + 1);
                id = server("stage_battle").at(id)["next_battle"];
            }
            EXPECT_EQ(chain.size(), chapter == 201 ? 2u : 5u) << chapter;
        }
    }
    std::set<std::int64_t> chapters;
    for (const auto& [id, row] : server("stage_battle")) {
        chapters.insert(row["stage_id"].get<std::int64_t>());
        EXPECT_TRUE(hasRow(server("stage"), row["stage_id"]));
        EXPECT_TRUE(hasRow(store().getServerTable("stage_wave"), row["start_wave"]));
        for (std::int64_t chest : ints(row["firstpass_reward_random"])) {
            EXPECT_TRUE(chest == 0 || hasRow(server("item_chest"), chest)) << id;
        }
        EXPECT_LT(id, 65536);
    }
    EXPECT_EQ(chapters.size(), 9u);
    for (const auto& [id, row] : server("stage")) {
        for (const char* link : {"pre_steage", "next_stage"}) {
            std::int64_t other = row[link];
            EXPECT_TRUE(other == 0 || hasRow(server("stage"), other)) << id << " " << link;
        }
        for (const char* star : {"star_1_require", "star_2_require", "star_3_require"}) {
            for (std::int64_t goal : ints(row[star])) {
                EXPECT_TRUE(hasRow(server("stars_require"), goal)) << id << " " << star << " " << goal;
            }
        }
    }
}

TEST(ShippedTablesTest, ItemIdsNamedByOtherTablesExist)
{
    const ConfigTable& items = client("item");
    for (const auto& [id, row] : client("stage_battle")) {
        for (const json& entry : row["firstpass_reward_show"]) {
            std::int64_t item = fields(entry, '|').at(0);
            EXPECT_TRUE(item == 0 || hasRow(items, item)) << id;
        }
    }
    for (const auto& [id, row] : server("item_chest")) {
        EXPECT_TRUE(row["need_key"] == 0 || hasRow(items, row["need_key"])) << id;
        for (const json& entry : row["reward_statics"]) {
            EXPECT_TRUE(hasRow(items, fields(entry, '|').at(0))) << id;
        }
        for (std::int64_t pool : ints(row["reward_ran"])) {
            EXPECT_TRUE(hasRow(server("reward_ran"), pool)) << id;
        }
    }
    for (const auto& [id, row] : client("item_chest")) {
        for (const json& entry : row["reward_show"]) {
            EXPECT_TRUE(hasRow(items, fields(entry, '|').at(0))) << id;
        }
    }
    for (const auto& [id, row] : server("reward_ran")) {
        int kind = row["drop_type"];
        const ConfigTable* target = kind == 1   ? store().getServerTable("skill_active")
                                    : kind == 2 ? store().getServerTable("skill_passive")
                                                : &server("item");
        ASSERT_TRUE(kind >= 1 && kind <= 3) << id;
        for (const json& member : row["member"]) {
            std::vector<std::int64_t> idAndWeight = fields(member, '|');
            ASSERT_EQ(idAndWeight.size(), 2u) << id;
            EXPECT_TRUE(hasRow(target, idAndWeight[0])) << id << " names " << idAndWeight[0];
            EXPECT_GT(idAndWeight[1], 0) << id;
        }
        EXPECT_LE(row["member_min"].get<int>(), row["menber_max"].get<int>()) << id;
        EXPECT_LE(row["num_min"].get<int>(), row["num_max"].get<int>()) << id;
    }
    // Item forms of weapons and equipment, war props and upgrade materials.
    std::map<std::int64_t, int> materials;
    for (const auto& [id, row] : items) {
        int type = row["type"];
        if (type == 20) {
            EXPECT_TRUE(hasRow(client("item_weapon"), id)) << id;
            EXPECT_EQ(row["icon"], client("item_weapon").at(id)["res"]);
        } else if (type == 21) {
            EXPECT_TRUE(hasRow(client("item_equip"), id)) << id;
            EXPECT_EQ(row["icon"], client("item_equip").at(id)["res"]);
        } else if (type == 11) {
            EXPECT_TRUE(row["trigger"] != 0 && hasRow(store().getServerTable("skill_active"), row["trigger"])) << id;
        } else if (type == 13) {
            ++materials[row["type_sub"].get<std::int64_t>()];
        }
    }
    EXPECT_EQ(materials, (std::map<std::int64_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    for (const auto& [id, row] : client("item_weapon")) {
        EXPECT_TRUE(hasRow(items, id)) << "weapon " << id << " has no item form";
    }
    for (const auto& [id, row] : client("item_equip")) {
        EXPECT_TRUE(hasRow(items, id)) << "equipment " << id << " has no item form";
    }
}

TEST(ShippedTablesTest, WeaponsAndEquipmentNameRowsThatExist)
{
    for (const auto& [id, row] : client("item_weapon")) {
        std::string fire = row["fire"];
        std::vector<std::int64_t> effect = {std::stoll(fire.substr(0, fire.find('|')))};
        EXPECT_EQ(fire.substr(fire.find('|') + 1), "zidandian");
        EXPECT_TRUE(hasRow(client("effect"), effect[0])) << id;
        EXPECT_TRUE(hasRow(store().getServerTable("skill_bullet"), row["bullet"])) << id;
        std::int64_t turn = row["turn_id"];
        EXPECT_TRUE(turn == 0 || hasRow(client("item_weapon"), turn)) << id;
        for (const json& condition : row["unlock"]) {
            std::vector<std::int64_t> parts = fields(condition, ':');
            ASSERT_EQ(parts.size(), 3u) << id;
            switch (parts[0]) {
            case 0: EXPECT_EQ(parts, (std::vector<std::int64_t>{0, 0, 0})) << id; break;
            case 1: EXPECT_GT(parts[1], 0) << id; break;
            case 2: EXPECT_TRUE(hasRow(server("stage_battle"), parts[1])) << id; break;
            case 4: EXPECT_TRUE(hasRow(client("item"), parts[1]) && parts[2] > 0) << id; break;
            default: ADD_FAILURE() << id << " unlock kind " << parts[0];
            }
        }
    }
    // The guide's main weapon and every hero's own weapon.
    for (std::int64_t weapon : {5101, 5001, 5003, 5004, 5005, 5006, 5007, 5010}) {
        EXPECT_TRUE(hasRow(client("item_weapon"), weapon)) << weapon;
    }
    EXPECT_EQ(client("item_weapon").at(5101)["type"], 2);
    if (const ConfigTable* heroes = store().getClientTable("unit_hero")) {
        for (const auto& [id, row] : *heroes) {
            EXPECT_TRUE(hasRow(client("item_weapon"), row["weapon_default"])) << id;
        }
    }
    for (const auto& [id, row] : server("item_equip")) {
        std::int64_t next = row["next_id"];
        EXPECT_TRUE(next == 0 || hasRow(server("item_equip"), next)) << id;
    }
}

TEST(ShippedTablesTest, StarGoalsTalkLinesAndSoundsAreConsistent)
{
    for (const auto& [id, row] : server("stars_require")) {
        int type = row["type"];
        EXPECT_TRUE(type >= 1 && type <= 9) << id;
        std::vector<std::int64_t> argument = ints(row["argument"]);
        if (type == 3 || type == 4) {
            ASSERT_EQ(argument.size(), 1u) << id;
            EXPECT_TRUE(hasRow(store().getServerTable("unit_monster"), argument[0])) << id;
        }
        if (type >= 6) {
            ASSERT_EQ(argument.size(), 2u) << id;
            EXPECT_TRUE(hasRow(store().getServerTable("skill_active"), argument[0])) << id;
            // The count stands in the goal text.
            std::string text = client("stars_require").at(id)["description"];
            EXPECT_NE(text.find("[" + std::to_string(argument[1]) + "]"), std::string::npos) << id;
        }
        EXPECT_FALSE(client("stars_require").at(id)["description"].get<std::string>().empty()) << id;
    }
    for (const auto& [id, row] : client("talk")) {
        std::int64_t next = row["next_id"];
        EXPECT_TRUE(next == 0 || hasRow(client("talk"), next)) << id;
        EXPECT_EQ(row["talk"]["delay"], 1500) << id;
        EXPECT_EQ(server("talk").at(id), json({{"id", id}})) << id;
    }
    std::set<std::string> files;
    for (const auto& [id, row] : client("sound_general")) {
        files.insert(row["res"].get<std::string>());
    }
    EXPECT_EQ(files.size(), 55u);
}

TEST(ShippedTablesTest, FixedRowsStandAsGiven)
{
    const ConfigMgr& s = store();
    // Chapters.
    const std::vector<std::pair<int, int>> maps = {{101, 1}, {102, 3}, {103, 2}, {104, 4},
                                                   {105, 5}, {106, 6}, {107, 7}, {108, 8}};
    for (auto [chapter, number] : maps) {
        const json& row = server("stage").at(chapter);
        EXPECT_EQ(row["map_pool"].size(), 10u);
        EXPECT_EQ(row["map_pool"][0], "mission" + std::to_string(number) + "-1");
        EXPECT_EQ(row["map_pool"][9], "mission" + std::to_string(number) + "-10");
        EXPECT_EQ(client("stage").at(chapter)["icon"], "mission" + std::to_string(number));
        EXPECT_EQ(row["cost_enegy"], 5);
        EXPECT_EQ(row["type"], 0);
        EXPECT_EQ(row["star_2_require"], json({112, 3041230, 3012110}));
        EXPECT_EQ(row["star_3_require"], json({115, 2001215, 97}));
        EXPECT_EQ(row["drop_limit"], json({"2|132"}));
        EXPECT_EQ(client("stage").at(chapter)["reward_show"], json({20, 10, 4000}));
        EXPECT_EQ(client("stage").at(chapter)["description"], client("stage").at(chapter)["name"]);
    }
    EXPECT_EQ(*s.getClientProp("stage", 108, "bgm"), "bgm_m08");
    EXPECT_EQ(*s.getServerProp("stage", 108, "next_stage"), 0);
    EXPECT_EQ(*s.getServerProp("stage", 201, "map_pool"), json({"noviceguide-1", "noviceguide-2"}));
    EXPECT_EQ(*s.getServerProp("stage", 201, "star_1_reward"), 200101);
    EXPECT_EQ(*s.getServerProp("stage", 201, "cost_enegy"), 0);
    // Sub-stages.
    EXPECT_EQ(*s.getServerProp("stage_battle", 10101, "dorp_battle"), 120101);
    EXPECT_EQ(*s.getServerProp("stage_battle", 10805, "dorp_battle"), 120805);
    EXPECT_EQ(*s.getServerProp("stage_battle", 10101, "firstpass_reward_random"), json({2003}));
    EXPECT_EQ(*s.getServerProp("stage_battle", 10102, "firstpass_reward_random"), json({2004}));
    EXPECT_EQ(*s.getServerProp("stage_battle", 20102, "firstpass_reward_random"), json({0}));
    EXPECT_EQ(*s.getClientProp("stage_battle", 10305, "firstpass_reward_show"), json({"3|20", "1|400", "2|5", "1|0"}));
    EXPECT_EQ(*s.getClientProp("stage_battle", 20101, "firstpass_reward_show"), json::array());
    // Star goals.
    EXPECT_EQ(*s.getClientProp("stars_require", 100, "description"), "全灭所有怪物");
    EXPECT_EQ(*s.getClientProp("stars_require", 2001205, "description"), "用[手雷]累计消灭[5]个怪物");
    EXPECT_EQ(*s.getServerProp("stars_require", 30412100, "argument"), json({10304, 100}));
    EXPECT_EQ(*s.getServerProp("stars_require", 3032115, "argument"), json({10302, 15}));
    EXPECT_EQ(*s.getServerProp("stars_require", 119, "argument"), json({100}));
    EXPECT_EQ(*s.getServerProp("stars_require", 1, "argument"), json({3022}));
    // Sounds.
    EXPECT_EQ(*s.getClientProp("sound_general", 1, "res"), "gse_portal");
    EXPECT_EQ(*s.getClientProp("sound_general", 8, "voice"), "ges_click");
    EXPECT_EQ(*s.getClientProp("sound_general", 18, "res"), "share_Settlement");
    // Start-up values, the same in both halves.
    EXPECT_EQ(*s.getClientProp("init", 13, "value"), "1001,1002");
    EXPECT_EQ(*s.getClientProp("init", 13, "propertytype"), 3);
    EXPECT_EQ(*s.getClientProp("init", 18, "name"), "countdown_battle_end");
    // Items, chests and pools.
    EXPECT_EQ(*s.getServerProp("item", 3000, "trigger"), 10200);
    EXPECT_EQ(*s.getServerProp("item", 3000, "carry_num"), 3);
    EXPECT_EQ(*s.getClientProp("item", 4, "icon"), "item_40");
    EXPECT_EQ(*s.getServerProp("item", 25, "max_num"), 0);
    EXPECT_EQ(*s.getServerProp("item", 15, "time"), 0);
    EXPECT_EQ(*s.getServerProp("item", 40, "type"), 4);
    EXPECT_EQ(*s.getServerProp("item_chest", 2000, "reward_ran"), json({3000, 3001}));
    EXPECT_EQ(*s.getServerProp("item_chest", 2001, "need_key"), 7001);
    EXPECT_EQ(*s.getServerProp("item_chest", 2004, "reward_statics"), json({"3|20", "1|400", "2|5"}));
    EXPECT_EQ(*s.getServerProp("reward_ran", 4001, "member"), json({"20001|1"}));
    EXPECT_EQ(*s.getServerProp("reward_ran", 4005, "member_min"), 2);
    EXPECT_EQ(*s.getServerProp("reward_ran", 3000, "num_max"), 30);
    // Weapons 5001-5006.
    const std::map<int, std::vector<int>> guns = {{5001, {30, 250, 400, 750, 36, 13}}, {5002, {32, 350, 480, 1150, 36, 13}},
                                                  {5003, {32, 350, 320, 1150, 36, 13}}, {5004, {30, 250, 400, 750, 36, 13}},
                                                  {5005, {30, 250, 480, 750, 44, 17}}, {5006, {22, 250, 320, 550, 44, 17}}};
    for (const auto& [id, v] : guns) {
        const json& row = server("item_weapon").at(id);
        EXPECT_EQ(row["ammo"], v[0]);
        EXPECT_EQ(row["gap"], v[1]);
        EXPECT_EQ(row["range"], v[2]);
        EXPECT_EQ(row["reload_time"], v[3]);
        std::string base = std::to_string(v[4]);
        std::string per = std::to_string(v[5]);
        EXPECT_EQ(row["property_equipped"], json({"cdmg|" + base, "admg|" + base, "rdmg|" + base}));
        EXPECT_EQ(row["upgrade_add"], json({"cdmg|" + per, "admg|" + per, "rdmg|" + per}));
        EXPECT_EQ(row["ammo_limit"], -1);
        EXPECT_EQ(row["type"], 1);
        EXPECT_EQ(row["unlock"], json({"0:0:0"}));
        EXPECT_EQ(row["skill"], json({0}));
        EXPECT_EQ(client("item_weapon").at(id)["res"], "weapon_" + std::to_string(id));
    }
    EXPECT_EQ(*s.getClientProp("item_weapon", 5001, "fire"), "50010|zidandian");
    EXPECT_EQ(*s.getClientProp("effect", 50011, "res"), "5001_hit");
    EXPECT_EQ(*s.getClientProp("effect", 51100, "res"), "5110_fire");
    // Equipment copies.
    EXPECT_EQ(*s.getServerProp("item_equip", 6111024, "level_default"), 3);
    EXPECT_EQ(*s.getServerProp("item_equip", 6112022, "can_upgrade"), 0);
    EXPECT_EQ(*s.getServerProp("item_equip", 6112022, "property_equipped"), json({"def|13"}));
}

// The lobby's first-pass reward walk: from the server start of a chapter along next_battle.
std::set<std::int64_t> firstPassItems(const ConfigMgr& s, std::int64_t chapter, std::vector<std::int64_t>* visited)
{
    std::set<std::int64_t> items;
    std::optional<std::int64_t> id = s.getServerInt("stage", chapter, "start_battle");
    while (id && *id != 0 && s.getClientTable("stage_battle")->count(*id)) {
        visited->push_back(*id);
        for (const json& entry : *s.getClientProp("stage_battle", *id, "firstpass_reward_show")) {
            std::int64_t item = fields(entry, '|').at(0);
            if (item != 0) {
                items.insert(item);
            }
        }
        id = s.getServerInt("stage_battle", *id, "next_battle");
    }
    return items;
}

TEST(ShippedTablesTest, FirstPassRewardWalkFromTheCurrentSubStage)
{
    ConfigMgr s;
    s.setServerProp("stage", 101, "start_battle", {}, 10103);
    std::vector<std::int64_t> visited;
    EXPECT_EQ(firstPassItems(s, 101, &visited), (std::set<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(visited, (std::vector<std::int64_t>{10103, 10104, 10105}));
    visited.clear();
    EXPECT_TRUE(firstPassItems(s, 201, &visited).empty());
    EXPECT_EQ(visited, (std::vector<std::int64_t>{20101, 20102}));

    s.setServerProp("stage", 102, "start_battle", {}, 10203);
    EXPECT_EQ(*s.getServerProp("stage", 102, "start_battle"), 10203);
    EXPECT_EQ(*s.getClientProp("stage", 102, "start_battle"), 10201);
}

TEST(ShippedTablesTest, GuideStageIsTheServerStageOfTypeOne)
{
    std::map<int, std::int64_t> byType = {{1, 0}, {2, 0}};
    for (const auto& [id, row] : server("stage")) {
        int type = row["type"];
        if (byType.count(type)) {
            byType[type] = id;
        }
    }
    EXPECT_EQ(byType[1], 201);
    EXPECT_EQ(byType[2], 0);
    EXPECT_EQ(*store().getClientProp("stage", 201, "start_battle"), 20101);
}

} // namespace
