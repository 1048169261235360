#include "app/NetMgr/protoUtil/TableTools.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

TEST(TableToolsTest, LowerTLowersTextKeysAtEveryDepth)
{
    const json given = {{"nStageId", 3}, {"List", {{{"NID", 1}}, 2}}, {"Inner", {{"Deep", {{"KeY", "Value"}}}}}};
    const json expected = {{"nstageid", 3}, {"list", {{{"nid", 1}}, 2}}, {"inner", {{"deep", {{"key", "Value"}}}}}};
    EXPECT_EQ(t_LowerT(given), expected);
    // Of two keys equal but for case one value stays, always the same one.
    const json twice = {{"ID", 1}, {"id", 2}};
    EXPECT_EQ(t_LowerT(twice), (json{{"id", 1}}));
    EXPECT_EQ(t_LowerT(json(5)), json(5));
}

TEST(TableToolsTest, CopiesAndCounts)
{
    const json table = {{"a", 1}, {"class", "x"}, {"sub", {{"new", 1}, {"keep", 2}}}};
    EXPECT_EQ(copyTable(table), (json{{"a", 1}, {"sub", {{"keep", 2}}}}));
    EXPECT_EQ(copy(table), table);
    EXPECT_EQ(CountItem(table), 3U);
    EXPECT_EQ(CountItemByStr(table), 3U);
    EXPECT_EQ(CountItemByNum(table), 0U);
    EXPECT_EQ(CountItemByNum(json::array({1, 2})), 2U);
}

TEST(TableToolsTest, TextsOfTablesAndValues)
{
    EXPECT_EQ(sz_T2S(json{{"a", "x"}, {"b", {1, true}}, {"c", nullptr}}),
              "{[\"a\"] = \"x\",[\"b\"] = {[1] = 1,[2] = true,},[\"c\"] = nil,}");
    EXPECT_EQ(sz_T2SEx(json{{"k", 2}}), "{\t\t\t\t[\"k\"] = 2,}\n");
    EXPECT_EQ(sz_RemovStr("a\tb\tc", '\t'), "abc");
    EXPECT_EQ(MakeItem(json("abc")), "3,abc|");
    EXPECT_EQ(MakeItem(json(-5)), "2,-5|");
    EXPECT_EQ(numberText(json(1e15)), "1000000000000000");
    EXPECT_EQ(numberText(json(1.0 / 3.0)), "0.33333333333333");

    engine::LogCapture log;
    sz_TPrint("p", json{{"k", 1}});
    EXPECT_TRUE(log.contains("p[k]=1"));
}

} // namespace
