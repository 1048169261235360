/*
 * Runs a battle end to end in one process. The constructor wires the client's parts and the front
 * end onto a headless director, `start` brings up the server and logs in, `enterStage` opens a
 * battle, and the frame methods move bytes between both sides. Decoded server messages collect in
 * `messages->messages`; a request notes the length of that list before sending and then searches
 * only what came later. Construction and teardown order matter, because the managers point at one
 * another and share global engine state such as the resource roots.
 */
#include "support/battle/BattleHarness.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"

#include "app/GameManager/GameNetProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/core/Director.h"

#include <set>

using nlohmann::json;

namespace battle_harness {

// Builds the codec in three steps: bind the listed messages, build the remaining rules, then add
// the variable parts. Gives null as soon as one step is refused, so a caller never gets a
// half-built facade.
std::unique_ptr<ProtoMsgUtil> clientFacade()
{
    ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    std::unique_ptr<ProtoMsgUtil> facade = ProtoAllMsgUtil::create(options);
    // Names handled by `bind`, so that the next loop builds only the rules without a binding.
    std::set<std::string> bound;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        if (!facade->bind(binding.name, binding.root, binding.main, binding.sub)) {
            return nullptr;
        }
        bound.emplace(binding.name);
    }
    for (const auto& [name, rule] : facade->g_proto()) {
        if (!bound.contains(name) && !facade->buildRule(name)) {
            return nullptr;
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (!facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey)) {
            return nullptr;
        }
    }
    return facade;
}

ClientMessages::ClientMessages(SocketProxy& socket, ProtoMsgUtil& facade) : _facade(facade)
{
    _registrations.push_back(socket.attach(*this, 1));
    _registrations.push_back(socket.attach(_lobbyPlace, 2));
    for (const MsgBinding& binding : MSG_BINDINGS) {
        // Client-to-server bindings are left out: they are sent from here and do not arrive.
        if (binding.direction == MsgDirection::ServerToClient) {
            _registrations.push_back(socket.listen(binding.root, binding.main, binding.sub, *this));
        }
    }
}

void ClientMessages::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                            std::size_t length)
{
    json data;
    // The callback fills `data` only when there is a message to hand over. A message without a
    // "data" field is stored as an empty object, which keeps it distinct from the null that
    // `request` returns for a missing answer.
    const bool decoded = _facade.unEncode(root, main, sub, buffer, length, [&](const json& message) {
        const auto found = message.find("data");
        data = found != message.end() ? *found : json::object();
    });
    // An undecodable message is recorded too, under a placeholder name, so the list still counts
    // each arrival. Waiting for its real name will not find it.
    messages.emplace_back(decoded ? std::string(findMsgName(root, main, sub)) : std::string("<undecodable>"),
                          std::move(data));
}

namespace {

StartupConfig settingsOf(const BattleHarness::Options& options)
{
    // Works on a copy of the current settings; the scope object built from the result puts them in
    // force. Refused settings are logged and the copy is still returned, so the harness comes up
    // regardless.
    StartupConfig config = StartupConfig::get();
    config.BATTLE_SEED = options.seed;
    if (!options.settings.empty() && !config.apply(options.settings)) {
        engine::logError("BattleHarness: the settings %s were refused", options.settings.dump().c_str());
    }
    return config;
}

} // namespace

BattleHarness::BattleHarness() : BattleHarness(Options{}) {}

BattleHarness::BattleHarness(Options chosen)
    : BattleHarness(std::move(chosen), [](BattleHarness& harness) -> std::unique_ptr<BattleFrontend> {
          // The services and the stage request are passed as callables because this runs before
          // the battle manager exists: `gameMgr.get()` is still null here and gives the real
          // pointer only when asked later.
          return std::make_unique<BattleScenes>(
              harness.events,
              [&harness] {
                  return BattleLayers::Services{harness.events, harness.audioMgr.get(), harness.gameMgr.get()};
              },
              // Asked of the server as the lobby's stage proxy asks it.
              [&harness] { return harness.socket().sendMsg("GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", json::object()); });
      })
{
}

