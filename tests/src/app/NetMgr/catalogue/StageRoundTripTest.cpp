// The stage family: chapters, chests, the guide, init-complete and the stage configuration.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using StageRoundTrip = CatalogueRoundTrip;

// Each array in the row has a count field of its own that says how many slots are used, here 2, 1,
// 1 and 1. When a value is added to an array, its count must be raised with it, because readers
// cut the array by that count.
json waveRow(int id)
{
    return {{"nID", id}, {"nSubStageID", 10101}, {"uIndex", 1}, {"nNextWaveID", id + 1}, {"btWaveType", 1},
            {"uProFix_HP", 100}, {"uProFix_Dmg", 110}, {"uProFix_Def", 90}, {"btMonIDCount", 2},
            {"nMonPoolIDs", {501, 502}}, {"btMonAroundIDCount", 1}, {"nMonPoolAroundIDs", {503}},
            {"btMonAroundRadiusCount", 1}, {"nMonPoolAroundRadius", {250}}, {"btFinishType", 1},
            {"nFinishParam", 30}, {"btWaveAwardType", 0}, {"btClearType", 1}, {"btKillRewardCount", 1},
            {"nKillRewards", {{{"nRewardID", 7}, {"uRate", 5000}, {"nLimit", 1}}}}};
}

TEST_F(StageRoundTrip, Messages)
{
    // uItemSize 11 is the StageItem layout: 2 + 2 + 2 + 4 + 1. The chest reply differs from the
    // configuration messages: nitemarr is a fixed array of 10 slots, and nitemarrsize tells how
    // many are filled. The star rows mix both spellings of the keys within one list, and the
    // second row leaves nparams out because its count is 0.
    const std::vector<RoundTripCase> cases = {
        {"chapters", "GS_NOR_S2C_STAGE_INFO",
         {{"nNumStage", 3}, {"nOpenStageIndex", 2}, {"nLastStagePro", 4}, {"nStageIDs", {1, 2, 3}},
          {"nSubStageIDs", {10105, 20110, 30104}}, {"nBoxUseTags", {7, 5, 0}}, {"nStageStars", {15, 12, 3}},
          {"nNumSubStages", {5, 10, 4}}, {"btNewUserState", 1}, {"btEquipTeachState", 1}, {"btChestTeachState", 0}}},
        {"open a chest", "GS_PLAZA_C2S_REQ_OPEN_CHEST", {{"nMainStageID", 2}, {"nChestIndex", 1}}},
        {"chest opened", "GS_PLAZA_C2S_ACK_OPEN_CHEST",
         {{"nmainstageid", 2}, {"nchestindex", 1}, {"nres", 0}, {"nitemarrsize", 2},
          {"nitemarr", {{{"nid", 3001}, {"nnum", 2}}, {{"nid", 1}, {"nnum", 500}}}}}},
        {"guide step done", "GS_PLAZA_C2S_NOR_TEACH_COMPLATE", {{"btTeachType", 2}}},
        {"ask for the lobby", "GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", json::object()},
        {"init complete after a reconnect", "GS_NOR_S2C_INIT_COMPALTE", {{"btReson", 1}}},
        {"one sub-stage row travels as a single record", "GS_StageConfig",
         {{"uItemSize", 11}, {"uItemCount", 1},
          {"ConfigList", {{"uID", 10101}, {"uPreID", 0}, {"uNextID", 10102}, {"nSubStageID", 10101}, {"btCostEnegy", 5}}}}},
        {"sub-stage rows", "GS_StageConfig",
         {{"uitemcount", 2}, {"configlist", {{{"uid", 10101}}, {{"uid", 10102}, {"upreid", 10101}}}}}},
        {"one wave row", "GS_StageWaveConfig", {{"uitemcount", 1}, {"configlist", {waveRow(1010101)}}}},
        {"wave rows", "GS_StageWaveConfig",
         {{"uitemcount", 3}, {"configlist", {waveRow(1010101), waveRow(1010102), waveRow(1010103)}}}},
        {"no wave row", "GS_StageWaveConfig", {{"uitemcount", 0}}, {}, {"configlist"}},
        {"star rows", "GS_StageStarConfig",
         {{"uItemCount", 2},
          {"ConfigList", {{{"nID", 1}, {"uRequireType", 3}, {"btParamsCount", 2}, {"nParams", {60, -1}}},
                          {{"nid", 2}, {"urequiretype", 1}, {"btparamscount", 0}}}}}},
        {"one star row", "GS_StageStarConfig", {{"uitemcount", 1}, {"configlist", {{"nid", 5}}}}},
    };
    runAll(cases);
}

TEST_F(StageRoundTrip, TheConfigurationReaderTakesTheRowsAndTheirArrays)
{
    // The row is passed as a bare object, not as a list of one, and must still come out of
    // readRecords as exactly one row.
    const auto data = run({"one wave", "GS_StageWaveConfig", {{"uitemcount", 1}, {"configlist", waveRow(42)}}});
    ASSERT_TRUE(data.has_value());
    const auto rows = readRecords(*data, "configlist", (*data)["uitemcount"].get<std::uint64_t>());
    ASSERT_EQ(rows.size(), 1u);
    // Both the array and its count are taken from the decoded row; the count of 2 drops the unused
    // slots.
    EXPECT_EQ(readFixed(rows[0], "nmonpoolids", rows[0]["btmonidcount"].get<std::size_t>()),
              (std::vector<json>{501, 502}));
    // This array holds records, not numbers, inside a row that is itself a record, so it checks
    // two levels of nesting. The size is asserted before kills[0] is touched.
    const auto kills = readFixed(rows[0], "nkillrewards", rows[0]["btkillrewardcount"].get<std::size_t>());
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["urate"], 5000);
    EXPECT_EQ(rows[0]["uprofix_dmg"], 110);

    const auto chapters = run({"chest tags", "GS_NOR_S2C_STAGE_INFO", {{"nnumstage", 1}, {"nboxusetags", {5}}}});
    ASSERT_TRUE(chapters.has_value());
    // nnumstage is 1 and one tag was sent, yet the array arrives with its full 32 slots. A fixed
    // array is not shortened by the stage count, so a reader has to stop at nnumstage itself.
    EXPECT_EQ((*chapters)["nboxusetags"].size(), 32u);
    EXPECT_EQ((*chapters)["nboxusetags"][0], 5);
}

} // namespace
} // namespace catalogue_test
