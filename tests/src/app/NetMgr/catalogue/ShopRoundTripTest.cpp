// The shop family: tabs and offers, the purchase records, purchases and their results.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using ShopRoundTrip = CatalogueRoundTrip;

// The three sizes are written as literals instead of being asked from the codec, so the last test
// can hold them against recordSize. A field added to a rule then fails there.
constexpr int kTagSize = 36;    // ushort, ushort, 32 bytes
constexpr int kOfferSize = 231; // the offer record
// 4 + 1 + 4 + 4 = 13 bytes, with no padding between the fields.
constexpr int kRecordSize = 13; // slong, uchar, slong, slong

// Builds one MallGoodsItem with mixed-case names, although the shipped rules hold their keys in
// lower case. ndefpaykeyflag is left out on purpose of the read-back test below, and the two gift
// arrays give two values for three slots.
json offer(int rid, int tag, int priceType)
{
    return {{"uTagID", tag}, {"nRID", rid}, {"szTitle", "钻石礼包"}, {"szDes", "超值：" + std::string(100, '*')},
            {"btQuality", 2}, {"nLableFlag", MALL_FLAG::MALL_FLAG_HOT}, {"nGoodsID", 9001}, {"nPicID", 12},
            {"sIndex", -3}, {"sBoundCount", 10}, {"btDiscount", 8}, {"nPriceID", 0}, {"btPriceType", priceType},
            {"nPriceNums", 600}, {"btLimitType", 1}, {"nLimitBuyCount", 3}, {"nBuySpaceTimes", 0},
            {"nGiveGoodsID", {3001, 3002}}, {"nGiveGoodsNum", {1, 2}}};
}

TEST_F(ShopRoundTrip, Messages)
{
    // A list with one element is given as a bare object and a longer one as an array, so both
    // forms are covered. The counts must agree with the lists: the second case has 3 tabs and 2
    // offers. Fields may be left out, as btidtype is in the purchase records, and -1 in
    // nnextbuytime checks that the sign survives.
    const std::vector<RoundTripCase> cases = {
        {"one tab and one offer travel as single records", "GS_MallGoodsList",
         {{"uTagCount", 1}, {"uGoodsCount", 1}, {"uTagStructSize", kTagSize}, {"uGoodsStructSize", kOfferSize},
          {"data1", {{"uID", 1}, {"uSortID", 2}, {"szName", "热卖"}}},
          {"data2", offer(101, 1, MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS)}},
         {}},
        {"tabs out of order and several offers", "GS_MallGoodsList",
         {{"utagcount", 3}, {"ugoodscount", 2}, {"utagstructsize", kTagSize}, {"ugoodsstructsize", kOfferSize},
          {"data1", {{{"uid", 3}, {"usortid", 30}, {"szname", "钥匙"}},
                     {{"uid", 1}, {"usortid", 10}, {"szname", "钻石"}},
                     {{"uid", 2}, {"usortid", 20}, {"szname", "金币"}}}},
          {"data2", {offer(101, 1, MALL_PRICETYPE::MALL_PRICETYPE_RMB), offer(102, 3, MALL_PRICETYPE::MALL_PRICETYPE_BOX_KEY)}}}},
        {"an empty shop", "GS_MallGoodsList", {{"utagcount", 0}, {"ugoodscount", 0}}, {}, {"data1", "data2"}},
        {"one purchase record", "GS_MallPrivateData",
         {{"uItemCount", 1}, {"uItemSize", kRecordSize},
          {"Data", {{"nID", 101}, {"btIDType", 1}, {"nBuyCount", 2}, {"nNextBuyTime", 1767139200}}}}},
        {"purchase records", "GS_MallPrivateData",
         {{"uitemcount", 2}, {"uitemsize", kRecordSize},
          {"data", {{{"nid", 101}, {"nbuycount", 1}}, {{"nid", 102}, {"nbuycount", 0}, {"nnextbuytime", -1}}}}}},
        {"no purchase record", "GS_MallPrivateData", {{"uitemcount", 0}}, {}, {"data"}},
        {"one record updated", "GS_MallUpDatePrivateData",
         {{"nID", 103}, {"btIDType", 0}, {"nBuyCount", 5}, {"nNextBuyTime", 1767225600}}},
        {"buy", "GS_MallBuy", {{"nRID", 101}}},
        {"buy for money", "GS_MallRMBBuy", {{"nrid", 102}}},
        {"payment order", "GS_MallRmbOrder",
         {{"nRID", 102}, {"szOrder", "20261231093000000000000000000001"}, {"nRMB", 648}}},
        {"purchase result", "GS_MallTips", {{"sTipsID", GS_MallTips_Enum::MALLTIPS_BUYSUCCESS}}},
        {"purchase refused", "GS_MallTips", {{"stipsid", 20}}},
    };
    runAll(cases);
}

TEST_F(ShopRoundTrip, TheOfferReadsBackWithItsGiftArrays)
{
    // json::array states that the single offer is a list. Plain braces round one value would leave
    // that to the initializer-list rules of the JSON library.
    const auto data = run({"offer", "GS_MallGoodsList",
                           {{"utagcount", 0}, {"ugoodscount", 1}, {"ugoodsstructsize", kOfferSize},
                            {"data2", json::array({offer(7, 1, MALL_PRICETYPE::MALL_PRICETYPE_EXCHANGE)})}}});
    ASSERT_TRUE(data.has_value());
    // The number of records comes from the decoded ugoodscount, as it must for a reader of the
    // message, so a count lost on the way fails here too.
    const auto offers = readRecords(*data, "data2", (*data)["ugoodscount"].get<std::uint64_t>());
    ASSERT_EQ(offers.size(), 1u);
    // The array has three slots on the wire whatever was sent: {3001, 3002} comes back with a 0
    // behind it.
    EXPECT_EQ(offers[0]["ngivegoodsid"], json::array({3001, 3002, 0}));
    EXPECT_EQ(offers[0]["ngivegoodsnum"], json::array({1, 2, 0}));
    EXPECT_EQ(offers[0]["sindex"], -3);
    EXPECT_EQ(offers[0]["btpricetype"], MALL_PRICETYPE::MALL_PRICETYPE_EXCHANGE);
    // offer() never sets this field, so the 0 shows how an omitted field arrives.
    EXPECT_EQ(offers[0]["ndefpaykeyflag"], 0);
    EXPECT_EQ(server.facade().msgCodec().recordSize("MallGoodsItem"), static_cast<std::size_t>(kOfferSize));
    EXPECT_EQ(server.facade().msgCodec().recordSize("MallTagItem"), static_cast<std::size_t>(kTagSize));
    EXPECT_EQ(server.facade().msgCodec().recordSize("MallPrivateData"), static_cast<std::size_t>(kRecordSize));
}

} // namespace
} // namespace catalogue_test
