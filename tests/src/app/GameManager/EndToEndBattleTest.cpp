// Whole battles of the real client against the in-process test server, fought by scripted
// touches: the joystick walks the hero, the hero aims and fires by itself, the monsters die of
// its bullets, the waves end by their own finish rules, the hero walks into the exit door and
// the settlement is left by a tap on its panel. Seeded random source, fixed frame times.
#include "support/battle/LobbyBattleHarness.h"

#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/ContactShape.h"
#include "app/Define/DEFINE.h"
#include "engine/physics/PhysicsWorld.h"
#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/PlazaManager/StageModel.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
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
constexpr const char* kInitComplete = "GS_NOR_S2C_INIT_COMPALTE";
constexpr const char* kStageInfo = "GS_NOR_S2C_STAGE_INFO";

constexpr int kFramesPerSecond = 64;
// Where the finger goes down on the joystick area (the left half of the screen), and how far
// it drags: only the drag's direction steers.
constexpr engine::Vec2 kStick{200.0F, 200.0F};
constexpr float kDrag = 80.0F;

// Weakened monsters for the gates a test must win: a tenth of the damage, a fifth of the life.
// The waves, their members and their finish rules stay the tables'.
const json kWeakMonsters = {{"damage_fix", 10}, {"hp_fix", 20}};
// Monsters that kill the hero within a few seconds.
const json kDeadlyMonsters = {{"damage_fix", 1000}};

engine::InputScript script(const std::string& text)
{
    std::optional<engine::InputScript> parsed = engine::InputScript::parse(text, "battle");
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? std::move(*parsed) : *engine::InputScript::parse("");
}

std::string step(const char* verb, engine::Vec2 at)
{
    char line[96];
    std::snprintf(line, sizeof line, "0 %s %.1f %.1f\n", verb, static_cast<double>(at.x), static_cast<double>(at.y));
    return line;
}

std::int64_t gateId(BattleHarness& battle)
{
    Gate* gate = battle.game().getCurGate();
    return gate != nullptr ? gate->getGateID() : 0;
}

Role* hero(BattleHarness& battle) { return battle.game().getRoleMgr()->getCurRole(); }

std::optional<engine::Vec2> heroAt(BattleHarness& battle)
{
    Role* role = hero(battle);
    return role != nullptr ? role->getWorldPosition() : std::nullopt;
}

// The hero's view is shown: the gate shows it and opens the HUD's touches together at the end
// of its arrival effect, and a door hides it and masks them together. (Those events go to
// their first listener only, so the test cannot listen for them itself.)
bool heroShown(BattleHarness& battle)
{
    Role* role = hero(battle);
    engine::Node* view = role != nullptr ? role->getNode() : nullptr;
    return view != nullptr && view->isVisible();
}

// The gate's arrival effect ends: the hero is shown and the HUD takes touches.
void arrive(BattleHarness& battle)
{
    ASSERT_TRUE(battle.runUntil([&] { return heroShown(battle); }, 8 * kFramesPerSecond))
        << "the gate never ended its arrival";
}

// On every 4th frame the finger, down on the joystick, drags towards `target` from the hero at `from`.
void drag(BattleHarness& battle, engine::Vec2 from, engine::Vec2 target, int frame)
{
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    const float distance = std::hypot(dx, dy);
    if (frame % 4 == 0 && distance > 0.5F) {
        battle.play(script(step("move", engine::Vec2{kStick.x + dx / distance * kDrag, kStick.y + dy / distance * kDrag})));
    }
}

