// The battle scene family: entering a gate, the battle's reports, the reconnect report and the
// settlement.

#include "RoundTrip.h"

#include "native/codec/WireFormat.h"

namespace catalogue_test {
namespace {

using SceneRoundTrip = CatalogueRoundTrip;

// Fills in the common fields of the reply and lets the caller override or add others.
json enterReply(json values)
{
    json all = {{"nMainStageID", 1}, {"nSubStageID", 10101}, {"nNextID", 10102}, {"nSpecialID", 0},
                {"nSubIndex", 1}, {"nStageType", 0}, {"nStarRequire1", 1}, {"nStarRequire2", 3},
                {"nStarRequire3", 5}, {"nHeroID", 1}, {"nMainWeaponID", 1001}, {"nMainWeaponLevel", 3},
                {"nToken", 4294967295U}, {"nWarPropID", 3001}, {"nWarPropNum", 2}, {"uItemInfoSize", 8}};
    // update replaces whole top-level values and matches keys by exact case. {"nNextID", 0}
    // replaces 10102, whereas "nnextid" would leave both keys in the object.
    all.update(values);
    return all;
}

TEST_F(SceneRoundTrip, Messages)
{
    // The values sit at the edges of their types: 65535 fills 16 bits, and 4000000000 is above the
    // signed 32-bit maximum of 2147483647, so a field read as signed would show.
    json monsters = json::array();
    for (unsigned i = 0; i < 16; ++i) {
        monsters.push_back({{"uID", 500 + i}, {"uType", i % 3}, {"uMaxHP", 65535}, {"uCri", 4000000000U}});
    }
    // Nested lists have counts of their own, so uNumMonster and uNumDroup are kept in step with
    // the two lists by hand. The radius of -30 checks that the sign survives inside a nested
    // record.
    const json wave = {{"uWaveID", 1010101}, {"uFixHP", 100}, {"uClearMonster", 1}, {"uNumMonster", 2},
                       {"uMonsterFlushCfgs", {{{"uGroupIndex", 0}, {"uMonsterIndex", 1}, {"uRadios", -30}},
                                              {{"ugroupindex", 1}, {"umonsterindex", 0}, {"uradios", 120}}}},
                       {"uNumDroup", 1}, {"uDropInfos", {{{"uType", 1}, {"uID", 3001}, {"uNum", 2}}}}};
    // Two kinds of list meet in the enter reply. The wave, group and drop lists have a fixed
    // length and come back padded, while PickItemArr varies with its count: one record for 1, a
    // list for 3 and no key at all for 0.
    const std::vector<RoundTripCase> cases = {
        {"enter a gate", "GS_REQ_C2S_ENTER_STAGE", {{"nStageID", 10101}}},
        {"enter reply, one picked item travels as a single record", "GS_ACK_S2C_ENTER_STAGE",
         enterReply({{"uNumMonster", 16}, {"nMonsterArr", monsters}, {"uNumWave", 1}, {"nWaveArr", {wave}},
                     {"uNumGroup", 1}, {"nGroupArr", {{{"uDelay", 1500}}}}, {"uNumMonsterDrop", 1},
                     {"nMonsterDropArr", {{{"uWaveIndex", 1}, {"uMonsterIndex", 0}, {"uType", 2}, {"uID", 9}, {"uNum", 1}}}},
                     {"uPickItemArrCount", 1}, {"PickItemArr", {{"nID", 3001}, {"nNum", 4}}}})},
        {"enter reply, three picked items", "GS_ACK_S2C_ENTER_STAGE",
         enterReply({{"upickitemarrcount", 3},
                     {"pickitemarr", {{{"nid", 1}, {"nnum", 1}}, {{"nid", 2}, {"nnum", 2}}, {{"nid", 3}, {"nnum", -3}}}}})},
        {"enter reply, the last gate without picked items", "GS_ACK_S2C_ENTER_STAGE",
         enterReply({{"nNextID", 0}, {"upickitemarrcount", 0}}), {{"nnextid", 0}, {"nspecialid", 0}},
         {"pickitemarr"}},
        {"wave finished", "GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE", {{"nStageID", 10101}, {"nWaveIndex", 2}}},
        {"item picked", "GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM",
         {{"uType", 1}, {"uID", -1}, {"uNum", 4294967295U}, {"uProducterType", 2}, {"uWaveID", 1010101}}},
        {"tool used", "GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP", {{"uPropID", 3001}}},
        {"star goal finished", "GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE", {{"nStarIndex", 2}}},
        {"leave the guide stage", "GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE", json::object()},
        {"the hero died", "GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE", json::object()},
        {"back to the lobby", "GS_PLAZA_SCENE_NOR_S2C_TIPS", {{"nTipsID", 1}}},
        {"settlement", "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS",
         {{"nState", 1}, {"nStarRequire1", 1}, {"nStarRequire2", 3}, {"nStarRequire3", 5}, {"nStarStatus1", 1},
          {"nStarStatus2", 3}, {"nStarStatus3", 0}, {"nPickArrSize", 2},
          {"nPickArr", {{{"nID", 3001}, {"nNum", 2}}, {{"nid", 3002}, {"nnum", 65535}}}},
          {"nStar2Pool", {{{"nid", 1}, {"nnum", 1}}, {{"nid", 2}, {"nnum", 2}}, {{"nid", 3}, {"nnum", 3}}}}}},
    };
    runAll(cases);
}

// The battle fills the two record sizes from the codec before it sends the report.
TEST_F(SceneRoundTrip, TheReconnectReportCarriesTheSizesTheClientFills)
{
    const auto itemSize = client.facade().msgCodec().recordSize("sItemInfo_RECONNECT_DATA");
    const auto waveSize = client.facade().msgCodec().recordSize("sWaveInfo_RECONNECT_DATA");
    // Both sizes must be present from here on, as they are dereferenced in the loop below.
    ASSERT_EQ(itemSize, 8u);
    ASSERT_EQ(waveSize, 1u);
    // The fixed part is 15 bytes: the token takes 4, the three stars 1 each, and the two sizes and
    // two counts 2 each.
    constexpr std::size_t kFixed = 4 + 1 + 1 + 1 + 2 + 2 + 2 + 2;

    struct Case {
        const char* label;
        json waves; // finished wave indexes
        json items; // picked items
    };
    // Waves and items must be lists even for one entry, because their size() becomes the count. A
    // bare item record has two keys and would be counted as 2.
    const std::vector<Case> cases = {
        {"no finished wave, no item", json::array(), json::array()},
        {"one wave, one item", {{{"btIndex", 0}}}, {{{"nID", 3001}, {"nNum", 2}}}},
        {"three waves, two items", {{{"btindex", 0}}, {{"btindex", 1}}, {{"btindex", 2}}},
         {{{"nid", 3001}, {"nnum", 2}}, {{"nid", -1}, {"nnum", 2147483647}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json values = {{"nToken", 77}, {"btStar1", 0}, {"btStar2", 1}, {"btStar3", 0},
                       {"uItemInfoSize", *itemSize}, {"uWaveInfoSize", *waveSize},
                       {"uItemArrCount", c.items.size()}, {"uWaveArrCount", c.waves.size()}};
        // An empty list is left out altogether, so the message carries count 0 and no data1 key.
        if (!c.waves.empty()) {
            values["data1"] = c.waves;
        }
        if (!c.items.empty()) {
            values["data2"] = c.items;
        }
        // Sent once on its own because run returns the decoded fields and not the bytes whose
        // length is checked next.
        const auto bytes = client.send("GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", values);
        ASSERT_TRUE(bytes.has_value());
        // After the head, the three cases take 15, 15 + 1 + 8 = 24 and 15 + 3 + 16 = 34 bytes.
        EXPECT_EQ(bytes->size(), native::kMsgHeadSize + kFixed + c.waves.size() * *waveSize + c.items.size() * *itemSize);

        const auto data = run({c.label, "GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", values});
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ((*data)["uiteminfosize"], 8);
        EXPECT_EQ((*data)["uwaveinfosize"], 1);
        EXPECT_EQ((*data)["btstar1"], 0);
        EXPECT_EQ((*data)["btstar2"], 1);
        EXPECT_EQ((*data)["btstar3"], 0);
        // The wave count belongs to data1 and the item count to data2; swapping them would only
        // show in the last case, where the counts differ.
        EXPECT_EQ(readRecords(*data, "data1", (*data)["uwavearrcount"].get<std::uint64_t>()).size(), c.waves.size());
        EXPECT_EQ(readRecords(*data, "data2", (*data)["uitemarrcount"].get<std::uint64_t>()).size(), c.items.size());
    }
}

// The pool has a fixed length of 8, and nstarstatus2 tells how many of its entries count. With 3
// sent, the reader takes indexes 0 to 2 and ignores the five padded ones.
TEST_F(SceneRoundTrip, TheSettlementReaderTakesTheValidPoolEntries)
{
    const auto data = run({"settlement", "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS",
                           {{"nstarstatus2", 3},
                            {"nstar2pool", {{{"nid", 1}, {"nnum", 1}}, {{"nid", 2}, {"nnum", 2}}, {{"nid", 3}, {"nnum", 3}}}},
                            {"npickarrsize", 1},
                            {"npickarr", {{{"nid", 3001}, {"nnum", 4}}}}}});
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ((*data)["nstar2pool"].size(), 8u);
    const auto pool = readFixed(*data, "nstar2pool", (*data)["nstarstatus2"].get<std::size_t>());
    // Guards the access to pool[2].
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[2]["nnum"], 3);
    // A fixed list of records stays a list even with one valid entry.
    ASSERT_TRUE((*data)["npickarr"].is_array());
    // One entry was sent, yet all 30 come back, so the list's size says nothing about how many are
    // valid; npickarrsize does.
    EXPECT_EQ((*data)["npickarr"].size(), 30u);
    EXPECT_EQ(readFixed(*data, "npickarr", 1)[0]["nid"], 3001);
}

// Drops arrive in the order they were sent, not sorted by wave: the first belongs to wave 1 and
// the second to wave 0. A reader has to place each one by its own uwaveindex and umonsterindex,
// never by its position.
TEST_F(SceneRoundTrip, TheEnterReplyPlacesMonsterDropsByWaveAndMonster)
{
    const auto data = run({"drops", "GS_ACK_S2C_ENTER_STAGE",
                           enterReply({{"unummonsterdrop", 2},
                                       {"nmonsterdroparr",
                                        {{{"uwaveindex", 1}, {"umonsterindex", 0}, {"utype", 1}, {"uid", 3001}, {"unum", 1}},
                                         {{"uwaveindex", 0}, {"umonsterindex", 2}, {"utype", 2}, {"uid", 5}, {"unum", 9}}}},
                                       {"upickitemarrcount", 0}})});
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ((*data)["nmonsterdroparr"].size(), 500u);
    // No waves were sent in this reply, so this also shows that an unset fixed list is decoded at
    // full length, with its nested lists filled out too.
    ASSERT_EQ((*data)["nwavearr"].size(), 32u);
    ASSERT_EQ((*data)["nwavearr"][0]["umonsterflushcfgs"].size(), 64u);
    // unummonsterdrop limits the reading to the first 2 of the 500 entries.
    const auto drops = readFixed(*data, "nmonsterdroparr", (*data)["unummonsterdrop"].get<std::size_t>());
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0]["uwaveindex"], 1);
    EXPECT_EQ(drops[0]["umonsterindex"], 0);
    EXPECT_EQ(drops[1]["unum"], 9);
    // The token comes from the defaults in enterReply. It is the largest unsigned 32-bit value, so
    // a signed reading would give -1.
    EXPECT_EQ((*data)["ntoken"].get<std::uint64_t>(), 4294967295U);
}

} // namespace
} // namespace catalogue_test
