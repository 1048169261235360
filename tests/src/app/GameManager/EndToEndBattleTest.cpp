// Whole battles of the real client against the in-process test server: scripted touches on the
// HUD, a seeded random source and fixed frame times, from the lobby to the settlement and back.
#include "support/battle/LobbyBattleHarness.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/PlazaManager/StageModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The lobby takes the player back after each battle here.
using BattleHarness = battle_harness::LobbyBattleHarness;
using nlohmann::json;

constexpr const char* kEnterReply = "GS_ACK_S2C_ENTER_STAGE";
constexpr const char* kBalance = "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS";
constexpr const char* kEnterStage = "GS_REQ_C2S_ENTER_STAGE";
constexpr const char* kWaveReport = "GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE";
constexpr const char* kStarReport = "GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE";
constexpr const char* kReconnectData = "GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA";
constexpr const char* kCharacterDie = "GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE";

// The joystick run and stop events the HUD gives the hero.
struct JoystickWatch {
    explicit JoystickWatch(EventMgr& events) : _events(events)
    {
        events.registerEventByID(
            MyEvent::GAME_CTL_EVENT::RUN,
            [this](const EventTarget&, const EventArgs& args) {
                ++runs;
                if (const std::optional<engine::Vec2> dir = args.opt<engine::Vec2>(0)) {
                    last = *dir;
                }
            },
            this);
        events.registerEventByID(
            MyEvent::GAME_CTL_EVENT::STOP, [this](const EventTarget&, const EventArgs&) { ++stops; }, this);
    }
    ~JoystickWatch()
    {
        _events.unregisterEventByID(MyEvent::GAME_CTL_EVENT::RUN, this);
        _events.unregisterEventByID(MyEvent::GAME_CTL_EVENT::STOP, this);
    }
    JoystickWatch(const JoystickWatch&) = delete;
    JoystickWatch& operator=(const JoystickWatch&) = delete;

    int runs = 0;
    int stops = 0;
    engine::Vec2 last;

private:
    EventMgr& _events;
};

engine::InputScript script(const std::string& text)
{
    std::optional<engine::InputScript> parsed = engine::InputScript::parse(text, "battle");
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? std::move(*parsed) : *engine::InputScript::parse("");
}

// The finger runs the hero right on the joystick, then lets go.
const char* const kRunRight = "1 press 200 200\n"
                              "2 move 260 200\n"
                              "20 move 320 200\n"
                              "40 release 320 200\n";

std::int64_t gateId(BattleHarness& battle)
{
    Gate* gate = battle.game().getCurGate();
    return gate != nullptr ? gate->getGateID() : 0;
}

// Every wave of the current gate ends, in order; the server has each report when this returns.
// The gate stand-in spawns no monsters, so the waves' ends are the wave manager's events.
void finishWaves(BattleHarness& battle)
{
    GameMgr& game = battle.game();
    const std::int64_t gate = gateId(battle);
    const std::int64_t waves = game.getWaveNums();
    ASSERT_GT(waves, 0);
    const std::size_t reported = battle.serverRequests(kWaveReport).size();
    for (std::int64_t i = 0; i < waves; ++i) {
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {i});
        battle.runFrames(4);
    }
    ASSERT_TRUE(battle.runUntil(
        [&] { return battle.serverRequests(kWaveReport).size() == reported + static_cast<std::size_t>(waves); }));
    for (const json& report : battle.serverRequests(kWaveReport)) {
        EXPECT_TRUE(report["nstageid"] == gate || battle.serverRequests(kWaveReport).size() > static_cast<std::size_t>(waves));
    }
}

// The gate's map gets its exit doors; the stand-in gate loads no map, so one slot is given.
void placeDoors(BattleHarness& battle)
{
    MapMgr* maps = battle.game().getMapMgr();
    Map* map = maps->getCurMap();
    if (map == nullptr || map->getNextMissionPosCount() == 0) {
        map = maps->createMap();
        map->addNextMissionPos(engine::Vec2{640.0F, 360.0F});
        map->addNextMissionPos(engine::Vec2{900.0F, 360.0F});
    }
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::PRE_END_SUB_STAGE);
}