// The finger goes down on the joystick and steers the hero towards `target`, the drag turned
// every few frames as the hero moves, until `arrived` holds; then it lets go. Fails when the
// hero gets no nearer for 2 s (stuck on something) or the time runs out.
void walkTo(BattleHarness& battle, engine::Vec2 target, const std::function<bool()>& arrived, int maxSeconds = 30)
{
    battle.play(script(step("press", kStick)));
    battle.runFrame();
    float best = 1e9F;
    int still = 0;
    bool done = false;
    for (int frame = 0; frame < maxSeconds * kFramesPerSecond && !done; ++frame) {
        if (arrived()) {
            done = true;
            break;
        }
        const std::optional<engine::Vec2> at = heroAt(battle);
        ASSERT_TRUE(at.has_value());
        const float distance = std::hypot(target.x - at->x, target.y - at->y);
        if (distance < best - 1.0F) {
            best = distance;
            still = 0;
        } else {
            ASSERT_LT(++still, 2 * kFramesPerSecond)
                << "the hero is stuck at (" << at->x << ", " << at->y << "), " << distance << " from ("
                << target.x << ", " << target.y << ")";
        }
        drag(battle, *at, target, frame);
        battle.runFrame();
    }
    battle.play(script(step("release", kStick)));
    battle.runFrame();
    ASSERT_TRUE(done || arrived()) << "the hero did not get there in " << maxSeconds << " s";
}

std::size_t wavesReportedFor(BattleHarness& battle, std::int64_t gate)
{
    std::size_t n = 0;
    for (const json& report : battle.serverRequests(kWaveReport)) {
        n += report["nstageid"] == gate ? 1 : 0;
    }
    return n;
}

// What the fight looks like, for a failure's message.
std::string state(BattleHarness& battle)
{
    std::string out;
    char line[160];
    const std::optional<engine::Vec2> at = heroAt(battle);
    std::snprintf(line, sizeof line, "; hero at (%.0f, %.0f), gate %lld, %d killed, waves reported %zu of %lld; alive:",
                  at ? at->x : -1.0, at ? at->y : -1.0, static_cast<long long>(gateId(battle)),
                  battle.game().getMonstorMgr()->getDeadMonstorNum(), wavesReportedFor(battle, gateId(battle)),
                  static_cast<long long>(battle.game().getWaveNums()));
    out += line;
    for (const auto& [id, monster] : battle.game().getMonstorMgr()->getBornMonstorList()) {
        const std::optional<engine::Vec2> m = monster->getWorldPosition();
        std::snprintf(line, sizeof line, " (%.0f, %.0f)", m ? m->x : -1.0, m ? m->y : -1.0);
        out += line;
    }
    return out;
}

// One frame, and the loopback bytes it made cross.
void tick(BattleHarness& battle) { (void)battle.runUntil([] { return false; }, 1); }

// The finger steers the hero towards `target` for one frame; no checks: a hunt gives up by itself.
void steer(BattleHarness& battle, engine::Vec2 from, engine::Vec2 target, int frame)
{
    drag(battle, from, target, frame);
    tick(battle);
}

// The living monster nearest to `at`, by straight distance.
Monstor* nearestMonster(BattleHarness& battle, engine::Vec2 at)
{
    Monstor* best = nullptr;
    float bestDistance = 1e9F;
    for (const auto& [id, monster] : battle.game().getMonstorMgr()->getBornMonstorList()) {
        const std::optional<engine::Vec2> m = monster->getWorldPosition();
        const float distance = m ? std::hypot(m->x - at.x, m->y - at.y) : bestDistance;
        if (!monster->isDead() && distance < bestDistance) {
            bestDistance = distance;
            best = monster;
        }
    }
    return best;
}

