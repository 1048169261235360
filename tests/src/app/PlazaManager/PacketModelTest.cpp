/*
 * Feeds a PacketModel with JSON shaped like the server's bag message and checks what its getters
 * answer. Lists travel as a count key beside a data key, and the tests vary the two separately: a
 * bare record instead of an array, a count above the number of records, a zero count with a record
 * present. Local changes to weapons, equipment and coins are checked through the getters and then
 * against the next full bag, which replaces them. Time left is computed from a clock owned by the
 * fixture, so a test ages the contents by adding to it.
 */
#include "app/PlazaManager/PacketModel.h"

#include <gtest/gtest.h>

#include <variant>

using nlohmann::json;

namespace {

// The bag on a clock the test moves.
class PacketModelTest : public ::testing::Test {
protected:
    // Declared before the bag so that it already has its value if the bag reads the clock while
    // being built. The lambda reads it through this at each call, so changing it needs no call on
    // the bag.
    std::int64_t now = 1767225600;
    PacketModel bag{[this] { return now; }};
};

// Takes the count from the list itself, for tests where the two have to agree.
json items(const json& list) { return {{"nnormalpropcount", list.size()}, {"data4", list}}; }

TEST_F(PacketModelTest, OneItemAndFiveItemsGiveTheSameKindOfResult)
{
    // One record decodes as the record itself, more as a list.
    bag.setPacketData({{"nnormalpropcount", 1}, {"data4", {{"nid", 11}, {"ncounter", 4}}}});
    // A bare object with count 1 gives the same kind of index as an array does.
    EXPECT_EQ(bag.getPacketIndex(), (std::vector<std::int64_t>{11}));
    EXPECT_EQ(bag.getGoodsNum(11), 4);

    // Ids 11 to 15 with counts 1 to 5, so id 15 holds 5. Id 11 was in the previous bag as well and
    // must not appear twice.
    json five = json::array();
    for (int i = 1; i <= 5; ++i) {
        five.push_back({{"nid", 10 + i}, {"ncounter", i}});
    }
    bag.setPacketData(items(five));
    EXPECT_EQ(bag.getPacketIndex(), (std::vector<std::int64_t>{11, 12, 13, 14, 15}));
    EXPECT_EQ(bag.getGoodsNum(15), 5);
    // An id the bag does not hold counts as 0.
    EXPECT_EQ(bag.getGoodsNum(99), 0);
}

TEST_F(PacketModelTest, CountsFromTheServerNeverReachPastTheRecords)
{
    // The smaller of count and list length wins: 40 announced with 2 records gives 2, 2 with 1
    // gives 1, and 0 with 1 gives none.
    bag.setPacketData({{"nnormalpropcount", 40},
                       {"data4", json::array({{{"nid", 1}, {"ncounter", 2}}, {{"nid", 2}, {"ncounter", 3}}})},
                       {"nguncount", 2},
                       {"data1", json::array({{{"nid", 5001}, {"nuniqueid", 9}}})},
                       {"nequipcount", 0},
                       {"data2", json::array({{{"nid", 2001}, {"nuniqueid", 3}}})}});
    EXPECT_EQ(bag.getPacketIndex().size(), 2U);
    EXPECT_EQ(bag.getGunIndex(), (std::vector<std::int64_t>{5001}));
    EXPECT_TRUE(bag.getEquipIndex().empty());
}

TEST_F(PacketModelTest, ALaterBagReplacesEverythingAlsoWhatWasPatchedLocally)
{
    // Both weapons share nid 5001 and differ in nuniqueid. Single lookups and updates go by the
    // unique id, while getGunListById goes by nid and so finds two.
    bag.setPacketData({{"nguncount", 2},
                       {"data1", json::array({{{"nid", 5001}, {"nuniqueid", 1}, {"nlevel", 1}},
                                              {{"nid", 5001}, {"nuniqueid", 2}, {"nlevel", 3}}})},
                       {"ncoin", 10}});
    const std::shared_ptr<WeaponRecord> held = bag.getGunData(1);
    bag.updateGun(1, 6);
    EXPECT_EQ(held->nlevel, 6); // records are shared with their holders
    EXPECT_EQ(bag.getGunListById(5001).size(), 2U);
    // The second value is the unique id, the one getEquipData(30) looks for below.
    bag.addEquip(PieceRecord{2001, 30, 1, 2, 0});
    bag.setCoinNum(500);
    EXPECT_EQ(bag.getCoinNum(), 500);

    // Only the coins are in this bag. Lists whose keys are absent become empty instead of keeping
    // their old records, and the coins go from the patched 500 to 20.
    bag.setPacketData({{"ncoin", 20}});
    EXPECT_EQ(bag.getGunData(1), nullptr);
    EXPECT_TRUE(bag.getGunIndex().empty());
    EXPECT_EQ(bag.getEquipData(30), nullptr);
    EXPECT_TRUE(bag.getEquipIndex().empty());
    EXPECT_EQ(bag.getCoinNum(), 20);
    // Patches of what the bag does not hold change nothing.
    bag.updateGun(1, 9);
    bag.updateEquip(30, 9);
    // An update for an unknown unique id must not create a record.
    EXPECT_EQ(bag.getGunData(1), nullptr);
}

TEST_F(PacketModelTest, TimeLeftOfBatchesAndWeapons)
{
    bag.setPacketData({{"nwarpropcount", 3},
                       {"data3", json::array({{{"nid", 301}, {"ncounter", 1}, {"nvalidsec", 0}},
                                              {{"nid", 302}, {"ncounter", 1}, {"nvalidsec", 60}},
                                              {{"nid", 303}, {"ncounter", 1}, {"nvalidsec", 3600}}})},
                       {"nguncount", 2},
                       {"data1", json::array({{{"nid", 5001}, {"nuniqueid", 1}, {"nvalidsec", 0}},
                                              {{"nid", 5002}, {"nuniqueid", 2}, {"nvalidsec", 3600}}})}});
    // The receipt time is noted before the clock moves, so everything in this bag is 100 seconds
    // old from the next line on.
    const std::int64_t receipt = now;
    now += 100;
    struct Case {
        std::int64_t validSec;
        std::int64_t left;
    };
    // A validity of 0 means no limit and answers -1. With 100 seconds gone, 60 would give -40 and
    // is held at 0, and 3600 leaves 3500.
    for (const Case& c : {Case{0, -1}, Case{60, 0}, Case{3600, 3500}}) {
        EXPECT_EQ(bag.getPropTryTime(receipt, c.validSec), c.left) << c.validSec;
    }
    EXPECT_EQ(bag.getTryTime(1, 1), -1);
    EXPECT_EQ(bag.getTryTime(2, 1), 3500);
    // An unknown weapon answers 0 like an expired one, not -1, which would read as unlimited.
    EXPECT_EQ(bag.getTryTime(77, 1), 0);

    // The batch whose time ran out is left out; the one that never expires stays.
    const auto live = bag.getPropIndex();
    ASSERT_EQ(live.size(), 2U);
    EXPECT_EQ(live[0]->nid, 301);
    EXPECT_EQ(live[1]->nid, 303);
}

TEST_F(PacketModelTest, PropDataSumsTimedBatchesAndABatchThatNeverExpiresWins)
{
    // The two batches of 301 stand apart with 302 between them, so the sum of 2 + 3 = 5 has to
    // search the whole list and leave out the 9.
    bag.setPacketData({{"nwarpropcount", 3},
                       {"data3", json::array({{{"nid", 301}, {"ncounter", 2}, {"nvalidsec", 60}},
                                              {{"nid", 302}, {"ncounter", 9}, {"nvalidsec", 0}},
                                              {{"nid", 301}, {"ncounter", 3}, {"nvalidsec", 120}}})}});
    const auto timed = bag.getPropData(301);
    // The variant holds a summary when the batches found are all timed or there are none, and the
    // batch itself when one never expires.
    ASSERT_TRUE(std::holds_alternative<PropSummary>(timed));
    const PropSummary& summary = std::get<PropSummary>(timed);
    EXPECT_EQ(summary.nid, 301);
    EXPECT_EQ(summary.ncounter, 5);
    // The 0 in the summary does not mark it as unlimited: the limits of 60 and 120 stay with the
    // batches in info.
    EXPECT_EQ(summary.nvalidsec, 0);
    EXPECT_EQ(summary.ncountdate, now);
    ASSERT_EQ(summary.info.size(), 2U);
    EXPECT_EQ(summary.info[1].ncounter, 3);
    EXPECT_EQ(summary.info[1].nvalidsec, 120);

    // The unlimited batch stands between two timed ones, so its place in the list cannot decide
    // the result. The answer is its own 4, not the sum of 9.
    bag.setPacketData({{"nwarpropcount", 3},
                       {"data3", json::array({{{"nid", 301}, {"ncounter", 2}, {"nvalidsec", 60}},
                                              {{"nid", 301}, {"ncounter", 4}, {"nvalidsec", 0}},
                                              {{"nid", 301}, {"ncounter", 3}, {"nvalidsec", 120}}})}});
    const auto permanent = bag.getPropData(301);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<WarPropBatch>>(permanent));
    EXPECT_EQ(std::get<std::shared_ptr<WarPropBatch>>(permanent)->ncounter, 4);

