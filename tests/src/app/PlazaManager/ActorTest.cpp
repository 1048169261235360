/*
 * Feeds server messages to the lobby's actor part and checks the account model, its configuration,
 * the bag's copy of coins and diamonds, and which requests the proxy lets out. receive() plays the
 * server and sent() lists what the client has sent. The same messages that update the account also
 * release requests the proxy is holding back, so their order matters in the request tests. The
 * fixture counts account update events, which shows which messages announce a change.
 */
#include "PlazaFixture.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

class ActorTest : public PlazaFixture {
protected:
    ActorTest()
    {
        // Registered before connect(), so an account event fired while connecting would be counted
        // too; the test that expects exactly 1 after its first message depends on there being
        // none.
        world.eventMgr.registerEventByID(
            MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE, [this](const EventTarget&, const EventArgs&) {
                ++accountEvents;
                return EventArgs{};
            },
            EventTarget(this));
        connect();
    }
    // The callback captures this, so it has to be removed under the same id and target before the
    // fixture's own members go.
    ~ActorTest() override { world.eventMgr.unregisterEventByID(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE, EventTarget(this)); }

    ActorModel& actor() { return *plaza().getPlazaActorMgr()->getModel(); }
    ActorCfgModel& cfg() { return *plaza().getPlazaActorMgr()->getCfgModel(); }
    ActorProxy& proxy() { return *plaza().getPlazaActorMgr()->getProxy(); }
    PacketModel& bag() { return *plaza().getContainerMgr()->getModel(); }

    // Takes the count from the list, so the two agree: two records give uitemcount 2.
    static json variables(const json& list) { return {{"uitemcount", list.size()}, {"svariable", list}}; }
    static json variable(int prop, std::int64_t value) { return {{"btpropid", prop}, {"i64newvalue", value}}; }

    // Sends the full account record that later checks start from: 1000 gold, 200 diamonds, role
    // level 7 and VIP level 2. Only stamina and its countdown vary between tests.
    void privateInfo(std::int64_t power = 12, std::int64_t countdown = 300)
    {
        receive("GS_ActorPrivateInfo", {{"nactordbid", 1000000000000000009LL},
                                        {"szname", "玩家九"},
                                        {"i64gold", 1000},
                                        {"i64diamonds", 200},
                                        {"i64viplevel", 2},
                                        {"i64level", 7},
                                        {"i64power", power},
                                        {"i64powerbuytimes", 3},
                                        {"i64lastrecoverytime", countdown},
                                        {"i64lastvideotime", 1767225690},
                                        {"i64excards", 4},
                                        {"szfaceurl", "http://127.0.0.1/face/9.png"}});
    }

    int accountEvents = 0;
};

TEST_F(ActorTest, PrivateInfoFillsTheAccountAndMirrorsCoinsAndDiamondsIntoTheBag)
{
    privateInfo();
    // The id needs all 64 bits. Passed through a double it would be rounded to 1000000000000000000
    // and this check would fail.
    EXPECT_EQ(actor().getDBID(), 1000000000000000009LL);
    EXPECT_EQ(actor().getNickName(), "玩家九");
    EXPECT_EQ(actor().getRoleLv(), 7);
    EXPECT_EQ(actor().getVipLv(), 2);
    EXPECT_EQ(actor().getPower(), 12);
    EXPECT_EQ(actor().getBuyPowerTimes(), 3);
    EXPECT_EQ(actor().getLastRecoveryTime(), 300);
    EXPECT_EQ(actor().getLastVideoTime(), 1767225690);
    EXPECT_EQ(actor().getExchangeCard(), 4);
    EXPECT_EQ(actor().getHeadURL(), "http://127.0.0.1/face/9.png");
    // Values the message carried as zero are numbers, not empty.
    EXPECT_EQ(actor().getVipLvExp(), 0);
    EXPECT_EQ(accountEvents, 1);
    EXPECT_EQ(bag().getCoinNum(), 1000);
    EXPECT_EQ(bag().getDiamondNum(), 200);
    // Exchange cards are not mirrored.
    EXPECT_EQ(bag().getExchangeCardNum(), 0);

    // The bag's own message sets the bag's copy alone.
    receive("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", {{"ncoin", 70}, {"ndiamond", 8}, {"nexchangecard", 1}});
    EXPECT_EQ(bag().getCoinNum(), 70);
    EXPECT_EQ(bag().getDiamondNum(), 8);
    EXPECT_EQ(actor().getCoinNum(), 1000);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world.harness.log().errors().empty()) << world.harness.log().errors().front();
}