// Members initialise in declaration order: `options` first, then the settings scope that reads it,
// then the rest. Since destruction runs backwards, the chosen settings outlast the managers.
BattleHarness::BattleHarness(Options chosen, const FrontendMaker& makeFrontend)
    : options(std::move(chosen)), settingsScope(std::make_unique<ScopedStartupConfig>(settingsOf(options)))
{
    // The gates load the shipped maps and layouts.
    engine::ResourceProvider::instance().reset();
    // The drawn placeholders (skeletons with their contact boxes) come from the generated folder.
    engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
    engine::LayoutLoader::clearCache();
    // Read before the roots are replaced, so that the destructor can put it back.
    _previousRoot = engine::FileUtils::getInstance().getResourceRoot();
    engine::FileUtils::getInstance().setResourceRoots({PROJECT_RES_DIR, GENERATED_RES_DIR});
    // Paths already looked up belong to the former roots.
    engine::FileUtils::getInstance().clearPathCache();
    config = std::make_unique<ConfigMgr>();
    ServerInfo entry;
    entry.name = "loopback";
    entry.ipAddr = "127.0.0.1";
    // The port is not known yet; `start` writes the real one once the server is listening.
    entry.port = 0;
    config->setAddrInfo(entry);
    facade = clientFacade();
    NetMgr::Options netOptions;
    netOptions.writableRoot = frames.writableDir();
    net = std::make_unique<NetMgr>(*facade, netOptions);
    messages = std::make_unique<ClientMessages>(net->getSocketProxy(), *facade);
    settings = std::make_unique<engine::UserDefault>(frames.writableDir() / engine::UserDefault::kFileName);
    audioMgr = std::make_unique<AudioMgr>(audio, *settings);
    audioMgr->init(*config);
    // Comes before the battle manager, which takes a pointer to the front end's scenes, and after
    // the parts that the maker may reach through the harness.
    frontend = makeFrontend(*this);
    // The callables read the harness on each call, so a test that changes `options.guideStage`
    // later affects the next query.
    gameMgr = std::make_unique<GameMgr>(
        GameMgr::Services{.eventMgr = events,
                          .configMgr = *config,
                          .popParent = [this]() -> engine::Node* { return frontend ? frontend->currentScene() : nullptr; },
                          .socket = &net->getSocketProxy(),
                          .proto = facade.get(),
                          .sceneMgr = &frontend->scenes(),
                          .reqGotoPlaza = [this] { return frontend->reqGotoPlaza(); },
                          .guideStageId = [this] { return options.guideStage; }});
    gameMgr->init();
    installPhases();
}

BattleHarness::~BattleHarness()
{
    // The scenes go with the director before the managers they point at.
    engine::Director::resetInstance();
    // The battle manager points at the front end's scenes and at the socket, so it goes first.
    gameMgr.reset();
    frontend.reset();
    // What the managers let go of waits in the director's release pool; it goes before the
    // textures it draws.
    engine::Director::getInstance().drainReleasePool();
    // Cached layouts and resources came from this harness's roots and must not reach the next
    // test.
    engine::LayoutLoader::clearCache();
    engine::ResourceProvider::instance().reset();
    engine::FileUtils::getInstance().setResourceRoot(_previousRoot);
    engine::FileUtils::getInstance().clearPathCache();
}

// Written out rather than passed to `installFramePhases`, because scripted input and the server
// have to advance even in frames too long for the client's phases.
void BattleHarness::installPhases()
{
    constexpr double kMaxFrameTime = testing_support::kMaxPhaseFrameTime;
    engine::Director& director = frames.director();
    director.addBeforeUpdateListener(
        [this](double dt) {
            // Outside the frame-time check. The counters grow after the call, so a new script
            // first sees frame 0 at 0 s and then, with the default frame time, frame 1 at 1/64 s.
            if (_input) {
                _input->advance(_inputFrames, _inputSeconds);
                ++_inputFrames;
                _inputSeconds += dt;
            }
            if (dt <= kMaxFrameTime) {
                frontend->onPreUpdate(dt);
                gameMgr->onPreUpdate(dt);
            }
        },
        1);
    director.getScheduler().schedulePerFrame(
        [this](double dt) {
            // Pumped ahead of the client's network update, so that what the server sends now can
            // be picked up in the same frame. The 0 keeps the frame from waiting.
            if (server.running()) {
                server.pump(0);
            }
            if (dt <= kMaxFrameTime) {
                net->onUpdate(dt);
                frontend->onUpdate(dt);
                gameMgr->onUpdate(dt);
            }
        },
        this, "BattleHarness.onUpdate");
    director.addAfterUpdateListener(
        [this](double dt) {
            if (dt <= kMaxFrameTime) {
                frontend->onLateUpdate(dt);
                gameMgr->onLateUpdate(dt);
            }
        },
        1);
}

void BattleHarness::play(engine::InputScript script)
{
    // Replaces a script that is still running, and the counters restart with it.
    _input = std::move(script);
    _inputFrames = 0;
    _inputSeconds = 0;
}

void BattleHarness::runFrame(double dt) { frames.runFrame(dt); }

void BattleHarness::runFrames(int count, double dt) { frames.runFrames(count, dt); }

// Tests the condition once more after the last frame, so a result that this frame brings still
// counts. With `maxFrames` 0 it only checks and runs nothing.
bool BattleHarness::runUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        runFrame();
        // Loopback bytes take real time to cross.
        if (server.running()) {
            server.pump(1);
        }
    }
    return done();
}

bool BattleHarness::waitFor(const std::string& name, std::size_t from, int maxFrames)
{
    return runUntil(
        [&] {
            // Starts at `from`, not at the beginning: with 5 messages recorded before a request,
            // only index 5 and up can satisfy the wait, and an older message of the same name is
            // ignored. The scan repeats for each check because the list grows between frames.
            for (std::size_t i = from; i < messages->messages.size(); ++i) {
                if (messages->messages[i].first == name) {
                    return true;
                }
            }
            return false;
        },
        maxFrames);
}

