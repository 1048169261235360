/*
 * Plays the shop, mail and sign-in requests of a logged-in player against a running test server.
 * Each test takes ids and prices from the login messages in `initial`, sends a request, and
 * compares the answers with the player state in the server's store. Refused or repeated requests
 * must bring a single message and leave the stored goods and money alone. Moving `now` forward
 * stands for the passing of days.
 */
#include "LobbyFlowFixture.h"

#include <map>

namespace {

// A player in the lobby buys, claims mail and signs in; every answer is read as the client
// hears it and checked against the stored player state.
class ShopMailSignFlowTest : public testserver_test::LobbyFlowFixture {
protected:
    std::string account() const override { return "shopper"; }

    std::int64_t bagCount(std::int64_t id)
    {
        // The state is copied into a local first, so the loop does not run over a part of a
        // temporary. An item that is not in the bag counts as 0.
        const nlohmann::json state = player();
        for (const nlohmann::json& item : state["bag"]) {
            if (item["id"] == id) {
                return item["count"].get<std::int64_t>();
            }
        }
        return 0;
    }
    static std::map<int, std::int64_t> variables(const nlohmann::json& data)
    {
        std::map<int, std::int64_t> out;
        const nlohmann::json& list = data["svariable"];
        // A single changed value arrives as a bare object and several as an array, so the bare one
        // is wrapped before the loop. The result maps property id to new value; if an id came
        // twice, the later value would win.
        for (const nlohmann::json& item : list.is_array() ? list : nlohmann::json::array({list})) {
            out[item["btpropid"].get<int>()] = item["i64newvalue"].get<std::int64_t>();
        }
        return out;
    }
    // Does the same wrapping for any repeated part of a message, so that callers can index and
    // loop without caring how many entries came.
    static nlohmann::json asList(const nlohmann::json& part) { return part.is_array() ? part : nlohmann::json::array({part}); }
};

TEST_F(ShopMailSignFlowTest, APurchaseTakesThePriceAndGivesTheGoods)
{
    const nlohmann::json offers = asList(initial.at("GS_MallGoodsList")["data2"]);
    ASSERT_GE(offers.size(), 2U);
    const nlohmann::json& offer = offers[0];
    const std::int64_t goods = offer["ngoodsid"].get<std::int64_t>();
    const std::int64_t price = offer["npricenums"].get<std::int64_t>();
    const std::int64_t gold = player()["gold"].get<std::int64_t>();

    send("GS_MallBuy", {{"nrid", offer["nrid"]}});
    auto got = answer("GS_MallTips");
    EXPECT_EQ(got["GS_MallTips"]["stipsid"], 0);
    // The message carries the new balance, not the difference, so it is compared with gold -
    // price.
    EXPECT_EQ(variables(got["GS_ActorVariable"])[ActorProp::ACTOR_PROP_GOLD], gold - price);
    EXPECT_EQ(asList(got["GS_RewardTips"]["goodslist"])[0]["sgoodsid"], goods);
    EXPECT_EQ(got["GS_MallUpDatePrivateData"]["nbuycount"], 1);
    bool inBag = false;
    for (const nlohmann::json& item : asList(got["GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS"]["data4"])) {
        inBag = inBag || item["nid"] == goods;
    }
    EXPECT_TRUE(inBag);
    EXPECT_EQ(player()["gold"], gold - price);
    EXPECT_EQ(bagCount(goods), 1);
}

TEST_F(ShopMailSignFlowTest, APurchaseBeyondThePurseOrOfNoOfferGivesNothing)
{
    nlohmann::json poor = player();
    // The purse is changed directly in the store, and 10 gold must be less than the first offer's
    // price for the refusal to come.
    poor["gold"] = 10;
    harness.server().store().setPlayer(actorId, poor);
    const nlohmann::json offer = asList(initial.at("GS_MallGoodsList")["data2"])[0];
    send("GS_MallBuy", {{"nrid", offer["nrid"]}});
    auto got = answer("GS_MallTips");
    // A size of 1 means that the tip came alone, with no changed balance, reward or bag message
    // before it.
    EXPECT_EQ(got.size(), 1U);
    EXPECT_EQ(got["GS_MallTips"]["stipsid"], 3);
    // An unknown offer id is told apart from a lack of money by its tip: 12 instead of 3.
    send("GS_MallBuy", {{"nrid", 4242}});
    EXPECT_EQ(answer("GS_MallTips")["GS_MallTips"]["stipsid"], 12);
    EXPECT_EQ(player()["gold"], 10);
    EXPECT_EQ(bagCount(offer["ngoodsid"].get<std::int64_t>()), 0);
}

TEST_F(ShopMailSignFlowTest, ARealMoneyPurchaseGetsAnOrderAndNothingElse)
{
    // 0 marks that no real-money offer was found. The loop does not stop at a match, so the last
    // such offer is used.
    std::int64_t rid = 0;
    for (const nlohmann::json& offer : asList(initial.at("GS_MallGoodsList")["data2"])) {
        if (offer["btpricetype"] == MALL_PRICETYPE::MALL_PRICETYPE_RMB) {
            rid = offer["nrid"].get<std::int64_t>();
        }
    }
    ASSERT_NE(rid, 0);
    const nlohmann::json before = player();
    send("GS_MallRMBBuy", {{"nrid", rid}});
    auto [name, order] = next();
    EXPECT_EQ(name, "GS_MallRmbOrder");
    EXPECT_EQ(order["nrid"], rid);
    EXPECT_FALSE(order["szorder"].get<std::string>().empty());
    // The whole state is compared, so an order may not touch the money, the bag or anything else
    // stored for the player.
    EXPECT_EQ(player(), before);
}

TEST_F(ShopMailSignFlowTest, AMailIsClaimedOnce)
{
    const nlohmann::json titles = asList(initial.at("GS_EmailViewReturn")["viewitem"]);
    ASSERT_GE(titles.size(), 3U) << "a few mails, some with goods";
    std::int64_t withGoods = 0;
    const nlohmann::json state = player();
    for (const nlohmann::json& mail : state["mails"]) {
        // The check for 0 keeps the first mail that has goods; later ones do not replace it.
        if (!mail["goods"].empty() && withGoods == 0) {
            withGoods = mail["id"].get<std::int64_t>();
        }
    }
    ASSERT_NE(withGoods, 0);

    send("GS_EmailViewText", {{"nemailid", withGoods}});
    const nlohmann::json body = expect("GS_EmailViewTextReturn");
    EXPECT_FALSE(asList(body["data1"]).empty());
    EXPECT_FALSE(body["data2"].get<std::string>().empty());

    send("GS_EmailPick", {{"nemailid", withGoods}});
    auto got = answer("GS_EmailPickReturn");
    EXPECT_EQ(got["GS_EmailPickReturn"]["btstate"], EMAILSTATE::EMAILSTATE_CLOSE);
    EXPECT_TRUE(got.contains("GS_RewardTips"));
    EXPECT_TRUE(got.contains("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS"));
    // Taken after the first claim, so that the comparison below shows the second one changed
    // nothing, although both answers carry the same closed state.
    const nlohmann::json afterFirst = player();

    send("GS_EmailPick", {{"nemailid", withGoods}});
    auto again = answer("GS_EmailPickReturn");
    EXPECT_EQ(again.size(), 1U) << "a claimed mail gives nothing again";
    EXPECT_EQ(again["GS_EmailPickReturn"]["btstate"], EMAILSTATE::EMAILSTATE_CLOSE);
    EXPECT_EQ(player(), afterFirst);

    // The first deletion reports 1 and the repeated one 0. The count at the end is one less than
    // at login, so the failed deletion must not lower it again.
    send("GS_EmailDel", {{"nemailid", withGoods}});
    EXPECT_EQ(expect("GS_EmailDelRet")["bret"], 1);
    send("GS_EmailDel", {{"nemailid", withGoods}});
    EXPECT_EQ(expect("GS_EmailDelRet")["bret"], 0);
    send("GS_EmailView");
    EXPECT_EQ(expect("GS_EmailViewReturn")["nemallcount"], titles.size() - 1);
}

TEST_F(ShopMailSignFlowTest, ADayIsSignedOnceAndTheNextDayMovesOn)
{
    EXPECT_EQ(initial.at("GS_SignPrivateInfo")["btsignstate"], 0);
    EXPECT_EQ(initial.at("GS_SignPrivateInfo")["btcheckindex"], 0);
    const std::int64_t gold = player()["gold"].get<std::int64_t>();

    send("GS_SignCheck");
    auto got = answer("GS_SignPrivateInfo");
    EXPECT_EQ(got["GS_SignPrivateInfo"]["btsignstate"], 1);
    EXPECT_EQ(variables(got["GS_ActorVariable"])[ActorProp::ACTOR_PROP_GOLD], gold + 100);
    EXPECT_TRUE(got.contains("GS_RewardTips"));

    send("GS_SignCheck");
    auto again = answer("GS_SignPrivateInfo");
    EXPECT_EQ(again.size(), 1U) << "a day cannot be signed twice";
    EXPECT_EQ(player()["gold"], gold + 100);

    // One day in seconds. The second day pays 200 on top of the first day's 100, so the purse ends
    // 300 above its start. The sign state goes from 0 to 1 to 3, which is one more low bit set for
    // each signed day.
    now += 86400;
    send("GS_SignCheck");
    auto tomorrow = answer("GS_SignPrivateInfo");
    EXPECT_EQ(tomorrow["GS_SignPrivateInfo"]["btcheckindex"], 1);
    EXPECT_EQ(tomorrow["GS_SignPrivateInfo"]["btsignstate"], 3);
    EXPECT_EQ(player()["gold"], gold + 100 + 200);
}

} // namespace
