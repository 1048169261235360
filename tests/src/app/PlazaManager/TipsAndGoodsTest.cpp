/*
 * Checks how the tip and goods units take in their messages. A reward tip fills the reward model
 * and fires an event, a chest reply overwrites the goods in that same model but not its gold or
 * diamonds, and text tips and goods messages must leave its goods untouched. Messages come through
 * the lobby connection except where a test calls the model or the proxy directly.
 */
#include "PlazaFixture.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

class TipsAndGoodsTest : public PlazaFixture {
protected:
    TipsAndGoodsTest() { connect(); }

    // Not part of the constructor, so a test can also run with nobody listening.
    void listenToRewards()
    {
        world.eventMgr.registerEventByID(
            MyEvent::GAME_TIP_EVENT::REWARD, [this](const EventTarget&, const EventArgs&) {
                ++rewardEvents;
                return EventArgs{};
            },
            EventTarget(this));
    }
    // Runs for tests that registered nothing as well, so removing an absent handler has to be
    // harmless.
    ~TipsAndGoodsTest() override { world.eventMgr.unregisterEventByID(MyEvent::GAME_TIP_EVENT::REWARD, EventTarget(this)); }

    RewardTipModel& reward() { return *plaza().getTipMgr()->getRewardTipModel(); }

    static json rewardTip(const json& goods)
    {
        // The count is taken from the list, so the two agree here; gold 50, diamonds 5 and drop
        // box 3 are the fixed values the tests expect back.
        return {{"bttype", 1},      {"ngold", 50},  {"ndiamonds", 5}, {"ndropboxid", 3},
                {"urewardherocount", 0}, {"ugoodsitemcount", goods.size()}, {"goodslist", goods}};
    }

    int rewardEvents = 0;
};

TEST_F(TipsAndGoodsTest, RewardTipsReplaceTheGoodsAndAreAnnounced)
{
    listenToRewards();
    receive("GS_RewardTips", rewardTip(json::array({{{"sgoodsid", 1001}, {"sgoodsnum", 2}}})));
    EXPECT_EQ(reward().getData(), (std::vector<RewardTipModel::Goods>{{1001, 2}}));
    EXPECT_EQ(reward().getGold(), 50);
    EXPECT_EQ(reward().getDropBoxID(), 3);
    EXPECT_EQ(rewardEvents, 1);

    receive("GS_RewardTips", rewardTip(json::array({{{"sgoodsid", 1}, {"sgoodsnum", 1}},
                                                    {{"sgoodsid", 2}, {"sgoodsnum", 2}},
                                                    {{"sgoodsid", 3}, {"sgoodsnum", 3}}})));
    EXPECT_EQ(reward().getData().size(), 3U);
    EXPECT_EQ(reward().getData()[2], (RewardTipModel::Goods{3, 3}));

    receive("GS_RewardTips", rewardTip(json::array()));
    EXPECT_TRUE(reward().getData().empty());
    // The empty tip counts too: it clears the goods and is announced like the other two.
    EXPECT_EQ(rewardEvents, 3);
}

TEST_F(TipsAndGoodsTest, ARewardWithNoListenerStillFillsTheModel)
{
    receive("GS_RewardTips", rewardTip(json::array({{{"sgoodsid", 7}, {"sgoodsnum", 1}}})));
    EXPECT_EQ(reward().getData().size(), 1U);
    EXPECT_EQ(rewardEvents, 0);
}

TEST_F(TipsAndGoodsTest, AChestReplyReplacesTheGoodsWithinItsTenEntries)
{
    receive("GS_RewardTips", rewardTip(json::array({{{"sgoodsid", 7}, {"sgoodsnum", 1}}})));
    // The size of 3 leaves out the fourth record. Gold and diamonds still hold the values of the
    // tip above, because this reply brings none.
    reward().genBoxReward({{"nitemarrsize", 3},
                           {"nitemarr", json::array({{{"nid", 11}, {"nnum", 1}},
                                                     {{"nid", 12}, {"nnum", 2}},
                                                     {{"nid", 13}, {"nnum", 3}},
                                                     {{"nid", 0}, {"nnum", 0}}})}});
    EXPECT_EQ(reward().getData(), (std::vector<RewardTipModel::Goods>{{11, 1}, {12, 2}, {13, 3}}));
    EXPECT_EQ(reward().getGold(), 50);
    EXPECT_EQ(reward().getDiamonds(), 5);

    json ten = json::array();
    for (int i = 0; i < 10; ++i) {
        ten.push_back({{"nid", 100 + i}, {"nnum", 1}});
    }
    // The size claims 200 but ten records exist, so reading stops at ten.
    reward().genBoxReward({{"nitemarrsize", 200}, {"nitemarr", ten}});
    EXPECT_EQ(reward().getData().size(), 10U);
}

TEST_F(TipsAndGoodsTest, TextTipsAndGoodsMessagesDecodeAndChangeNothingElse)
{
    // A baseline, since errors logged before this point are not this test's concern.
    const std::size_t errorsBefore = world.harness.log().errors().size();
    receive("GS_Tips", {{"bttype", PLAZA_TIPS_ID::PLAZA_TIPS_NORMAL}, {"szdes", "欢迎回来"}});
    EXPECT_EQ(plaza().getTipMgr()->getMsgTipModel()->getDesc(), "欢迎回来");
    EXPECT_TRUE(reward().getData().empty());
    // The lobby's own proxy logs the tip it is a sink of as well.
    EXPECT_TRUE(world.harness.log().contains("PlazaMsgProxy:onRecv decoded"));

    receive("GS_GoodsInfoReturn",
            {{"btpackageid", 1},
             {"btcount", 2},
             {"goodsconfigs", json::array({{{"lgoodsid", 1}, {"btgoodstype", 1}}, {{"lgoodsid", 2}, {"nlimittime", 60}}})}});
    receive("GS_GoodIDList", {{"ugoodscount", 4}});
    EXPECT_TRUE(plaza().getGoodsMgr()->getModel()->getUpdateMaterial().empty());
    EXPECT_EQ(world.harness.log().errors().size(), errorsBefore);
    EXPECT_FALSE(world.harness.log().contains("cannot decode"));
}

TEST_F(TipsAndGoodsTest, AMessageThatDoesNotDecodeIsLoggedAndDropped)
{
    const auto ids = ProtoAllMsgUtil::global().findIds("GS_RewardTips");
    ASSERT_TRUE(ids.has_value());
    const std::vector<std::uint8_t> broken = {1, 2, 3};
    // Goes straight to the proxy with the ids of GS_RewardTips and three bytes that do not make up
    // such a message; the failure has to surface as a log line and leave the model untouched.
    plaza().getTipMgr()->getProxy()->onRecv(ids->root, ids->main, ids->sub, broken.data(), broken.size());
    EXPECT_TRUE(world.harness.log().contains("TipsProxy:onRecv cannot decode GS_RewardTips"));
    EXPECT_TRUE(reward().getData().empty());
}

} // namespace
} // namespace plaza_test
