/*
 * Exercises the shop through a connected plaza: the goods list and its lookups, buy records,
 * real-money orders, and the guard against sending a purchase twice. Server messages are received
 * by name and end up in the MallModel, where the tests read them, while requests go out through
 * the MallProxy and are read back with sent(). A new goods list replaces tabs and offers but
 * leaves buy records and orders alone. One purchase may be pending at a time, and a tip, an order
 * or enough elapsed time ends the wait.
 */
#include "PlazaFixture.h"

#include "app/PlazaManager/MallMgr.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

json tag(int id, int sort, const std::string& name) { return {{"uid", id}, {"usortid", sort}, {"szname", name}}; }

// The two gift arrays belong together by position: 1 of item 7, 2 of item 8, and an unused third
// place holding 0 in both.
json offer(int rid, int tagId, int goodsId, int price = 100)
{
    return {{"utagid", tagId},  {"nrid", rid},         {"ngoodsid", goodsId},
            {"sztitle", "offer " + std::to_string(rid)}, {"btpricetype", MALL_PRICETYPE::MALL_PRICETYPE_GOLD},
            {"npricenums", price}, {"ngivegoodsid", json::array({7, 8, 0})}, {"ngivegoodsnum", json::array({1, 2, 0})}};
}

// The counts are taken from the arrays, so both arguments have to be JSON arrays; an object would
// be counted by its keys.
json goodsList(const json& tags, const json& goods)
{
    return {{"utagcount", tags.size()}, {"ugoodscount", goods.size()}, {"data1", tags}, {"data2", goods}};
}

class MallTest : public PlazaFixture {
protected:
    MallTest() { connect(); }

    MallModel& model() { return *plaza().getMallMgr()->getModel(); }
    MallProxy& proxy() { return *plaza().getMallMgr()->getProxy(); }

    // Copies the ids in the order the model keeps its tabs, so comparing the result also checks
    // the sorting.
    std::vector<std::int64_t> tagIds()
    {
        std::vector<std::int64_t> ids;
        for (const auto& t : model().getTagList()) {
            ids.push_back(t->getID());
        }
        return ids;
    }
    // An unknown goods id, for which the model returns null, comes out as an empty list, so tests
    // can compare without a null check of their own.
    std::vector<std::int64_t> ridsOfGoods(std::int64_t goodsId)
    {
        std::vector<std::int64_t> rids;
        if (const auto* list = model().getGoodInfoByID(goodsId)) {
            for (const auto& good : *list) {
                rids.push_back(good->getRid());
            }
        }
        return rids;
    }
};

TEST_F(MallTest, TagsAreSortedAndOffersIndexedByTagRecordAndGoods)
{
    receive("GS_MallGoodsList",
            goodsList(json::array({tag(30, 3, "c"), tag(10, 1, "a"), tag(20, 2, "b")}),
                      json::array({offer(101, 10, 5001), offer(102, 20, 5001), offer(103, 10, 5002),
                                   offer(104, 99, 5003)})));
    // The tabs arrive as 30, 10, 20 with sort numbers 3, 1, 2, so the order comes from usortid and
    // not from arrival.
    EXPECT_EQ(tagIds(), (std::vector<std::int64_t>{10, 20, 30}));
    ASSERT_NE(model().getTagList()[0]->getName(), std::nullopt);
    EXPECT_EQ(*model().getTagList()[0]->getName(), "a");

    ASSERT_NE(model().getGoodsIDListByTagID(10), nullptr);
    // The values are the offers' record ids, not goods ids: tab 10 holds offers 101 and 103, which
    // sell goods 5001 and 5002.
    EXPECT_EQ(*model().getGoodsIDListByTagID(10), (std::vector<std::int64_t>{101, 103}));
    EXPECT_EQ(*model().getGoodsIDListByTagID(20), (std::vector<std::int64_t>{102}));
    EXPECT_EQ(model().getGoodsIDListByTagID(30), nullptr) << "a tab without offers lists nothing";

    // Two offers of one goods id, under two tabs, in message order.
    EXPECT_EQ(ridsOfGoods(5001), (std::vector<std::int64_t>{101, 102}));
    EXPECT_EQ(ridsOfGoods(4242), (std::vector<std::int64_t>{}));
    // An offer whose tab is unknown is still reachable by record id and goods id.
    ASSERT_NE(model().getGoodsInfoById(104), nullptr);
    // Offer 104 names tab 99, which is not among the tabs sent. It must not be dropped just
    // because no tab can show it.
    EXPECT_EQ(ridsOfGoods(5003), (std::vector<std::int64_t>{104}));

    const auto good = model().getGoodsInfoById(101);
    EXPECT_EQ(good->_strTitle, "offer 101");
    EXPECT_EQ(good->_priceNums, 100);
    // The unused third place is kept, so both gift lists keep their length and can be read side by
    // side; a reader has to skip the 0 itself.
    EXPECT_EQ(good->getGiveGoodIDList(), (std::vector<std::int64_t>{7, 8, 0}));
    EXPECT_EQ(good->getGiveGoodNumList(), (std::vector<std::int64_t>{1, 2, 0}));
    EXPECT_EQ(model().getGoodsInfoById(999), nullptr);
}