// A way on foot from `from` to within 48 px of `to` over a 16 px grid of the map, through cells
// with no wall or water within 20 px of their centre (the shortest in steps); cell centres in
// order, nothing when there is none.
std::vector<engine::Vec2> walkableRoute(Gate& gate, engine::Vec2 from, engine::Vec2 to)
{
    constexpr float kCell = 16.0F;
    constexpr float kClearance = 20.0F;
    const std::optional<engine::Size> size = gate.getMapSize();
    engine::PhysicsWorld* physics = gate.getPhysicsWorld();
    if (!size || physics == nullptr) {
        return {};
    }
    const int cols = static_cast<int>(size->width / kCell) + 1;
    const int rows = static_cast<int>(size->height / kCell) + 1;
    const auto centre = [&](int cell) { return engine::Vec2{(cell % cols + 0.5F) * kCell, (cell / cols + 0.5F) * kCell}; };
    const auto cellOf = [&](engine::Vec2 p) {
        return std::clamp(static_cast<int>(p.y / kCell), 0, rows - 1) * cols + std::clamp(static_cast<int>(p.x / kCell), 0, cols - 1);
    };
    const auto free = [&](int cell) {
        const engine::Vec2 c = centre(cell);
        for (int k = 0; k <= 8; ++k) {
            const float angle = static_cast<float>(k) * 0.785398F;
            const float r = k == 0 ? 0.0F : kClearance;
            for (engine::PhysicsShape* shape : physics->queryPoint({c.x + r * std::cos(angle), c.y + r * std::sin(angle)})) {
                if (ContactShape::isCategory(shape, DEFINE::coliderFlag::wall | DEFINE::coliderFlag::water)) {
                    return false;
                }
            }
        }
        return true;
    };
    std::vector<int> cameFrom(static_cast<std::size_t>(cols * rows), -2);
    std::vector<int> queue{cellOf(from)};
    cameFrom[static_cast<std::size_t>(queue.front())] = -1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        const engine::Vec2 at = centre(cell);
        if (std::hypot(at.x - to.x, at.y - to.y) < 3.0F * kCell) {
            std::vector<engine::Vec2> route;
            for (int c = cell; c >= 0; c = cameFrom[static_cast<std::size_t>(c)]) {
                route.push_back(centre(c));
            }
            std::reverse(route.begin(), route.end());
            return route;
        }
        const int x = cell % cols;
        const int y = cell / cols;
        for (const auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            if (x + dx < 0 || x + dx >= cols || y + dy < 0 || y + dy >= rows) {
                continue;
            }
            const int next = (y + dy) * cols + x + dx;
            if (cameFrom[static_cast<std::size_t>(next)] == -2 && free(next)) {
                cameFrom[static_cast<std::size_t>(next)] = cell;
                queue.push_back(next);
            }
        }
    }
    return {};
}

// A player whose monsters stop coming goes to get them: the hero walks round the walls towards
// the nearest one, fights it from close by, and walks its own footsteps back to where
// it stood (the later walks of a test start there). A monster can get caught behind a wall on
// its way to the hero and never arrive.
void hunt(BattleHarness& battle, const std::function<bool()>& done)
{
    Gate* gate = battle.game().getCurGate();
    const std::optional<engine::Vec2> start = heroAt(battle);
    Monstor* prey = start ? nearestMonster(battle, *start) : nullptr;
    const std::optional<engine::Vec2> preyAt = prey != nullptr ? prey->getWorldPosition() : std::nullopt;
    if (gate == nullptr || gate->getPhysicsWorld() == nullptr || !preyAt) {
        return;
    }
    const std::vector<engine::Vec2> route = walkableRoute(*gate, *start, *preyAt);
    const int killed = battle.game().getMonstorMgr()->getDeadMonstorNum();
    const auto over = [&] {
        const Role* role = hero(battle);
        return done() || role == nullptr || role->isDead() || battle.game().getMonstorMgr()->getDeadMonstorNum() != killed;
    };
    std::vector<engine::Vec2> footsteps{*start};
    bool pressed = false;
    const auto press = [&](bool down) {
        if (down != pressed) {
            battle.play(script(step(down ? "press" : "release", kStick)));
            tick(battle);
            pressed = down;
        }
    };
    std::size_t next = 0;
    int frame = 0;
    for (; frame < 15 * kFramesPerSecond && !over(); ++frame) {
        const std::optional<engine::Vec2> at = heroAt(battle);
        const std::optional<engine::Vec2> target = prey->getWorldPosition();
        if (!at || !target) {
            break;
        }
        if (frame % 8 == 0) {
            footsteps.push_back(*at);
        }
        while (next < route.size() && std::hypot(route[next].x - at->x, route[next].y - at->y) < 24.0F) {
            ++next;
        }
        if (next >= route.size() && std::hypot(target->x - at->x, target->y - at->y) < 120.0F) {
            press(false);
            tick(battle);
            continue;
        }
        press(true);
        steer(battle, *at, next < route.size() ? route[next] : *target, frame);
    }
    // Back along the footsteps, each within 12 px before the next.
    for (auto it = footsteps.rbegin(); it != footsteps.rend() && !done(); ++it) {
        for (int f = 0; f < 2 * kFramesPerSecond; ++f, ++frame) {
            const std::optional<engine::Vec2> at = heroAt(battle);
            if (!at || std::hypot(it->x - at->x, it->y - at->y) < 12.0F) {
                break;
            }
            press(true);
            steer(battle, *at, *it, frame);
        }
    }
    press(false);
}

