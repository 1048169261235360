#include "app/GlobalMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/CustomEvent.h"
#include "app/EventMgr/EventMgr.h"
#include "app/LoginManager/ILoginContext.h"
#include "app/LoginManager/LoginMgr.h"
#include "app/LoginManager/LoginMsgProxy.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "app/PlazaManager/PlazaMsgProxy.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "native/bridge/FakePlatformBackend.h"
#include "native/storage/ProtectedStorage.h"
#include "utils/ModleUtil.h"

#include <random>
#include <utility>

namespace {

GlobalMgr*& registrySlot()
{
    // Never deleted: the managers live until the process ends.
    static GlobalMgr* registry = nullptr;
    return registry;
}

CustomEvent*& customEventSlot()
{
    static CustomEvent* center = nullptr;
    return center;
}

std::optional<std::string>& channelSlot()
{
    static std::optional<std::string> value;
    return value;
}

// What loading the registry's module does: what it needs first, then the registry itself.
struct GlobalMgrModule {
    GlobalMgrModule()
    {
        ServerList::load();
        if (registrySlot() == nullptr) {
            registrySlot() = new GlobalMgr();
        }
    }
};

UniformIntSource reseededRandomSource()
{
    engine::Random::getInstance().seed(std::random_device{}());
    return [](int low, int high) { return engine::Random::getInstance().nextInt(low, high); };
}

void showFrameRate()
{
    auto& director = engine::Director::getInstance();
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

    bool isInLoginScene() const override { return false; }
    const ServerInfo* getAddrInfo() const override
    {
        return _registry._configMgr != nullptr ? _registry._configMgr->getAddrInfo() : nullptr;
    }
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId) override
    {
        _registry._plazaMsgProxy->sendPlazaLogin(loginKey, actorId);
    }

private:
    GlobalMgr& _registry;
};

template <typename T>
struct GlobalMgr::OwnedAs final : GlobalMgr::Owned {
    explicit OwnedAs(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
};

template <typename T, typename... Args>
T* GlobalMgr::create(const char* name, Args&&... args)
{
    auto owned = std::make_unique<OwnedAs<T>>(std::make_unique<T>(std::forward<Args>(args)...));
    T* raw = owned->value.get();
    _owned.push_back(std::move(owned));
    _creationOrder.emplace_back(name);
    return raw;
}

GlobalMgr::GlobalMgr() : _context(std::make_unique<Context>(*this)) {}

GlobalMgr::~GlobalMgr()
{
    if (_customEventCenter != nullptr && customEventSlot() == _customEventCenter) {
        customEventSlot() = nullptr;
    }
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

template <typename T>
T* GlobalMgr::adopt(std::unique_ptr<T> value)
{
    T* raw = value.get();
    _owned.push_back(std::make_unique<OwnedAs<T>>(std::move(value)));
    return raw;
}

GlobalMgr& GlobalMgr::load()
{
    if (!ModleUtil::isLoaded(kModuleName)) {
        ModleUtil::define<GlobalMgrModule>(kModuleName, [] { return std::make_unique<GlobalMgrModule>(); });
    }
    ModleUtil::require<GlobalMgrModule>(kModuleName);
    return *registrySlot();
}

GlobalMgr* GlobalMgr::getInstance() { return registrySlot(); }

void GlobalMgr::startGame()
{
    GlobalMgr& registry = load();
    if (StartupConfig::get().SHOW_FPS) {
        showFrameRate();
    }
    if (!ServerList::drawOnlinePort(reseededRandomSource())) {
        engine::logError("GlobalMgr:startGame the live game port could not be drawn");
    }
    registry.start();
    registry.installFrameHooks();
}

void GlobalMgr::start()
{
    if (_started) {
        return;
    }
    _started = true;
    initGame();
}

void GlobalMgr::initGame()
{
    const StartupConfig& config = StartupConfig::get();
    Context& context = *_context;
    ProtoMsgUtil& proto = ProtoAllMsgUtil::global();

    _eventMgr = create<EventMgr>("EventMgr");
    _configMgr = create<ConfigMgr>("ConfigMgr");
    _configMgr->setAddrInfo(DEFINE::selectServerInfo());
    _creationOrder.emplace_back("AddrInfo");
    _platformMgr = create<PlatformProxy>("PlatformProxy", platformBackendOf(config),
                                         PlatformProxy::targetFromName(config.TARGET_PLATFORM));
    _netMgr = create<NetMgr>("NetMgr", proto);
    _loginMgr = create<LoginMgr>("LoginMgr", _netMgr->getSocketProxy(), proto, *_eventMgr, context);
    _loginProxy = create<LoginProxy>("LoginProxy", *_platformMgr, _netMgr->getHttpProxy(), *_loginMgr->getMsgProxy(),
                                     context, native::ProtectedStorage::getInstance());
    _loginMgr->getMsgProxy()->setLoginRefusedHandler([this] { _loginProxy->onLoginRefused(); });
    _plazaMsgProxy = create<PlazaMsgProxy>("PlazaMsgProxy", _netMgr->getSocketProxy(), proto);
    _customEventCenter = create<CustomEvent>("CustomEvent");
    customEventSlot() = _customEventCenter;

    NetMgr* net = _netMgr;
    PlatformProxy* platform = _platformMgr;
    FramePhases::Stage network = FramePhases::of(net);
    network.update = [net, platform](double dt) {
        net->onUpdate(dt);
        platform->pump();
    };
    _phases.setChain({network});
    _initDone = true;

    _platformMgr->getSystemInfo([](const nlohmann::json& answer) { onChannelAnswer(answer); }, kChannelInfoId);
}

void GlobalMgr::installFrameHooks()
{
    auto& director = engine::Director::getInstance();
    director.addBeforeUpdateListener(
        [this](double) { onPreUpdate(engine::Director::getInstance().getDeltaTime()); }, kHookPriority);
    director.getScheduler().schedulePerFrame([this](double dt) { onUpdate(dt); }, this, kUpdateKey);
    director.addAfterUpdateListener(
        [this](double) { onLateUpdate(engine::Director::getInstance().getDeltaTime()); }, kHookPriority);
}

void GlobalMgr::onPreUpdate(double dt) { _phases.onPreUpdate(dt); }

void GlobalMgr::onUpdate(double dt) { _phases.onUpdate(dt); }

void GlobalMgr::onLateUpdate(double dt) { _phases.onLateUpdate(dt); }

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
    setChannel(it->is_string() ? it->get<std::string>() : it->dump());
}

CustomEvent* customEventCenter() { return customEventSlot(); }

const std::optional<std::string>& channel() { return channelSlot(); }

void setChannel(std::string value) { channelSlot() = std::move(value); }

void resetChannel() { channelSlot().reset(); }
