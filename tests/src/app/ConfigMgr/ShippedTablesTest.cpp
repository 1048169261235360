// Checks the shipped design tables against each other: every id one table names in another
// exists, chains end, compound cells parse, counts and the fixed rows hold.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/ConfigMgr/CellParsers.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/ConfigMgr/PropNames.h"
#include "engine/base/Log.h"

namespace {

using nlohmann::json;

// Builds one ConfigMgr on first use and hands the same const object to each test that reads it, so
// the tables load once. Tests that change a value or watch the loading make their own instance
// instead.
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

// A half that failed to load counts as holding every row: the load test reports it.
bool hasRow(const ConfigTable* table, std::int64_t id) { return table == nullptr || table->count(id) > 0; }
bool hasRow(const ConfigTable& table, std::int64_t id) { return table.count(id) > 0; }

// Splits a compound cell and reads each part as a number: "3|20" with '|' gives {3, 20}. An empty
// part, such as an empty cell or a trailing separator, makes std::stoll throw, which fails the
// running test.
std::vector<std::int64_t> fields(const std::string& cell, char separator)
{
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    // The bound is <= so that the text after a trailing separator is still visited as an empty
    // part. For "3|20" start goes 0, 2, 5, and 5 is past the size of 4, which ends the loop.
    while (start <= cell.size()) {
        std::size_t end = cell.find(separator, start);
        if (end == std::string::npos) {
            end = cell.size();
        }
        // std::stoll stops at the first character that is not part of the number, so "20x" would
        // read as 20. Cells with a text part need another way of splitting, as the "fire" column
        // does further down.
        out.push_back(std::stoll(cell.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

// The conversion throws when the cell is not a list or holds text, so a cell of the wrong shape
// fails the test instead of reading as empty.
std::vector<std::int64_t> ints(const json& list) { return list.get<std::vector<std::int64_t>>(); }

TEST(ShippedTablesTest, LoadsWithoutAnyErrorLine)
{
    // The capture has to exist before the ConfigMgr is built, or lines logged during construction
    // would be missed. A fresh instance is needed because an earlier test may already have built
    // the shared one.
    engine::LogCapture capture;
    ConfigMgr fresh;
    for (const std::string& line : capture.errors()) {
        ADD_FAILURE() << line;
    }
    // Walks the registry's table names rather than the loaded tables, so a registered table that
    // did not load shows up here by name. Other tests lean on this and skip a null table quietly.
    for (std::string_view name : PropNames::client().tableName) {
        EXPECT_NE(fresh.getClientTable(name), nullptr) << name;
    }
    for (std::string_view name : PropNames::server().tableName) {
        EXPECT_NE(fresh.getServerTable(name), nullptr) << name;
    }
}

// Pins row counts for chosen tables in each half. Adding or removing a row in one of them means
// changing its number here, in both lists when the table stands in both.
TEST(ShippedTablesTest, CountsHold)
{
    const std::map<std::string, std::size_t> clientCounts = {
        {"init", 18}, {"stage", 9}, {"stage_battle", 42}, {"stars_require", 43}, {"talk", 62},
        {"sound_general", 55}, {"item_equip", 62}, {"item_chest", 4}, {"unit_hero", 10},
        {"unit_hero_animation", 10}, {"skill_summon", 13}, {"unit_monster_ai", 15}};
    for (const auto& [name, count] : clientCounts) {
        EXPECT_EQ(client(name).size(), count) << name;
    }
    const std::map<std::string, std::size_t> serverCounts = {
        {"init", 18}, {"stage", 9}, {"stage_battle", 42}, {"stars_require", 43}, {"talk", 62},
        {"player_level", 100}, {"item_equip_upgrade", 50}, {"item_equip", 62}, {"item_chest", 4},
        {"unit_group", 67}, {"unit_hero", 10}, {"unit_monster_ai", 15}};
    for (const auto& [name, count] : serverCounts) {
        EXPECT_EQ(server(name).size(), count) << name;
    }
    std::size_t guide = 0;
    std::size_t story = 0;
    // The conditional yields one of the two counters itself, and that counter is raised by one.
    // Any type other than 1 counts as story, so 10 and 52 add up to the 62 talk rows checked
    // above.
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
        // Tables that are present in one half only have nothing to compare with, so they are
        // passed over.
        if (c == nullptr || s == nullptr) {
            continue;
        }
        // Equal sizes, together with finding each client id on the server side, prove that the two
        // id sets are the same. Without the size check, extra server rows would go unnoticed.
        ASSERT_EQ(c->size(), s->size()) << name;
        for (const auto& [id, row] : *c) {
            ASSERT_TRUE(s->count(id)) << name << " " << id;
            const json& other = s->at(id);
            // Columns that stand in just one half are allowed to differ by their absence. A value
            // is compared only when both rows carry the column.
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (other.contains(it.key())) {
                    EXPECT_EQ(it.value(), other[it.key()]) << name << " " << id << " " << it.key();
                }
            }
        }
    }
}

// Follows next_battle from each chapter's start_battle until it reads 0, checking every sub-stage
// on the way, then checks the links leading out of the sub-stage and chapter rows.
TEST(ShippedTablesTest, StageChainsRunThroughTheirSubStagesAndEndAtZero)
{
    // The starting point comes from each half in turn, while the sub-stage rows are read from the
    // server half in both passes.
    for (const ConfigTable* stages : {&client("stage"), &server("stage")}) {
        for (const auto& [chapter, row] : *stages) {
            std::vector<std::int64_t> chain;
            for (std::int64_t id = row["start_battle"]; id != 0;) {
                ASSERT_TRUE(hasRow(server("stage_battle"), id)) << chapter << " reaches " << id;
                // The cap turns a chain that loops back on itself into a failure instead of an
                // endless loop. It lies well above the longest expected chain of five.
                ASSERT_LT(chain.size(), 10u) << "chain of " << chapter << " does not end";
                chain.push_back(id);
                EXPECT_EQ(server("stage_battle").at(id)["stage_id"], chapter);
                // The id was pushed just above, so the chain's size is its position counted from
                // one: the first sub-stage must carry battle 1, the second battle 2.
                EXPECT_EQ(server("stage_battle").at(id)["battle"], chain.size());
                // The first wave's id is built from the sub-stage id: 10101 must start at wave
                // 1010101.
                EXPECT_EQ(server("stage_battle").at(id)["start_wave"], id * 100 + 1);
                id = server("stage_battle").at(id)["next_battle"];
            }
            // Eight chapters of five sub-stages and chapter 201 with two make 42, the row count
            // CountsHold expects for stage_battle. A sub-stage left out of its chain would upset
            // that sum.
            EXPECT_EQ(chain.size(), chapter == 201 ? 2u : 5u) << chapter;
        }
    }
    std::set<std::int64_t> chapters;
    for (const auto& [id, row] : server("stage_battle")) {
        chapters.insert(row["stage_id"].get<std::int64_t>());
        EXPECT_TRUE(hasRow(server("stage"), row["stage_id"]));
        EXPECT_TRUE(hasRow(store().getServerTable("stage_wave"), row["start_wave"]));
        // A 0 in this list stands for no chest, as in the row of sub-stage 20102, so it is let
        // through without a lookup.
        for (std::int64_t chest : ints(row["firstpass_reward_random"])) {
            EXPECT_TRUE(chest == 0 || hasRow(server("item_chest"), chest)) << id;
        }
        // Keeps sub-stage ids within what an unsigned 16-bit number can hold, whose largest value
        // is 65535.
        EXPECT_LT(id, 65536);
    }
    // Each stage_id was found in the stage table above, and that table has nine rows, so nine
    // distinct values mean that no chapter is without sub-stages.
    EXPECT_EQ(chapters.size(), 9u);
    for (const auto& [id, row] : server("stage")) {
        // The names must match the column names in the tables letter for letter, including
        // "pre_steage". A link of 0 means there is no neighbour on that side.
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

// Checks references to items in both directions: ids named by rewards, chests and pools must be
// item rows, and weapons and equipment must have an item row under their own id.
TEST(ShippedTablesTest, ItemIdsNamedByOtherTablesExist)
{
    const ConfigTable& items = client("item");
    for (const auto& [id, row] : client("stage_battle")) {
        for (const json& entry : row["firstpass_reward_show"]) {
            // The item id is the part before the separator: "3|20" names item 3. An id of 0 is
            // accepted in this column, whereas the chest reward columns below must name a real
            // item.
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
        // The pool's drop_type decides which table its member ids belong to: 1 is skill_active, 2
        // is skill_passive and 3 is item. Any other value also lands on the item table, but the
        // assertion after it stops the test before a member is looked up.
        int kind = row["drop_type"];
        const ConfigTable* target = kind == 1   ? store().getServerTable("skill_active")
                                    : kind == 2 ? store().getServerTable("skill_passive")
                                                : &server("item");
        ASSERT_TRUE(kind >= 1 && kind <= 3) << id;
        for (const json& member : row["member"]) {
            std::vector<std::int64_t> idAndWeight = fields(member, '|');
            // A member is an id and a weight, as in "20001|1". The size has to be asserted first
            // because both parts are then read by index, which does no range check.
            ASSERT_EQ(idAndWeight.size(), 2u) << id;
            EXPECT_TRUE(hasRow(target, idAndWeight[0])) << id << " names " << idAndWeight[0];
            EXPECT_GT(idAndWeight[1], 0) << id;
        }
        // A row whose two bounds are equal passes; only a minimum above its maximum fails. The
        // second column is spelled "menber_max" in the table, so the key here has to be as well.
        EXPECT_LE(row["member_min"].get<int>(), row["menber_max"].get<int>()) << id;
        EXPECT_LE(row["num_min"].get<int>(), row["num_max"].get<int>()) << id;
    }
    // Item forms of weapons and equipment, war props and upgrade materials.
    std::map<std::int64_t, int> materials;
    for (const auto& [id, row] : items) {
        // Type 20 is a weapon and type 21 a piece of equipment. Such an item shares its id with
        // the row in the other table, and its icon must equal that row's res.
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
            // Counts the items of type 13 for each type_sub. Comparing the whole map afterwards
            // demands exactly one item for each of 1 to 5, so a missing, doubled or extra sub-type
            // fails alike.
            ++materials[row["type_sub"].get<std::int64_t>()];
        }
    }
    EXPECT_EQ(materials, (std::map<std::int64_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    // The loop above went from items to weapons and equipment. These two go back the other way,
    // catching a row that no item mentions.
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
        // The cell is cut by hand because its second part is text, on which fields() would throw.
        // "50010|zidandian" gives effect 50010 and leaves "zidandian" for the next check.
        std::vector<std::int64_t> effect = {std::stoll(fire.substr(0, fire.find('|')))};
        EXPECT_EQ(fire.substr(fire.find('|') + 1), "zidandian");
        EXPECT_TRUE(hasRow(client("effect"), effect[0])) << id;
        EXPECT_TRUE(hasRow(store().getServerTable("skill_bullet"), row["bullet"])) << id;
        std::int64_t turn = row["turn_id"];
        EXPECT_TRUE(turn == 0 || hasRow(client("item_weapon"), turn)) << id;
        for (const json& condition : row["unlock"]) {
            // An unlock condition has three parts, kind first: "0:0:0" is kind 0 and must be all
            // zeros. Kind 1 needs a positive value, kind 2 names a sub-stage, and kind 4 names an
            // item and a positive amount.
            std::vector<std::int64_t> parts = fields(condition, ':');
            ASSERT_EQ(parts.size(), 3u) << id;
            switch (parts[0]) {
            case 0: EXPECT_EQ(parts, (std::vector<std::int64_t>{0, 0, 0})) << id; break;
            case 1: EXPECT_GT(parts[1], 0) << id; break;
            case 2: EXPECT_TRUE(hasRow(server("stage_battle"), parts[1])) << id; break;
            case 4: EXPECT_TRUE(hasRow(client("item"), parts[1]) && parts[2] > 0) << id; break;
            // Kind 3 ends up here and fails for weapons, although the hero test further down
            // accepts it for heroes.
            default: ADD_FAILURE() << id << " unlock kind " << parts[0];
            }
        }
    }
    // The guide's main weapon and every hero's own weapon.
    for (std::int64_t weapon : {5101, 5001, 5003, 5004, 5005, 5006, 5007, 5010}) {
        EXPECT_TRUE(hasRow(client("item_weapon"), weapon)) << weapon;
    }
    EXPECT_EQ(client("item_weapon").at(5101)["type"], 2);
    // The hero table is fetched by pointer, so the loop is skipped without a second failure if
    // that table did not load.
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

// Ties each goal's arguments to the tables its type refers to and to the client's goal text, then
// checks the talk links and that no sound file is listed twice.
TEST(ShippedTablesTest, StarGoalsTalkLinesAndSoundsAreConsistent)
{
    for (const auto& [id, row] : server("stars_require")) {
        int type = row["type"];
        EXPECT_TRUE(type >= 1 && type <= 9) << id;
        std::vector<std::int64_t> argument = ints(row["argument"]);
        // For types 3 and 4 the single argument is a monster id. The size is asserted first
        // because the next line indexes the list.
        if (type == 3 || type == 4) {
            ASSERT_EQ(argument.size(), 1u) << id;
            EXPECT_TRUE(hasRow(store().getServerTable("unit_monster"), argument[0])) << id;
        }
        // Types 6 to 9 carry a skill id and then a count, in that order.
        if (type >= 6) {
            ASSERT_EQ(argument.size(), 2u) << id;
            EXPECT_TRUE(hasRow(store().getServerTable("skill_active"), argument[0])) << id;
            // The count stands in the goal text.
            std::string text = client("stars_require").at(id)["description"];
            // The brackets are part of the search, so a count of 5 matches "[5]" but not "[15]" or
            // "[50]". Changing a count in the server table therefore means changing the client
            // text too.
            EXPECT_NE(text.find("[" + std::to_string(argument[1]) + "]"), std::string::npos) << id;
        }
        EXPECT_FALSE(client("stars_require").at(id)["description"].get<std::string>().empty()) << id;
    }
    for (const auto& [id, row] : client("talk")) {
        std::int64_t next = row["next_id"];
        EXPECT_TRUE(next == 0 || hasRow(client("talk"), next)) << id;
        EXPECT_EQ(row["talk"]["delay"], 1500) << id;
        // Compares the whole row, so the server half of a talk line must hold its id and nothing
        // else. A column added there would fail here.
        EXPECT_EQ(server("talk").at(id), json({{"id", id}})) << id;
    }
    std::set<std::string> files;
    for (const auto& [id, row] : client("sound_general")) {
        files.insert(row["res"].get<std::string>());
    }
    // A set drops repeats. Since CountsHold puts the table at 55 rows, 55 distinct names mean that
    // no two rows share a file.
    EXPECT_EQ(files.size(), 55u);
}

// Compares chosen cells with literal values. Each dereferenced lookup relies on its row and column
// being present, so renaming a column means updating its name here as well.
TEST(ShippedTablesTest, FixedRowsStandAsGiven)
{
    const ConfigMgr& s = store();
    // Chapters.
    const std::vector<std::pair<int, int>> maps = {{101, 1}, {102, 3}, {103, 2}, {104, 4},
                                                   {105, 5}, {106, 6}, {107, 7}, {108, 8}};
    // The mission number is listed rather than worked out from the chapter, because 102 uses
    // mission3 and 103 uses mission2. Chapter 201 is not in the list since its map pool, cost and
    // chain length differ.
    for (auto [chapter, number] : maps) {
        const json& row = server("stage").at(chapter);
        EXPECT_EQ(row["map_pool"].size(), 10u);
        // Map names run from 1 to 10 while the list is indexed from 0: for chapter 102, entry 0 is
        // "mission3-1" and entry 9 is "mission3-10".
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
    // An empty list has to be written as json::array(), because a default json value is null and
    // would not compare equal to it.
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
    // The six numbers are ammo, gap, range and reload_time, then the equipped value and the amount
    // added per upgrade. Weapon 5001 must therefore read 30, 250, 400 and 750, with "cdmg|36"
    // equipped and "cdmg|13" added.
    for (const auto& [id, v] : guns) {
        const json& row = server("item_weapon").at(id);
        EXPECT_EQ(row["ammo"], v[0]);
        EXPECT_EQ(row["gap"], v[1]);
        EXPECT_EQ(row["range"], v[2]);
        EXPECT_EQ(row["reload_time"], v[3]);
        std::string base = std::to_string(v[4]);
        std::string per = std::to_string(v[5]);
        // The three properties share one number, and the list is compared in order, so the same
        // entries in another order would fail.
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
    // A set is used because an item may be named more than once, even within one row: "1|400" and
    // "1|0" both stand in sub-stage 10305. The caller must pass a valid visited list, which is
    // appended to and not cleared.
    std::set<std::int64_t> items;
    std::optional<std::int64_t> id = s.getServerInt("stage", chapter, "start_battle");
    // The walk stops on a missing value, on 0, or on a sub-stage the client table lacks. The
    // client check must come before the row's rewards are read. Ending depends on next_battle
    // reaching 0, which the chain test checks for the shipped rows.
    while (id && *id != 0 && s.getClientTable("stage_battle")->count(*id)) {
        visited->push_back(*id);
        for (const json& entry : *s.getClientProp("stage_battle", *id, "firstpass_reward_show")) {
            std::int64_t item = fields(entry, '|').at(0);
            if (item != 0) {
                items.insert(item);
            }
        }
        // The links come from the server half and the rewards from the client half, so a start
        // changed on the server moves the walk without touching the client's rows.
        id = s.getServerInt("stage_battle", *id, "next_battle");
    }
    return items;
}

TEST(ShippedTablesTest, FirstPassRewardWalkFromTheCurrentSubStage)
{
    // This test writes to the tables, so it uses its own instance. The shared one is const, and a
    // changed start would upset the other tests.
    ConfigMgr s;
    s.setServerProp("stage", 101, "start_battle", {}, 10103);
    std::vector<std::int64_t> visited;
    // With the start moved to 10103, the walk leaves out 10101 and 10102 and collects from the
    // last three sub-stages only.
    EXPECT_EQ(firstPassItems(s, 101, &visited), (std::set<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(visited, (std::vector<std::int64_t>{10103, 10104, 10105}));
    // firstPassItems only appends, so without this the three ids of the first walk would stand in
    // front of the next result.
    visited.clear();
    // Chapter 201 shows that sub-stages without rewards are still visited: no item is collected,
    // yet both ids are recorded.
    EXPECT_TRUE(firstPassItems(s, 201, &visited).empty());
    EXPECT_EQ(visited, (std::vector<std::int64_t>{20101, 20102}));

    s.setServerProp("stage", 102, "start_battle", {}, 10203);
    // A write to the server half must leave the client half as shipped, so the same cell now reads
    // 10203 on one side and 10201 on the other.
    EXPECT_EQ(*s.getServerProp("stage", 102, "start_battle"), 10203);
    EXPECT_EQ(*s.getClientProp("stage", 102, "start_battle"), 10201);
}

TEST(ShippedTablesTest, GuideStageIsTheServerStageOfTypeOne)
{
    // The keys put in beforehand choose which types are recorded, so the type 0 chapters are
    // ignored. A value still at 0 afterwards means no chapter has that type, which is what the
    // check on type 2 expects.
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

// ---------------------------------------------------------------------------------------------
// Battle tables: every id a row names resolves, and the compound cells parse.

std::int64_t arg(const json& list, std::size_t position) { return CellParsers::argumentAt(list, position).value_or(-1); }

// Shortest argument list each kind reads (positions of the kind tables).
const std::map<int, std::size_t> activeArguments = {{0, 0},  {1, 2},  {3, 1},  {4, 2},  {6, 1},  {10, 2},
                                                    {11, 1}, {12, 2}, {13, 4}, {14, 5}, {15, 4}, {16, 4},
                                                    {17, 2}, {18, 3}, {20, 1}, {22, 4}, {23, 3}};
// Kinds 9 and 12 have no entry, and a passive row of a kind not listed fails its test. A new kind
// has to be added here together with the number of arguments it needs.
const std::map<int, std::size_t> passiveArguments = {
    {0, 1},  {1, 2},  {2, 1},  {3, 6},  {4, 5},  {5, 2},  {6, 2},  {7, 4},  {8, 0},  {10, 4}, {11, 5}, {13, 0}, {14, 0},
    {15, 1}, {16, 3}, {17, 2}, {18, 1}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}, {25, 1}, {26, 2}, {27, 2}};
// Keyed by type_gun and checked against argument_g. The numbers are minimums, so longer lists
// pass.
const std::map<int, std::size_t> gunArguments = {{1, 2}, {2, 4}, {3, 4}, {4, 5},   {5, 6},
                                                 {6, 5}, {7, 4}, {9, 3}, {100, 4}, {101, 4}};
// Keyed by type_bullet and checked against argument_b, apart from the gun kinds, since a bullet
// row carries both lists.
const std::map<int, std::size_t> impactArguments = {{0, 1}, {1, 1}, {2, 3}, {3, 1}, {6, 4}, {7, 4}};

// Records a failure and lets the caller go on, so one run can report several bad effects. A
// missing argument arrives as -1 from arg() and is reported under that id.
void expectEffect(std::int64_t id, const std::string& where)
{
    EXPECT_TRUE(hasRow(client("effect"), id)) << where << " names effect " << id;
}

// An effect named by a text cell: blank means none.
void expectEffectText(const json& cell, const std::string& where)
{
    std::string text = cell.get<std::string>();
    if (text.empty()) {
        return;
    }
    std::optional<std::int64_t> id = CellParsers::toNumber(text);
    // The assertion leaves this helper only, not the test that called it. It is needed because the
    // optional is dereferenced on the next line.
    ASSERT_TRUE(id) << where << " effect '" << text << "'";
    expectEffect(*id, where);
}

TEST(ShippedTablesTest, WavesNameGroupsPoolsAndMonstersThatExist)
{
    const ConfigTable& groups = server("unit_group");
    for (const auto& [id, row] : server("stage_wave")) {
        std::string where = "wave " + std::to_string(id);
        // Gathers the monsters of both group columns, so that the wave can be checked for being
        // empty and for bearing the monster its finish condition names.
        std::set<std::int64_t> members;
        for (const char* column : {"unit_group_pool", "unit_group_arround"}) {
            for (std::int64_t group : ints(row[column])) {
                if (group == 0) {
                    continue;
                }
                // Stops the test before groups.at() would throw on an unknown group.
                ASSERT_TRUE(hasRow(groups, group)) << where << " " << column << " " << group;
                for (std::int64_t monster : ints(groups.at(group)["member"])) {
                    members.insert(monster);
                }
            }
        }
        EXPECT_FALSE(members.empty()) << where << " bears no monster";
        // A non-zero first entry means the wave uses surrounding groups, and these need a radius
        // above zero. at(0) throws on an empty list, so a wave without such groups must still hold
        // a 0.
        if (ints(row["unit_group_arround"]).at(0) != 0) {
            EXPECT_GT(row["unit_group_radius"].get<int>(), 0) << where;
        }
        for (const json& entry : row["reward_kill"]) {
            std::optional<KillReward> reward = CellParsers::parseKillReward(entry.get<std::string>());
            ASSERT_TRUE(reward) << where << " " << entry;
            EXPECT_TRUE(hasRow(server("reward_ran"), reward->pool)) << where << " " << entry;
            // The chance must lie from 1 to 10000 inclusive, and the limit must be at least 1.
            EXPECT_TRUE(reward->chance > 0 && reward->chance <= 10000 && reward->limit > 0) << where << " " << entry;
        }
        int finish = row["finish_type"];
        EXPECT_TRUE(finish >= 0 && finish <= 3) << where;
        // For finish type 3 the argument is a monster id. It must be among the members gathered
        // above, or the wave would wait for a monster that its groups do not contain.
        if (finish == 3) {
            EXPECT_TRUE(members.count(row["finish_argument"].get<std::int64_t>())) << where << " waits for a monster it never bears";
        }
        for (const char* fix : {"hp_fix", "damage_fix", "def_fix"}) {
            EXPECT_GE(row[fix].get<int>(), 100) << where << " " << fix;
        }
    }
    for (const auto& [id, row] : groups) {
        for (std::int64_t monster : ints(row["member"])) {
            // Both halves are checked because each keeps its own unit_monster table, and a group's
            // monster needs a row in both.
            EXPECT_TRUE(hasRow(client("unit_monster"), monster)) << "group " << id << " " << monster;
            EXPECT_TRUE(hasRow(server("unit_monster"), monster)) << "group " << id << " " << monster;
        }
        EXPECT_FALSE(row["member"].empty()) << id;
        EXPECT_GT(row["born_num"].get<int>(), 0) << id;
        EXPECT_EQ(row["delay"], 200) << id;
        int only = row["isonly"];
        EXPECT_TRUE(only >= 0 && only <= 2) << id;
    }
}

// Joins each client monster row with its animation row, its AI row and its server stats, then
// checks that the acts in the stats, the animations and the AI's action sequence fit together.
TEST(ShippedTablesTest, MonstersNameRowsThatExistAndTheirActsParse)
{
    const ConfigTable& animations = client("unit_monster_animation");
    const ConfigTable& ais = client("unit_monster_ai");
    for (const auto& [id, row] : client("unit_monster")) {
        std::string where = "monster " + std::to_string(id);
        // These three assertions guard the at() calls that follow, which throw on an unknown id.
        ASSERT_TRUE(hasRow(animations, row["animation"])) << where;
        ASSERT_TRUE(hasRow(ais, row["AI_type"])) << where;
        ASSERT_TRUE(hasRow(server("unit_monster"), id)) << where;
        const json& animation = animations.at(row["animation"]);
        const json& ai = ais.at(row["AI_type"]);
        const json& stats = server("unit_monster").at(id);
        for (std::int64_t passive : ints(stats["skill_passive"])) {
            EXPECT_TRUE(passive == 0 || hasRow(server("skill_passive"), passive)) << where << " " << passive;
        }
        std::size_t acts = stats["skill_list"].size();
        for (const json& cell : stats["skill_list"]) {
            std::optional<ActEntry> act = CellParsers::parseActEntry(cell.get<std::string>());
            ASSERT_TRUE(act) << where << " " << cell;
            // An act of type 'b' names a bullet row, and any other type names an active skill.
            const ConfigTable& target = act->type == 'b' ? server("skill_bullet") : server("skill_active");
            EXPECT_TRUE(hasRow(target, act->id)) << where << " " << cell;
            // The act's strAct is a column of the animation row, and that column is an object with
            // its own "animation" text. The key must be confirmed first, because [] on a const
            // json value requires it to exist.
            ASSERT_TRUE(animation.contains(act->strAct)) << where << " " << cell;
            EXPECT_FALSE(animation[act->strAct]["animation"].get<std::string>().empty()) << where << " " << cell;
            EXPECT_GT(act->rngT, 0) << where << " " << cell;
        }
        std::vector<ActionSlot> slots = CellParsers::parseActionLogic(ai["action_logic"].get<std::string>());
        // The column name has two meanings: in a monster row AI_type is the id of an AI row, while
        // in the AI row it is a kind from 0 to 3.
        int kind = ai["AI_type"];
        EXPECT_TRUE(kind >= 0 && kind <= 3) << where;
        // Either both are present or neither is: a monster with acts needs a sequence, and one
        // without acts must have none.
        EXPECT_EQ(slots.empty(), acts == 0) << where << " acts and sequence disagree";
        // The delays are matched to the slots one for one, so adding a slot to the sequence means
        // adding a delay too.
        EXPECT_EQ(ai["action_delay"].size(), slots.size()) << where;
        for (const ActionSlot& slot : slots) {
            for (std::int64_t position : slot.acts) {
                // Positions in the sequence count from one. With three acts, 1 to 3 are valid,
                // while 0 and 4 fail.
                EXPECT_TRUE(position >= 1 && static_cast<std::size_t>(position) <= acts) << where << " act " << position;
            }
        }
        EXPECT_TRUE(row["type_sub"] == 1 || row["type_sub"] == 2 || row["type_sub"] == 3) << where;
        EXPECT_EQ(row["type_sub"], stats["type_sub"]) << where;
        EXPECT_EQ(stats["ar"], -1) << where;
        EXPECT_GT(stats["hp"].get<int>(), 0) << where;
    }
    for (const auto& [id, row] : animations) {
        expectEffect(row["born_effect"], "monster animation " + std::to_string(id));
        EXPECT_EQ(row["animation_type"], 1) << id;
    }
    for (const auto& [id, row] : ais) {
        std::string logic = row["action_logic"];
        // The text "-1" is the one value that may yield no slots. Anything else that parses to
        // nothing counts as malformed.
        EXPECT_TRUE(logic == "-1" || !CellParsers::parseActionLogic(logic).empty()) << id << " " << logic;
        EXPECT_EQ(server("unit_monster_ai").at(id)["action_logic"], logic) << id;
    }
}

// For each skill and bullet row, the kind first sets how many arguments are required and then
// which of them is an id in another table. The server half supplies the arguments and the client
// half the effects.
TEST(ShippedTablesTest, SkillArgumentsNameRowsThatExist)
{
    for (const auto& [id, row] : server("skill_active")) {
        std::string where = "active " + std::to_string(id);
        int kind = row["type"];
        const json& a = row["argument"];
        // Kinds 2 and 5 are left out of the length table on purpose of this branch: they must name
        // a skill_summon row as argument 1. Any other unlisted kind fails.
        if (activeArguments.count(kind)) {
            EXPECT_GE(a.size(), activeArguments.at(kind)) << where;
        } else {
            EXPECT_TRUE(kind == 2 || kind == 5) << where << " kind " << kind;
            EXPECT_TRUE(hasRow(client("skill_summon"), arg(a, 1))) << where; // a summon row first
        }
        switch (kind) {
        case 3: EXPECT_TRUE(hasRow(server("skill_passive"), arg(a, 1))) << where; break;
        case 6:
            // For kind 6 the whole list consists of active skill ids, and a skill may not pick
            // itself.
            for (std::int64_t pick : ints(a)) {
                EXPECT_TRUE(hasRow(server("skill_active"), pick) && pick != id) << where << " " << pick;
            }
            break;
        case 14: EXPECT_TRUE(hasRow(server("skill_bullet"), arg(a, 4))) << where; break;
        case 16: EXPECT_TRUE(hasRow(server("unit_monster"), arg(a, 2))) << where; break;
        case 18: expectEffect(arg(a, 3), where); break;
        case 20: EXPECT_TRUE(hasRow(server("skill_bullet"), arg(a, 1))) << where; break;
        case 22: EXPECT_TRUE(hasRow(server("skill_passive"), arg(a, 3))) << where; break;
        case 23: expectEffect(arg(a, 3), where); break;
        default: break;
        }
        EXPECT_GE(row["damage"].size(), 3u) << where;
        EXPECT_GT(row["CD"].get<int>(), 0) << where;
        const json& look = client("skill_active").at(id);
        // Zero or a negative number means no effect here, so the lookup is made for positive ids
        // only. effect_hited is a text cell instead, where blank means none.
        if (look["effect_cast"].get<std::int64_t>() > 0) {
            expectEffect(look["effect_cast"], where);
        }
        expectEffectText(look["effect_hited"], where);
        EXPECT_FALSE(look["name"].get<std::string>().empty()) << where;
    }
    for (const auto& [id, row] : server("skill_passive")) {
        std::string where = "passive " + std::to_string(id);
        int kind = row["type"];
        const json& a = row["argument"];
        // Must be an assertion, because the at() on the next line throws for a kind the table
        // lacks.
        ASSERT_TRUE(passiveArguments.count(kind)) << where << " kind " << kind;
        EXPECT_GE(a.size(), passiveArguments.at(kind)) << where;
        switch (kind) {
        // Kinds 5 and 6 share one check, as do 23 and 27 below: the first pair names a bullet as
        // argument 1, the second a passive as argument 2.
        case 5:
        case 6: EXPECT_TRUE(hasRow(server("skill_bullet"), arg(a, 1))) << where; break;
        case 10: EXPECT_TRUE(hasRow(server("unit_monster"), arg(a, 3))) << where; break;
        case 23:
        case 27: EXPECT_TRUE(hasRow(server("skill_passive"), arg(a, 2))) << where; break;
        default: break;
        }
        int over = row["over_pick"];
        EXPECT_TRUE(over >= 0 && over <= 2) << where;
        const json& look = client("skill_passive").at(id);
        for (const char* column : {"effect_cast", "effect_buff"}) {
            if (look[column].get<std::int64_t>() > 0) {
                expectEffect(look[column], where);
            }
        }
    }
    for (const auto& [id, row] : server("skill_bullet")) {
        std::string where = "bullet " + std::to_string(id);
        int gun = row["type_gun"];
        int impact = row["type_bullet"];
        ASSERT_TRUE(gunArguments.count(gun)) << where << " gun " << gun;
        ASSERT_TRUE(impactArguments.count(impact)) << where << " impact " << impact;
        EXPECT_GE(row["argument_g"].size(), gunArguments.at(gun)) << where;
        EXPECT_GE(row["argument_b"].size(), impactArguments.at(impact)) << where;
        const json& b = row["argument_b"];
        // Impact 1 names another bullet, and naming its own id is refused. Impacts 3 and 6 name a
        // passive, at positions 1 and 2.
        if (impact == 1) {
            EXPECT_TRUE(hasRow(server("skill_bullet"), arg(b, 1)) && arg(b, 1) != id) << where;
        } else if (impact == 3) {
            EXPECT_TRUE(hasRow(server("skill_passive"), arg(b, 1))) << where;
        } else if (impact == 6) {
            EXPECT_TRUE(hasRow(server("skill_passive"), arg(b, 2))) << where;
        }
        EXPECT_EQ(row["damage"].size(), 3u) << where;
        EXPECT_GE(row["through_limit"].get<int>(), 1) << where;
        const json& look = client("skill_bullet").at(id);
        // hit_wall must always name an existing effect, while effect_hit may be left blank.
        expectEffect(look["hit_wall"], where);
        expectEffectText(look["effect_hit"], where);
        // A res of -1 is accepted as a special value, but 0 is not.
        EXPECT_TRUE(look["res"].get<std::int64_t>() > 0 || look["res"] == -1) << where;
    }
}

TEST(ShippedTablesTest, HeroesNameRowsThatExistAndTrialCopiesFollowTheirHero)
{
    const ConfigTable& heroes = client("unit_hero");
    for (const auto& [id, row] : heroes) {
        std::string where = "hero " + std::to_string(id);
        const json& stats = server("unit_hero").at(id);
        std::vector<std::int64_t> actives = ints(row["skill_active"]);
        // Exactly two active skills are required, the first being 100. The size is asserted so
        // that indexing the first entry is valid.
        ASSERT_EQ(actives.size(), 2u) << where;
        EXPECT_EQ(actives[0], 100) << where;
        for (std::int64_t skill : actives) {
            EXPECT_TRUE(hasRow(server("skill_active"), skill)) << where << " " << skill;
        }
        for (std::int64_t passive : ints(row["skill_passive"])) {
            EXPECT_TRUE(passive == 0 || hasRow(server("skill_passive"), passive)) << where;
        }
        // The model column is text holding a number, so it is converted before it can serve as a
        // row id.
        EXPECT_TRUE(hasRow(client("unit_hero_animation"), std::stoll(row["model"].get<std::string>()))) << where;
        for (const json& cell : row["unlock"]) {
            std::optional<UnlockWay> way = CellParsers::parseUnlockWay(cell.get<std::string>());
            ASSERT_TRUE(way) << where << " " << cell;
            switch (way->kind) {
            case 0: EXPECT_EQ(*way, (UnlockWay{0, 0, 0})) << where; break;
            case 1: EXPECT_GT(way->value, 0) << where; break;
            case 2: EXPECT_TRUE(hasRow(server("stage_battle"), way->value)) << where; break;
            // Kind 3 is a known way to unlock a hero but has no value to check. Without this case
            // it would fall through to the failure below.
            case 3: break;
            case 4: EXPECT_TRUE(hasRow(client("item"), way->value) && way->extra > 0) << where; break;
            default: ADD_FAILURE() << where << " unlock kind " << way->kind;
            }
        }
        std::int64_t turn = stats["turn_id"];
        std::int64_t times = stats["times"];
        EXPECT_EQ(row["turn_id"], turn) << where;
        // A turn_id of 0 marks a regular hero, which must have times at -1 and an id below 10000.
        // The remaining checks apply to trial copies only.
        if (turn == 0) {
            EXPECT_EQ(times, -1) << where;
            EXPECT_LT(id, 10000) << where;
            continue;
        }
        // A trial copy: id = hero id x 1000 + length, and otherwise the hero's own row.
        EXPECT_GT(times, 0) << where;
        // For example, a copy of hero 1001 with times 3 must have the id 1001003.
        EXPECT_EQ(id, turn * 1000 + times) << where;
        ASSERT_TRUE(hasRow(heroes, turn)) << where;
        // The hero a copy points to must itself be a regular one, so a copy never leads to another
        // copy.
        EXPECT_EQ(server("unit_hero").at(turn)["turn_id"], 0) << where;
        for (const auto* half : {&heroes, &server("unit_hero")}) {
            // Both rows are duplicated because the columns are erased before comparing, and the
            // tables are const. Erasing a column that a row lacks does nothing, so the same list
            // serves both halves.
            json copy = half->at(id);
            json regular = half->at(turn);
            for (const char* column : {"id", "turn_id", "times"}) {
                copy.erase(column);
                regular.erase(column);
            }
            // Whatever remains must be equal, so a change to a hero's row has to be repeated in
            // each of its trial copies, in both halves.
            EXPECT_EQ(copy, regular) << where;
        }
    }
}

// Callers name columns through the registries, so a column outside its half's registry could
// never be read.
TEST(ShippedTablesTest, EveryShippedColumnStandsInItsHalfsRegistry)
{
    for (bool serverHalf : {false, true}) {
        const NameRegistry& names = serverHalf ? PropNames::server() : PropNames::client();
        for (std::string_view table : names.tableName) {
            const ConfigTable* half = serverHalf ? store().getServerTable(table) : store().getClientTable(table);
            ASSERT_NE(half, nullptr) << table;
            for (const auto& [id, row] : *half) {
                for (auto it = row.begin(); it != row.end(); ++it) {
                    EXPECT_TRUE(names.hasMainProp(it.key()))
                        << (serverHalf ? "server " : "client ") << table << " " << id << " " << it.key();
                    // A cell may itself be an object, such as the talk column with its delay. Its
                    // keys are checked one level down, against the client registry for both
                    // halves.
                    if (it.value().is_object()) {
                        for (auto sub = it.value().begin(); sub != it.value().end(); ++sub) {
                            EXPECT_TRUE(PropNames::client().hasSubProp(sub.key())) << table << " " << id << " " << sub.key();
                        }
                    }
                }
            }
        }
    }
}

} // namespace
