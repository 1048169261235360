/*
 * Runs ConfigTableLoader on small JSON texts to pin down which rules and tables it accepts. One
 * sample rule covers the different kinds of column and serves the table tests, first with valid
 * rows and then with rows that each break something. A refusal has two parts, an empty optional
 * and a reason written to the string passed in, and the case tables check both.
 */
#include "app/ConfigMgr/ConfigTableLoader.h"

#include <gtest/gtest.h>

namespace {

TableRule sampleRule()
{
    std::string why;
    auto rule = ConfigTableLoader::parseRule(R"([
        {"name": "id", "Control": "[KEY]", "Group": "refId", "Type": "int"},
        {"name": "name", "Control": "[NODE]", "Group": "client", "Type": "string"},
        {"name": "list", "Control": "[NODE]", "Group": "a", "Type": "array<int>"},
        {"name": "texts", "Control": "[NODE]", "Group": "a", "Type": "array<string>"},
        {"name": "note", "Control": "[NO]", "Group": "des", "Type": "string"},
        {"name": "text", "Control": "[SEED]", "Group": "talk", "Type": "string"},
        {"name": "delay", "Control": "[SEED]", "Group": "talk", "Type": "int"}
    ])", why);
    // The function returns a value, so the fatal ASSERT macros cannot be used in it. If the sample
    // fails to parse, this line records the failure with its reason, and value_or hands back an
    // empty rule instead of reading an empty optional.
    EXPECT_TRUE(rule.has_value()) << why;
    return rule.value_or(TableRule{});
}

// Used for bad rules as well as bad tables. The reason is matched as a substring, so the text
// around it may change without breaking a case.
struct BadTable {
    const char* label;
    const char* text;
    const char* reason; // a fragment of the reported reason
};

// The row with id 1 leaves out several columns, so a rule lists what is allowed and not what is
// required. Its empty lists satisfy both array types.
TEST(ConfigTableLoaderTest, AcceptsRowsOfEveryCellKind)
{
    TableRule rule = sampleRule();
    std::string why;
    auto table = ConfigTableLoader::parseTable(R"([
        {"id": 2, "name": "b", "list": [1, -2], "texts": ["x|1"], "note": "n",
         "talk": {"text": "hi", "delay": 1500}},
        {"id": 1, "list": [], "texts": []}
    ])", &rule, why);
    ASSERT_TRUE(table.has_value()) << why;
    ASSERT_EQ(table->size(), 2u);
    // The rows are given as 2, then 1, and come back sorted by id and not in file order.
    EXPECT_EQ(table->begin()->first, 1); // kept in id order
    EXPECT_EQ(table->at(2)["talk"]["delay"], 1500);
}

TEST(ConfigTableLoaderTest, RefusesBadTablesWithAReason)
{
    TableRule rule = sampleRule();
    // Rows are numbered from 1 in the reasons. A plain 3 in "talk" is reported as having no rule
    // entry, since "talk" is only the group of other entries and not a column itself. The "note"
    // column is marked [NO] and is type-checked all the same, so null is refused there.
    const BadTable cases[] = {
        {"not json", "[{\"id\": 1,", "not valid JSON"},
        {"not a list", "{\"id\": 1}", "list of rows"},
        {"row not an object", "[1]", "row 1: not an object"},
        {"no id", "[{\"name\": \"a\"}]", "integer id"},
        {"text id", "[{\"id\": \"1\"}]", "integer id"},
        {"fractional id", "[{\"id\": 1.5}]", "integer id"},
        {"duplicate id", "[{\"id\": 1}, {\"id\": 1}]", "row 2 (id 1): the id appears twice"},
        {"column without rule entry", "[{\"id\": 1, \"id2\": 3}]", "no rule entry"},
        {"string column given int", "[{\"id\": 1, \"name\": 5}]", "column 'name': expected string"},
        {"int list with text", "[{\"id\": 1, \"list\": [1, \"2\"]}]", "expected array<int>"},
        {"text list with int", "[{\"id\": 1, \"texts\": [2]}]", "expected array<string>"},
        {"sub-column at top level", "[{\"id\": 1, \"text\": \"a\"}]", "inside the sub-record 'talk'"},
        {"sub-record entry of wrong type", "[{\"id\": 1, \"talk\": {\"delay\": \"x\"}}]",
         "sub-column 'delay': expected int"},
        {"sub-record not an object", "[{\"id\": 1, \"talk\": 3}]", "no rule entry"},
        {"nested list in sub-record", "[{\"id\": 1, \"talk\": {\"other\": [1]}}]", "expected int or string"},
        {"no-rule column given null", "[{\"id\": 1, \"note\": null}]", "expected string"},
    };
    for (const BadTable& bad : cases) {
        // Declared inside the loop so that a reason left by the previous case cannot satisfy the
        // check of this one.
        std::string why;
        EXPECT_FALSE(ConfigTableLoader::parseTable(bad.text, &rule, why).has_value()) << bad.label;
        EXPECT_NE(why.find(bad.reason), std::string::npos) << bad.label << ": " << why;
    }
}

