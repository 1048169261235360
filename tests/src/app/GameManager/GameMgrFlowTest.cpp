// The battle manager against the in-process test server: when a reply's gate starts, when a
// finished wave is reported, where the doors go, what a reconnect sends again.
#include "support/battle/BattleHarness.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"
#include "app/PopMgr/PopDefine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using battle_harness::BattleHarness;
using nlohmann::json;

constexpr const char* kWaveReport = "GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE";
constexpr const char* kEnterStage = "GS_REQ_C2S_ENTER_STAGE";
constexpr const char* kReconnectData = "GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA";
constexpr const char* kCharacterDie = "GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE";
constexpr const char* kUseTool = "GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP";

// What the battle manager has made of the gates by the end of each pre-update.
struct PreUpdateWatch {
    explicit PreUpdateWatch(BattleHarness& battle)
    {
        battle.frames.director().addBeforeUpdateListener(
            [this, &battle](double) {
                Gate* gate = battle.game().getCurGate();
                gateAtPre = gate != nullptr ? gate->getGateID() : 0;
                pendingAtPre = battle.game().canStartGate();
                queuedAtPre = battle.game().getFinishWaveTaskList().size();
            },
            2);
    }
    std::int64_t gateAtPre = -1;
    bool pendingAtPre = false;
    std::size_t queuedAtPre = 0;
};

std::int64_t gateId(BattleHarness& battle)
{
    Gate* gate = battle.game().getCurGate();
    return gate != nullptr ? gate->getGateID() : 0;
}

TEST(GameMgrFlow, AReplyStartsItsGateAtThePreUpdateOfTheNextFrameOnBothEntryPaths)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    GameMgr& game = battle.game();
    PreUpdateWatch watch(battle);

    // From the lobby: the reply's frame changes the scene at its end; no gate yet.
    game.getNetProxy()->sendEnterStageReq(10101);
    ASSERT_TRUE(battle.runUntil([&] { return game.canStartGate(); }));
    EXPECT_TRUE(battle.scenes().isInGameScene());
    EXPECT_EQ(game.getCurGate(), nullptr);
    EXPECT_EQ(game.getDataModel()->getSubID(), 10101);
    battle.runFrame();
    EXPECT_EQ(watch.gateAtPre, 10101);
    EXPECT_FALSE(watch.pendingAtPre);
    EXPECT_EQ(battle.ctx().getBattleCount(), 1);
    const std::size_t rules = game.getStarRuleMgr()->getRules().size();
    EXPECT_EQ(rules, 3u);

    // The pause pop-up is taken away to see whether the next gate registers it again.
    game.getPopMgr()->unregisterCustomPopLayer(PopDefine::GAME_PAUSE);

    // In the battle scene: the reply's gate waits for the next frame's pre-update.
    game.getNetProxy()->sendEnterStageReq(10102);
    ASSERT_TRUE(battle.runUntil([&] { return game.canStartGate(); }));
    EXPECT_EQ(gateId(battle), 10101);
    battle.runFrame();
    EXPECT_EQ(watch.gateAtPre, 10102);
    EXPECT_FALSE(game.canStartGate());

    // A second reply in the battle scene registers nothing again and begins no new battle.
    EXPECT_EQ(game.getStarRuleMgr()->getRules().size(), rules);
    EXPECT_EQ(game.getPopMgr()->pushFrontCustomPop(PopDefine::GAME_PAUSE), nullptr);
    EXPECT_EQ(battle.ctx().getBattleCount(), 1);
    EXPECT_EQ(game.getCurGateIndex(), 2);
    EXPECT_FALSE(game.isLastGate());
}

// The gate that ends takes its view root away; the hero goes on to the next gate with its own
// view, placed on the new map at its hero birth point.
TEST(GameMgrFlow, TheHerosViewOutlivesItsGateAndStandsOnTheNextGatesMap)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    GameMgr& game = battle.game();
    Role* hero = game.getRoleMgr()->getCurRole();
    ASSERT_NE(hero, nullptr);
    engine::Node* view = hero->getNode();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(hero->getWorldPosition().has_value());

    game.getNetProxy()->sendEnterStageReq(10102);
    ASSERT_TRUE(battle.runUntil([&] { return gateId(battle) == 10102 && !game.canStartGate(); }));
    ASSERT_EQ(game.getRoleMgr()->getCurRole(), hero);
    EXPECT_EQ(hero->getNode(), view);
    const Map* map = game.getMapMgr()->getCurMap();
    ASSERT_NE(map, nullptr);
    const std::optional<engine::Vec2> at = hero->getWorldPosition();
    ASSERT_TRUE(at.has_value()) << "the hero's view went with the first gate";
    EXPECT_EQ(*at, map->getRoleBornPos());
    bool onGate = false;
    for (const engine::Node* node = view; node != nullptr; node = node->getParent()) {
        onGate = onGate || node == game.getCurGate()->getNode();
    }
    EXPECT_TRUE(onGate);
}