TEST_F(ActorTest, VariableUpdatesOfNoneOneAndManyValues)
{
    privateInfo();
    const int eventsBefore = accountEvents;

    // An update with no records changes no value but still fires one account event.
    receive("GS_ActorVariable", variables(json::array()));
    EXPECT_EQ(actor().getCoinNum(), 1000);
    EXPECT_EQ(accountEvents, eventsBefore + 1);

    receive("GS_ActorVariable", variables(json::array({variable(ActorProp::ACTOR_PROP_VIPLEVEL, 5)})));
    EXPECT_EQ(actor().getVipLv(), 5);
    EXPECT_EQ(actor().getRoleLv(), 7);

    // Records are applied in order, so gold goes to 900 and then ends at 850. The unknown property
    // 99 is skipped without stopping the record after it.
    receive("GS_ActorVariable",
            variables(json::array({variable(ActorProp::ACTOR_PROP_GOLD, 900), variable(ActorProp::ACTOR_PROP_DIAMONDS, 100),
                                   variable(ActorProp::ACTOR_PROP_POWER, 32), variable(99, 1),
                                   variable(ActorProp::ACTOR_PROP_GOLD, 850)})));
    EXPECT_EQ(actor().getCoinNum(), 850);
    EXPECT_EQ(bag().getCoinNum(), 850);
    EXPECT_EQ(actor().getDiamondNum(), 100);
    EXPECT_EQ(bag().getDiamondNum(), 100);
    EXPECT_EQ(actor().getPower(), 32);
    // One event for each message, not for each record: three messages so far, the last with five
    // records, make three events.
    EXPECT_EQ(accountEvents, eventsBefore + 3);

    // A count above the records present applies what is there.
    receive("GS_ActorVariable", {{"uitemcount", 1}, {"svariable", json::array({variable(ActorProp::ACTOR_PROP_EXP, 44)})}});
    EXPECT_EQ(actor().getRoleExp(), 44);
}

TEST_F(ActorTest, StaminaTipsSetTheCountdownOnlyForTheirFourKinds)
{
    privateInfo();
    struct Case {
        int kind;
        std::int64_t value;
        std::int64_t countdown;
        const char* text;
    };
    // The order of the rows matters. The fourth row leaves the countdown at 42 and the rest must
    // keep it, so kind 4 with value 7 would show at once if it were copied.
    const Case cases[] = {
        {ACTORTIPS::ACTORTIPS_BUYSUCCESS, 600, 600, "钻石购买体力成功"},
        {ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS, 590, 590, "自动恢复体力成功"},
        {ACTORTIPS::ACTORTIPS_VIDEOSUCCESS, 580, 580, "看视频兑换体力成功"},
        {ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT, 42, 42, "恢复体力时间没到"},
        {4, 7, 42, "体力购买钻石不足"},
        {8, 0, 42, "体力已满不能恢复"},
        {17, 0, 42, "无法购买(某种条件没达到"},
    };
    const int eventsBefore = accountEvents;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        receive("GS_ActorTips", {{"bttype", c.kind}, {"nvalue", c.value}});
        EXPECT_EQ(actor().getLastRecoveryTime(), c.countdown);
        EXPECT_TRUE(world.harness.log().contains(std::string("info:[") + c.text + "]"));
    }
    // A kind without a text still logs a line, with nothing between the brackets.
    receive("GS_ActorTips", {{"bttype", 21}, {"nvalue", 5}});
    EXPECT_TRUE(world.harness.log().contains("info:[]"));
    // Tips change the countdown without an account event, so a view that listens only for that
    // event does not hear of the new value.
    EXPECT_EQ(accountEvents, eventsBefore);

    // This message carries the countdown alone and sets it directly, again without an event.
    receive("GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"ntimesecond", 123}});
    EXPECT_EQ(actor().getLastRecoveryTime(), 123);
    EXPECT_EQ(accountEvents, eventsBefore);
}

