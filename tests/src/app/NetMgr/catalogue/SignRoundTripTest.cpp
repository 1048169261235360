// The sign-in family: the week's rewards, the player's record and the sign-in request.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using SignRoundTrip = CatalogueRoundTrip;

// By the SignReward layout: 2 count bytes, two arrays of 4 slongs (32), 1 byte and 3 slongs (12)
// make 47.
constexpr int kRewardSize = 47;

// Each day gets its own first good and amount: day 3 gives ids 3003 and 1 with amounts 3 and 100.
// Two of the four slots are used, which is what both counts say.
json reward(int day)
{
    return {{"btGoodsIDCount", 2}, {"btGoodsNumCount", 2}, {"nGoodsIDs", {3000 + day, 1}}, {"nGoodsNums", {day, 100}},
            {"btFreeVideoRewardType", 1}, {"nFreeVideoParams", 2}, {"nFreeVideoGoodsIDs", 3001}, {"nHeroID", 0}};
}

TEST_F(SignRoundTrip, Messages)
{
    json week = json::array();
    for (int day = 1; day <= 7; ++day) {
        week.push_back(reward(day));
    }
    // The full week sends 7 records of 47 bytes, 329 in all. In the last case btSignState 5 is
    // binary 101, so bits 0 and 2 stand for days 1 and 3.
    const std::vector<RoundTripCase> cases = {
        {"sign in", "GS_SignCheck", json::object()},
        {"one reward travels as a single record", "GS_SignConfig",
         {{"btUpdateHour", 5}, {"btState", 1}, {"btItemSize", kRewardSize}, {"btItemCount", 1}, {"Reward", reward(1)}}},
        {"the week's rewards", "GS_SignConfig",
         {{"btupdatehour", 0}, {"btstate", 0}, {"btitemsize", kRewardSize}, {"btitemcount", 7}, {"reward", week}}},
        {"no reward", "GS_SignConfig", {{"btitemcount", 0}}, {}, {"reward"}},
        {"days 1 and 3 signed", "GS_SignPrivateInfo", {{"btSignState", 5}, {"btCheckIndex", 2}}},
    };
    runAll(cases);
}

TEST_F(SignRoundTrip, TheRewardReaderTakesTheCountedGoods)
{
    EXPECT_EQ(server.facade().msgCodec().recordSize("SignReward"), static_cast<std::size_t>(kRewardSize));
    const auto data = run({"one day", "GS_SignConfig", {{"btitemcount", 1}, {"reward", {reward(3)}}}});
    ASSERT_TRUE(data.has_value());
    const auto rewards = readRecords(*data, "reward", (*data)["btitemcount"].get<std::uint64_t>());
    ASSERT_EQ(rewards.size(), 1u);
    // readFixed cuts the four-slot array to the decoded count of 2, so the filler zeros do not
    // show up as goods.
    EXPECT_EQ(readFixed(rewards[0], "ngoodsids", rewards[0]["btgoodsidcount"].get<std::size_t>()),
              (std::vector<json>{3003, 1}));
    // Read without the count, the same kind of array still has its two unused slots.
    EXPECT_EQ(rewards[0]["ngoodsnums"], json::array({3, 100, 0, 0}));
}

} // namespace
} // namespace catalogue_test