// Sends one message and runs frames until the answer arrives. Returns the data of the first answer
// after the send, or null when none came within the default frame limit.
json BattleHarness::request(const std::string& name, const json& values, const std::string& answer)
{
    // Must be taken before sending, or a quick answer could fall in front of the search range.
    const std::size_t from = messages->messages.size();
    net->getSocketProxy().sendMsg(name, values);
    if (!waitFor(answer, from)) {
        return nullptr;
    }
    for (std::size_t i = from; i < messages->messages.size(); ++i) {
        if (messages->messages[i].first == answer) {
            return messages->messages[i].second;
        }
    }
    return nullptr;
}

// Each stage needs the one before it, and the first failure ends the attempt with false.
bool BattleHarness::start()
{
    if (!facade || !server.start()) {
        return false;
    }
    // The server's port exists only after its start, so the placeholder entry is copied, completed
    // and stored again.
    ServerInfo entry = *config->getAddrInfo();
    entry.port = server.gamePort();
    config->setAddrInfo(entry);
    net->getSocketProxy().connect("127.0.0.1", server.gamePort());
    // The login is tried only once the connection stands, since its messages need an open socket.
    if (!runUntil([this] { return net->getSocketProxy().isConnected(); }) || !login()) {
        return false;
    }
    frontend->gotoLobby();
    // One frame lets the scene change take effect before it is checked.
    runFrame();
    return frontend->isInLobby();
}

// Two exchanges: the account login yields the actor id and a key, and the lobby login sends both
// back. The connection is confirmed and the lobby's session opened in between, so the order cannot
// be changed.
bool BattleHarness::login()
{
    const json accepted = request("CLogin_Login",
                                  {{"btLoginType", 0},
                                   {"loginAccount", options.account},
                                   {"loginPassword", options.password},
                                   {"szChannel", "test04"},
                                   {"machineName", "desktop"},
                                   {"mac", "0"}},
                                  "SLogin_Login");
    // Covers a timeout (null) as well as an answer without an actor id, before the fields are
    // read.
    if (!accepted.is_object() || !accepted.contains("nactordbid")) {
        return false;
    }
    net->getSocketProxy().confirmConnection();
    _actorId = accepted["nactordbid"].get<std::int64_t>();
    // Sent here rather than by the lobby's proxy: the lobby's messages pass from now on.
    net->getSocketProxy().openSession(CMD_ROOT::CMDROOT_PLAZA_MSG);
    const json done =
        request("GS_Login", {{"btLoginType", 0}, {"nActorDBID", _actorId}, {"szLoginKey", accepted["szkey"]}},
                "GS_NOR_S2C_INIT_COMPALTE");
    // Null means that the completion message did not arrive in time; its content does not matter
    // here.
    return !done.is_null();
}

// `maxFrames` limits only the wait for the reply. After it, up to 8 more frames may pass until the
// battle scene is current and the gate is no longer waiting to start. The last check compares the
// stage in the data model with the requested one, so ending up in another stage gives false.
bool BattleHarness::enterStage(std::int64_t subStageID, int maxFrames)
{
    GameNetProxy* proxy = gameMgr->getNetProxy();
    if (proxy == nullptr) {
        return false;
    }
    // Keeps a reply from an earlier stage from passing as this one.
    const std::size_t from = messages->messages.size();
    proxy->sendEnterStageReq(subStageID);
    if (!waitFor("GS_ACK_S2C_ENTER_STAGE", from, maxFrames)) {
        return false;
    }
    // The gate starts at the battle scene's next pre-update.
    return runUntil([this] { return frontend->scenes().isInGameScene() && !gameMgr->canStartGate(); }, 8) &&
           gameMgr->getDataModel()->getSubID() == subStageID;
}

std::vector<json> BattleHarness::received(const std::string& name) const
{
    std::vector<json> out;
    for (const auto& [got, data] : messages->messages) {
        if (got == name) {
            out.push_back(data);
        }
    }
    return out;
}

// Null while the server is down or when its store has no player for the actor id, which is 0 until
// a login succeeds.
json BattleHarness::serverPlayer()
{
    if (!server.running()) {
        return nullptr;
    }
    const std::optional<json> player = server.server().store().player(_actorId);
    return player ? *player : json(nullptr);
}

std::vector<json> BattleHarness::serverRequests(std::string_view name)
{
    // A stopped server gives an empty list, so a test cannot tell it from a server that got no
    // such request.
    return server.running() ? server.server().battle().requestsOf(name) : std::vector<json>{};
}

std::vector<std::string> BattleHarness::serverRequestNames()
{
    std::vector<std::string> names;
    if (server.running()) {
        for (const testserver::BattleService::Request& request : server.server().battle().requests()) {
            names.push_back(request.name);
        }
    }
    return names;
}

json BattleHarness::serverBattle()
{
    const json player = serverPlayer();
    // Checks for an object first, because the player may be null.
    return player.is_object() && player.contains("battle") ? player["battle"] : json(nullptr);
}

} // namespace battle_harness