TEST_F(ActorTest, PropertyConfigurationSetsOnlyTheValuesItCarries)
{
    // Set by hand first, so that the message below, which carries neither value, can be seen to
    // leave both alone.
    cfg().setMaxRoleLv(100);
    cfg().setRecoverPowerTime(600);
    receive("GS_ActorGetPropertyInit",
            {{"uitemcount", 1},
             {"configlist", json::array({{{"nid", PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERMAX}, {"bttype", 1}, {"szvalue", "20"}}})}});
    EXPECT_EQ(cfg().getMaxRecoverPower(), 20);
    EXPECT_EQ(cfg().getMaxRoleLv(), 100);
    EXPECT_EQ(cfg().getRecoverPowerTime(), 600);
    // No account record is sent in this test, so the single event comes from the configuration
    // message.
    EXPECT_EQ(accountEvents, 1);

    // Values arrive as text. "100" becomes 100, the unknown id 77 is passed over, and "many",
    // which is no number, leaves the video time at 0 without spoiling the other entries.
    receive("GS_ActorGetPropertyInit",
            {{"uitemcount", 3},
             {"configlist", json::array({{{"nid", PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICENUM}, {"szvalue", "100"}},
                                         {{"nid", 77}, {"szvalue", "5"}},
                                         {{"nid", PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERTIME}, {"szvalue", "many"}}})}});
    EXPECT_EQ(cfg().getBuyPowerPrice(), 100);
    EXPECT_EQ(cfg().getVideoPowerTime(), 0);
}

// The proxy holds further purchases from the moment one is sent. A tip about the purchase or a new
// account record lifts the hold; a tip about recovery does not.
TEST_F(ActorTest, APurchaseIsNotSentAgainUntilItsAnswer)
{
    privateInfo();
    EXPECT_TRUE(proxy().buyPower());
    EXPECT_FALSE(proxy().buyPower());
    // Waits until the first request has really gone out before its answer is played.
    ASSERT_TRUE(pumpUntil([&] { return sent("GS_ActorBuyPower").size() == 1; }));
    receive("GS_ActorTips", {{"bttype", 4}, {"nvalue", 0}});
    EXPECT_FALSE(proxy().isBuyPowerPending());
    EXPECT_TRUE(proxy().buyPower());
    // An answer of another request does not free it.
    receive("GS_ActorTips", {{"bttype", ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS}, {"nvalue", 600}});
    EXPECT_FALSE(proxy().buyPower());
    // A new account record after a repeated login does.
    privateInfo();
    EXPECT_TRUE(proxy().buyPower());
    // Three sends for six calls of buyPower up to here would be too many to expect: the first, the
    // one after tip 4 and the one after the new record go out, and the refused calls send nothing.
    EXPECT_TRUE(pumpUntil([&] { return sent("GS_ActorBuyPower").size() == 3; }));
    // The video offer costs nothing and is never held.
    EXPECT_TRUE(proxy().buyPowerByVideo());
    EXPECT_TRUE(proxy().buyPowerByVideo());
}

TEST_F(ActorTest, ARefusedRecoveryWaitsForAChangeOfStaminaOrACountdown)
{
    // Starts with stamina 20 and a countdown of 0, so no recovery time is left to wait for.
    privateInfo(20, 0);
    EXPECT_TRUE(proxy().recoveryPower());
    // Stamina full: the refusal sets no countdown; the lobby's tick asks every second.
    receive("GS_ActorTips", {{"bttype", 8}, {"nvalue", 0}});
    // Unlike a purchase, a refused recovery is not freed by its answer. Without this hold the tick
    // would send the same request every second for as long as stamina stays full.
    for (int second = 0; second < 5; ++second) {
        EXPECT_FALSE(proxy().recoveryPower());
    }
    // Spending stamina changes it: the next request may go.
    receive("GS_ActorVariable", variables(json::array({variable(ActorProp::ACTOR_PROP_POWER, 15)})));
    // The change from 20 to 15 lets exactly one request through; the call after it is held again.
    EXPECT_TRUE(proxy().recoveryPower());
    EXPECT_FALSE(proxy().recoveryPower());
    // A countdown from the server frees it as well.
    receive("GS_ActorTips", {{"bttype", ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT}, {"nvalue", 30}});
    EXPECT_TRUE(proxy().recoveryPower());
    // The three sends are the first request, the one after the stamina change and the one after
    // the countdown. The calls that returned false added none.
    ASSERT_TRUE(pumpUntil([&] { return sent("GS_ActorGetPowerByRecovdry").size() == 3; }));
}

} // namespace
} // namespace plaza_test