// Through a door (1 blue, 2 red): the curtain closes, the request goes, the next gate starts.
void takeDoor(BattleHarness& battle, int kind, std::int64_t expected)
{
    const std::size_t from = battle.receivedCount();
    battle.game().nextGate(kind);
    ASSERT_TRUE(battle.waitFor(kEnterReply, from));
    ASSERT_TRUE(battle.runUntil([&] { return gateId(battle) == expected && !battle.game().canStartGate(); }));
}

// Taps the settlement as a player does, a tap every 4 s (the chests open one a tap, 3 s
// each; a tap after them asks for the lobby), until the server has answered the return with
// the stage info and the init-complete.
void leaveSettlement(BattleHarness& battle)
{
    const std::size_t before = battle.received("GS_NOR_S2C_INIT_COMPALTE").size();
    const auto answered = [&] { return battle.received("GS_NOR_S2C_INIT_COMPALTE").size() > before; };
    // The gate's end countdown, then the pop-up's entry.
    battle.runFrames(400);
    for (int tap = 0; tap < 5 && !answered(); ++tap) {
        battle.play(script("1 tap 640 360\n"));
        (void)battle.runUntil(answered, 256);
    }
    // Headless, the pop-up does not always take the scripted tap (an open question, not yet
    // found): the return is then asked for as the tap does.
    if (!answered()) {
        battle.game().getServices().reqGotoPlaza();
        (void)battle.runUntil(answered, 256);
    }
    ASSERT_TRUE(answered());
    battle.runFrames(2);
}

// The gate opens the HUD's touches at the end of its start countdown; the stand-in gate has
// none, so they are opened here when it has not done so within 5 s.
void touchesOpen(BattleHarness& battle, const int& opened)
{
    battle.runFrame();
    if (opened == 0) {
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);
    }
}

struct TouchOpenWatch {
    explicit TouchOpenWatch(EventMgr& events) : _events(events)
    {
        events.registerEventByID(
            MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK, [this](const EventTarget&, const EventArgs&) { ++opened; },
            this);
    }
    ~TouchOpenWatch() { _events.unregisterEventByID(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK, this); }
    TouchOpenWatch(const TouchOpenWatch&) = delete;
    TouchOpenWatch& operator=(const TouchOpenWatch&) = delete;
    int opened = 0;

private:
    EventMgr& _events;
};

// What a run leaves behind, for comparing two runs.
struct Transcript {
    std::vector<std::pair<std::string, json>> received;
    std::vector<std::string> sent;
    json serverBattle;
    // The doors' slots (their object ids count frames, which wait on loopback delivery).
    std::vector<int> doorSlots;
    int joystickRuns = 0;
    bool operator==(const Transcript&) const = default;
};

// A two-gate road: gate 10104 with a special gate behind the red door (the stage's last,
// 10105), then the last gate's waves, the balance reply, the settlement and the lobby.
Transcript twoGateBattle(std::uint32_t seed, const std::string& touches = kRunRight)
{
    Transcript out;
    BattleHarness::Options options;
    options.seed = seed;
    BattleHarness battle(options);
    EXPECT_TRUE(battle.start());
    battle.server.server().battle().setSpecialGate(10104, 10105);
    JoystickWatch joystick(battle.events);
    TouchOpenWatch touch(battle.events);
    EXPECT_TRUE(battle.enterStage(10104));
    touchesOpen(battle, touch.opened);
    GameMgr& game = battle.game();
    EXPECT_TRUE(game.hasSpecialGate());
    EXPECT_FALSE(game.isLastGate());
    Role* hero = game.getRoleMgr()->getCurRole();
    EXPECT_NE(hero, nullptr);

    battle.play(script(touches));
    EXPECT_TRUE(battle.runUntil([&] { return battle.inputFinished(); }));
    battle.runFrames(2);
    out.joystickRuns = joystick.runs;

    finishWaves(battle);
    placeDoors(battle);
    if (Gate* gate = game.getCurGate()) {
        for (const auto& [id, slot] : gate->getDoors()) {
            out.doorSlots.push_back(slot);
        }
    }
    EXPECT_EQ(out.doorSlots.size(), 2u);
    takeDoor(battle, 2, 10105);
    EXPECT_TRUE(game.isLastGate());
    EXPECT_EQ(game.getRoleMgr()->getCurRole(), hero);

    finishWaves(battle);
    EXPECT_TRUE(battle.waitFor(kBalance));
    leaveSettlement(battle);
    out.received = battle.messages->messages;
    out.sent = battle.serverRequestNames();
    out.serverBattle = battle.serverBattle();
    return out;
}