TEST(GameMgrFlow, AWaveFinishedInALateUpdateIsReportedOnceAtTheNextPreUpdate)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    GameMgr& game = battle.game();
    PreUpdateWatch watch(battle);
    const std::int64_t waves = game.getWaveNums();
    ASSERT_GT(waves, 1);

    bool finishNow = true;
    battle.frames.director().addAfterUpdateListener(
        [&](double) {
            if (finishNow) {
                finishNow = false;
                battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {std::int64_t{0}});
            }
        },
        2);
    battle.runFrame();
    // Queued at the end of the frame, nothing sent yet.
    EXPECT_EQ(game.getFinishWaveTaskList(), std::vector<std::int64_t>{0});
    EXPECT_EQ(game.getWaveNums(), waves - 1);
    battle.runFrame();
    EXPECT_EQ(watch.queuedAtPre, 0u);
    EXPECT_EQ(game.getCurGate()->getFinishWaveList(), std::vector<std::int64_t>{0});
    EXPECT_EQ(battle.ctx().getProgress().getFinishedWaves(), std::vector<std::int64_t>{0});

    ASSERT_TRUE(battle.runUntil([&] { return !battle.serverRequests(kWaveReport).empty(); }));
    battle.runFrames(8);
    EXPECT_EQ(battle.serverRequests(kWaveReport), (std::vector<json>{{{"nstageid", 10101}, {"nwaveindex", 0}}}));
    EXPECT_EQ(battle.serverBattle()["waves"], json::array({0}));
}

TEST(GameMgrFlow, ALastGateWhoseReplyHasNoWavesIsFinishedAsItStarts)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    GameMgr& game = battle.game();
    int finished = 0;
    battle.events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_GAME_FINISH, [&](const EventTarget&, const EventArgs&) { ++finished; },
        &finished);
    // The server's own reply, made the last gate of its stage and emptied of waves.
    json reply = battle.received("GS_ACK_S2C_ENTER_STAGE").back();
    reply["nsubstageid"] = 10105;
    reply["nnextid"] = 0;
    reply["unumwave"] = 0;
    reply["nwavearr"] = json::array();
    reply["unummonsterdrop"] = 0;
    reply["nmonsterdroparr"] = json::array();
    ASSERT_TRUE(game.getDataModel()->genData(reply));
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::ENTER_STAGE);
    EXPECT_EQ(finished, 0);
    battle.runFrame();
    EXPECT_EQ(gateId(battle), 10105);
    EXPECT_TRUE(game.isLastGate());
    EXPECT_EQ(finished, 1);
}

// Door placement over a map's slots, the camera view and the random draw.
struct DoorCase {
    const char* name;
    std::vector<engine::Vec2> slots;
    std::int64_t special;
    std::optional<int> draw; // the scripted slot draw, when one is made
    std::vector<std::pair<std::string, int>> doors; // colour and slot, in the order added
};

TEST(GameMgrFlow, DoorsGoOnASlotInViewFirstAndTheRedDoorOnTheNextSlot)
{
    const engine::Vec2 inView{600.0F, 300.0F};
    const engine::Vec2 outside{5000.0F, 5000.0F};
    const std::string blue = DEFINE::door_color::blue;
    const std::string red = DEFINE::door_color::red;
    const std::vector<DoorCase> cases = {
        {"second slot in view", {outside, inView, outside}, 10199, 1, {{blue, 2}, {red, 3}}},
        {"last slot in view: red wraps to 1", {outside, outside, inView}, 10199, 1, {{blue, 3}, {red, 1}}},
        {"first of two in view wins", {inView, inView}, 10199, 2, {{blue, 1}, {red, 2}}},
        {"none in view: the draw", {outside, outside, outside}, 10199, 2, {{blue, 2}, {red, 3}}},
        {"one slot: both doors on it", {outside}, 10199, 1, {{blue, 1}, {red, 1}}},
        {"no special gate: blue only", {inView, outside}, 0, 1, {{blue, 1}}},
        {"no slot: no door", {}, 10199, std::nullopt, {}},
    };
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10101));
    GameMgr& game = battle.game();
    for (const DoorCase& row : cases) {
        SCOPED_TRACE(row.name);
        game.startGateByID(101, 10101, 10102, row.special, std::nullopt);
        battle.runFrame();
        Gate* gate = game.getCurGate();
        ASSERT_NE(gate, nullptr);
        Map* map = game.getMapMgr()->createMap();
        for (const engine::Vec2& slot : row.slots) {
            map->addNextMissionPos(slot);
        }
        engine::Random& random = battle.ctx().getRandom();
        random.clearQueued();
        if (row.draw) {
            random.queueInt(*row.draw);
        }
        // The hero's last move has centred the camera on the middle of the screen.
        gate->getCamera()->setPos(640.0F, 360.0F);
        battle.log().clear();
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::PRE_END_SUB_STAGE);
        EXPECT_EQ(random.queuedCount(), 0u);
        std::vector<std::pair<std::string, int>> placed;
        for (const auto& [id, slot] : gate->getDoors()) {
            const auto& doors = game.getDoorMgr()->getDoorDict();
            const auto door = doors.find(id);
            placed.emplace_back(door != doors.end() ? door->second->getColor() : "?", slot);
        }
        EXPECT_EQ(placed, row.doors);
        EXPECT_EQ(battle.log().contains("has no door slot"), row.slots.empty());
        random.clearQueued();
    }

    // The last gate of a stage gets no door.
    game.startGateByID(101, 10105, 0, 10199, std::nullopt);
    battle.runFrame();
    game.getMapMgr()->createMap()->addNextMissionPos(inView);
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::PRE_END_SUB_STAGE);
    EXPECT_TRUE(game.getCurGate()->getDoors().empty());
}

