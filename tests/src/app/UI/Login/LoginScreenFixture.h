/*
 * Stands the login screens up in a running scene, on top of the login fixture and its loopback
 * servers. buildScreens must come first in a test: it creates the harness, the scene, the settings
 * and the audio, then points the screen context at them. After that a test adds a screen to the
 * scene, taps its nodes and runs frames, each of which also pumps the network so that server
 * replies reach the screens. TearDown takes everything down in dependency order, since the context
 * holds bare pointers.
 */
#pragma once

// Before the loopback HTTP server's header: <resolv.h> defines a macro `_res`, a member name
// of the audio data.
#include "app/AudioMgr/AudioMgr.h"

#include "../../LoginManager/LoginFixture.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/UI/Login/ILoginScreenContext.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Widget.h"
#include "support/FrameHarness.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace login_test {

// What the screens reach, over the login side of LoginFixture.
class ScreenContext : public ILoginScreenContext {
public:
    engine::UserDefault& getSettings() override { return *settings; }
    native::ProtectedStorage& getProtectedStorage() override { return *storage; }
    EventMgr* getEventMgr() override { return events; }
    AudioMgr* getAudioMgr() override { return audio; }
    ConfigMgr* getConfigMgr() override { return config; }
    SocketProxy* getSocketProxy() override { return socket; }
    SceneMgr* getSceneMgr() override { return scenes; }
    GameMgr* getGameMgr() override { return game; }
    LoginProxy* getLoginProxy() override { return loginProxy; }
    LoginMsgProxy* getLoginMsgProxy() override { return loginMsgProxy; }

    // Borrowed pointers, owned by the fixture or by sharedConfig(). The settings and storage
    // getters dereference theirs, so both must be set before a screen asks for them.
    engine::UserDefault* settings = nullptr;
    native::ProtectedStorage* storage = nullptr;
    EventMgr* events = nullptr;
    AudioMgr* audio = nullptr;
    ConfigMgr* config = nullptr;
    SocketProxy* socket = nullptr;
    // buildScreens leaves this and game null; a test whose screen needs either has to set it.
    SceneMgr* scenes = nullptr;
    GameMgr* game = nullptr;
    LoginProxy* loginProxy = nullptr;
    LoginMsgProxy* loginMsgProxy = nullptr;
};

// The shipped tables, loaded once for the whole test program.
inline ConfigMgr& sharedConfig()
{
    // Built on the first call and kept between tests, so an address set through selectServer stays
    // until the next one replaces it.
    static ConfigMgr config;
    return config;
}

// The login side against the loopback servers, with a running scene for the screens, the
// shipped layouts and the settings in the fixture's folder.
class LoginScreenFixture : public LoginFixture {
protected:
    struct Switches {
        bool testSelect = false;
        int createGps = 0;
    };

    void buildScreens(const std::string& platform) { buildScreens(platform, Switches{}); }
    void buildScreens(const std::string& platform, Switches switches)
    {
        build(platform);
        // Starts from a copy of the configuration in force after build, so that the two switches
        // change and other values stay.
        StartupConfig config = StartupConfig::get();
        config.TEST_SELECT = switches.testSelect;
        config.CREATE_GPS = switches.createGps;
        _screenConfig.reset();
        _screenConfig.emplace(config);

        harness.emplace();
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        scene = harness->startScene();

        // Created before the audio manager, which is handed a reference to it; TearDown destroys
        // the two in the opposite order.
        settings = std::make_unique<engine::UserDefault>(dir.path() / engine::UserDefault::kFileName);
        audio = std::make_unique<AudioMgr>(audioEngine, *settings);
        audio->init(sharedConfig());
        selectServer(context.entry);
        screens.settings = settings.get();
        screens.storage = storage.get();
        screens.events = &events;
        screens.audio = audio.get();
        screens.config = &sharedConfig();
        screens.socket = &net->getSocketProxy();
        screens.loginProxy = loginProxy.get();
        screens.loginMsgProxy = loginMgr->getMsgProxy();
    }

    void selectServer(const ServerInfo& entry) { sharedConfig().setAddrInfo(entry); }

    void TearDown() override
    {
        // The log belongs to the harness, so it is printed before the reset below. The harness is
        // empty if a test ended before buildScreens created it.
        if (harness && HasFailure()) {
            for (const std::string& line : harness->log().errors()) {
                std::fprintf(stderr, "logged: %s\n", line.c_str());
            }
        }
        // The screens go with the director before what they point at.
        harness.reset();
        // The dispatcher and the armature factory are shared by the whole process and would carry
        // state into the next test.
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
        audio.reset();
        settings.reset();
        _screenConfig.reset();
        LoginFixture::TearDown();
    }

    // One frame of the scene and one pump of the network.
    void frame()
    {
        harness->runFrame();
        pump();
    }
    bool frameUntil(const std::function<bool()>& done)
    {
        // Runs frames until done holds and returns false if it gives up, so callers assert on the
        // result.
        return testing_support::pumpUntil(done, [this] { frame(); });
    }

    static engine::Vec2 centreOf(const engine::Node* node)
    {
        // Takes the middle in the node's own coordinates, then converts it: a 200 by 80 node gives
        // (100, 40) before its place in the scene is applied.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static void tap(const engine::Node* node) { engine::TouchInjector().tap(centreOf(node)); }

    engine::LogCapture& screenLog() { return harness->log(); }

    std::string settingsFileText()
    {
        (void)settings->flush();
        // The flush above puts pending values into the file first. A file that can't be opened
        // gives an empty string.
        std::ifstream in(settings->getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::optional<testing_support::FrameHarness> harness;
    engine::Scene* scene = nullptr;
    engine::NullAudioEngine audioEngine;
    std::unique_ptr<engine::UserDefault> settings;
    std::unique_ptr<AudioMgr> audio;
    ScreenContext screens;

private:
    std::optional<ScopedStartupConfig> _screenConfig;
};

} // namespace login_test