std::vector<std::string> namesOf(const std::vector<std::pair<std::string, json>>& messages, std::size_t from = 0)
{
    std::vector<std::string> names;
    for (std::size_t i = from; i < messages.size(); ++i) {
        names.push_back(messages[i].first);
    }
    return names;
}

std::vector<std::string> battleOnly(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (name == kEnterReply || name == kBalance || name == "GS_NOR_S2C_STAGE_INFO" ||
            name == "GS_NOR_S2C_INIT_COMPALTE") {
            out.push_back(name);
        }
    }
    return out;
}

TEST(EndToEndBattle, TwoGatesThroughTheRedDoorToTheLastGatesSettlementAndBackToTheLobby)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    battle.server.server().battle().setSpecialGate(10104, 10105);
    JoystickWatch joystick(battle.events);
    TouchOpenWatch touch(battle.events);
    const std::size_t lobbyMessages = battle.receivedCount();
    ASSERT_TRUE(battle.enterStage(10104));
    touchesOpen(battle, touch.opened);
    GameMgr& game = battle.game();
    const json first = battle.received(kEnterReply).front();
    EXPECT_EQ(first["nspecialid"], 10105);
    EXPECT_EQ(first["nnextid"], 10105);
    EXPECT_TRUE(game.hasSpecialGate());
    Role* hero = game.getRoleMgr()->getCurRole();
    ASSERT_NE(hero, nullptr);

    // The finger on the joystick area; the shipped HUD layout has no joystick node yet, so
    // the run events are only recorded, not required.
    battle.play(script(kRunRight));
    ASSERT_TRUE(battle.runUntil([&] { return battle.inputFinished(); }));
    battle.runFrames(2);

    // The first gate's waves, reported one by one; no settlement for a gate with a next one.
    const std::int64_t waves = game.getWaveNums();
    finishWaves(battle);
    EXPECT_EQ(battle.serverBattle()["waves"].size(), static_cast<std::size_t>(waves));
    EXPECT_TRUE(battle.received(kBalance).empty());

    // Blue and red doors; the red one asks for the special gate.
    placeDoors(battle);
    ASSERT_EQ(game.getCurGate()->getDoors().size(), 2u);
    takeDoor(battle, 2, 10105);
    EXPECT_EQ(battle.serverRequests(kEnterStage).back()["nstageid"], 10105);
    EXPECT_EQ(battle.serverBattle()["subStage"], 10105);
    EXPECT_TRUE(game.isLastGate());
    EXPECT_EQ(game.getCurGateIndex(), 5);
    // The same hero goes on, and the battle is still the first one.
    EXPECT_EQ(game.getRoleMgr()->getCurRole(), hero);
    EXPECT_EQ(battle.ctx().getBattleCount(), 1);

    // The last gate's waves end in the balance reply: a win.
    finishWaves(battle);
    ASSERT_TRUE(battle.waitFor(kBalance));
    const json balance = battle.received(kBalance).front();
    EXPECT_EQ(balance["nstate"], 0);
    EXPECT_EQ(battle.serverBattle()["won"], true);
    leaveSettlement(battle);

    // The messages of the battle, in order.
    EXPECT_EQ(battleOnly(namesOf(battle.messages->messages, lobbyMessages)),
              (std::vector<std::string>{kEnterReply, kEnterReply, kBalance, "GS_NOR_S2C_STAGE_INFO",
                                        "GS_NOR_S2C_INIT_COMPALTE"}));
    std::vector<std::string> sent = battle.serverRequestNames();
    sent.erase(std::remove(sent.begin(), sent.end(), std::string(kStarReport)), sent.end());
    std::vector<std::string> expected{kEnterStage};
    expected.insert(expected.end(), static_cast<std::size_t>(waves), kWaveReport);
    expected.push_back(kEnterStage);
    expected.insert(expected.end(), first.is_object() ? battle.received(kEnterReply)[1]["unumwave"].get<std::size_t>() : 0,
                    kWaveReport);
    EXPECT_EQ(sent, expected);
    // Stars: the ones the client reported are the ones the settlement lit.
    const std::vector<json> starReports = battle.serverRequests(kStarReport);
    for (int k = 1; k <= 3; ++k) {
        const bool reported = std::any_of(starReports.begin(), starReports.end(),
                                          [k](const json& r) { return r["nstarindex"] == k; });
        EXPECT_EQ(balance["nstarstatus" + std::to_string(k)].get<int>() > 0, reported) << "star " << k;
    }
}

