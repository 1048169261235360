// The lobby's shop, mail and sign-in units against the in-process test server: what the
// player gains arrives only through the account's and the bag's own messages.
#include "support/battle/LobbyBattleHarness.h"

#include "app/NetMgr/shareDefine.h"
#include "app/ResMgr/ResMgr.h"

#include <gtest/gtest.h>

namespace {

using BattleHarness = battle_harness::LobbyBattleHarness;

// Runs the real client units against a server in the same process. Each test gets a harness of its
// own, and with it models and a server player that earlier tests have not touched. The helpers
// read both sides: coins() is what the client believes, serverGold() what the server has stored.
class ShopMailSignFlowClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BattleHarness::Options options;
        options.account = "shop-mail-sign";
        battle = std::make_unique<BattleHarness>(options);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // started lobby.
        ASSERT_TRUE(battle->start());
    }

    PlazaMgr& plaza() { return *battle->plazaMgr; }
    PacketModel& bag() { return *plaza().getContainerMgr()->getModel(); }
    std::int64_t coins() { return bag().getCoinNum(); }
    bool runUntil(const std::function<bool()>& done) { return battle->runUntil(done); }
    std::int64_t serverGold() { return battle->serverPlayer()["gold"].get<std::int64_t>(); }

    std::unique_ptr<BattleHarness> battle;
};

TEST_F(ShopMailSignFlowClientTest, ABuyTakesThePriceOnceAndPutsTheGoodsInTheBag)
{
    MallModel& mall = *plaza().getMallMgr()->getModel();
    MallProxy& proxy = *plaza().getMallMgr()->getProxy();
    ASSERT_FALSE(mall.getTagList().empty()) << "the shop came with the lobby's initial data";
    // The list holds offer ids. An offer id (_rid) is what a purchase names, while the goods id
    // read from the offer is what the bag counts by.
    const auto* rids = mall.getGoodsIDListByTagID(mall.getTagList().front()->getID());
    ASSERT_NE(rids, nullptr);
    const std::shared_ptr<GoodItem> offer = mall.getGoodsInfoById(rids->front());
    ASSERT_NE(offer, nullptr);
    // The checks below compare coins, so the price has to be in gold, and the purse must cover it.
    ASSERT_EQ(offer->getPriceType(), MALL_PRICETYPE::MALL_PRICETYPE_GOLD);
    const std::int64_t goods = offer->getGoodsID();
    const std::int64_t before = bag().getGoodsNum(goods);
    const std::int64_t purse = coins();
    ASSERT_GE(purse, offer->_priceNums);

    EXPECT_TRUE(proxy.sendMallBuy(offer->_rid));
    // No frame runs between the two calls, so the first purchase is still pending and the second
    // is refused on the client.
    EXPECT_FALSE(proxy.sendMallBuy(offer->_rid)) << "a double tap sends nothing";
    ASSERT_TRUE(runUntil([&] { return !proxy.isBuyPending(); })) << "the purchase tip answers";
    // The tip ends the pending state but does not fill the bag. The goods come with a message of
    // their own and are waited for separately.
    ASSERT_TRUE(runUntil([&] { return bag().getGoodsNum(goods) == before + 1; }));
    // Extra frames give a second answer time to arrive; without them the counts below could pass
    // too early.
    battle->runFrames(16);
    EXPECT_EQ(battle->received("GS_MallTips").size(), 1U) << "one purchase reached the server";
    EXPECT_EQ(bag().getGoodsNum(goods), before + 1);
    // The price is checked in three places: the client's bag, the account model and the server's
    // record.
    EXPECT_EQ(coins(), purse - offer->_priceNums) << "paid once";
    EXPECT_EQ(plaza().getPlazaActorMgr()->getModel()->getCoinNum(), purse - offer->_priceNums);
    EXPECT_EQ(serverGold(), purse - offer->_priceNums);
    EXPECT_EQ(battle->log().count("购买提示：购买成功"), 1U);
    // The server's buy record reached the model.
    EXPECT_EQ(mall.getPrivateInfo().records().at(offer->_rid).buyCount, 1);
}

