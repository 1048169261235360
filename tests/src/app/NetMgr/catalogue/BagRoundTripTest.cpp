// The bag, container and goods families.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using BagRoundTrip = CatalogueRoundTrip;

json gun(unsigned id, unsigned unique, unsigned level, unsigned validSec)
{
    return {{"nID", id}, {"nUniqueID", unique}, {"nLevel", level}, {"nValidSec", validSec}};
}

json equip(unsigned id, unsigned unique, unsigned level, unsigned quality, unsigned validSec)
{
    return {{"nid", id}, {"nuniqueid", unique}, {"nlevel", level}, {"nquelity", quality}, {"nvalidsec", validSec}};
}

json sizes()
{
    return {{"nguninfosize", 16}, {"nequipinfosize", 20}, {"nwarpropsize", 12}, {"nnormalpropsize", 8}};
}

json bag(json values)
{
    json all = sizes();
    all.update(values);
    return all;
}

TEST_F(BagRoundTrip, Messages)
{
    const std::vector<RoundTripCase> cases = {
        {"one of each", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
         bag({{"nDiamond", 18446744073709551615ULL}, {"nCoin", 1234567890123456789ULL}, {"nExchangeCard", 3},
              {"nGunCount", 1}, {"data1", gun(1001, 7, 3, 0)},
              {"nEquipCount", 1}, {"data2", json::array({equip(2001, 8, 2, 1, 60)})},
              {"nWarPropCount", 1}, {"data3", {{"nid", 3001}, {"ncounter", 2}, {"nvalidsec", 3600}}},
              {"nNormalPropCount", 1}, {"data4", {{"nid", 4001}, {"ncounter", 99}}}})},
        {"several of each, a tool in two entries", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
         bag({{"nguncount", 3},
              {"data1", {gun(1001, 1, 1, 0), gun(1002, 2, 5, 60), gun(1003, 4294967295U, 10, 0)}},
              {"nequipcount", 2},
              {"data2", {equip(2001, 10, 1, 0, 0), equip(2002, 11, 9, 3, 86400)}},
              {"nwarpropcount", 2},
              {"data3", {{{"nid", 3001}, {"ncounter", 1}, {"nvalidsec", 0}},
                         {{"nid", 3001}, {"ncounter", 2}, {"nvalidsec", 3600}}}},
              {"nnormalpropcount", 4},
              {"data4", {{{"nid", 1}, {"ncounter", 1}}, {{"nid", 2}, {"ncounter", 2}}, {{"nid", 3}, {"ncounter", 3}},
                         {{"nid", 4}, {"ncounter", 4}}}}})},
        {"an empty bag", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", bag({{"ndiamond", 0}, {"ncoin", 5}}), {},
         {"data1", "data2", "data3", "data4"}},
        {"goods descriptions", "GS_GoodsInfoReturn",
         {{"btPackageID", 2}, {"btCount", 2}, {"uItemSize", 14},
          {"GoodsConfigs", {{{"lGoodsID", 1}, {"btGoodsType", 2}, {"btSubType", 3}, {"nSkillID", -1}, {"nLimitTime", 0}},
                            {{"lgoodsid", 2147483647}, {"nlimittime", 86400}}}}}},
        {"one goods description", "GS_GoodsInfoReturn",
         {{"btcount", 1}, {"goodsconfigs", {{"lgoodsid", 77}}}}},
        {"no goods description", "GS_GoodsInfoReturn", {{"btcount", 0}}, {}, {"goodsconfigs"}},
        {"goods id count", "GS_GoodIDList", {{"uGoodsCount", 65535}}},
        {"container", "GS_ContainerInfo",
         {{"nActorDBID", 9000000000000000009LL}, {"btContainerID", 1}, {"sContainerCount", 2}, {"sContainerSize", 8},
          {"Packet", {{{"nGoodsID", 1}, {"nNums", 4294967295U}}, {{"ngoodsid", 2}, {"nnums", 1}}}}}},
        {"container change", "GS_ContainerChange",
         {{"nactordbid", 1000000000000000000LL}, {"btcontainerid", 255}, {"ucontainerdata", -7}, {"nnums", -1}}},
    };
    runAll(cases);
}

TEST_F(BagRoundTrip, TheBagReaderTakesEachListByItsCount)
{
    const auto data = run({"bag", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
                           bag({{"nguncount", 1}, {"data1", {gun(1005, 9, 4, 60)}}, {"nwarpropcount", 2},
                                {"data3", {{{"nid", 3001}, {"ncounter", 5}, {"nvalidsec", 0}},
                                           {{"nid", 3001}, {"ncounter", 1}, {"nvalidsec", 3600}}}}})});
    ASSERT_TRUE(data.has_value());
    const auto guns = readRecords(*data, "data1", (*data)["nguncount"].get<std::uint64_t>());
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]["nuniqueid"], 9);
    EXPECT_EQ(guns[0]["nvalidsec"], 60);
    EXPECT_TRUE(readRecords(*data, "data2", (*data)["nequipcount"].get<std::uint64_t>()).empty());
    const auto tools = readRecords(*data, "data3", (*data)["nwarpropcount"].get<std::uint64_t>());
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0]["nvalidsec"], 0);
    EXPECT_EQ(tools[1]["nvalidsec"], 3600);
    EXPECT_EQ((*data)["nguninfosize"], 16);
}

} // namespace
} // namespace catalogue_test