TEST(ConfigTableLoaderTest, WithoutARuleChecksOnlyTheShapes)
{
    std::string why;
    EXPECT_TRUE(ConfigTableLoader::parseTable(
                    R"([{"id": 1, "a": 1, "b": "x", "c": [1], "d": ["y"], "e": {"f": 1}}])", nullptr, why)
                    .has_value())
        << why;
    // With a null rule any column name passes, but the value must still be an integer, a text, a
    // list of one kind or a record. A fraction, a mixed list and a boolean fit none of these.
    EXPECT_FALSE(ConfigTableLoader::parseTable(R"([{"id": 1, "a": 1.5}])", nullptr, why).has_value());
    EXPECT_FALSE(ConfigTableLoader::parseTable(R"([{"id": 1, "a": [1, "x"]}])", nullptr, why).has_value());
    EXPECT_FALSE(ConfigTableLoader::parseTable(R"([{"id": 1, "a": true}])", nullptr, why).has_value());
}

TEST(ConfigTableLoaderTest, RefusesBadRules)
{
    // Each text is meant to fail for one reason. In the case with two entries named "id" only one
    // is a [KEY], so the check for exactly one key is met and the repeated name is what gets
    // reported.
    const BadTable cases[] = {
        {"not json", "[", "not valid JSON"},
        {"not a list", "{}", "list of entries"},
        {"missing Type", R"([{"name": "id", "Control": "[KEY]", "Group": "g"}])", "'Type' must be a string"},
        {"unknown Type", R"([{"name": "id", "Control": "[KEY]", "Group": "g", "Type": "float"}])", "unknown Type"},
        {"unknown Control", R"([{"name": "id", "Control": "[ROOT]", "Group": "g", "Type": "int"}])",
         "unknown Control"},
        {"no key", R"([{"name": "a", "Control": "[NODE]", "Group": "g", "Type": "int"}])", "exactly one [KEY]"},
        {"key not id", R"([{"name": "a", "Control": "[KEY]", "Group": "g", "Type": "int"}])", "the key must be"},
        {"two entries of one name",
         R"([{"name": "id", "Control": "[KEY]", "Group": "g", "Type": "int"},
             {"name": "id", "Control": "[NODE]", "Group": "g", "Type": "int"}])",
         "appears twice"},
        {"seed without group", R"([{"name": "id", "Control": "[KEY]", "Group": "g", "Type": "int"},
             {"name": "a", "Control": "[SEED]", "Group": "", "Type": "int"}])",
         "needs its sub-record"},
    };
    for (const BadTable& bad : cases) {
        std::string why;
        EXPECT_FALSE(ConfigTableLoader::parseRule(bad.text, why).has_value()) << bad.label;
        EXPECT_NE(why.find(bad.reason), std::string::npos) << bad.label << ": " << why;
    }
}

} // namespace
