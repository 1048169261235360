/*
 * Cross-checks three descriptions of the configuration: the name registries in PropNames, the rule
 * of each table, and the rows of the shipped client and server halves. All tests read one constant
 * store, so loading happens once and their order does not matter. Many expectations are exact
 * totals or complete sets, so adding or renaming a table, column or group in the data means
 * updating the numbers and lists here too.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/ConfigMgr/PropNames.h"
#include "engine/base/Log.h"

namespace {

const ConfigMgr& store()
{
    static const ConfigMgr instance;
    return instance;
}

// A set drops repeats, so a list with a duplicate name ends up larger than its set. The views
// still point at the characters of the registry and do not own them.
std::set<std::string_view> asSet(const std::vector<std::string_view>& names) { return {names.begin(), names.end()}; }

TEST(ConfigSchemaTest, RegistriesHoldTheirNamesOnce)
{
    const NameRegistry& client = PropNames::client();
    const NameRegistry& server = PropNames::server();
    EXPECT_EQ(client.tableName.size(), 21u);
    EXPECT_EQ(client.mainProp.size(), 116u);
    EXPECT_EQ(client.subProp.size(), 32u);
    EXPECT_EQ(server.tableName.size(), 20u);
    EXPECT_EQ(server.mainProp.size(), 121u);
    EXPECT_TRUE(server.subProp.empty());
    for (const auto* list : {&client.tableName, &client.mainProp, &client.subProp, &server.tableName, &server.mainProp}) {
        EXPECT_EQ(asSet(*list).size(), list->size());
    }

    std::set<std::string_view> both;
    for (std::string_view table : client.tableName) {
        if (server.hasTable(table)) {
            both.insert(table);
        }
    }
    // The totals depend on each other: 21 client and 20 server tables with 16 in common make 21 +
    // 20 - 16 = 25 different ones. That leaves 5 tables for the client alone and 4 for the server
    // alone, the two lists checked next.
    EXPECT_EQ(both.size(), 16u);
    std::set<std::string_view> all = asSet(client.tableName);
    // merge moves over only the names not yet present, so shared tables are counted once.
    all.merge(asSet(server.tableName));
    EXPECT_EQ(all.size(), 25u);
    for (std::string_view clientOnly : {"effect", "skill_summon", "sound_general", "unit_hero_animation",
                                        "unit_monster_animation"}) {
        EXPECT_FALSE(server.hasTable(clientOnly)) << clientOnly;
    }
    for (std::string_view serverOnly : {"item_equip_upgrade", "player_level", "reward_ran", "unit_group"}) {
        EXPECT_FALSE(client.hasTable(serverOnly)) << serverOnly;
    }
    std::size_t shared = 0;
    for (std::string_view name : server.mainProp) {
        shared += client.hasMainProp(name) ? 1 : 0;
    }
    // With 116 client and 121 server columns, 62 shared names leave 175 different ones.
    EXPECT_EQ(shared, 62u);
}

TEST(ConfigSchemaTest, EveryTableHasItsRuleAndTheTotalsHold)
{
    const RuleDataConfig& rules = store().getRuleDataConfig();
    EXPECT_EQ(rules.rules().size(), 25u);
    // Tallies every entry of all rules by Control, Type and Group, to be compared as complete maps
    // further down. A new kind of value then shows up as an extra key.
    std::map<std::string, int> controls;
    std::map<std::string, int> types;
    std::set<std::string> groups;
    for (const auto& [table, rule] : rules.rules()) {
        int keys = 0;
        for (const RuleEntry& entry : rule.entries()) {
            ++controls[entry.control];
            ++types[entry.type];
            groups.insert(entry.group);
            keys += entry.control == "[KEY]" ? 1 : 0;
        }
        EXPECT_EQ(keys, 1) << table;
        // Stops the test here if a rule is empty, because front() on an empty list is undefined
        // behaviour.
        ASSERT_FALSE(rule.entries().empty()) << table;
        EXPECT_EQ(rule.entries().front().name, "id") << table;
    }
    // Each entry is counted once in either map, so both add up to the same total: 25 + 237 + 40 +
    // 3 = 305 and 174 + 93 + 23 + 15 = 305. The 25 keys match one key for each of the 25 tables.
    EXPECT_EQ(controls, (std::map<std::string, int>{{"[KEY]", 25}, {"[NODE]", 237}, {"[SEED]", 40}, {"[NO]", 3}}));
    EXPECT_EQ(types, (std::map<std::string, int>{{"int", 174}, {"string", 93}, {"array<int>", 23}, {"array<string>", 15}}));
    // The comparison is exact and case-sensitive, so "refId" and "refid" count as two groups. The
    // strings have to be spelled as the rule files spell them.
    const std::set<std::string> expectedGroups = {
        "AI", "a", "action", "action1", "animation", "association", "battle", "bones", "born_config", "bullet",
        "cast", "client", "cline", "clinet", "collision", "color", "common", "damage", "default", "des",
        "firstpass", "gun", "id", "index", "level", "limit", "member", "menber", "offset", "peoperty",
        "prefix", "property", "property_fix", "refId", "refid", "require", "res", "reward", "show", "skill",
        "sound", "stage", "stars", "talk", "time", "trigger", "type", "unlock", "upgrade", "value", "working"};
    EXPECT_EQ(groups, expectedGroups);
}

TEST(ConfigSchemaTest, RuleColumnsReconcileWithTheRegistries)
{
    const NameRegistry& client = PropNames::client();
    const NameRegistry& server = PropNames::server();
    std::set<std::string> subRecords;
    for (const auto& [table, rule] : store().getRuleDataConfig().rules()) {
        for (const RuleEntry& entry : rule.entries()) {
            // A [SEED] entry describes a field inside a record cell, and its group is the name of
            // that record. Its name therefore belongs to the sub-column registry, while other
            // entries name top-level columns of at least one half.
            if (entry.control == "[SEED]") {
                EXPECT_TRUE(client.hasSubProp(entry.name)) << table << "." << entry.name;
                subRecords.insert(entry.group);
            } else {
                EXPECT_TRUE(client.hasMainProp(entry.name) || server.hasMainProp(entry.name)) << table << "." << entry.name;
            }
        }
    }
    EXPECT_EQ(subRecords, (std::set<std::string>{"action1", "animation", "bones", "collision", "common", "prefix",
                                                 "res", "show", "talk"}));
    // Every sub-column name is used by some rule; and the sub-record names are client names.
    std::set<std::string> seedTexts;
    for (const auto& [table, rule] : store().getRuleDataConfig().rules()) {
        for (const RuleEntry& entry : rule.entries()) {
            if (entry.control == "[SEED]") {
                seedTexts.insert(entry.name);
            }
        }
    }
    // Comparing sizes is enough: the loop above showed that each of these names is in subProp, and
    // a subset of the same size is the whole set.
    EXPECT_EQ(seedTexts.size(), client.subProp.size());
    for (const std::string& record : subRecords) {
        EXPECT_TRUE(client.hasMainProp(record)) << record;
    }
    // The client names that no rule has are exactly the sub-record names.
    std::set<std::string_view> withoutRule;
    for (std::string_view name : client.mainProp) {
        bool inRule = false;
        for (const auto& [table, rule] : store().getRuleDataConfig().rules()) {
            const RuleEntry* entry = rule.find(name);
            // A match that is a [SEED] entry does not count, since there the name stands for a
            // field inside a record and not for a column.
            inRule = inRule || (entry && entry->control != "[SEED]");
        }
        if (!inRule) {
            withoutRule.insert(name);
        }
    }
    // "animation" and "res" are sub-records too but do not appear, because some table also has
    // them as an ordinary column. "action2" to "action6" appear although no sub-column entry has
    // them as its group.
    EXPECT_EQ(withoutRule, (std::set<std::string_view>{"action1", "action2", "action3", "action4", "action5", "action6",
                                                       "bones", "collision", "common", "prefix", "show", "talk"}));
}

TEST(ConfigSchemaTest, RuleLookupsAnswerControlGroupAndType)
{
    const RuleDataConfig& rules = store().getRuleDataConfig();
    EXPECT_EQ(rules.getType("item_weapon", "unlock"), "array<string>");
    EXPECT_EQ(rules.getControl("talk", "text"), "[SEED]");
    EXPECT_EQ(rules.getGroup("talk", "text"), "talk");
    EXPECT_EQ(rules.getControl("init", "des"), "[NO]");
    EXPECT_EQ(rules.getControl("stage_battle", "battle"), "[NO]");
    EXPECT_EQ(rules.getControl("skill_bullet", "name"), "[NO]");
    // Opened before the two failing lookups to show that an unknown column or table gives an empty
    // result without a log line, unlike most failed property lookups in ConfigMgr.
    engine::LogCapture capture;
    EXPECT_EQ(rules.getType("item_weapon", "no_such_column"), std::nullopt);
    EXPECT_EQ(rules.getGroup("no_such_table", "id"), std::nullopt);
    EXPECT_TRUE(capture.records().empty());
    // A sub-column shared by two records of one table has one entry.
    EXPECT_EQ(rules.getGroup("unit_hero_animation", "idle"), "common");
}

TEST(ConfigSchemaTest, ShippedHalvesCarryOnlyTheirRegisteredNames)
{
    // A column in the wrong half (a server number in a client file) has no name in that
    // half's registry.
    for (const auto& [table, rows] : store().getClientDataConfig().tables()) {
        EXPECT_TRUE(PropNames::client().hasTable(table)) << table;
        for (const auto& [id, row] : rows) {
            // Iterators are used because a range-based loop over a JSON object yields only the
            // values, and the check needs the column names.
            for (auto cell = row.begin(); cell != row.end(); ++cell) {
                EXPECT_TRUE(PropNames::client().hasMainProp(cell.key())) << table << " " << id << " " << cell.key();
                // Client cells may be records, and the keys inside them are looked up in the
                // sub-column registry instead of the main one.
                if (cell->is_object()) {
                    for (auto entry = cell->begin(); entry != cell->end(); ++entry) {
                        EXPECT_TRUE(PropNames::client().hasSubProp(entry.key())) << table << " " << id << " " << entry.key();
                    }
                }
            }
        }
    }
    for (const auto& [table, rows] : store().getServerDataConfig().tables()) {
        EXPECT_TRUE(PropNames::server().hasTable(table)) << table;
        for (const auto& [id, row] : rows) {
            for (auto cell = row.begin(); cell != row.end(); ++cell) {
                EXPECT_TRUE(PropNames::server().hasMainProp(cell.key())) << table << " " << id << " " << cell.key();
                // Server rows must stay flat. This matches the server registry, whose list of
                // sub-column names is empty.
                EXPECT_FALSE(cell->is_object()) << table << " " << id << " " << cell.key();
            }
        }
    }
}

} // namespace
