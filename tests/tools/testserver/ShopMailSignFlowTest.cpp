#include "testserver/TestServer.h"

#include "ServerHarness.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <map>

using testserver_test::Bytes;
using testserver_test::RawClient;
using testserver_test::ServerHarness;

namespace {

constexpr std::int64_t kStart = 1767225600; // a day's first second

// A player in the lobby of a test server whose sign-in clock the test sets.
class ShopMailSignFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(catalogue.load());
        harness.server().lobby().sign().setClock([this] { return now; });
        client = harness.connect();
        ASSERT_TRUE(client);
        send("CLogin_Login", {{"btlogintype", 0}, {"loginaccount", "shopper"}, {"loginpassword", "123456"}});
        const nlohmann::json accepted = expect("SLogin_Login");
        actorId = accepted["nactordbid"].get<std::int64_t>();
        send("GS_Login", {{"nactordbid", actorId}, {"szloginkey", accepted["szkey"]}});
        for (auto [name, record] = next(); !name.empty(); std::tie(name, record) = next()) {
            initial[name] = record;
            if (name == "GS_NOR_S2C_INIT_COMPALTE") {
                break;
            }
        }
        ASSERT_TRUE(initial.contains("GS_NOR_S2C_INIT_COMPALTE"));
    }

    void send(const std::string& name, const nlohmann::json& values = nlohmann::json::object())
    {
        const MsgBinding* binding = findMsgBinding(name);
        ASSERT_TRUE(binding) << name;
        const std::optional<std::string> items = catalogue.itemText(name, values);
        ASSERT_TRUE(items) << name;
        const auto bytes = codec.encode(binding->root, binding->main, binding->sub, *items);
        ASSERT_TRUE(bytes) << name;
        ASSERT_TRUE(client->socket->send(bytes->data(), bytes->size()));
    }

    std::pair<std::string, nlohmann::json> next()
    {
        if (!harness.pumpUntil([&] { return client->received.size() > read || client->closed; })
            || client->received.size() <= read) {
            return {"", nlohmann::json()};
        }
        const Bytes& bytes = client->received[read++];
        const auto ids = codec.getHeadCmd(bytes.data(), bytes.size());
        const auto decoded = ids ? codec.decode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size())
                                 : std::nullopt;
        return {ids ? std::string(findMsgName(ids->root, ids->main, ids->sub)) : std::string(),
                decoded ? (*decoded)["data"] : nlohmann::json()};
    }

    nlohmann::json expect(const std::string& name)
    {
        auto [got, data] = next();
        EXPECT_EQ(got, name);
        return data;
    }

    // The messages of one request's answer, up to and including the one named `last`.
    std::map<std::string, nlohmann::json> answer(const std::string& last)
    {
        std::map<std::string, nlohmann::json> got;
        for (auto [name, data] = next(); !name.empty(); std::tie(name, data) = next()) {
            got[name] = data;
            if (name == last) {
                break;
            }
        }
        EXPECT_TRUE(got.contains(last)) << last;
        return got;
    }

    nlohmann::json player() { return harness.server().store().player(actorId).value(); }
    std::int64_t bagCount(std::int64_t id)
    {
        for (const nlohmann::json& item : player()["bag"]) {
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
        for (const nlohmann::json& item : list.is_array() ? list : nlohmann::json::array({list})) {
            out[item["btpropid"].get<int>()] = item["i64newvalue"].get<std::int64_t>();
        }
        return out;
    }
    static nlohmann::json asList(const nlohmann::json& part) { return part.is_array() ? part : nlohmann::json::array({part}); }

    engine::LogCapture log;
    ServerHarness harness;
    native::MsgCodec codec;
    testserver::Catalogue catalogue{codec};
    RawClient* client = nullptr;
    std::size_t read = 0;
    std::int64_t now = kStart;
    std::int64_t actorId = 0;
    std::map<std::string, nlohmann::json> initial;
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
    poor["gold"] = 10;
    harness.server().store().setPlayer(actorId, poor);
    const nlohmann::json offer = asList(initial.at("GS_MallGoodsList")["data2"])[0];
    send("GS_MallBuy", {{"nrid", offer["nrid"]}});
    auto got = answer("GS_MallTips");
    EXPECT_EQ(got.size(), 1U);
    EXPECT_EQ(got["GS_MallTips"]["stipsid"], 3);
    send("GS_MallBuy", {{"nrid", 4242}});
    EXPECT_EQ(answer("GS_MallTips")["GS_MallTips"]["stipsid"], 12);
    EXPECT_EQ(player()["gold"], 10);
    EXPECT_EQ(bagCount(offer["ngoodsid"].get<std::int64_t>()), 0);
}

TEST_F(ShopMailSignFlowTest, ARealMoneyPurchaseGetsAnOrderAndNothingElse)
{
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
    EXPECT_EQ(player(), before);
}

TEST_F(ShopMailSignFlowTest, AMailIsClaimedOnce)
{
    const nlohmann::json titles = asList(initial.at("GS_EmailViewReturn")["viewitem"]);
    ASSERT_GE(titles.size(), 3U) << "a few mails, some with goods";
    std::int64_t withGoods = 0;
    for (const nlohmann::json& mail : player()["mails"]) {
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
    const nlohmann::json afterFirst = player();

    send("GS_EmailPick", {{"nemailid", withGoods}});
    auto again = answer("GS_EmailPickReturn");
    EXPECT_EQ(again.size(), 1U) << "a claimed mail gives nothing again";
    EXPECT_EQ(again["GS_EmailPickReturn"]["btstate"], EMAILSTATE::EMAILSTATE_CLOSE);
    EXPECT_EQ(player(), afterFirst);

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

    now += 86400;
    send("GS_SignCheck");
    auto tomorrow = answer("GS_SignPrivateInfo");
    EXPECT_EQ(tomorrow["GS_SignPrivateInfo"]["btcheckindex"], 1);
    EXPECT_EQ(tomorrow["GS_SignPrivateInfo"]["btsignstate"], 3);
    EXPECT_EQ(player()["gold"], gold + 100 + 200);
}

} // namespace