// The hero fights where it stands until `done`: it aims and fires at the monsters that come;
// when none has died for 20 s it goes to get the nearest.
void fightUntil(BattleHarness& battle, const std::function<bool()>& done, int maxSeconds, const char* what)
{
    const auto over = [&] {
        const Role* role = hero(battle);
        return done() || role == nullptr || role->isDead();
    };
    int lastKills = battle.game().getMonstorMgr()->getDeadMonstorNum();
    int quiet = 0;
    for (int frame = 0; frame < maxSeconds * kFramesPerSecond && !over(); ++frame) {
        tick(battle);
        const int kills = battle.game().getMonstorMgr()->getDeadMonstorNum();
        const bool waiting = battle.game().getMonstorMgr()->getBornMonstorList().empty();
        quiet = kills != lastKills || waiting ? 0 : quiet + 1;
        lastKills = kills;
        if (quiet >= 20 * kFramesPerSecond && !over()) {
            hunt(battle, done);
            quiet = 0;
        }
    }
    ASSERT_TRUE(over()) << what << ": not within " << maxSeconds << " s" << state(battle);
    ASSERT_TRUE(done()) << what << ": the hero fell first";
}

// Every wave of the current gate ends by its own finish rule, each reported to the server; on
// a gate with a next one the exit doors stand on the map when this returns.
void fightThroughWaves(BattleHarness& battle)
{
    const std::int64_t gate = gateId(battle);
    const auto waves = static_cast<std::size_t>(battle.game().getWaveNums());
    ASSERT_GT(waves, 0u);
    fightUntil(battle, [&] { return wavesReportedFor(battle, gate) == waves; }, 240, "the gate's waves");
}

Door* doorOf(BattleHarness& battle, const std::string& colour)
{
    for (const auto& [id, door] : battle.game().getDoorMgr()->getDoorDict()) {
        if (door->getColor() == colour) {
            return door.get();
        }
    }
    return nullptr;
}

// The hero walks into the door of that colour: the door masks the HUD's touches, plays its
// transition and asks for the gate behind it; the next gate has started when this returns.
void takeDoor(BattleHarness& battle, const std::string& colour, std::int64_t expected)
{
    ASSERT_TRUE(battle.runUntil([&] { return doorOf(battle, colour) != nullptr; }, 4 * kFramesPerSecond))
        << "no " << colour << " door";
    Door* door = doorOf(battle, colour);
    const std::optional<engine::Vec2> at = door->getWorldPosition();
    ASSERT_TRUE(at.has_value());
    const std::size_t from = battle.receivedCount();
    walkTo(battle, *at, [&] { return !heroShown(battle); });
    ASSERT_TRUE(battle.waitFor(kEnterReply, from, 8 * kFramesPerSecond));
    ASSERT_TRUE(battle.runUntil([&] { return gateId(battle) == expected && !battle.game().canStartGate(); }));
    EXPECT_EQ(battle.serverRequests(kEnterStage).back()["nstageid"], expected);
}

void collect(engine::Node* node, std::vector<engine::Node*>& out)
{
    if (node == nullptr) {
        return;
    }
    if (node->getName() == "Panel_Click" && node->getParent() != nullptr && node->getParent()->getName() == "di") {
        out.push_back(node);
    }
    for (engine::Node* child : node->getChildren()) {
        collect(child, out);
    }
}

