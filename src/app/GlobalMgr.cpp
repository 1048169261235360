/*
 * Builds the game's managers in dependency order and then feeds them the three frame phases.
 * startGame loads the registry through the module table, draws the online port, runs start and
 * with it initGame, and finally hooks the registry into the director. The managers are reached
 * through plain pointers, while one list owns them and is emptied from the back, so later managers
 * go before those they were built on. Several callbacks read these pointers only when called and
 * can therefore be wired before the manager they name exists.
 */
#include "app/GlobalMgr.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/Define/DistributionChannel.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/CustomEvent.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/LoginManager/ILoginContext.h"
#include "app/LoginManager/LoginMgr.h"
#include "app/LoginManager/LoginMsgProxy.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/DownloadProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NoviceGuideMgr/NoviceGuideLiveContext.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/EmailLayer.h"
#include "app/UI/Plaza/SignLayer.h"
#include "app/UI/Plaza/ShopLayer.h"
#include "app/UI/Plaza/NormalRewardTip.h"
#include "app/UI/Plaza/SettingLayer.h"
#include "app/UI/Plaza/TipsMsgLayer.h"
#include "app/UI/Plaza/EquipLayer.h"
#include "app/UI/Plaza/packageLayer.h"
#include "app/UI/Plaza/startGameLayer.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/NoviceGuide/NoviceBattleGuide.h"
#include "app/UI/Scences/RegistrySceneContext.h"
#include "config/StartupConfig.h"
#include "engine/audio/AudioEngineFactory.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ResourceProvider.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "native/bridge/FakePlatformBackend.h"
#include "native/storage/ProtectedStorage.h"
#include "utils/ModleUtil.h"

#include <random>
#include <utility>

namespace {

// Returns the slot by reference so that GlobalMgrModule can fill it. A static inside a function is
// ready at its first use, whatever the initialization order of other sources.
GlobalMgr*& registrySlot()
{
    // Never deleted: the managers live until the process ends.
    static GlobalMgr* registry = nullptr;
    return registry;
}

// The pointer is borrowed from the registry: initGame fills the slot and the registry's destructor
// clears it.
CustomEvent*& customEventSlot()
{
    static CustomEvent* center = nullptr;
    return center;
}

// Read when initGame makes the audio engine, so setAudioBackend has an effect only before that.
engine::AudioBackend& audioBackendSlot()
{
    static engine::AudioBackend backend = engine::AudioBackend::Automatic;
    return backend;
}

// Sound files are found where the pictures are: the file services first, then the shipped folders.
std::unique_ptr<engine::IAudioEngine> makeAudioEngine()
{
    return engine::createAudioEngine(audioBackendSlot(), [](const std::string& name) {
        std::string found = engine::ResourceProvider::instance().resolve(name);
        // A name that cannot be resolved goes to the engine unchanged instead of as an empty path.
        return found.empty() ? name : found;
    });
}

// What loading the registry's module does: what it needs first, then the registry itself.
struct GlobalMgrModule {
    GlobalMgrModule()
    {
        // The server entries, then the codec facade with every rule module; the shared
        // definitions and the message ids are compiled in.
        ServerList::load();
        ProtoAllMsgUtil::global();
        // A registry already in the slot is kept, so running this again does not build a second
        // one.
        if (registrySlot() == nullptr) {
            registrySlot() = new GlobalMgr();
        }
    }
};

UniformIntSource reseededRandomSource()
{
    // Seeding happens once, at this call. The returned function then continues the sequence of the
    // shared generator.
    engine::Random::getInstance().seed(std::random_device{}());
    return [](int low, int high) { return engine::Random::getInstance().nextInt(low, high); };
}

void showFrameRate()
{
    auto& director = engine::Director::getInstance();
    // The count sits behind a shared pointer so that it lasts from one call to the next and can be
    // written inside a lambda that is not mutable. With 120 frames at the last report and 180 now,
    // an interval of 1.0 logs 60.0.
    auto firstFrame = std::make_shared<std::uint64_t>(director.getTotalFrames());
    director.getScheduler().schedule(
        [firstFrame](double interval) {
            const std::uint64_t frames = engine::Director::getInstance().getTotalFrames();
            engine::logInfo("fps %.1f", static_cast<double>(frames - *firstFrame) / interval);
            *firstFrame = frames;
        },
        nullptr, "GlobalMgr.showFrameRate", 1.0);
}

// The desktop answers as itself; a run that plays a phone gets the scriptable platform.
std::unique_ptr<native::IPlatformBackend> platformBackendOf(const StartupConfig& config)
{
    if (config.isWindows()) {
        return std::make_unique<native::DesktopPlatformBackend>(&engine::UserDefault::getInstance());
    }
    return std::make_unique<native::FakePlatformBackend>();
}

} // namespace

