#include "app/GlobalMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/CustomEvent.h"
#include "app/EventMgr/EventMgr.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Random.h"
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

} // namespace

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

GlobalMgr::GlobalMgr() = default;

GlobalMgr::~GlobalMgr()
{
    if (_customEventCenter != nullptr && customEventSlot() == _customEventCenter) {
        customEventSlot() = nullptr;
    }
    while (!_owned.empty()) {
        _owned.pop_back();
    }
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
    _eventMgr = create<EventMgr>("EventMgr");
    _configMgr = create<ConfigMgr>("ConfigMgr");
    _configMgr->setAddrInfo(DEFINE::selectServerInfo());
    _creationOrder.emplace_back("AddrInfo");
    _customEventCenter = create<CustomEvent>("CustomEvent");
    customEventSlot() = _customEventCenter;

    std::vector<FramePhases::Stage> chain;
    _phases.setChain(std::move(chain));
    _initDone = true;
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