// The centre of the settlement pop-up's tap panel on the screen, while one shows and takes touches.
std::optional<engine::Vec2> settlementPanel(BattleHarness& battle)
{
    std::vector<engine::Node*> panels;
    collect(battle.sceneMgr->getCurScene(), panels);
    for (engine::Node* panel : panels) {
        const auto* widget = dynamic_cast<engine::Widget*>(panel);
        if (panel->isVisibleInTree() && widget != nullptr && widget->isTouchEnabled()) {
            const engine::Size size = panel->getContentSize();
            return panel->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
        }
    }
    return std::nullopt;
}

// A player's taps on the settlement pop-up, one a second at the panel while it takes them (the
// chests open one a tap, 3 s each; the last tap asks for the lobby), until the server has
// answered the return and the lobby scene has replaced the battle. Answers the taps made.
int leaveSettlement(BattleHarness& battle)
{
    const std::size_t before = battle.received(kInitComplete).size();
    const auto back = [&] { return battle.received(kInitComplete).size() > before && battle.sceneMgr->isInPlazaScene(); };
    // The gate's settle countdown, then the pop-up.
    EXPECT_TRUE(battle.runUntil([&] { return settlementPanel(battle).has_value(); }, 8 * kFramesPerSecond))
        << "no settlement pop-up";
    int taps = 0;
    for (int second = 0; second < 40 && !back(); ++second) {
        if (const std::optional<engine::Vec2> panel = settlementPanel(battle)) {
            battle.play(script(step("tap", *panel)));
            ++taps;
        }
        (void)battle.runUntil(back, kFramesPerSecond);
    }
    EXPECT_TRUE(back()) << "the settlement's taps did not take the player back to the lobby";
    battle.runFrames(2);
    return taps;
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
        if (name == kEnterReply || name == kBalance || name == kStageInfo || name == kInitComplete) {
            out.push_back(name);
        }
    }
    return out;
}

std::vector<std::string> withoutStars(std::vector<std::string> sent)
{
    sent.erase(std::remove(sent.begin(), sent.end(), std::string(kStarReport)), sent.end());
    return sent;
}

// What a run leaves behind, for comparing two runs.
struct Transcript {
    std::vector<std::pair<std::string, json>> received;
    std::vector<std::string> sent;
    json serverBattle;
    std::vector<int> doorSlots;
    engine::Vec2 heroWalked;
    int kills = 0;
    engine::Vec2 heroEnd;
    int taps = 0;
    bool operator==(const Transcript&) const = default;
};

// A two-gate road: gate 10104 with a special gate behind the red door (the stage's last, 10105);
// the hero walks a little, fights the first gate's waves, walks into the red door, fights the
// last gate's waves, and the settlement's taps take the player back to the lobby.
Transcript twoGateBattle(std::uint32_t seed)
{
    Transcript out;
    BattleHarness::Options options;
    options.seed = seed;
    BattleHarness battle(options);
    EXPECT_TRUE(battle.start());
    battle.server.server().battle().setSpecialGate(10104, 10105);
    battle.server.server().battle().setWaveFields(10104, kWeakMonsters);
    battle.server.server().battle().setWaveFields(10105, kWeakMonsters);
    EXPECT_TRUE(battle.enterStage(10104));
    arrive(battle);
    const std::optional<engine::Vec2> born = heroAt(battle);
    EXPECT_TRUE(born.has_value());
    if (born) {
        walkTo(battle, engine::Vec2{born->x + 96.0F, born->y}, [&] { return heroAt(battle).value_or(*born).x >= born->x + 90.0F; });
        out.heroWalked = heroAt(battle).value_or(engine::Vec2{});
    }
    fightThroughWaves(battle);
    if (Gate* gate = battle.game().getCurGate()) {
        for (const auto& [id, slot] : gate->getDoors()) {
            out.doorSlots.push_back(slot);
        }
    }
    takeDoor(battle, "red", 10105);
    fightThroughWaves(battle);
    EXPECT_TRUE(battle.waitFor(kBalance));
    out.kills = battle.game().getMonstorMgr()->getDeadMonstorNum();
    out.heroEnd = heroAt(battle).value_or(engine::Vec2{});
    out.taps = leaveSettlement(battle);
    out.received = battle.messages->messages;
    out.sent = battle.serverRequestNames();
    out.serverBattle = battle.serverBattle();
    return out;
}