// What the login side reaches through the registry.
class GlobalMgr::Context final : public ILoginContext {
public:
    explicit Context(GlobalMgr& registry) : _registry(registry) {}

    bool isInLoginScene() const override
    {
        // False until initGame has made the scene manager.
        return _registry._sceneMgr != nullptr && _registry._sceneMgr->isInLoginScene();
    }
    const ServerInfo* getAddrInfo() const override
    {
        return _registry._configMgr != nullptr ? _registry._configMgr->getAddrInfo() : nullptr;
    }
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId) override
    {
        // Requires that initGame has already made the plaza manager.
        _registry._plazaMgr->getMsgProxy()->sendPlazaLogin(loginKey, actorId);
    }
    std::optional<std::string> getChannel() const override { return channel(); }

private:
    GlobalMgr& _registry;
};

// Wraps a manager of any type behind the common base, so that one list can hold them all in order
// of creation.
template <typename T>
struct GlobalMgr::OwnedAs final : GlobalMgr::Owned {
    explicit OwnedAs(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
};

// Builds a manager, appends it to the owning list and records its name. If the manager's
// constructor throws, neither list has changed. The returned pointer stays valid as the list
// grows, because the manager itself is on the heap.
template <typename T, typename... Args>
T* GlobalMgr::create(const char* name, Args&&... args)
{
    auto owned = std::make_unique<OwnedAs<T>>(std::make_unique<T>(std::forward<Args>(args)...));
    T* raw = owned->value.get();
    _owned.push_back(std::move(owned));
    _creationOrder.emplace_back(name);
    return raw;
}

// The registry is still under construction here. The context only stores the reference and reads
// the members later, when it is asked.
GlobalMgr::GlobalMgr() : _context(std::make_unique<Context>(*this)) {}

GlobalMgr::~GlobalMgr()
{
    // UIUTIL was given a borrowed pointer, which must be taken back before the audio manager is
    // destroyed.
    UIUTIL::setAudioMgr(nullptr);
    // The slot is cleared only while it still holds this registry's own center.
    if (_customEventCenter != nullptr && customEventSlot() == _customEventCenter) {
        customEventSlot() = nullptr;
    }
    // Destroys the managers in reverse order of creation, an order that a plain clear would not
    // promise. The audio engine and the scene context are members outside this list, so they are
    // still alive while the managers built on them go.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

// Takes over a manager built elsewhere. It joins the same order of destruction, but unlike create
// this records no name.
template <typename T>
T* GlobalMgr::adopt(std::unique_ptr<T> value)
{
    T* raw = value.get();
    _owned.push_back(std::make_unique<OwnedAs<T>>(std::move(value)));
    return raw;
}

// Defines the module on first use and requires it on each call. The constructor of GlobalMgrModule
// fills the slot that is dereferenced at the end.
GlobalMgr& GlobalMgr::load()
{
    if (!ModleUtil::isLoaded(kModuleName)) {
        ModleUtil::define<GlobalMgrModule>(kModuleName, [] { return std::make_unique<GlobalMgrModule>(); });
    }
    ModleUtil::require<GlobalMgrModule>(kModuleName);
    return *registrySlot();
}

// Null until the module has been loaded; unlike load, this does not build the registry.
GlobalMgr* GlobalMgr::getInstance() { return registrySlot(); }

void GlobalMgr::startGame()
{
    GlobalMgr& registry = load();
    if (StartupConfig::get().SHOW_FPS) {
        showFrameRate();
    }
    // The draw comes before start, which hands the selected server entry to the config manager. A
    // failed draw is logged and start-up goes on.
    if (!ServerList::drawOnlinePort(reseededRandomSource())) {
        engine::logError("GlobalMgr:startGame the live game port could not be drawn");
    }
    registry.start();
    // Hooked in last, so that no frame reaches the registry before initGame has set up the phases.
    registry.installFrameHooks();
}

void GlobalMgr::start()
{
    if (_started) {
        return;
    }
    // Set before initGame runs, so a nested call returns at once, just as a later one does.
    _started = true;
    initGame();
}

// Creates each manager after those it takes by reference. Where two need each other, one side gets
// a lambda that looks the other up when called. The step calls put finished stages into the same
// list of names as the creations.
void GlobalMgr::initGame()
{
    const StartupConfig& config = StartupConfig::get();
    Context& loginContext = *_context;
    ProtoMsgUtil& proto = ProtoAllMsgUtil::global();
    const TargetPlatform target = PlatformProxy::targetFromName(config.TARGET_PLATFORM);
    // The parent is looked up at each request, because the scene manager does not exist yet and
    // the current scene changes during play.
    const PopMgr::ParentProvider popParent = [this]() -> engine::Node* {
        return _sceneMgr != nullptr ? _sceneMgr->getCurScene() : nullptr;
    };

    _eventMgr = create<EventMgr>("EventMgr");
    // Tables of a resource update come first, as every other downloaded resource does.
    _configMgr = create<ConfigMgr>(
        "ConfigMgr", ConfigMgr::dataRootsWithUpdate(engine::FileUtils::getInstance().getDownloadPath() / "tables"));
    // AudioMgr is built on a reference to this engine, so the engine comes first.
    _audioEngine = makeAudioEngine();
    _audioMgr = create<AudioMgr>("AudioMgr", *_audioEngine, engine::UserDefault::getInstance(),
                                 AudioMgr::platformOf(target));
    _audioMgr->init(*_configMgr);
    UIUTIL::setAudioMgr(_audioMgr);
    step("AudioMgr.init");
    // The network manager is made further down, so the download service looks it up when asked and
    // answers null until then.
    _resMgr = create<ResMgr>("ResMgr", *_configMgr, ResMgr::DownloadService([this]() -> DownloadProxy* {
                                 return _netMgr != nullptr ? &_netMgr->getDownloadProxy() : nullptr;
                             }));
    _configMgr->setAddrInfo(DEFINE::selectServerInfo());
    step("ConfigMgr.setAddrInfo");
    _platformMgr = create<PlatformProxy>("PlatformProxy", platformBackendOf(config), target);
    _netMgr = create<NetMgr>("NetMgr", proto);
    _sceneContext = std::make_unique<RegistrySceneContext>(*this);
    _sceneMgr = create<SceneMgr>("SceneMgr", *_eventMgr, *_sceneContext);
    _loginMgr = create<LoginMgr>("LoginMgr", _netMgr->getSocketProxy(), proto, *_eventMgr, loginContext);
    _plazaMgr = create<PlazaMgr>("PlazaMgr");
    _loginProxy = create<LoginProxy>("LoginProxy", *_platformMgr, _netMgr->getHttpProxy(), *_loginMgr->getMsgProxy(),
                                     loginContext, native::ProtectedStorage::getInstance());
    // LoginProxy needs the message proxy of LoginMgr, so it is made second. The way back, from a
    // refused login to LoginProxy, can be connected only now that both exist.
    _loginMgr->getMsgProxy()->setLoginRefusedHandler([this] { _loginProxy->onLoginRefused(); });
    _plazaMgr->init(PlazaMgr::Services{popParent, _netMgr->getSocketProxy(), proto, *_eventMgr, *_sceneMgr,
                                       [this] { return _configMgr->getAddrInfo(); },
                                       [this] { _loginProxy->reLogin(); }, plazaScreens(), devicePlazaClock(),
                                       _configMgr,
                                       [this] {
                                           // The game manager is made after this point and may
                                           // have no network proxy. In both cases there is no
                                           // battle to reconnect and nothing is sent.
                                           if (GameNetProxy* battle = _gameMgr ? _gameMgr->getNetProxy() : nullptr) {
                                               battle->requestReconnect();
                                               battle->reRequest();
                                           }
                                       }});
    step("PlazaMgr.init");
    // The game manager takes a pointer to this guide, while the guide needs the game and novice
    // managers. It is therefore built first and given functions that fetch those two later.
    _battleGuide = std::make_unique<NoviceBattleGuide>(
        [this] { return _noviceMgr; }, [] { return StartupConfig::get().ISNOVICEGUIDE; },
        NoviceBattleGuide::RootServices{_eventMgr, _audioMgr, [this] { return _gameMgr; }});
    _gameMgr = create<GameMgr>("GameMgr", GameMgr::Services{.eventMgr = *_eventMgr,
                                                             .configMgr = *_configMgr,
                                                             .popParent = popParent,
                                                             .socket = &_netMgr->getSocketProxy(),
                                                             .proto = &proto,
                                                             .sceneMgr = _sceneMgr,
                                                             .reLogin = [this] { _loginProxy->reLogin(); },
                                                             .audioMgr = _audioMgr,
                                                             // The lobby's stage proxy asks for the lobby.
                                                             .reqGotoPlaza = [this] {
                                                                 StageMgr* stages = _plazaMgr->getStageMgr();
                                                                 StageProxy* proxy =
                                                                     stages != nullptr ? stages->getProxy() : nullptr;
                                                                 // False when the lobby has no stage manager or no
                                                                 // proxy; no request is made in that case.
                                                                 return proxy != nullptr && proxy->ReqGotoPlaza();
                                                             },
                                                             .subStageNumOf = [this](std::int64_t mainID) {
                                                                 return subStageNumOf(mainID);
                                                             },
                                                             .guideStageId = [this]() -> std::optional<std::int64_t> {
                                                                 // A stage id of 0 counts as no guide stage and is
                                                                 // reported as an empty optional, the same as a
                                                                 // missing guide manager.
                                                                 if (_noviceMgr == nullptr || _noviceMgr->getStageId() == 0) {
                                                                     return std::nullopt;
                                                                 }
                                                                 return _noviceMgr->getStageId();
                                                             },
                                                             .guide = _battleGuide.get()});
    _gameMgr->init();
    step("GameMgr.init");
    _headMgr = create<HeadMgr>("HeadMgr", *_plazaMgr, *_configMgr, engine::FileUtils::getInstance(),
                               _netMgr->getDownloadProxy());
    _customEventCenter = create<CustomEvent>("CustomEvent");
    customEventSlot() = _customEventCenter;
    // The live context receives the scene, game and plaza pointers as they are now, so all three
    // managers must exist before this one is made.
    _noviceMgr = create<NoviceGuideMgr>(
        "NoviceGuideMgr",
        NoviceGuideData::Sources{.config = _configMgr,
                                 .events = _eventMgr,
                                 .live = std::make_shared<NoviceGuideLiveContext>(_sceneMgr, _gameMgr, _plazaMgr)});

    // The phases copy manager pointers, so they are set up after the managers have been created.
    setPhases();
    _initDone = true;

    // Entered after the phases and the done flag are set, so the login scene starts with every
    // manager in place.
    _sceneMgr->gotoLoginScene();
    step("SceneMgr.gotoLoginScene");
    _platformMgr->getSystemInfo([](const nlohmann::json& answer) { onChannelAnswer(answer); }, kChannelInfoId);
    step("PlatformProxy.getSystemInfo");
}

// Called anew for each screen that is built, so it carries the pointers of that moment. This
// matters for the head manager, which is still null when initGame registers the screens.
PlazaUiContext GlobalMgr::plazaUiContext()
{
    return PlazaUiContext{
        .plaza = _plazaMgr,
        .config = _configMgr,
        .events = _eventMgr,
        .audio = _audioMgr,
        .res = _resMgr,
        .isConnected = [this] { return _netMgr != nullptr && _netMgr->getSocketProxy().isConnected(); },
        .sendEnterStageReq =
            [this](std::int64_t subStageId) {
                // Without a game manager or a battle proxy the request is dropped and the caller
                // is not told.
                if (GameNetProxy* battle = _gameMgr != nullptr ? _gameMgr->getNetProxy() : nullptr) {
                    battle->sendEnterStageReq(subStageId);
                }
            },
        .head = _headMgr,
    };
}

// Pairs each popup name with a function that builds its screen. The table is handed to the plaza
// manager before the game and head managers exist, so the functions capture only this and collect
// the pointers when they run.
PlazaScreens GlobalMgr::plazaScreens()
{
    PlazaScreens screens;
    screens.emplace(std::string(PopDefine::PLAZA_START_GAME), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<startGameLayer>(plazaUiContext(), data);
    });
    // The sign screen takes no data, so the event's value is ignored.
    screens.emplace(std::string(PopDefine::PLAZA_SIGN), [this](const EventValue&) -> std::unique_ptr<engine::Node> {
        return std::make_unique<SignLayer>(plazaUiContext());
    });
    screens.emplace(std::string(PopDefine::PLAZA_EMAIL), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<EmailLayer>(plazaUiContext(), data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_MALL), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<ShopLayer>(plazaUiContext(), data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_REWARD_TIPS), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<NormalRewardTip>(plazaUiContext(), data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_TIP_MSG), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<TipsMsgLayer>(plazaUiContext(), data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_SETTING), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        // Besides the shared context, the settings screen gets the head manager, the socket and
        // the scene manager. The socket is null when there is no network manager.
        return std::make_unique<SettingLayer>(
            SettingLayer::Services{plazaUiContext(), _headMgr, _netMgr != nullptr ? &_netMgr->getSocketProxy() : nullptr,
                                   _sceneMgr},
            data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_PACKAGE), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<packageLayer>(plazaUiContext(), data);
    });
    screens.emplace(std::string(PopDefine::PLAZA_EQUIPS), [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
        return std::make_unique<EquipLayer>(plazaUiContext(), data);
    });
    return screens;
}

