#include "LobbyFlowFixture.h"

#include "app/NetMgr/shareDefine.h"

#include <gtest/gtest.h>

#include <map>

using testserver_test::kDayStart;

namespace {

constexpr std::int64_t kStart = kDayStart;

// The tables give a cap of 20, a recovery step of 1 every 600 s, a purchase of 20 for 100
// diamonds, 10 a day, and video views of 5 every 180 s, 10 a day.
class StaminaFlowTest : public testserver_test::LobbyFlowFixture {
protected:
    std::string account() const override { return "stamina"; }

    // What a stamina request brought: the changed values by ActorProp id, the tip and its value.
    struct Answer {
        std::map<int, std::int64_t> changed;
        int tip = -1;
        std::int64_t countdown = 0;
    };
    Answer ask(const std::string& request)
    {
        send(request);
        Answer answer;
        auto [name, data] = next();
        if (name == "GS_ActorVariable") {
            const nlohmann::json& list = data["svariable"];
            for (const nlohmann::json& item : list.is_array() ? list : nlohmann::json::array({list})) {
                answer.changed[item["btpropid"].get<int>()] = item["i64newvalue"].get<std::int64_t>();
            }
            std::tie(name, data) = next();
        }
        EXPECT_EQ(name, "GS_ActorTips");
        answer.tip = data.value("bttype", -1);
        answer.countdown = data.value("nvalue", std::int64_t{0});
        return answer;
    }

};

TEST_F(StaminaFlowTest, TheAccountCarriesTheAllowancesAndNoClockAtTheCap)
{
    const nlohmann::json& account = initial.at("GS_ActorPrivateInfo");
    EXPECT_EQ(account["i64power"], 20);
    EXPECT_EQ(account["i64powerbuytimes"], 10);
    EXPECT_EQ(account["i64videotimes"], 10);
    EXPECT_EQ(account["i64lastrecoverytime"], -1);
    EXPECT_EQ(account["i64lastvideotime"], kStart);
}

TEST_F(StaminaFlowTest, RecoveryAtTheCapIsRefusedAndStopsTheClock)
{
    const Answer full = ask("GS_ActorGetPowerByRecovdry");
    EXPECT_TRUE(full.changed.empty());
    EXPECT_EQ(full.tip, 8);
    EXPECT_EQ(expect("GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC")["ntimesecond"], -1);
}

TEST_F(StaminaFlowTest, PurchasesSpendDiamondsUntilTheDaysAllowanceOrTheDiamondsRunOut)
{
    const std::int64_t diamonds = stored("diamonds");
    const Answer bought = ask("GS_ActorBuyPower");
    EXPECT_EQ(bought.tip, ACTORTIPS::ACTORTIPS_BUYSUCCESS);
    EXPECT_EQ(bought.changed, (std::map<int, std::int64_t>{{ActorProp::ACTOR_PROP_DIAMONDS, diamonds - 100},
                                                           {ActorProp::ACTOR_PROP_POWER, 40},
                                                           {ActorProp::ACTOR_PROP_POWEBUYTIMES, 9}}));
    EXPECT_EQ(bought.countdown, -1); // above the cap
    EXPECT_EQ(stored("power"), 40);

    // Out of diamonds: refused, nothing changes.
    nlohmann::json player = harness.server().store().player(actorId).value();
    player["diamonds"] = 99;
    harness.server().store().setPlayer(actorId, player);
    const Answer poor = ask("GS_ActorBuyPower");
    EXPECT_EQ(poor.tip, 4);
    EXPECT_TRUE(poor.changed.empty());

    // The day's purchases used up: refused until the next day gives them back.
    player = harness.server().store().player(actorId).value();
    player["diamonds"] = 100000;
    player["powerBuyTimes"] = 0;
    harness.server().store().setPlayer(actorId, player);
    EXPECT_EQ(ask("GS_ActorBuyPower").tip, 3);
    now += 86400;
    const Answer nextDay = ask("GS_ActorBuyPower");
    EXPECT_EQ(nextDay.tip, ACTORTIPS::ACTORTIPS_BUYSUCCESS);
    EXPECT_EQ(nextDay.changed.at(ActorProp::ACTOR_PROP_POWEBUYTIMES), 9);
}

TEST_F(StaminaFlowTest, VideoViewsKeepTheirInterval)
{
    const Answer first = ask("GS_ActorGetPowerByVideo");
    EXPECT_EQ(first.tip, ACTORTIPS::ACTORTIPS_VIDEOSUCCESS);
    EXPECT_EQ(first.changed, (std::map<int, std::int64_t>{{ActorProp::ACTOR_PROP_POWER, 25},
                                                          {ActorProp::ACTOR_PROP_VIDEOTIMES, 9}}));
    now += 179;
    const Answer early = ask("GS_ActorGetPowerByVideo");
    EXPECT_EQ(early.tip, 6);
    EXPECT_TRUE(early.changed.empty());
    now += 1;
    EXPECT_EQ(ask("GS_ActorGetPowerByVideo").tip, ACTORTIPS::ACTORTIPS_VIDEOSUCCESS);
}

TEST_F(StaminaFlowTest, RecoveryGivesTheStepsThatFellDueAndStopsAtTheCap)
{
    nlohmann::json player = harness.server().store().player(actorId).value();
    player["power"] = 17;
    harness.server().store().setPlayer(actorId, player);

    // The clock starts at the first request below the cap.
    const Answer started = ask("GS_ActorGetPowerByRecovdry");
    EXPECT_EQ(started.tip, ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT);
    EXPECT_EQ(started.countdown, 600);
    now += 100;
    EXPECT_EQ(ask("GS_ActorGetPowerByRecovdry").countdown, 500);

    // Two steps due: two points, the clock runs on from the second step.
    now += 500 + 650;
    const Answer two = ask("GS_ActorGetPowerByRecovdry");
    EXPECT_EQ(two.tip, ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS);
    EXPECT_EQ(two.changed, (std::map<int, std::int64_t>{{ActorProp::ACTOR_PROP_POWER, 19}}));
    EXPECT_EQ(two.countdown, 550);

    // Long after: the cap, no clock.
    now += 100000;
    const Answer capped = ask("GS_ActorGetPowerByRecovdry");
    EXPECT_EQ(capped.tip, ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS);
    EXPECT_EQ(capped.changed.at(ActorProp::ACTOR_PROP_POWER), 20);
    EXPECT_EQ(capped.countdown, -1);
}

TEST_F(StaminaFlowTest, ARequestBeforeTheLobbyLoginIsIgnored)
{
    client = harness.connect();
    ASSERT_TRUE(client);
    read = 0;
    send("GS_ActorBuyPower");
    harness.pumpRounds(20);
    EXPECT_TRUE(client->received.empty());
    EXPECT_TRUE(log.contains("stamina request before the lobby login; ignored"));
}

} // namespace