TEST(EndToEndBattle, TwoGatesThroughTheRedDoorToTheLastGatesSettlementAndBackToTheLobby)
{
    BattleHarness battle;
    ASSERT_TRUE(battle.start());
    battle.server.server().battle().setSpecialGate(10104, 10105);
    battle.server.server().battle().setWaveFields(10104, kWeakMonsters);
    battle.server.server().battle().setWaveFields(10105, kWeakMonsters);
    const std::size_t lobbyMessages = battle.receivedCount();
    ASSERT_TRUE(battle.enterStage(10104));
    GameMgr& game = battle.game();
    const json first = battle.received(kEnterReply).front();
    EXPECT_EQ(first["nspecialid"], 10105);
    EXPECT_EQ(first["nnextid"], 10105);
    EXPECT_TRUE(game.hasSpecialGate());
    EXPECT_FALSE(game.isLastGate());
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    Role* role = hero(battle);
    ASSERT_NE(role, nullptr);

    // The joystick walks the hero up and to the right.
    const engine::Vec2 born = *heroAt(battle);
    ASSERT_NO_FATAL_FAILURE(walkTo(battle, engine::Vec2{born.x + 64.0F, born.y + 64.0F},
                                   [&] { return heroAt(battle).value_or(born).y >= born.y + 60.0F; }));
    EXPECT_GT(heroAt(battle).value_or(born).x, born.x + 30.0F);
    EXPECT_FALSE(role->isMove()) << "the lifted finger stops the hero";

    // A tap on the hero's own skill button casts it: the skill leaves its ready state.
    IActiveSkill* skill = role->getFixActiveSkill();
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->canPerform());
    battle.play(script(step("tap", battle.hud()->getUIPos(static_cast<int>(UILayer::HudAnchor::ownSkill)))));
    battle.runFrames(2);
    EXPECT_NE(skill->getState(), IActiveSkill::READY1);

    // The first gate's waves, reported one by one as they end; no settlement for a gate with a
    // next one, and the hero's bullets killed every monster of them.
    const std::int64_t waves = game.getWaveNums();
    ASSERT_NO_FATAL_FAILURE(fightThroughWaves(battle));
    EXPECT_EQ(battle.serverBattle()["waves"].size(), static_cast<std::size_t>(waves));
    EXPECT_TRUE(battle.received(kBalance).empty());
    const Gate* gate = game.getCurGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_GE(game.getMonstorMgr()->getDeadMonstorNum(), gate->getTotalMonstorNum());

    // Blue and red doors; the hero walks into the red one, which asks for the special gate.
    ASSERT_TRUE(battle.runUntil([&] { return game.getDoorMgr()->getDoorDict().size() == 2; }, kFramesPerSecond));
    EXPECT_NE(doorOf(battle, "blue"), nullptr);
    ASSERT_NO_FATAL_FAILURE(takeDoor(battle, "red", 10105));
    EXPECT_EQ(battle.serverBattle()["subStage"], 10105);
    EXPECT_TRUE(game.isLastGate());
    EXPECT_EQ(game.getCurGateIndex(), 5);
    // The same hero goes on, and the battle is still the first one.
    EXPECT_EQ(hero(battle), role);
    EXPECT_EQ(battle.ctx().getBattleCount(), 1);
    ASSERT_NO_FATAL_FAILURE(arrive(battle));

    // The last gate's waves end in the balance reply: a win.
    ASSERT_NO_FATAL_FAILURE(fightThroughWaves(battle));
    ASSERT_TRUE(battle.waitFor(kBalance));
    const json balance = battle.received(kBalance).front();
    EXPECT_EQ(balance["nstate"], 0);
    EXPECT_EQ(battle.serverBattle()["won"], true);
    EXPECT_GT(leaveSettlement(battle), 0);

    // The messages of the battle, in order.
    EXPECT_EQ(battleOnly(namesOf(battle.messages->messages, lobbyMessages)),
              (std::vector<std::string>{kEnterReply, kEnterReply, kBalance, kStageInfo, kInitComplete}));
    std::vector<std::string> expected{kEnterStage};
    expected.insert(expected.end(), static_cast<std::size_t>(waves), kWaveReport);
    expected.push_back(kEnterStage);
    expected.insert(expected.end(), battle.received(kEnterReply)[1]["unumwave"].get<std::size_t>(), kWaveReport);
    EXPECT_EQ(withoutStars(battle.serverRequestNames()), expected);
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
    battle.server.server().battle().setWaveFields(10104, kDeadlyMonsters);
    const json before = battle.serverPlayer();
    ASSERT_TRUE(battle.enterStage(10104));
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    // The hero stands and fights until the monsters kill it.
    ASSERT_TRUE(battle.runUntil([&] { return hero(battle)->isDead(); }, 60 * kFramesPerSecond));
    ASSERT_TRUE(battle.waitFor(kBalance));
    EXPECT_EQ(battle.received(kBalance).front()["nstate"], 1);
    EXPECT_TRUE(battle.ctx().getProgress().isHeroDead());
    EXPECT_EQ(battle.serverRequests(kCharacterDie).size(), 1u);
    EXPECT_EQ(battle.serverBattle()["dead"], true);
    EXPECT_EQ(battle.serverBattle()["won"], false);
    EXPECT_LT(wavesReportedFor(battle, 10104), static_cast<std::size_t>(battle.game().getWaveNums()));
    leaveSettlement(battle);
    EXPECT_EQ(battle.received(kStageInfo).size(), 2u);
    const json after = battle.serverPlayer();
    EXPECT_EQ(after["chapters"], before["chapters"]);
    EXPECT_EQ(after["openChapter"], before["openChapter"]);
}