TEST_F(ShopMailSignFlowClientTest, AClaimedMailPutsItsGoodsInTheBagOnce)
{
    EmailModel& mail = *plaza().getEmailMgr()->getModel();
    EmailProxy& proxy = *plaza().getEmailMgr()->getProxy();
    proxy.getEmailView();
    // The titles come as an answer to the request above, and the list is null until then.
    ASSERT_TRUE(runUntil([&] { return mail.getEmailList() != nullptr && mail.getEmailList()->getRowCount() >= 3; }));
    std::int64_t id = 0;
    for (const EmailTitles::Title& title : *mail.getEmailList()->getViewList()) {
        // Takes the first new mail with goods; 0 stands for none found yet and is ruled out after
        // the loop.
        if (id == 0 && EmailTitles::getViewListDataAttachment(title) == 1 &&
            EmailTitles::getViewListDataState(title) == EMAILSTATE::EMAILSTATE_NEW) {
            id = EmailTitles::getViewListDataID(title);
        }
    }
    ASSERT_NE(id, 0) << "a new player has mail with goods";

    // The goods are listed in the body, so it has to be loaded before the expected amounts can be
    // worked out.
    proxy.getEmailDetailByID(id);
    ASSERT_TRUE(runUntil([&] { return mail.getEmailContentByID(id) != nullptr; }));
    const EmailDetail& body = *mail.getEmailContentByID(id);
    ASSERT_FALSE(body.getGoodsList().empty());
    // Totals to reach, noted before the claim: with 3 held and 2 in the mail, the bag has to show
    // 5.
    std::vector<std::pair<std::int64_t, std::int64_t>> expected;
    for (const EmailDetail::Goods& item : body.getGoodsList()) {
        const std::int64_t goods = EmailDetail::getGoodID(item).get<std::int64_t>();
        expected.emplace_back(goods, bag().getGoodsNum(goods) + EmailDetail::getGoodNum(item).get<std::int64_t>());
    }

    EXPECT_TRUE(proxy.getEmailRewardByID(id));
    EXPECT_FALSE(proxy.getEmailRewardByID(id)) << "a double tap sends nothing";
    ASSERT_TRUE(runUntil([&] { return !proxy.isClaimPending(id); }));
    EXPECT_EQ(mail.getEmailContentByID(id)->getState(), EMAILSTATE::EMAILSTATE_CLOSE);
    battle->runFrames(16);
    EXPECT_EQ(battle->received("GS_EmailPickReturn").size(), 1U) << "one claim reached the server";
    // Bag updates are not tied to the claim's answer, so this waits until all goods show their
    // totals at the same moment.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& [goods, count] : expected) {
            if (bag().getGoodsNum(goods) != count) {
                return false;
            }
        }
        return true;
    }));

    // Claiming again (after the answer) gives nothing more.
    EXPECT_TRUE(proxy.getEmailRewardByID(id));
    // This claim is sent, unlike the double tap, because the first is no longer pending. That the
    // goods do not come twice is therefore up to the server's answer.
    ASSERT_TRUE(runUntil([&] { return !proxy.isClaimPending(id); }));
    battle->runFrames(8);
    for (const auto& [goods, count] : expected) {
        EXPECT_EQ(bag().getGoodsNum(goods), count) << goods;
    }
}

TEST_F(ShopMailSignFlowClientTest, SigningTodayGivesItsRewardAndMarksTheDay)
{
    SignModel& sign = *plaza().getSignMgr()->getModel();
    // Days count from 1 while the lists start at 0, so day 1 is entry 0 below.
    ASSERT_EQ(sign.getSignedIndex(), 1) << "a new player's first day";
    ASSERT_FALSE(sign.isSigned());
    ASSERT_EQ(sign.getSignedRewardInfo().size(), 7U);
    // Copied by value, so messages that refresh the sign-in model later cannot change the expected
    // amount.
    const SignModel::Goods reward = sign.getSignedRewardInfo()[0].goodsIDList.at(0);
    // The reward tip names the goods as the client does: what the coins rise by is gold.
    EXPECT_EQ(ResMgr::getGoodsNameById(*battle->config, reward.id), "金币");
    const std::int64_t purse = coins();

    plaza().getSignMgr()->getProxy()->sign();
    ASSERT_TRUE(runUntil([&] { return sign.isSigned(); }));
    // The signed state and the coins are waited for one after the other, as the mark alone does
    // not show that the reward has come.
    ASSERT_TRUE(runUntil([&] { return coins() == purse + reward.num; }));
    EXPECT_EQ(sign.getSinedInfo()[0], 1);

    // A second sign-in the same day changes nothing.
    plaza().getSignMgr()->getProxy()->sign();
    // Gives the server time to answer the repeat. With a purse of 100 and a reward of 50, both
    // sides have to stay at 150 and not reach 200.
    battle->runFrames(16);
    EXPECT_EQ(coins(), purse + reward.num);
    EXPECT_EQ(serverGold(), purse + reward.num);
}

} // namespace