    // Moves the clock away from the receipt time, which shows that an empty summary carries the
    // time of the call.
    now += 50;
    const auto none = bag.getPropData(999);
    ASSERT_TRUE(std::holds_alternative<PropSummary>(none));
    EXPECT_EQ(std::get<PropSummary>(none).ncounter, 0);
    EXPECT_TRUE(std::get<PropSummary>(none).info.empty());
    EXPECT_EQ(std::get<PropSummary>(none).ncountdate, now);
}

TEST_F(PacketModelTest, RemovingPiecesThatStandNextToEachOther)
{
    // Odd unique ids get nid 2001 and even ones 2000.
    json pieces = json::array();
    for (int uid = 1; uid <= 6; ++uid) {
        pieces.push_back({{"nid", 2000 + (uid % 2)}, {"nuniqueid", uid}, {"nlevel", 1}, {"nquelity", 1}});
    }
    bag.setPacketData({{"nequipcount", pieces.size()}, {"data2", pieces}});
    // Neighbours are the hard case: erasing an entry moves the next one into its place, and a loop
    // that then steps on would skip it.
    bag.removeEquips({2, 3, 4});
    std::vector<std::int64_t> left;
    for (const EquipIndexEntry& entry : bag.getEquipIndex()) {
        left.push_back(entry.nuniqueid);
    }
    EXPECT_EQ(left, (std::vector<std::int64_t>{1, 5, 6}));
    for (std::int64_t uid : {2, 3, 4}) {
        EXPECT_EQ(bag.getEquipData(uid), nullptr);
    }
    // Nid 2001 had the unique ids 1, 3 and 5; without 3, two are left.
    EXPECT_EQ(bag.getEquipListById(2001).size(), 2U);

    bag.addEquip(PieceRecord{2005, 40, 1, 3, 0});
    // A new piece goes to the end of the index and is found by its unique id at once.
    EXPECT_EQ(bag.getEquipIndex().back(), (EquipIndexEntry{2005, 40}));
    EXPECT_EQ(bag.getEquipData(40)->nquelity, 3);
}

} // namespace
