#pragma once

#include "testserver/BattleService.h"
#include "testserver/Catalogue.h"
#include "testserver/GameServer.h"
#include "testserver/LobbyService.h"
#include "testserver/LoginService.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"
#include "testserver/ServerOptions.h"
#include "testserver/WebServer.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "native/codec/MsgCodec.h"

#include <memory>
#include <vector>

namespace testserver {

// The whole test server: design tables, player state, the game protocol and the web
// endpoints. The game side runs in pump() on the caller's thread; the web side answers on
// its own threads.
class TestServer {
public:
    explicit TestServer(ServerOptions options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Loads the message catalogue and the state file and opens both ports. False with error
    // lines on failure.
    [[nodiscard]] bool start();
    void pump(int timeoutMs);
    // Closes the ports and saves the state when a state file is attached.
    void stop();

    // The first game port, and all of them (in the order of the options' ranges).
    int gamePort() const { return _game->port(); }
    const std::vector<int>& gamePorts() const { return _game->ports(); }
    int httpPort() const { return _web->port(); }

    const ServerOptions& options() const { return _options; }
    ConfigMgr& config() { return *_config; }
    native::MsgCodec& codec() { return _codec; }
    MessageRouter& router() { return _router; }
    const Catalogue& catalogue() const { return _catalogue; }
    LobbyService& lobby() { return *_lobby; }
    BattleService& battle() { return *_battle; }
    PlayerStore& store() { return *_store; }
    GameServer& game() { return *_game; }

private:
    // Binds every game port of the options; false at the first that fails.
    [[nodiscard]] bool listenAll();

    ServerOptions _options;
    std::unique_ptr<ConfigMgr> _config;
    native::MsgCodec _codec;
    MessageRouter _router;
    Catalogue _catalogue;
    std::unique_ptr<PlayerStore> _store;
    std::unique_ptr<LoginService> _login;
    std::unique_ptr<LobbyService> _lobby;
    std::unique_ptr<BattleService> _battle;
    std::unique_ptr<GameServer> _game;
    std::unique_ptr<WebServer> _web;
    bool _catalogueLoaded = false;
    bool _started = false;
};

} // namespace testserver
