/*
 * Tests the chapter data at two levels: StageModelTest calls the model directly with hand-built
 * JSON, and StageProxyTest sends messages over the lobby connection and watches the events, scene
 * changes and requests that follow. The stage info message replaces the chapter list and sets
 * start_battle in the server half of the configuration, and the drop walk then starts from that
 * value. Wave and star records also write to the server half. Checks therefore read the model, the
 * configuration tables or the recorded events.
 */
#include "PlazaFixture.h"
#include "StageInfo.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PlazaManager/StageModel.h"
#include "app/UI/SceneMgr.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using nlohmann::json;

namespace plaza_test {
namespace {

// A stage info of `stages` chapters 101, 102, ... with five sub-stages each.
json stageInfo(int stages, int openIndex, int progress, const std::vector<int>& chestBits = {})
{
    // The chapters before the open one have all three stars; both lobby guides are done.
    return stageInfoOf({.stages = stages,
                        .openIndex = openIndex,
                        .progress = progress,
                        .chestBits = chestBits,
                        .stars = std::vector<int>(static_cast<std::size_t>(std::max(openIndex, 0)), 3),
                        .equipGuide = 0,
                        .chestGuide = 2});
}

// Reduces a chapter to its chest states in list order: 0 is not reached, 1 is reached with its bit
// set, 2 is reached with its bit clear.
std::vector<int> chests(const ChapterItem& item)
{
    std::vector<int> states;
    for (const ChapterItem::Chest& chest : item.stageReward) {
        states.push_back(chest.bpick);
    }
    return states;
}

class StageModelTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the capture is there before the
    // other two exist, and config outlives the model that was constructed from it.
    engine::LogCapture log;
    ConfigMgr config;
    StageModel model{config};
};

TEST_F(StageModelTest, BeforeAnyStageInfoNoGuideIsDueAndThereAreNoChapters)
{
    EXPECT_FALSE(model.isStartNoviceGuide());
    EXPECT_FALSE(model.isStartEquipGuide());
    EXPECT_FALSE(model.isStartBoxGuide());
    EXPECT_TRUE(model.getStageInfo().empty());
    EXPECT_EQ(model.getStageItemById(101), nullptr);
}

TEST_F(StageModelTest, ChestStatesFollowTheReachedSubStagesAndTheChapterBits)
{
    struct Case {
        bool open, complete;
        std::int64_t maxSub, bits;
        std::vector<int> states; // sub-stages 1 to 5
    };
    // With bits 5, binary 101, sub-stages 1 and 3 give 1 and the others 2. In the second row
    // maxSub 2 cuts the run after two chests even though eight bits are set.
    const Case cases[] = {
        {true, true, 5, 5, {1, 2, 1, 2, 2}},     // bits 0 and 2 of a complete chapter
        {true, false, 2, 0xFF, {1, 1, 0, 0, 0}}, // in progress: chests ahead stay locked
        {false, false, 0, 0xFF, {0, 0, 0, 0, 0}},
        {true, false, 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> states;
        for (int j = 1; j <= 5; ++j) {
            states.push_back(StageModel::chestState(c.open, c.complete, c.maxSub, j, c.bits));
        }
        EXPECT_EQ(states, c.states) << c.open << c.complete << c.maxSub << " " << c.bits;
    }
    // Eight bits: a ninth reached chest reads as opened.
    EXPECT_EQ(StageModel::chestState(true, true, 5, 8, 0x80), 1);
    // Both sub-stages lie past maxSub 5 and still count as reached, because complete is true.
    // Sub-stage 9 would need bit 8, which 0xFF does not have.
    EXPECT_EQ(StageModel::chestState(true, true, 5, 9, 0xFF), 2);
}

TEST_F(StageModelTest, TheFirstChapterIsOpenBeforeAnyIsComplete)
{
    // Open index 0 with progress 2: the first chapter is the open one and has two chests reached.
    // The second chapter gets the same 0x1F bits to show that they count for nothing while it is
    // closed.
    model.genScenStageData(stageInfo(4, 0, 2, {0x1F, 0x1F}));
    const std::vector<ChapterItem>& items = model.getStageInfo();
    ASSERT_EQ(items.size(), 4U);
    EXPECT_TRUE(items[0].isOpen);
    EXPECT_FALSE(items[0].isComplete);
    EXPECT_EQ(items[0].stageMaxSubId, 2);
    EXPECT_EQ(chests(items[0]), (std::vector<int>{1, 1, 0, 0, 0}));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(items[i].isOpen);
        EXPECT_EQ(items[i].stageMaxSubId, 0);
        EXPECT_EQ(chests(items[i]), (std::vector<int>{0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(items[0].stageSpineRes, "mission1");
    // stageInfo sends the guide flags 1, 0 and 2 for novice, equip and chest; of these just the 0
    // makes a guide due.
    EXPECT_FALSE(model.isStartNoviceGuide());
    EXPECT_TRUE(model.isStartEquipGuide());
    EXPECT_FALSE(model.isStartBoxGuide());
}

TEST_F(StageModelTest, CompletedChaptersHaveEveryChestReachedWhateverTheProgressSays)
{
    // Open index 2 makes items 0 and 1 complete, item 2 the one in progress and item 3 closed; the
    // progress of 3 belongs to item 2 alone.
    model.genScenStageData(stageInfo(4, 2, 3, {0x00, 0x05, 0x1F, 0x1F}));
    const std::vector<ChapterItem>& items = model.getStageInfo();
    ASSERT_EQ(items.size(), 4U);
    EXPECT_TRUE(items[0].isComplete);
    // A complete chapter takes its sub-stage count of 5 here, not the message's progress of 3.
    EXPECT_EQ(items[0].stageMaxSubId, 5);
    EXPECT_EQ(chests(items[0]), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(chests(items[1]), (std::vector<int>{1, 2, 1, 2, 2}));
    EXPECT_TRUE(items[2].isOpen);
    EXPECT_FALSE(items[2].isComplete);
    EXPECT_EQ(items[2].stageMaxSubId, 3);
    EXPECT_EQ(chests(items[2]), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_FALSE(items[3].isOpen);
    EXPECT_EQ(chests(items[3]), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(items[0].starLevel, 3);
    ASSERT_NE(model.getStageItemById(103), nullptr);
    EXPECT_EQ(model.getStageItemById(103)->subStageId, 10301);
}

TEST_F(StageModelTest, CountsPastTheArraysBuildOnlyWhatTheArraysHold)
{
    json info = stageInfo(32, 0, 0);
    // The message claims 200 chapters but its arrays end at 32, so the model has to bound its loop
    // by the arrays rather than by the count.
    info["nnumstage"] = 200;
    model.genScenStageData(info);
    EXPECT_EQ(model.getStageInfo().size(), 32U);
    // Each stage info replaces the list.
    model.genScenStageData(stageInfo(2, 1, 0));
    EXPECT_EQ(model.getStageInfo().size(), 2U);
}

TEST_F(StageModelTest, TheChapterListSetsTheServerStartOfEachChapterAndTheDropWalksOnFromThere)
{
    json info = stageInfo(2, 1, 2);
    // Moving chapter 102 to its third sub-stage makes the two halves differ, so the checks below
    // can tell a server value from the client value of 10201.
    info["nsubstageids"][1] = 10203;
    model.genScenStageData(info);
    EXPECT_EQ(config.getServerInt("stage", 102, "start_battle"), 10203);
    EXPECT_EQ(config.getClientInt("stage", 102, "start_battle"), 10201);

    // From the first sub-stage: every first-pass reward id of the chain once, 0 left out.
    config.setServerProp("stage", 101, "start_battle", {}, 10101);
    std::set<std::int64_t> expected;
    // Follows next_battle from 10101 and collects the ids without the model's help, so the result
    // can be compared with getStageDrop. A missing next_battle reads as 0 and ends the loop.
    for (std::int64_t sub = 10101; sub != 0;) {
        for (const json& cell : *config.getClientProp("stage_battle", sub, "firstpass_reward_show")) {
            const std::int64_t id = std::stoll(cell.get<std::string>().substr(0, cell.get<std::string>().find('|')));
            if (id != 0) {
                expected.insert(id);
            }
        }
        sub = config.getServerInt("stage_battle", sub, "next_battle").value_or(0);
    }
    // Without this check two empty sets would compare equal and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(model.getStageDrop(101), expected);
    EXPECT_FALSE(expected.contains(0));
}

TEST_F(StageModelTest, ADropWalkThatLoopsStopsWithAnError)
{
    config.setServerProp("stage", 101, "start_battle", {}, 10101);
    // Turns the chain into a ring: 10101 leads to 10102, which leads back to 10101. The walk has
    // to notice the repeated sub-stage or it would not end.
    config.setServerProp("stage_battle", 10102, "next_battle", {}, 10101);
    const std::set<std::int64_t> drop = model.getStageDrop(101);
    // Rewards gathered before the loop was noticed are still returned.
    EXPECT_FALSE(drop.empty());
    EXPECT_TRUE(log.contains("StageModel:getStageDrop the sub-stages of chapter 101 lead back to 10101; the walk stops"));
    // A sub-stage without a client row ends the walk quietly.
    config.setServerProp("stage", 101, "start_battle", {}, 99999);
    EXPECT_TRUE(model.getStageDrop(101).empty());
}

TEST_F(StageModelTest, AWaveRecordOverwritesItsServerRowInTheShippedForm)
{
    // A list of one arrives as the bare record.
    model.genStageWaveConfig({{"nid", 2010102},
                              {"nsubstageid", 20101},
                              {"uindex", 2},
                              {"nnextwaveid", 2010103},
                              {"btwavetype", 1},
                              {"uprofix_hp", 150},
                              {"uprofix_dmg", 120},
                              {"uprofix_def", 90},
                              {"btmonidcount", 2},
                              {"nmonpoolids", {20201, 20301, 7, 8}},
                              {"btmonaroundidcount", 1},
                              {"nmonpoolaroundids", {20501, 9}},
                              {"btmonaroundradiuscount", 1},
                              {"nmonpoolaroundradius", {300, 1}},
                              {"btfinishtype", 2},
                              {"nfinishparam", 3000},
                              {"btwaveawardtype", 0},
                              {"btcleartype", 1},
                              {"btkillrewardcount", 2},
                              {"nkillrewards",
                               {{{"nrewardid", 200000}, {"urate", 10000}, {"nlimit", 1}},
                                {{"nrewardid", 200002}, {"urate", 500}, {"nlimit", 3}},
                                {{"nrewardid", 9}, {"urate", 9}, {"nlimit", 9}}}}});
    const auto cell = [&](const char* column) { return *config.getServerProp("stage_wave", 2010102, column); };
    EXPECT_EQ(cell("hp_fix"), 150);
    EXPECT_EQ(cell("damage_fix"), 120);
    EXPECT_EQ(cell("def_fix"), 90);
    EXPECT_EQ(cell("next_wave"), 2010103);
    EXPECT_EQ(cell("finish_type"), 2);
    EXPECT_EQ(cell("finish_argument"), 3000);
    EXPECT_EQ(cell("wave_clear"), 1);
    // The counts trim the arrays: btmonidcount 2 keeps 20201 and 20301 of the four ids, and a
    // count of 1 does the same for the two lists below.
    EXPECT_EQ(cell("unit_group_pool"), json({20201, 20301}));
    EXPECT_EQ(cell("unit_group_arround"), json({20501}));
    EXPECT_EQ(cell("unit_group_R"), json({300}));
    // Each kill reward becomes one text of id, rate and limit joined by '|', and the third record
    // falls away because the count is 2.
    EXPECT_EQ(cell("reward_kill"), json({"200000|10000|1", "200002|500|3"}));
    // The client half keeps its born points, the radius its shipped value.
    EXPECT_NE(config.getClientProp("stage_wave", 2010102, "born_point"), nullptr);
    EXPECT_EQ(cell("unit_group_radius"), 0);
}

TEST_F(StageModelTest, StarRecordsOverwriteTheirGoalsAndASingleParameterIsAList)
{
    // Goal 1 sends its one parameter as a bare number; goal 2 sends three with a count of 2, so 30
    // must be dropped.
    model.genStageStarConfig(json::array({{{"nid", 1}, {"urequiretype", 4}, {"btparamscount", 1}, {"nparams", 3022}},
                                          {{"nid", 2}, {"urequiretype", 5}, {"btparamscount", 2},
                                           {"nparams", {10, 20, 30}}}}));
    EXPECT_EQ(*config.getServerProp("stars_require", 1, "type"), 4);
    EXPECT_EQ(*config.getServerProp("stars_require", 1, "argument"), json({3022}));
    EXPECT_EQ(*config.getServerProp("stars_require", 2, "argument"), json({10, 20}));
    // No count: no entries.
    model.genStageStarConfig({{"nid", 3}, {"urequiretype", 1}, {"nparams", {5, 6}}});
    // An absent count reads as 0, which empties the argument although two parameters came along.
    EXPECT_EQ(*config.getServerProp("stars_require", 3, "argument"), json::array());
}

// The chapter unit on the lobby's connection.
class StageProxyTest : public PlazaFixture {
protected:
    StageProxyTest()
    {
        for (std::string_view event : {MyEvent::STAGER_EVENT::GETSTAGE_REWARD, MyEvent::GAME_TIP_EVENT::REWARD,
                                       MyEvent::HALL_TRANS::OPEN}) {
            world.eventMgr.registerEventByID(
                event, [this, event](const EventTarget&, const EventArgs& args) {
                    fired.emplace_back(event);
                    if (!args.empty()) {
                        // Holds the first argument of the latest event that had one; an event
                        // without arguments leaves the previous value in place.
                        firedData = args.get<json>(0);
                    }
                    return EventArgs{};
                },
                EventTarget(this));
        }
        connect();
    }
    ~StageProxyTest() override
    {
        // The same three ids as in the constructor: a handler left behind would call into a
        // destroyed object.
        for (std::string_view event : {MyEvent::STAGER_EVENT::GETSTAGE_REWARD, MyEvent::GAME_TIP_EVENT::REWARD,
                                       MyEvent::HALL_TRANS::OPEN}) {
            world.eventMgr.unregisterEventByID(event, EventTarget(this));
        }
    }

    StageProxy& proxy() { return *plaza().getStageMgr()->getProxy(); }
    SceneMgr& scenes() { return *world.sceneMgr; }

    std::vector<std::string> fired;
    json firedData;
};

TEST_F(StageProxyTest, StageInfoFillsTheModelAndTellsTheChapterPopUp)
{
    receive("GS_NOR_S2C_STAGE_INFO", stageInfo(3, 1, 2));
    EXPECT_EQ(plaza().getStageMgr()->getModel()->getStageInfo().size(), 3U);
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::STAGER_EVENT::GETSTAGE_REWARD)}));
}

TEST_F(StageProxyTest, InitCompleteGoesByTheSceneAndTheReason)
{
    enum class Scene { login, lobby, battle };
    struct Case {
        Scene scene;
        int reason;
        bool toLobby;
        bool resumes;
    };
    // Reason 1 in battle resumes the fight and stays there, reason 0 in battle goes to the lobby,
    // a player already in the lobby is left alone, and the login scene leads to the lobby for
    // either reason.
    const Case cases[] = {
        {Scene::battle, 1, false, true}, {Scene::battle, 0, true, false}, {Scene::lobby, 0, false, false},
        {Scene::lobby, 1, false, false}, {Scene::login, 0, true, false},  {Scene::login, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.scene) << " reason " << c.reason);
        switch (c.scene) {
        case Scene::login:
            scenes().gotoLoginScene();
            break;
        case Scene::lobby:
            scenes().gotoPlazaScene();
            break;
        case Scene::battle:
            scenes().gotoGameScene();
            break;
        }
        // The frame lets the scene switch happen before the message arrives. fired is cleared
        // after it, so the comparison below sees what the message caused and not what the switch
        // did.
        world.harness.runFrame();
        fired.clear();
        const int resumes = world.battleResumes;
        receive("GS_NOR_S2C_INIT_COMPALTE", {{"btreson", c.reason}});
        world.harness.runFrame();
        EXPECT_TRUE(world.harness.log().contains("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE " + std::to_string(c.reason)));
        EXPECT_EQ(world.battleResumes - resumes, c.resumes ? 1 : 0);
        EXPECT_EQ(fired, c.toLobby ? std::vector<std::string>{std::string(MyEvent::HALL_TRANS::OPEN)}
                                   : std::vector<std::string>{});
        if (c.toLobby || c.scene == Scene::lobby) {
            EXPECT_TRUE(scenes().isInPlazaScene());
        } else {
            EXPECT_TRUE(scenes().isInGameScene());
        }
    }
}

TEST_F(StageProxyTest, RequestsCarryTheirFields)
{
    // The chest cell of sub-stage j asks for chest j - 1.
    const int j = 3;
    proxy().openBox(102, j - 1);
    proxy().sendGuideComplete(2);
    proxy().ReqGotoPlaza();
    const std::vector<json> chests = sent("GS_PLAZA_C2S_REQ_OPEN_CHEST");
    ASSERT_EQ(chests.size(), 1U);
    EXPECT_EQ(chests[0]["nmainstageid"], 102);
    EXPECT_EQ(chests[0]["nchestindex"], 2);
    const std::vector<json> guides = sent("GS_PLAZA_C2S_NOR_TEACH_COMPLATE");
    ASSERT_EQ(guides.size(), 1U);
    EXPECT_EQ(guides[0]["btteachtype"], 2);
    EXPECT_EQ(sent("GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO").size(), 1U);
}

TEST_F(StageProxyTest, AnOpenedChestGivesItsGoodsToTheRewardTipsAndARefusalIsDropped)
{
    const json items = json::array({{{"nid", 3}, {"nnum", 20}}, {{"nid", 1}, {"nnum", 400}}, {{"nid", 9}, {"nnum", 9}}});
    receive("GS_PLAZA_C2S_ACK_OPEN_CHEST",
            {{"nmainstageid", 101}, {"nchestindex", 0}, {"nres", 0}, {"nitemarrsize", 2}, {"nitemarr", items}});
    // nitemarrsize 2 limits the three records to the first two, in the order they came.
    EXPECT_EQ(plaza().getTipMgr()->getRewardTipModel()->getData(),
              (std::vector<RewardTipModel::Goods>{{3, 20}, {1, 400}}));
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::GAME_TIP_EVENT::REWARD)}));
    EXPECT_EQ(firedData["nmainstageid"], 101);

    fired.clear();
    receive("GS_PLAZA_C2S_ACK_OPEN_CHEST",
            {{"nmainstageid", 101}, {"nchestindex", 1}, {"nres", 1}, {"nitemarrsize", 1}, {"nitemarr", items}});
    EXPECT_TRUE(fired.empty());
    // The refused reply carries items as well, yet the two goods here are still those of the first
    // reply.
    EXPECT_EQ(plaza().getTipMgr()->getRewardTipModel()->getData().size(), 2U);
}

TEST_F(StageProxyTest, WaveAndStarConfigurationsReachTheTables)
{
    const json goal = {{"nid", 7001}, {"urequiretype", 2}, {"btparamscount", 1}, {"nparams", json::array({42})}};
    receive("GS_StageStarConfig", {{"uitemsize", 0}, {"uitemcount", 1}, {"configlist", goal}});
    // The proxy's message ends up in the shared configuration, so the row is looked up there and
    // not in a ConfigMgr owned by the test.
    const nlohmann::json* argument = scene_testing::sharedConfig().getServerProp("stars_require", 7001, "argument");
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, json({42}));
}

} // namespace
} // namespace plaza_test
