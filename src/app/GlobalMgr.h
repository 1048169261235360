#pragma once

#include "app/FramePhases.h"
#include "app/PlazaManager/PlazaScreens.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/audio/AudioEngineFactory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioMgr;
class ConfigMgr;
class CustomEvent;
class EventMgr;
class GameMgr;
class HeadMgr;
class LoginMgr;
class LoginProxy;
class NetMgr;
class NoviceBattleGuide;
class NoviceGuideMgr;
class PlatformProxy;
class ProtoMsgUtil;
class PlazaMgr;
class RegistrySceneContext;
class ResMgr;
class SceneMgr;

// The one registry of managers. It creates each manager once, in a fixed order, owns them
// until the process ends, hands them out by getters and drives the three frame phases.
class GlobalMgr {
public:
    static constexpr const char* kModuleName = "app.GlobalMgr";
    static constexpr const char* kUpdateKey = "GlobalMgr.onUpdate";
    static constexpr int kHookPriority = 1;
    // Device-information id of the distribution channel.
    static constexpr int kChannelInfoId = 7;

    GlobalMgr();
    // Only tests destroy a registry, after the director has let go of the scenes it opened.
    ~GlobalMgr();
    GlobalMgr(const GlobalMgr&) = delete;
    GlobalMgr& operator=(const GlobalMgr&) = delete;

    // Loads the registry's module (the server entries and the codec facade first) and
    // creates the registry unless one exists; loading again keeps it.
    static GlobalMgr& load();
    // The registry, or nullptr before the first load.
    static GlobalMgr* getInstance();

    // The game's start once the update stage is done: load, frame-rate display, a new seed
    // for the random source, `start`, then the three frame hooks.
    static void startGame();

    // Runs initGame; a second call does nothing.
    void start();
    void initGame();
    void initUpdateGame() {}
    bool isInitDone() const { return _initDone; }

    EventMgr* getEventMgr() const { return _eventMgr; }
    ConfigMgr* getConfigMgr() const { return _configMgr; }
    AudioMgr* getAudioMgr() const { return _audioMgr; }
    ResMgr* getResMgr() const { return _resMgr; }
    PlatformProxy* getPlatformMgr() const { return _platformMgr; }
    NetMgr* getNetMgr() const { return _netMgr; }
    SceneMgr* getSceneMgr() const { return _sceneMgr; }
    LoginMgr* getLoginMgr() const { return _loginMgr; }
    PlazaMgr* getPlazaMgr() const { return _plazaMgr; }
    LoginProxy* getLoginProxy() const { return _loginProxy; }
    GameMgr* getGameMgr() const { return _gameMgr; }
    HeadMgr* getHeadMgr() const { return _headMgr; }
    NoviceGuideMgr* getNoviceMgr() const { return _noviceMgr; }

    void onPreUpdate(double dt);
    void onUpdate(double dt);
    void onLateUpdate(double dt);

    // What initGame did, in order: each manager it made by class name, and the steps between
    // ("AudioMgr.init", "ConfigMgr.setAddrInfo", ..., "PlatformProxy.getSystemInfo").
    const std::vector<std::string>& creationOrder() const { return _creationOrder; }

    // Which audio engine the next initGame opens: the mixer when a device opens (the default),
    // or the silent one (headless runs and tests).
    static void setAudioBackend(engine::AudioBackend backend);

    // The platform's answer to the channel query: a table keyed by the id's decimal text.
    static void onChannelAnswer(const nlohmann::json& answer);

private:
    struct Owned {
        virtual ~Owned() = default;
    };
    template <typename T>
    struct OwnedAs;

    template <typename T, typename... Args>
    T* create(const char* name, Args&&... args);
    template <typename T>
    T* adopt(std::unique_ptr<T> value);
    void installFrameHooks();
    void setPhases();
    // What the lobby's screens reach, and the screen classes the lobby registers.
    PlazaUiContext plazaUiContext();
    PlazaScreens plazaScreens();
    // The lobby's sub-stage count of a chapter, for the battle's counter.
    std::optional<std::int64_t> subStageNumOf(std::int64_t mainID) const;
    void step(const char* name);
    class Context;

    std::unique_ptr<Context> _context;
    std::unique_ptr<RegistrySceneContext> _sceneContext;
    std::unique_ptr<engine::IAudioEngine> _audioEngine;
    // The guide's hooks the battle HUD calls (the guide manager itself comes after the battle).
    std::unique_ptr<NoviceBattleGuide> _battleGuide;
    std::vector<std::unique_ptr<Owned>> _owned;
    std::vector<std::string> _creationOrder;
    FramePhases _phases;
    bool _started = false;
    bool _initDone = false;

    EventMgr* _eventMgr = nullptr;
    ConfigMgr* _configMgr = nullptr;
    AudioMgr* _audioMgr = nullptr;
    ResMgr* _resMgr = nullptr;
    PlatformProxy* _platformMgr = nullptr;
    NetMgr* _netMgr = nullptr;
    SceneMgr* _sceneMgr = nullptr;
    LoginMgr* _loginMgr = nullptr;
    PlazaMgr* _plazaMgr = nullptr;
    LoginProxy* _loginProxy = nullptr;
    GameMgr* _gameMgr = nullptr;
    HeadMgr* _headMgr = nullptr;
    CustomEvent* _customEventCenter = nullptr;
    NoviceGuideMgr* _noviceMgr = nullptr;
};

// The second event centre, once the registry has made it; else nullptr.
CustomEvent* customEventCenter();
