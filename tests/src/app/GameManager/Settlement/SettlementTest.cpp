// The settlement record made of a balance reply (earned stars to the front, pools cut to their
// status, picks cut to their count) and when the pop-up follows the reply.
#include "support/battle/BattleHarness.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Settlement/SettleDataModel.h"
#include "app/GameManager/Settlement/SettlementMgr.h"
#include "app/UI/Game/Settlement/SettlementLoseNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using battle_harness::BattleHarness;
using nlohmann::json;

json pool(int star, int records)
{
    json out = json::array();
    for (int i = 1; i <= records; ++i) {
        out.push_back({{"nid", star * 100 + i}, {"nnum", i}});
    }
    return out;
}

// A reply whose star k has status `status[k]` (0 not earned), require 10 + k and a pool of
// three records {k*100 + i, i}.
json reply(const std::array<int, 3>& status)
{
    json out = {{"nstate", 0}, {"npickarrsize", 0}, {"npickarr", json::array()}};
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        out["nstarstatus" + n] = status[k - 1];
        out["nstarrequire" + n] = 10 + k;
        out["nstar" + n + "pool"] = pool(k, 3);
    }
    return out;
}

struct StarCase {
    std::array<int, 3> status;
    // Which original star (1..3) ends at each place, 0 for an unearned place.
    std::array<int, 3> order;
};

TEST(SettleDataModel, EarnedStarsMoveToTheFrontInTheirOrderWithTheirRequiresAndCutPools)
{
    // Statuses 1..3 stand for the count of reward records each earned star receives.
    const std::vector<StarCase> cases = {
        {{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{0, 2, 0}, {2, 0, 0}}, {{0, 0, 3}, {3, 0, 0}},
        {{1, 2, 0}, {1, 2, 0}}, {{1, 0, 3}, {1, 3, 0}}, {{0, 2, 3}, {2, 3, 0}}, {{1, 2, 3}, {1, 2, 3}},
    };
    for (const StarCase& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.status));
        SettleDataModel model;
        ASSERT_TRUE(model.genData(reply(row.status)));
        const json& data = model.getCurData();
        for (int place = 1; place <= 3; ++place) {
            SCOPED_TRACE(place);
            const std::string n = std::to_string(place);
            const int from = row.order[place - 1];
            if (from == 0) {
                EXPECT_EQ(data["nstarstatus" + n], 0);
                EXPECT_EQ(data["nstarpool"][place - 1], json::array());
                continue;
            }
            const int status = row.status[from - 1];
            EXPECT_EQ(data["nstarstatus" + n], status);
            EXPECT_EQ(data["nstarrequire" + n], 10 + from);
            EXPECT_EQ(data["nstarpool"][place - 1], pool(from, status));
        }
        // Every rule id stays, once, whatever the swaps did.
        std::vector<std::int64_t> ruleIds;
        for (int place = 1; place <= 3; ++place) {
            ruleIds.push_back(data["nstarrequire" + std::to_string(place)].get<std::int64_t>());
        }
        std::sort(ruleIds.begin(), ruleIds.end());
        EXPECT_EQ(ruleIds, (std::vector<std::int64_t>{11, 12, 13}));
    }
}

TEST(SettleDataModel, PicksAreCutToTheirCountAndBadRepliesKeepTheLastRecord)
{
    SettleDataModel model;
    json picks = reply({1, 0, 0});
    picks["npickarr"] = pool(5, 3);
    const struct {
        int count;
        std::size_t kept;
    } rows[] = {{0, 0}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        picks["npickarrsize"] = row.count;
        ASSERT_TRUE(model.genData(picks));
        EXPECT_EQ(model.getCurData()["npickarr"].size(), row.kept);
    }
    // A lone record arrives as an object, not a list.
    picks["npickarr"] = json{{"nid", 7}, {"nnum", 2}};
    picks["npickarrsize"] = 1;
    ASSERT_TRUE(model.genData(picks));
    EXPECT_EQ(model.getCurData()["npickarr"], (json::array({{{"nid", 7}, {"nnum", 2}}})));

    const json before = model.getCurData();
    EXPECT_FALSE(model.genData(json::array()));
    EXPECT_EQ(model.getCurData(), before);
    picks["nstate"] = 1;
    ASSERT_TRUE(model.genData(picks));
    EXPECT_FALSE(model.isWin());
}

// The real balance reply, sent by the test server after the character-die request.
class SettlementFlow : public ::testing::Test {
protected:
    // Frames from the balance reply's arrival until the settlement pop-up is shown.
    int framesUntilShown(std::int64_t subStageID)
    {
        EXPECT_TRUE(battle.start());
        EXPECT_TRUE(battle.enterStage(subStageID));
        GameMgr& game = battle.game();
        const std::size_t from = battle.receivedCount();
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_ROLE_NT_EVENT::DEAD);
        EXPECT_TRUE(battle.waitFor("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", from));
        int frames = 0;
        while (game.getSettleMgr()->getSettleNode() == nullptr && frames < 1000) {
            battle.runFrame();
            ++frames;
        }
        return frames;
    }
    BattleHarness battle;
};

TEST_F(SettlementFlow, AGuideStageShowsTheLosePopUpInTheReplysFrame)
{
    EXPECT_EQ(framesUntilShown(20101), 0);
    EXPECT_FALSE(battle.game().getSettleMgr()->getDataModel()->isWin());
    EXPECT_NE(dynamic_cast<SettlementLoseNode*>(battle.game().getSettleMgr()->getSettleNode()), nullptr);
}

TEST_F(SettlementFlow, OtherStagesShowItAfterTheGatesEndCountdown)
{
    // 3 s at 64 frames a second, counted in the gate's pre-updates.
    const int frames = framesUntilShown(10101);
    EXPECT_GE(frames, 3 * 64 - 1);
    EXPECT_LE(frames, 3 * 64 + 1);
    EXPECT_NE(dynamic_cast<SettlementLoseNode*>(battle.game().getSettleMgr()->getSettleNode()), nullptr);
}

} // namespace