// Follows the chain from plaza manager to chapter and stops at the first null. An unknown chapter
// thus gives an empty optional, which a caller can tell from a chapter with 0 sub-stages.
std::optional<std::int64_t> GlobalMgr::subStageNumOf(std::int64_t mainID) const
{
    StageMgr* stages = _plazaMgr != nullptr ? _plazaMgr->getStageMgr() : nullptr;
    const StageModel* model = stages != nullptr ? stages->getModel() : nullptr;
    const ChapterItem* chapter = model != nullptr ? model->getStageItemById(mainID) : nullptr;
    if (chapter == nullptr) {
        return std::nullopt;
    }
    return chapter->subStageNum;
}

void GlobalMgr::setPhases()
{
    // Copied into a local so that the lambda holds the manager itself and does not go through the
    // registry in each frame.
    AudioMgr* audio = _audioMgr;
    _phases.setAudio([audio](double dt) { audio->onUpdate(dt); });

    NetMgr* net = _netMgr;
    PlatformProxy* platform = _platformMgr;
    FramePhases::Stage network = FramePhases::of(net);
    // The bridge's answers arrive with the network's, in the update phase.
    network.update = [net, platform](double dt) {
        net->onUpdate(dt);
        platform->pump();
    };
    _phases.setChain({network, FramePhases::of(_sceneMgr), FramePhases::of(_gameMgr)});
}

