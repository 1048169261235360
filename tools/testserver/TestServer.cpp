/*
 * Builds the server's parts, wires them together and runs them through start, pump and stop. All
 * message services share one router, catalogue and player store. start can be called again after a
 * failure or a stop, and the caller has to keep calling pump to drive the game connections.
 */
#include "testserver/TestServer.h"

#include "testserver/ServerLog.h"

#include <utility>

namespace testserver {

TestServer::TestServer(ServerOptions options)
    : _options(std::move(options)), _config(std::make_unique<ConfigMgr>(_options.dataRoots)), _router(_codec),
      _catalogue(_codec), _store(std::make_unique<PlayerStore>(*_config)),
      _login(std::make_unique<LoginService>(_router, _catalogue, *_store, _options.verificationCode)),
      _lobby(std::make_unique<LobbyService>(_router, _catalogue, *_store, *_config)),
      _battle(std::make_unique<BattleService>(_router, _catalogue, *_store, *_config)), _game(std::make_unique<GameServer>(_router)),
      _web(std::make_unique<WebServer>(_options.web, *_store))
{
}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start()
{
    if (_started) {
        return true;
    }
    // Runs once per object: a later start must not bind the handlers a second time.
    if (!_catalogueLoaded) {
        if (!_catalogue.load()) {
            return false;
        }
        _lobby->bind();
        _battle->bind();
        _battle->setStamina(&_lobby->stamina());
        _battle->setStageInfo([this](const nlohmann::json& player) { return _lobby->stageInfo(player); });
        _login->bind();
        _catalogueLoaded = true;
    }
    // The saved state is attached before any port opens, so no client is served without it.
    if (!_options.stateFile.empty() && !_store->attachFile(_options.stateFile)) {
        return false;
    }
    _game->setMaxClients(_options.maxClients);
    if (!listenAll()) {
        // Releases ports bound before the failure; stop would not, as _started is still false.
        _game->close();
        return false;
    }
    if (!_web->start(_options.httpPort)) {
        _game->close();
        return false;
    }
    _started = true;
    serverInfo("TestServer: game protocol on 127.0.0.1 port(s) %s, web endpoints on %s",
               describePorts(_game->ports()).c_str(), _web->baseUrl().c_str());
    return true;
}

bool TestServer::listenAll()
{
    if (_options.gamePorts.empty()) {
        serverError("TestServer:start failed: no game port");
        return false;
    }
    for (const PortRange& range : _options.gamePorts) {
        // The range {0, 0} passes once with port 0, which asks for one free port.
        for (int port = range.low; port <= range.high; ++port) {
            if (!_game->listen(port)) {
                return false;
            }
        }
    }
    return true;
}

void TestServer::pump(int timeoutMs)
{
    _game->pump(timeoutMs);
}

void TestServer::stop()
{
    if (!_started) {
        return;
    }
    // Cleared first, so the destructor does nothing after an explicit stop.
    _started = false;
    _web->stop();
    _game->close();
    // Saved after both servers have closed, so their last changes are included.
    if (!_options.stateFile.empty()) {
        (void)_store->save();
    }
}

} // namespace testserver