// The server goes away and comes back on its ports; the client reconnects with its back-off,
// logs in again and, as the lobby does on a resumed battle, sends the reconnect data and the
// request that was lost.
class GameMgrReconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(battle.start());
        ASSERT_TRUE(battle.enterStage(10101));
    }
    void serverAway()
    {
        battle.server.stop();
        ASSERT_TRUE(battle.runUntil([&] { return !battle.socket().isConnected(); }));
    }
    void serverBack()
    {
        ASSERT_TRUE(battle.server.start());
        ASSERT_TRUE(battle.runUntil([&] { return battle.socket().isConnected(); }, 64 * 8));
        ASSERT_TRUE(battle.login());
        battle.game().getNetProxy()->requestReconnect();
        battle.game().getNetProxy()->reRequest();
    }
    // Frames until the server has received `name` (true) or a second has passed (false).
    bool serverGets(const char* name) { return battle.runUntil([&] { return !battle.serverRequests(name).empty(); }, 64); }

    BattleHarness battle;
};

TEST_F(GameMgrReconnect, BeforeAnyStarTheDataIsEmptyAndNothingIsSentAgain)
{
    serverAway();
    serverBack();
    ASSERT_TRUE(serverGets(kReconnectData));
    const json data = battle.serverRequests(kReconnectData).front();
    EXPECT_EQ(data["btstar1"], 0);
    EXPECT_EQ(data["btstar2"], 0);
    EXPECT_EQ(data["btstar3"], 0);
    EXPECT_EQ(data["uitemarrcount"], 0);
    EXPECT_EQ(data["uwavearrcount"], 0);
    EXPECT_EQ(data["uiteminfosize"], GameNetProxy::kItemInfoSize);
    EXPECT_EQ(data["uwaveinfosize"], GameNetProxy::kWaveInfoSize);
    EXPECT_EQ(data["ntoken"], battle.game().getDataModel()->getCurGateToken());
    battle.runFrames(16);
    EXPECT_EQ(battle.serverRequestNames(), std::vector<std::string>{kReconnectData});
    EXPECT_TRUE(battle.log().contains("GameNetProxy:reRequest nothing to send again"));
}

TEST_F(GameMgrReconnect, AfterTheHerosDeathTheDeathIsSentAgainAndNoEnterStage)
{
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_ROLE_NT_EVENT::DEAD);
    ASSERT_TRUE(serverGets(kCharacterDie));
    ASSERT_TRUE(battle.waitFor("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS"));
    serverAway();
    serverBack();
    ASSERT_TRUE(serverGets(kCharacterDie));
    battle.runFrames(16);
    EXPECT_EQ(battle.serverRequestNames(), (std::vector<std::string>{kReconnectData, kCharacterDie}));
    // The server answers the repeated death with the same settlement.
    EXPECT_EQ(battle.received("GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS").size(), 2u);
}

TEST_F(GameMgrReconnect, APendingDoorRequestAndAToolUseMadeOfflineAreSentAfterTheData)
{
    GameMgr& game = battle.game();
    // A finished wave and a star before the server goes.
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {std::int64_t{0}});
    battle.ctx().getProgress().finishStar(2);
    battle.runFrame();
    ASSERT_TRUE(serverGets(kWaveReport));
    serverAway();

    // The door closes the curtain and asks for the next gate while nothing is connected.
    game.nextGate(1);
    ASSERT_TRUE(battle.runUntil([&] { return game.isEnterNextGate().has_value(); }));
    EXPECT_EQ(game.isEnterNextGate(), 10102);
    game.getNetProxy()->send2SvrUseTool(3001);
    EXPECT_EQ(game.getNetProxy()->getKeptToolUses(), std::vector<std::int64_t>{3001});

    serverBack();
    ASSERT_TRUE(battle.runUntil([&] { return gateId(battle) == 10102; }));
    EXPECT_FALSE(game.isEnterNextGate().has_value());
    EXPECT_EQ(battle.serverRequestNames(), (std::vector<std::string>{kReconnectData, kUseTool, kEnterStage}));
    const json data = battle.serverRequests(kReconnectData).front();
    EXPECT_EQ(data["btstar2"], 1);
    EXPECT_EQ(data["uwavearrcount"], 1);
    EXPECT_EQ(data["data1"], (json{{"btindex", 0}}));
    EXPECT_EQ(battle.serverRequests(kEnterStage).front()["nstageid"], 10102);

    // Once the reply is handled, nothing is sent again.
    game.getNetProxy()->reRequest();
    battle.runFrames(16);
    EXPECT_EQ(battle.serverRequests(kEnterStage).size(), 1u);
}

} // namespace