// Records a name without an owned object, so the list shows creations and start-up steps in the
// order they happened.
void GlobalMgr::step(const char* name) { _creationOrder.emplace_back(name); }

void GlobalMgr::setAudioBackend(engine::AudioBackend backend) { audioBackendSlot() = backend; }

// Ties each of the three phases to the director. The hooks capture this and stay with the
// director, which suits a registry that lives until the process ends.
void GlobalMgr::installFrameHooks()
{
    auto& director = engine::Director::getInstance();
    // The listener's own argument is ignored; the time step is read from the director, as in the
    // after-update hook.
    director.addBeforeUpdateListener(
        [this](double) { onPreUpdate(engine::Director::getInstance().getDeltaTime()); }, kHookPriority);
    director.getScheduler().schedulePerFrame([this](double dt) { onUpdate(dt); }, this, kUpdateKey);
    director.addAfterUpdateListener(
        [this](double) { onLateUpdate(engine::Director::getInstance().getDeltaTime()); }, kHookPriority);
}

void GlobalMgr::onPreUpdate(double dt) { _phases.onPreUpdate(dt); }

void GlobalMgr::onUpdate(double dt) { _phases.onUpdate(dt); }

void GlobalMgr::onLateUpdate(double dt) { _phases.onLateUpdate(dt); }

// Takes the channel from the entry whose key is the info id written in decimal. An answer that is
// no object or lacks that key is ignored, and the channel stays as it was.
void GlobalMgr::onChannelAnswer(const nlohmann::json& answer)
{
    if (!answer.is_object()) {
        return;
    }
    const std::string key = std::to_string(kChannelInfoId);
    const auto it = answer.find(key);
    if (it == answer.end()) {
        return;
    }
    // A string is taken by its value, because dump would keep the quotes around it. Other values
    // are stored as their JSON text, so the number 7 becomes the text 7.
    setChannel(it->is_string() ? it->get<std::string>() : it->dump());
}

// Null before initGame has made the center and again once the registry that owns it is destroyed.
CustomEvent* customEventCenter() { return customEventSlot(); }
