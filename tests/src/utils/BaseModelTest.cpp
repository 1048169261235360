/*
 * Checks the helpers that cut a JSON value to a counted list and join record fields or paired
 * arrays into separated strings. The count decides how many entries are used; the joining helpers
 * answer nothing and log an error when the data cannot fill it.
 */
#include "utils/BaseModel.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(BaseModel, TransformTable)
{
    // A lone number becomes a list of one, and the count of 3 does not pad it.
    EXPECT_EQ(BaseModel::transformTable(5, 3), json::array({5}));
    EXPECT_EQ(BaseModel::transformTable(json::array({1, 2, 3, 4}), 2), json::array({1, 2}));
    // Without a count nothing is taken, even from a full list.
    EXPECT_EQ(BaseModel::transformTable(json::array({1, 2, 3, 4})), json::array());
    EXPECT_EQ(BaseModel::transformTable(json::array({1}), 3), json::array({1}));
    EXPECT_EQ(BaseModel::transformTable("text", 2), json::array());
}

TEST(BaseModel, TransformStringPutsTheSeparatorBeforeEveryValue)
{
    const json records = json::parse(R"([{"a": 1, "b": "x"}, {"a": 20, "b": 3.5}])");
    EXPECT_EQ(BaseModel::transformString(records, {"a", "b"}, 1), (std::vector<std::string>{"|1|x"}));
    // The order of the keys, not that of the record, decides the order of the values.
    EXPECT_EQ(BaseModel::transformString(records, {"b", "a"}, 2, ":"),
              (std::vector<std::string>{":x:1", ":3.5:20"}));
    // A count of zero is a valid request with an empty list as its answer, unlike the nullopt of a
    // failure.
    EXPECT_EQ(BaseModel::transformString(records, {"a"}, 0), std::vector<std::string>{});
}

TEST(BaseModel, ShortOrIncompleteRecordsAreOneErrorAndNothing)
{
    const json records = json::parse(R"([{"a": 1}])");
    engine::LogCapture capture;
    EXPECT_EQ(BaseModel::transformString(records, {"a"}, 2), std::nullopt);
    EXPECT_EQ(BaseModel::transformString(records, {"a", "b"}, 1), std::nullopt);
    EXPECT_EQ(BaseModel::transformString2(json::array({1}), json::array({2}), 2), std::nullopt);
    // One line for each of the three refused calls.
    EXPECT_EQ(capture.errors().size(), 3u);
    EXPECT_TRUE(capture.contains("BaseModel:transformString record 0 has no value of b"));
}

TEST(BaseModel, TransformString2JoinsPairs)
{
    EXPECT_EQ(BaseModel::transformString2(json::array({1, 2}), json::array({"a", "b"}), 2),
              (std::vector<std::string>{"1|a", "2|b"}));
    EXPECT_EQ(BaseModel::transformString2(json::array({1, 2, 3}), json::array({4, 5, 6}), 1, ","),
              (std::vector<std::string>{"1,4"}));
}

} // namespace