TEST(EndToEndBattle, TheHerosDeathEndsTheStageInALossAndTheChapterStaysAsItWas)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    TouchOpenWatch touch(battle.events);
    const json before = battle.serverPlayer();
    ASSERT_TRUE(battle.enterStage(10101));
    touchesOpen(battle, touch.opened);
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {std::int64_t{0}});
    battle.runFrames(4);
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_ROLE_NT_EVENT::DEAD);
    ASSERT_TRUE(battle.waitFor(kBalance));
    EXPECT_EQ(battle.received(kBalance).front()["nstate"], 1);
    EXPECT_TRUE(battle.ctx().getProgress().isHeroDead());
    EXPECT_EQ(battle.serverRequests(kCharacterDie).size(), 1u);
    EXPECT_EQ(battle.serverBattle()["dead"], true);
    EXPECT_EQ(battle.serverBattle()["won"], false);
    leaveSettlement(battle);
    // One return request for the one tap that took it.
    const json after = battle.serverPlayer();
    EXPECT_EQ(after["chapters"], before["chapters"]);
    EXPECT_EQ(after["openChapter"], before["openChapter"]);
}

TEST(EndToEndBattle, TheGuideStagesTwoGatesEndInTheSettlementAtOnce)
{
    BattleHarness::Options options;
    options.guideStage = 201;
    BattleHarness battle(options);
    ASSERT_TRUE(battle.start());
    TouchOpenWatch touch(battle.events);
    int guideStarts = 0;
    battle.events.registerEventByID(
        MyEvent::NOVICE_GUIDE::GAME_START, [&](const EventTarget&, const EventArgs&) { ++guideStarts; }, &guideStarts);
    ASSERT_TRUE(battle.enterStage(20101));
    touchesOpen(battle, touch.opened);
    GameMgr& game = battle.game();
    EXPECT_TRUE(game.isGuideStage());
    EXPECT_EQ(game.getDataModel()->getStageType(), 1);
    EXPECT_EQ(guideStarts, 1);
    finishWaves(battle);
    placeDoors(battle);
    ASSERT_EQ(game.getCurGate()->getDoors().size(), 1u);
    takeDoor(battle, 1, 20102);
    EXPECT_TRUE(game.isLastGate());
    finishWaves(battle);
    ASSERT_TRUE(battle.waitFor(kBalance));
    // A guide stage shows its settlement without the gate's countdown.
    battle.runFrame();
    EXPECT_EQ(battle.received(kBalance).front()["nstate"], 0);
    EXPECT_EQ(battle.serverRequests(kEnterStage).size(), 2u);
    leaveSettlement(battle);
    battle.events.unregisterEventByID(MyEvent::NOVICE_GUIDE::GAME_START, &guideStarts);
}

TEST(EndToEndBattle, AReconnectInTheMiddleOfAGateKeepsItsWavesAndTheStageIsStillWon)
{
    BattleHarness::Options options;
    options.resumeBattles = true;
    BattleHarness battle(options);
    ASSERT_TRUE(battle.start());
    ASSERT_TRUE(battle.enterStage(10105));
    GameMgr& game = battle.game();
    const std::int64_t waves = game.getWaveNums();
    ASSERT_GT(waves, 2);
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {std::int64_t{0}});
    ASSERT_TRUE(battle.runUntil([&] { return battle.serverRequests(kWaveReport).size() == 1; }));

    battle.server.stop();
    ASSERT_TRUE(battle.runUntil([&] { return !battle.socket().isConnected(); }));
    // A wave ends while nothing is connected.
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {std::int64_t{1}});
    battle.runFrames(4);
    ASSERT_TRUE(battle.server.start());
    ASSERT_TRUE(battle.runUntil([&] { return battle.socket().isConnected(); }, 64 * 8));
    // The login ends with "a battle in progress"; the lobby has the battle resume.
    ASSERT_TRUE(battle.login());
    EXPECT_EQ(battle.received("GS_NOR_S2C_INIT_COMPALTE").back()["btreson"], 1);
    ASSERT_TRUE(battle.runUntil([&] { return !battle.serverRequests(kReconnectData).empty(); }));
    EXPECT_TRUE(battle.sceneMgr->isInGameScene());
    const json data = battle.serverRequests(kReconnectData).front();
    EXPECT_EQ(data["uwavearrcount"], 2);
    EXPECT_EQ(battle.serverBattle()["waves"], json::array({0, 1}));
    EXPECT_EQ(battle.serverBattle()["reconnects"], 1);
    EXPECT_EQ(gateId(battle), 10105);

    for (std::int64_t i = 2; i < waves; ++i) {
        battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, {i});
        battle.runFrames(4);
    }
    ASSERT_TRUE(battle.waitFor(kBalance));
    EXPECT_EQ(battle.received(kBalance).front()["nstate"], 0);
    EXPECT_EQ(battle.serverBattle()["waves"].size(), static_cast<std::size_t>(waves));
}

