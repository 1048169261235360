#pragma once

#include "app/AudioMgr/AudioMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "config/StartupConfig.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/UserDefault.h"
#include "support/FrameHarness.h"
#include "support/battle/BattleScenes.h"
#include "tools/testserver/TestServerFixture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace battle_harness {

// The codec facade as the client builds it over the shipped catalogue.
std::unique_ptr<ProtoMsgUtil> clientFacade();

// Every message the server sends, as the client decodes it, in arrival order.
class ClientMessages : public ISocketSink {
public:
    explicit ClientMessages(SocketProxy& socket, ProtoMsgUtil& facade);

    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;
    void onConnected() override { ++connects; }
    void onClosed() override { ++closes; }

    std::vector<std::pair<std::string, nlohmann::json>> messages;
    int connects = 0;
    int closes = 0;

private:
    // Holds the lobby's place (2) in the connection's proxy list: events reach the proxies up
    // to the first empty place, so without it the battle's proxy (3) would hear none.
    class LobbyPlace : public ISocketSink {
    public:
        void onRecv(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t*, std::size_t) override {}
    };

    ProtoMsgUtil& _facade;
    LobbyPlace _lobbyPlace;
    std::vector<SocketProxy::Registration> _registrations;
};

// A whole battle without a window: the in-process test server on loopback ports, the client's
// connection, event bus, shipped tables and battle manager, and the battle's scenes (BattleScenes:
// a stand-in for the lobby's scene and a plain scene hosting the battle's layers, so it links
// the battle and none of the features), driven by the headless director with the registry's
// frame order (network and scenes first, then the battle manager; a phase whose frame time is
// above 0.033 s is skipped). LobbyBattleHarness runs the same battle under the client's scene
// manager and lobby.
//
//   BattleHarness battle;
//   ASSERT_TRUE(battle.start());           // logged in, lobby scene current
//   ASSERT_TRUE(battle.enterStage(10101)); // reply handled, battle scene current, gate started
//   battle.runFrames(64);
//   EXPECT_EQ(battle.serverBattle()["waves"], ...);
class BattleHarness {
public:
    static constexpr double kFrame = testing_support::FrameHarness::kFrameTime;

    struct Options {
        // The battle's seed (BATTLE_SEED) for the harness's lifetime.
        std::uint32_t seed = 1;
        std::string account = "battle-player";
        std::string password = "battle-secret";
        // Further start-up settings, applied over the defaults.
        nlohmann::json settings = nlohmann::json::object();
        // The main stage the battle treats as the guide stage; none: no guide stage.
        std::optional<std::int64_t> guideStage;
        // The lobby resumes a battle the server still holds at the end of a login (the
        // reconnect data and the lost request), as the game does; off: the test sends them.
        // Only with the lobby (LobbyBattleHarness).
        bool resumeBattles = false;
    };

    // Makes the scenes and the lobby's hand-offs; called once the connection is made, before
    // the battle manager.
    using FrontendMaker = std::function<std::unique_ptr<BattleFrontend>(BattleHarness&)>;

    BattleHarness();
    explicit BattleHarness(Options options);
    virtual ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Server up, connected, account login and lobby login done, lobby scene current.
    [[nodiscard]] bool start();
    // The account login and the lobby login again on the current connection, as a reconnect
    // does; the scenes stay as they are.
    [[nodiscard]] bool login();
    // Sends the enter-stage request and runs frames until the reply's gate has started.
    [[nodiscard]] bool enterStage(std::int64_t subStageID, int maxFrames = 600);

    // Scripted touches from now on: the script's frames and times count from this call and
    // its steps run at the start of each frame, before the scenes handle their input.
    void play(engine::InputScript script);
    bool inputFinished() const { return !_input || _input->finished(); }

    void runFrame(double dt = kFrame);
    void runFrames(int count, double dt = kFrame);
    // Frames until `done` holds (checked before each frame); false after maxFrames.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Frames until a message of that name has arrived after the first `from` messages.
    [[nodiscard]] bool waitFor(const std::string& name, std::size_t from = 0, int maxFrames = 600);

    // Records of the messages of that name the client received, in order.
    std::vector<nlohmann::json> received(const std::string& name) const;
    std::size_t receivedCount() const { return messages->messages.size(); }
    // The player's state on the server, and its battle record (null before any battle).
    nlohmann::json serverPlayer();
    nlohmann::json serverBattle();
    std::int64_t actorId() const { return _actorId; }
    // The battle requests the server has received of that name, in arrival order.
    std::vector<nlohmann::json> serverRequests(std::string_view name);
    // Names of every battle request the server has received, in arrival order.
    std::vector<std::string> serverRequestNames();

    GameMgr& game() { return *gameMgr; }
    IBattleScenes& scenes() { return frontend->scenes(); }
    // The battle scene's HUD, nullptr outside the battle scene.
    UILayer* hud() const { return frontend->hud(); }
    // The scene the battle's pop-ups join.
    engine::Node* currentScene() const { return frontend->currentScene(); }
    BattleContext& ctx() { return gameMgr->getContext(); }
    SocketProxy& socket() { return net->getSocketProxy(); }
    engine::LogCapture& log() { return frames.log(); }

    Options options;
    std::unique_ptr<ScopedStartupConfig> settingsScope;
    testing_support::FrameHarness frames;
    testserver_test::InProcessTestServer server;
    EventMgr events;
    std::unique_ptr<ConfigMgr> config;
    std::unique_ptr<ProtoMsgUtil> facade;
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<ClientMessages> messages;
    engine::NullAudioEngine audio;
    std::unique_ptr<engine::UserDefault> settings;
    std::unique_ptr<AudioMgr> audioMgr;
    std::unique_ptr<BattleFrontend> frontend;
    std::unique_ptr<GameMgr> gameMgr;

protected:
    BattleHarness(Options options, const FrontendMaker& makeFrontend);

private:
    void installPhases();
    nlohmann::json request(const std::string& name, const nlohmann::json& values, const std::string& answer);

    std::int64_t _actorId = 0;
    std::filesystem::path _previousRoot;
    std::optional<engine::InputScript> _input;
    std::uint64_t _inputFrames = 0;
    double _inputSeconds = 0;
};

} // namespace battle_harness
