// The tips family: text tips and reward tips.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using TipsRoundTrip = CatalogueRoundTrip;

TEST_F(TipsRoundTrip, Messages)
{
    // The 128 letters fill szdes to its last byte and leave no room for a terminator, so the text
    // must come back whole without one. nGold is the largest sint64. Of the count fields in
    // GS_RewardTips, ugoodsitemcount is the one that goes with goodslist; the first case sets
    // uRewardGoodsItemCount as a plain number beside it.
    const std::vector<RoundTripCase> cases = {
        {"text tip", "GS_Tips", {{"btType", PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_KICK}, {"szDes", "您的账号在其他设备登录"}}},
        {"the widest text tip", "GS_Tips", {{"bttype", PLAZA_TIPS_ID::PLAZA_TIPS_WEB}, {"szdes", std::string(128, 'w')}}},
        {"one good travels as a single record", "GS_RewardTips",
         {{"btType", 1}, {"nGold", 9223372036854775807LL}, {"nDiamonds", 1234567890123456789LL}, {"nDropBoxID", 7},
          {"btFreeVideoMulit", 2}, {"uRewardGoodsItemCount", 1}, {"uFreeVideoGoodsItemCount", 0},
          {"uRewardHeroCount", 0}, {"uGoodsItemSize", 8}, {"uGoodsItemCount", 1},
          {"GoodsList", {{"sGoodsID", 3001}, {"sGoodsNum", 5}}}}},
        {"several goods", "GS_RewardTips",
         {{"ugoodsitemcount", 3}, {"ugoodsitemsize", 8},
          {"goodslist", {{{"sgoodsid", 1}, {"sgoodsnum", 100}}, {{"sgoodsid", 2}, {"sgoodsnum", 1}},
                         {{"sgoodsid", 3001}, {"sgoodsnum", -1}}}}}},
        {"no goods", "GS_RewardTips", {{"ngold", 10}, {"ugoodsitemcount", 0}}, {}, {"goodslist"}},
    };
    runAll(cases);
}

TEST_F(TipsRoundTrip, ThePopUpReadsTheGoodsList)
{
    // ugoodsitemsize is not given here, so the list has to be readable from its count alone.
    const auto data = run({"reward", "GS_RewardTips",
                           {{"ugoodsitemcount", 1}, {"goodslist", {{{"sgoodsid", 3001}, {"sgoodsnum", 5}}}}}});
    ASSERT_TRUE(data.has_value());
    const auto goods = readRecords(*data, "goodslist", (*data)["ugoodsitemcount"].get<std::uint64_t>());
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0]["sgoodsid"], 3001);
    EXPECT_EQ(goods[0]["sgoodsnum"], 5);
    // The same 8 that the cases above send as the item size.
    EXPECT_EQ(server.facade().msgCodec().recordSize("RewardGoods"), 8u);
}

} // namespace
} // namespace catalogue_test