TEST_F(MallTest, AOneTagOneOfferListIsIndexedLikeALongerOne)
{
    receive("GS_MallGoodsList", goodsList(json::array({tag(1, 1, "only")}), json::array({offer(7, 1, 700)})));
    EXPECT_EQ(tagIds(), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(*model().getGoodsIDListByTagID(1), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(ridsOfGoods(700), (std::vector<std::int64_t>{7}));
}

TEST_F(MallTest, ASecondListReplacesTheFirstAndKeepsRecordsAndOrders)
{
    receive("GS_MallGoodsList", goodsList(json::array({tag(1, 1, "a"), tag(2, 2, "b")}),
                                          json::array({offer(101, 1, 5001), offer(102, 2, 5002)})));
    receive("GS_MallUpDatePrivateData", {{"nid", 101}, {"btidtype", 1}, {"nbuycount", 1}, {"nnextbuytime", 0}});
    receive("GS_MallRmbOrder", {{"nrid", 900}, {"szorder", "A-1"}, {"nrmb", 6}});

    receive("GS_MallGoodsList", goodsList(json::array({tag(2, 1, "b")}), json::array({offer(102, 2, 5002)})));
    EXPECT_EQ(tagIds(), (std::vector<std::int64_t>{2}));
    // Offer 101 was only in the first list, so it must vanish from the lookup by record id and, as
    // checked next, from the one by goods id.
    EXPECT_EQ(model().getGoodsInfoById(101), nullptr);
    EXPECT_EQ(ridsOfGoods(5001), (std::vector<std::int64_t>{}));
    EXPECT_NE(model().getGoodsInfoById(102), nullptr);
    // The buy record for 101 outlives its offer: records and orders arrive in messages of their
    // own and are not rebuilt from the goods list.
    EXPECT_EQ(model().getPrivateInfo().records().count(101), 1U);
    EXPECT_EQ(model().getOrders().count("A-1"), 1U);

    // A list without its tab part changes nothing.
    receive("GS_MallGoodsList", {{"utagcount", 0}, {"ugoodscount", 0}});
    // The message had zero counts and neither data1 nor data2. Treating it as an empty list would
    // have cleared the shop.
    EXPECT_EQ(tagIds(), (std::vector<std::int64_t>{2}));
}

TEST_F(MallTest, BuyRecordsAreAddedAndUpdated)
{
    using Record = PrivateInfo::Record;
    receive("GS_MallPrivateData",
            {{"uitemcount", 2},
             {"data", json::array({{{"nid", 101}, {"btidtype", 1}, {"nbuycount", 2}, {"nnextbuytime", 50}},
                                   {{"nid", 102}, {"btidtype", 1}, {"nbuycount", 1}, {"nnextbuytime", 0}}})}});
    // The values replace the old ones and are not added to them: the count for 102 goes from 1 to
    // 3, not to 4.
    receive("GS_MallUpDatePrivateData", {{"nid", 102}, {"btidtype", 2}, {"nbuycount", 3}, {"nnextbuytime", 90}});
    // 103 was not in the full list, so the update has to create its record.
    receive("GS_MallUpDatePrivateData", {{"nid", 103}, {"btidtype", 1}, {"nbuycount", 1}, {"nnextbuytime", 0}});
    const auto& records = model().getPrivateInfo().records();
    ASSERT_EQ(records.size(), 3U);
    // The fields are nid, btidtype, nbuycount and nnextbuytime, in that order.
    EXPECT_EQ(records.at(101), (Record{101, 1, 2, 50}));
    EXPECT_EQ(records.at(102), (Record{102, 2, 3, 90}));
    EXPECT_EQ(records.at(103), (Record{103, 1, 1, 0}));
}

TEST_F(MallTest, ARepeatedOrderIdIsLoggedAndTheFirstOrderStays)
{
    receive("GS_MallRmbOrder", {{"nrid", 900}, {"szorder", "A-1"}, {"nrmb", 6}});
    receive("GS_MallRmbOrder", {{"nrid", 901}, {"szorder", "A-1"}, {"nrmb", 30}});
    ASSERT_EQ(model().getOrders().size(), 1U);
    const ROrder& order = *model().getOrders().at("A-1");
    EXPECT_EQ(order.getGoodsID(), 900);
    // The second message used the same order id with record 901 and price 30. The values of the
    // first one, 900 and 6, must survive.
    EXPECT_EQ(order.getCostMoney(), 6);
    EXPECT_EQ(world.harness.log().count("MallModel:genMoneyOrder already has order :\n A-1"), 1U);
}

TEST_F(MallTest, PurchaseTipsGoToTheLogOnly)
{
    receive("GS_MallTips", {{"stipsid", 0}});
    receive("GS_MallTips", {{"stipsid", 3}});
    receive("GS_MallTips", {{"stipsid", 77}});
    EXPECT_EQ(world.harness.log().count("购买提示：购买成功"), 1U);
    EXPECT_EQ(world.harness.log().count("购买提示：金币不足\t\t"), 1U);
    // An id without a text gets a placeholder line naming the id, and the next check makes sure
    // that it is not logged as an error.
    EXPECT_EQ(world.harness.log().count("购买提示：(tip 77 has no text)"), 1U);
    EXPECT_TRUE(world.harness.log().errors().empty());
}

TEST_F(MallTest, APurchaseIsSentOnceUntilItsTipAnswers)
{
    EXPECT_TRUE(proxy().sendMallBuy(101));
    EXPECT_FALSE(proxy().sendMallBuy(101)) << "a double tap";
    // Both kinds of purchase share one pending state, so an unanswered ordinary purchase blocks a
    // real-money one too.
    EXPECT_FALSE(proxy().sendMallRmbBuy(900));
    EXPECT_EQ(sent("GS_MallBuy").size(), 1U);
    EXPECT_EQ(sent("GS_MallBuy")[0]["nrid"], 101);

    receive("GS_MallTips", {{"stipsid", 0}});
    EXPECT_TRUE(proxy().sendMallBuy(102));
    EXPECT_EQ(sent("GS_MallBuy").size(), 2U);

    // A purchase the server never answers holds only for a while.
    world.clockSeconds += MallProxy::kReplyWaitSeconds - 1;
    // One second short of the limit the wait still holds. The second added next reaches the limit
    // exactly, and that is enough. This refused attempt must not restart the wait, or the next
    // call would fail as well.
    EXPECT_FALSE(proxy().sendMallBuy(102));
    world.clockSeconds += 1;
    EXPECT_TRUE(proxy().sendMallBuy(102));
    EXPECT_EQ(sent("GS_MallBuy").size(), 3U);
}

TEST_F(MallTest, ARealMoneyOrderIsStoredAndCompletesNothing)
{
    receive("GS_MallGoodsList", goodsList(json::array({tag(2, 1, "rmb")}), json::array({offer(900, 2, 0, 6)})));
    int events = 0;
    // The handler refers to the local counter, so it is unregistered further down, before the test
    // ends and events goes out of scope.
    world.eventMgr.registerEventByID(
        MyEvent::GAME_TIP_EVENT::REWARD, [&](const EventTarget&, const EventArgs&) { ++events; }, EventTarget(this));
    EXPECT_TRUE(proxy().sendMallRmbBuy(900));
    EXPECT_EQ(sent("GS_MallRMBBuy").size(), 1U);
    receive("GS_MallRmbOrder", {{"nrid", 900}, {"szorder", "R-9"}, {"nrmb", 6}});
    world.eventMgr.unregisterEventByID(MyEvent::GAME_TIP_EVENT::REWARD, EventTarget(this));
    EXPECT_EQ(model().getOrders().count("R-9"), 1U);
    EXPECT_EQ(events, 0);
    // Nothing went to the server beyond the order request: no payment, no confirmation.
    EXPECT_EQ(sent("GS_MallBuy").size(), 0U);
    // Counts everything the server got, not just one message name, so any extra message sent in
    // response to the order would fail here.
    EXPECT_EQ(server.received().size(), 1U);
    // The answer frees the next purchase.
    EXPECT_FALSE(proxy().isBuyPending());
}

TEST_F(MallTest, AShopProxyThatIsGoneReceivesNothing)
{
    // Resolves a message name to its three ids and asks the socket how many receivers are
    // registered for them. The binding is dereferenced unchecked, so a name has to exist in the
    // table.
    const auto count = [&](const char* name) {
        const MsgBinding* binding = findMsgBinding(name);
        return socket().sinkCount(binding->root, binding->main, binding->sub);
    };
    const char* heard[] = {"GS_MallGoodsList", "GS_MallPrivateData", "GS_MallUpDatePrivateData", "GS_MallRmbOrder",
                           "GS_MallTips"};
    // Compares against counts taken beforehand, because the fixture's plaza already listens to
    // these messages and the numbers do not start at 0.
    std::vector<std::size_t> before;
    for (const char* name : heard) {
        before.push_back(count(name));
    }
    {
        // Declared before the proxy that uses it, so it is destroyed after that proxy when the
        // block ends.
        MallModel other;
        MallProxy gone(socket(), ProtoAllMsgUtil::global(), other, [] { return std::int64_t{0}; });
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(count(heard[i]), before[i] + 1) << heard[i];
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(count(heard[i]), before[i]) << heard[i] << " still has the gone proxy";
    }
    // Under ASan a message reaching the destroyed proxy would fail here.
    receive("GS_MallGoodsList", goodsList(json::array({tag(1, 1, "a")}), json::array({offer(1, 1, 1)})));
    // Also shows that the fixture's own proxy still hears the message: the second proxy must
    // remove its own registrations and nobody else's.
    EXPECT_EQ(tagIds(), (std::vector<std::int64_t>{1}));
}

} // namespace
} // namespace plaza_test