// The harness hands the HUD no guide hooks (IBattleGuide::none()): this is the guide stage's
// battle without the guide's overlay, which would pause it for its tour and filter the touches.
// The overlay's own road by touch is PlayToBattle's.
TEST(EndToEndBattle, TheGuideStagesTwoGatesEndInTheSettlementAtOnce)
{
    BattleHarness::Options options;
    options.guideStage = 201;
    BattleHarness battle(options);
    ASSERT_TRUE(battle.start());
    int guideStarts = 0;
    battle.events.registerEventByID(
        MyEvent::NOVICE_GUIDE::GAME_START, [&](const EventTarget&, const EventArgs&) { ++guideStarts; }, &guideStarts);
    ASSERT_TRUE(battle.enterStage(20101));
    GameMgr& game = battle.game();
    EXPECT_TRUE(game.isGuideStage());
    EXPECT_EQ(game.getDataModel()->getStageType(), 1);
    EXPECT_EQ(guideStarts, 1);
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    ASSERT_NO_FATAL_FAILURE(fightThroughWaves(battle));
    ASSERT_TRUE(battle.runUntil([&] { return !game.getDoorMgr()->getDoorDict().empty(); }, kFramesPerSecond));
    EXPECT_EQ(game.getDoorMgr()->getDoorDict().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(takeDoor(battle, "blue", 20102));
    EXPECT_TRUE(game.isLastGate());
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    ASSERT_NO_FATAL_FAILURE(fightThroughWaves(battle));
    ASSERT_TRUE(battle.waitFor(kBalance));
    EXPECT_EQ(battle.received(kBalance).front()["nstate"], 0);
    EXPECT_EQ(battle.serverRequests(kEnterStage).size(), 2u);
    // Its drops, heroes and buttons find everything they ask the tables for.
    EXPECT_EQ(battle.log().errors(), std::vector<std::string>{});
    leaveSettlement(battle);
    battle.events.unregisterEventByID(MyEvent::NOVICE_GUIDE::GAME_START, &guideStarts);
}

TEST(EndToEndBattle, AReconnectInTheMiddleOfAGateKeepsItsWavesAndTheStageIsStillWon)
{
    BattleHarness::Options options;
    options.resumeBattles = true;
    BattleHarness battle(options);
    ASSERT_TRUE(battle.start());
    battle.server.server().battle().setWaveFields(10105, kWeakMonsters);
    ASSERT_TRUE(battle.enterStage(10105));
    GameMgr& game = battle.game();
    const std::int64_t waves = game.getWaveNums();
    ASSERT_GT(waves, 2);
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    ASSERT_NO_FATAL_FAILURE(fightUntil(battle, [&] { return wavesReportedFor(battle, 10105) == 1; }, 60, "wave 1"));

    battle.server.stop();
    ASSERT_TRUE(battle.runUntil([&] { return !battle.socket().isConnected(); }));
    // The fight goes on while nothing is connected, and the second wave ends.
    ASSERT_NO_FATAL_FAILURE(
        fightUntil(battle, [&] { return game.getCurGate()->getFinishWaveList().size() == 2; }, 60, "wave 2 offline"));
    ASSERT_TRUE(battle.server.start());
    ASSERT_TRUE(battle.runUntil([&] { return battle.socket().isConnected(); }, 64 * 8));
    // The login ends with "a battle in progress"; the lobby has the battle resume.
    ASSERT_TRUE(battle.login());
    EXPECT_EQ(battle.received(kInitComplete).back()["btreson"], 1);
    ASSERT_TRUE(battle.runUntil([&] { return !battle.serverRequests(kReconnectData).empty(); }));
    EXPECT_TRUE(battle.sceneMgr->isInGameScene());
    const json data = battle.serverRequests(kReconnectData).front();
    EXPECT_EQ(data["uwavearrcount"], 2);
    EXPECT_EQ(battle.serverBattle()["waves"], json::array({0, 1}));
    EXPECT_EQ(battle.serverBattle()["reconnects"], 1);
    EXPECT_EQ(gateId(battle), 10105);

    ASSERT_NO_FATAL_FAILURE(
        fightUntil(battle, [&] { return !battle.received(kBalance).empty(); }, 240, "the rest of the waves"));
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
    EXPECT_EQ(first.heroWalked, second.heroWalked);
    EXPECT_EQ(first.kills, second.kills);
    EXPECT_EQ(first.heroEnd, second.heroEnd);
    EXPECT_EQ(first.taps, second.taps);
    EXPECT_GT(first.kills, 0);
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
    battle.server.server().battle().setWaveFields(10105, kWeakMonsters);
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

    // The stage's last gate, its star goals (every monster killed, life kept) met as it is fought.
    ASSERT_TRUE(battle.enterStage(10105));
    ASSERT_NO_FATAL_FAILURE(arrive(battle));
    ASSERT_NO_FATAL_FAILURE(fightThroughWaves(battle));
    ASSERT_TRUE(battle.waitFor(kBalance));
    const json balance = battle.received(kBalance).front();
    EXPECT_EQ(balance["nstate"], 0);
    // The lit stars are the ones the server holds.
    const std::size_t earned = battle.serverBattle()["stars"].size();
    int lit = 0;
    for (int k = 1; k <= 3; ++k) {
        lit += balance["nstarstatus" + std::to_string(k)].get<int>() > 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<std::size_t>(lit), earned);
    EXPECT_GE(earned, 2u);
    leaveSettlement(battle);

    chapter1 = model->getStageItemById(101);
    chapter2 = model->getStageItemById(102);
    ASSERT_NE(chapter1, nullptr);
    ASSERT_NE(chapter2, nullptr);
    EXPECT_EQ(battle.received(kStageInfo).size(), 2u);
    EXPECT_EQ(chapter1->starLevel, static_cast<std::int64_t>(earned));
    EXPECT_TRUE(chapter1->isComplete);
    EXPECT_TRUE(chapter2->isOpen);
    EXPECT_FALSE(chapter2->isComplete);
    EXPECT_EQ(chapter2->subStageId, 10201);
}

} // namespace