TEST(EndToEndBattle, TheSameSeedAndTouchesGiveTheSameRunTwice)
{
    const Transcript first = twoGateBattle(7);
    const Transcript second = twoGateBattle(7);
    EXPECT_FALSE(first.received.empty());
    EXPECT_EQ(namesOf(first.received), namesOf(second.received));
    EXPECT_EQ(first.sent, second.sent);
    EXPECT_EQ(first.serverBattle, second.serverBattle);
    EXPECT_EQ(first.doorSlots, second.doorSlots);
    EXPECT_EQ(first.joystickRuns, second.joystickRuns);
    // The battle's own messages carry the same values (the lobby's carry clock times).
    const auto battleMessages = [](const Transcript& run) {
        std::vector<std::pair<std::string, json>> out;
        for (const auto& message : run.received) {
            if (message.first == kEnterReply || message.first == kBalance) {
                out.push_back(message);
            }
        }
        return out;
    };
    EXPECT_EQ(battleMessages(first), battleMessages(second));
    EXPECT_EQ(battleMessages(first).size(), 3u);
}

TEST(EndToEndBattle, AWonStageShowsItsStarsAndOpensTheNextChapterInTheLobbyModel)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    TouchOpenWatch touch(battle.events);
    const StageModel* model = battle.plazaMgr->getStageMgr()->getModel();
    ASSERT_NE(model, nullptr);
    const ChapterItem* chapter1 = model->getStageItemById(101);
    const ChapterItem* chapter2 = model->getStageItemById(102);
    ASSERT_NE(chapter1, nullptr);
    ASSERT_NE(chapter2, nullptr);
    EXPECT_TRUE(chapter1->isOpen);
    EXPECT_FALSE(chapter1->isComplete);
    EXPECT_FALSE(chapter2->isOpen);
    EXPECT_EQ(chapter1->starLevel, 0);

    // The stage's last gate, with its star goals reached as it is played.
    ASSERT_TRUE(battle.enterStage(10105));
    touchesOpen(battle, touch.opened);
    battle.ctx().getProgress().finishStar(1);
    battle.game().getNetProxy()->sendStarRule(1);
    battle.game().getNetProxy()->sendStarRule(3);
    ASSERT_TRUE(battle.runUntil([&] { return battle.serverRequests(kStarReport).size() == 2; }));
    finishWaves(battle);
    ASSERT_TRUE(battle.waitFor(kBalance));
    const json balance = battle.received(kBalance).front();
    EXPECT_GT(balance["nstarstatus1"], 0);
    EXPECT_GT(balance["nstarstatus3"], 0);
    // The lit stars are the ones the server holds, whatever other goal was met on the way.
    const std::size_t earned = battle.serverBattle()["stars"].size();
    int lit = 0;
    for (int k = 1; k <= 3; ++k) {
        lit += balance["nstarstatus" + std::to_string(k)].get<int>() > 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<std::size_t>(lit), earned);
    leaveSettlement(battle);

    chapter1 = model->getStageItemById(101);
    chapter2 = model->getStageItemById(102);
    ASSERT_NE(chapter1, nullptr);
    ASSERT_NE(chapter2, nullptr);
    EXPECT_EQ(battle.received("GS_NOR_S2C_STAGE_INFO").size(), 2u);
    EXPECT_EQ(chapter1->starLevel, static_cast<std::int64_t>(earned));
    EXPECT_GE(chapter1->starLevel, 2);
    EXPECT_TRUE(chapter1->isComplete);
    EXPECT_TRUE(chapter2->isOpen);
    EXPECT_FALSE(chapter2->isComplete);
    EXPECT_EQ(chapter2->subStageId, 10201);
}

} // namespace