TEST_F(StaminaFlowTest, ABattleBegunFromTheLobbyCostsItsStagesStaminaAndTooLittleIsRefused)
{
    const auto powerChange = [](const std::map<std::string, nlohmann::json>& got) -> nlohmann::json {
        const auto found = got.find("GS_ActorVariable");
        if (found == got.end()) {
            return nullptr;
        }
        const nlohmann::json& list = found->second["svariable"];
        return list.is_array() ? list.front() : list;
    };
    // Chapter 1 costs 5: the stamina and the started recovery clock come before the reply.
    send("GS_REQ_C2S_ENTER_STAGE", {{"nstageid", 10101}});
    std::map<std::string, nlohmann::json> got = answer("GS_ACK_S2C_ENTER_STAGE");
    const nlohmann::json change = powerChange(got);
    ASSERT_FALSE(change.is_null());
    EXPECT_EQ(change["btpropid"], ActorProp::ACTOR_PROP_POWER);
    EXPECT_EQ(change["i64newvalue"], 15);
    EXPECT_EQ(got["GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC"]["ntimesecond"], 600);
    EXPECT_EQ(stored("power"), 15);

    // The next gate of the running battle costs nothing.
    const std::int64_t nextGate = got["GS_ACK_S2C_ENTER_STAGE"]["nnextid"].get<std::int64_t>();
    ASSERT_NE(nextGate, 0);
    send("GS_REQ_C2S_ENTER_STAGE", {{"nstageid", nextGate}});
    EXPECT_TRUE(powerChange(answer("GS_ACK_S2C_ENTER_STAGE")).is_null());
    EXPECT_EQ(stored("power"), 15);

    // Too little for the chapter: the scene tip sends the client back to the lobby and nothing
    // is taken.
    nlohmann::json state = player();
    state["power"] = 3;
    setPlayer(state);
    send("GS_REQ_C2S_ENTER_STAGE", {{"nstageid", 10101}});
    got = answer("GS_PLAZA_SCENE_NOR_S2C_TIPS");
    EXPECT_FALSE(got.contains("GS_ACK_S2C_ENTER_STAGE"));
    EXPECT_TRUE(powerChange(got).is_null());
    EXPECT_EQ(stored("power"), 3);
    EXPECT_TRUE(log.contains("enter-stage 10101 refused: stamina 3, the stage costs 5"));
}
