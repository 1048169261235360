/*
 * Takes the manager registry through its whole life on a headless director: empty after
 * construction, filled by start() in a fixed order, stepped by three frame phases, and gone again
 * together with its event centre. The fixture and the tests that start a registry of their own
 * share one order: draw a server port, choose the null audio backend, construct the registry,
 * create the harness, start. They end in the opposite order, harness before registry. The server
 * list, the channel and the loaded modules are process-wide, so the tests that check the channel
 * clear it before and after.
 */
#include "app/GlobalMgr.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DistributionChannel.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/CustomEvent.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/LoginManager/LoginMgr.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "app/UI/Plaza/NormalRewardTip.h"
#include "app/UI/Plaza/SettingLayer.h"
#include "app/UI/Plaza/TipsMsgLayer.h"
#include "app/UI/SceneMgr.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "support/FrameHarness.h"
#include "utils/ModleUtil.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// 1/64 s is 0.015625 s, which a double holds exactly. It is well below the 0.033 s at which the
// long-frame test still sees all the phases run.
constexpr double kFrame = 1.0 / 64;

// Reloads the server list and draws the online port with a picker that returns its lower bound, so
// the selected entry has the port ServerList::onlinePortLow. The fatal assertion sits in a
// function of its own because a constructor cannot hold one. On failure it only leaves this
// function: the test is marked as failed, but the caller goes on.
void drawLowestPort()
{
    registry_test::useTemporaryWritableFolder();
    ServerList::unload();
    ServerList::load();
    ASSERT_TRUE(ServerList::drawOnlinePort([](int low, int) { return low; }).has_value());
}

// A started registry on a headless director. The harness goes first, so the scenes leave the
// director before the managers they point at.
class StartedRegistry : public ::testing::Test {
protected:
    // The port is drawn before start(), which hands the selected address to the config manager,
    // and the audio backend is chosen before the registry exists. The harness has to have its
    // scene running by the time start() enters the login scene.
    StartedRegistry()
    {
        drawLowestPort();
        GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
        registry = std::make_unique<GlobalMgr>();
        // Held in an optional so that it can be created after the registry and still be ended
        // before it.
        harness.emplace();
        harness->startScene();
        registry->start();
    }
    ~StartedRegistry() override
    {
        harness.reset();
        registry.reset();
        // Comes last, when the registry whose start may have set the channel is gone, so the next
        // test begins without one.
        resetChannel();
    }

    // Calls the phases by hand in frame order with one dt, past the harness's director, so that a
    // test can choose the exact frame length.
    void runPhases(double dt)
    {
        registry->onPreUpdate(dt);
        registry->onUpdate(dt);
        registry->onLateUpdate(dt);
    }

    std::unique_ptr<GlobalMgr> registry;
    std::optional<testing_support::FrameHarness> harness;
};

// Construction alone creates no manager, so this needs neither a harness nor a server list. The
// getters answer null instead of creating something on demand.
TEST(GlobalMgrTest, GettersAreEmptyUntilInitGame)
{
    const GlobalMgr registry;
    EXPECT_FALSE(registry.isInitDone());
    EXPECT_EQ(registry.getEventMgr(), nullptr);
    EXPECT_EQ(registry.getConfigMgr(), nullptr);
    EXPECT_EQ(registry.getAudioMgr(), nullptr);
    EXPECT_EQ(registry.getResMgr(), nullptr);
    EXPECT_EQ(registry.getPlatformMgr(), nullptr);
    EXPECT_EQ(registry.getNetMgr(), nullptr);
    EXPECT_EQ(registry.getSceneMgr(), nullptr);
    EXPECT_EQ(registry.getLoginMgr(), nullptr);
    EXPECT_EQ(registry.getPlazaMgr(), nullptr);
    EXPECT_EQ(registry.getLoginProxy(), nullptr);
    EXPECT_EQ(registry.getGameMgr(), nullptr);
    EXPECT_EQ(registry.getHeadMgr(), nullptr);
    EXPECT_EQ(registry.getNoviceMgr(), nullptr);
    EXPECT_TRUE(registry.creationOrder().empty());
}

TEST_F(StartedRegistry, StartCreatesEachManagerOnceInOrder)
{
    EXPECT_TRUE(registry->isInitDone());
    // The comparison covers position as well as presence. Dotted entries are steps on a manager
    // that already exists: AudioMgr.init follows its manager directly, while PlazaMgr.init waits
    // until LoginProxy is there and the login scene is entered only after all the managers are
    // made.
    const std::vector<std::string> order{
        "EventMgr",       "ConfigMgr",     "AudioMgr",   "AudioMgr.init", "ResMgr",
        "ConfigMgr.setAddrInfo", "PlatformProxy", "NetMgr", "SceneMgr", "LoginMgr",
        "PlazaMgr",       "LoginProxy",    "PlazaMgr.init", "GameMgr",    "GameMgr.init",
        "HeadMgr",        "CustomEvent",   "NoviceGuideMgr", "SceneMgr.gotoLoginScene",
        "PlatformProxy.getSystemInfo"};
    EXPECT_EQ(registry->creationOrder(), order);

    EXPECT_NE(registry->getEventMgr(), nullptr);
    EXPECT_NE(registry->getAudioMgr(), nullptr);
    EXPECT_NE(registry->getResMgr(), nullptr);
    EXPECT_NE(registry->getPlatformMgr(), nullptr);
    EXPECT_NE(registry->getNetMgr(), nullptr);
    EXPECT_NE(registry->getSceneMgr(), nullptr);
    // The assertion is fatal here because the next line goes through the pointer; a missing
    // manager then ends the test instead of crashing the program.
    ASSERT_NE(registry->getLoginMgr(), nullptr);
    EXPECT_NE(registry->getLoginMgr()->getMsgProxy(), nullptr);
    EXPECT_NE(registry->getLoginProxy(), nullptr);
    ASSERT_NE(registry->getPlazaMgr(), nullptr);
    EXPECT_NE(registry->getPlazaMgr()->getPopMgr(), nullptr);
    ASSERT_NE(registry->getGameMgr(), nullptr);
    EXPECT_NE(registry->getGameMgr()->getPopMgr(), nullptr);
    EXPECT_NE(registry->getHeadMgr(), nullptr);
    ASSERT_NE(registry->getNoviceMgr(), nullptr);
    EXPECT_FALSE(registry->getNoviceMgr()->getNoviceIndex(1));
    // The battle's HUD reaches this guide manager through the battle's services.
    IBattleGuide* guide = registry->getGameMgr()->getServices().guide;
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isStepDue(1));
    // The value is written through the registry's guide manager and read through the battle's
    // pointer, so the changed answer shows that both work on the same data. With 1 stored the step
    // is no longer due; 0 is then written back.
    registry->getNoviceMgr()->setIndexData(1, 1);
    EXPECT_FALSE(guide->isStepDue(1));
    registry->getNoviceMgr()->setIndexData(1, 0);
    EXPECT_NE(customEventCenter(), nullptr);

    ConfigMgr* config = registry->getConfigMgr();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->getAddrInfo(), nullptr);
    EXPECT_EQ(*config->getAddrInfo(), *ServerList::find(ServerList::testSever_online));
    // The fixture's picker returned the lower bound, so this shows that the config manager got the
    // entry after the draw, with the drawn port in it.
    EXPECT_EQ(config->getAddrInfo()->port, ServerList::onlinePortLow);

    // A second start() must change nothing. The log does not grow and the managers keep their
    // addresses, so pointers taken after the first start stay good.
    EventMgr* events = registry->getEventMgr();
    registry->start();
    EXPECT_EQ(registry->creationOrder(), order);
    EXPECT_EQ(registry->getEventMgr(), events);
    EXPECT_EQ(registry->getConfigMgr(), config);
}

// The scene manager changes its state inside start() itself, so the login scene is current and
// nothing is pending although no phase has run.
TEST_F(StartedRegistry, TheLoginSceneIsCurrentAndConnectingBeforeTheFirstPhase)
{
    SceneMgr* scenes = registry->getSceneMgr();
    ASSERT_NE(scenes, nullptr);
    EXPECT_TRUE(scenes->isInLoginScene());
    EXPECT_EQ(scenes->getPendingScene(), nullptr);
    // The director shows it from the next frame on.
    harness->runFrame();
    EXPECT_EQ(harness->director().getRunningScene(), scenes->getCurScene());

    // The login scene connects to the selected entry with the network manager.
    const auto& connect = registry->getNetMgr()->getSocketProxy().getConnectData();
    // Only the recorded target is checked; no server has to answer for this test to pass.
    ASSERT_TRUE(connect.has_value());
    EXPECT_EQ(connect->host, registry->getConfigMgr()->getAddrInfo()->ipAddr);
    EXPECT_EQ(connect->port, registry->getConfigMgr()->getAddrInfo()->port);
}

// Closes in on the frame length that counts as long: at 0.034 s the audio update runs alone, at
// 0.033 s the late update runs as well and completes the scene change.
TEST_F(StartedRegistry, ALongFrameRunsOnlyTheAudioUpdate)
{
    SceneMgr* scenes = registry->getSceneMgr();
    AudioMgr* audio = registry->getAudioMgr();
    // The event only leaves a pending scene, and the late update makes it current. The pending
    // pointer therefore tells whether that phase ran.
    registry->getEventMgr()->fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);
    ASSERT_NE(scenes->getPendingScene(), nullptr);

    audio->playSound("click");
    ASSERT_EQ(audio->getQueuedSounds().size(), 1U);
    runPhases(0.034);
    // The queued sound started, but the scene manager's late update never came.
    EXPECT_TRUE(audio->getQueuedSounds().empty());
    EXPECT_EQ(audio->getStartedSounds().size(), 1U);
    EXPECT_TRUE(scenes->isInLoginScene());
    ASSERT_NE(scenes->getPendingScene(), nullptr);

    // The skipped change was kept, not lost, so one short frame is enough to finish it without a
    // second event.
    runPhases(0.033);
    EXPECT_TRUE(scenes->isInPlazaScene());
    EXPECT_EQ(scenes->getPendingScene(), nullptr);
}

// Goes to the lobby and back with one short frame after each event, since an event alone does not
// change the current scene.
TEST_F(StartedRegistry, TheLoginFlowSeesTheLoginScene)
{
    // Scene changes are what the login context reads: the lobby scene is not the login scene.
    registry->getEventMgr()->fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);
    runPhases(kFrame);
    EXPECT_TRUE(registry->getSceneMgr()->isInPlazaScene());
    registry->getEventMgr()->fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_LOGIN);
    runPhases(kFrame);
    EXPECT_TRUE(registry->getSceneMgr()->isInLoginScene());
}

TEST_F(StartedRegistry, TheLobbyOpensItsRewardMessageAndSettingsScreens)
{
    registry->getEventMgr()->fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);
    runPhases(kFrame);
    ASSERT_TRUE(registry->getSceneMgr()->isInPlazaScene());
    PopMgr* pops = registry->getPlazaMgr()->getPopMgr();
    // The cast gives null both when no pop was made and when one of another class was made, so a
    // single check covers the two cases.
    EXPECT_NE(dynamic_cast<NormalRewardTip*>(pops->pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS)), nullptr);
    EXPECT_NE(dynamic_cast<TipsMsgLayer*>(
                  pops->pushFrontCustomPop(PopDefine::PLAZA_TIP_MSG, EventValue(MsgTipsData{"info", 1, {}, {}}))),
              nullptr);
    EXPECT_NE(dynamic_cast<SettingLayer*>(pops->pushFrontCustomPop(PopDefine::PLAZA_SETTING)), nullptr);
}

// Plants an answer in the user defaults under the desktop backend's prefix followed by the channel
// info id. The channel is still empty before start() and holds the planted text as soon as start()
// returns, with no frame run in between.
TEST(GlobalMgrTest, TheChannelIsSetByThePlatformsAnswer)
{
    drawLowestPort();
    GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
    // A channel left by an earlier test would make the check before start() fail.
    resetChannel();
    engine::UserDefault::getInstance().setStringForKey(
        std::string(native::DesktopPlatformBackend::kSettingPrefix) + std::to_string(GlobalMgr::kChannelInfoId),
        "test04");
    auto registry = std::make_unique<GlobalMgr>();
    {
        // The inner block ends the harness, and with it the scenes, before the registry is reset
        // below.
        testing_support::FrameHarness harness;
        harness.startScene();
        EXPECT_FALSE(channel().has_value());
        // The desktop answers at once, from its settings.
        registry->start();
        ASSERT_TRUE(channel().has_value());
        EXPECT_EQ(*channel(), "test04");
    }
    registry.reset();
    resetChannel();
}

// The second event centre is reached through a free function and not through the registry, so the
// registry's end has to clear it; otherwise callers would get a pointer to a destroyed object.
TEST(GlobalMgrTest, TheSecondEventCentreGoesWithItsRegistry)
{
    drawLowestPort();
    GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
    auto registry = std::make_unique<GlobalMgr>();
    {
        testing_support::FrameHarness harness;
        registry->start();
        EXPECT_NE(customEventCenter(), nullptr);
    }
    registry.reset();
    EXPECT_EQ(customEventCenter(), nullptr);
}

TEST(GlobalMgrTest, LoadingAgainKeepsTheOneRegistry)
{
    GlobalMgr& first = GlobalMgr::load();
    EXPECT_EQ(GlobalMgr::getInstance(), &first);
    EXPECT_TRUE(ServerList::isLoaded());
    EXPECT_TRUE(ModleUtil::isLoaded(ProtoAllMsgUtil::kModuleName));
    EXPECT_TRUE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
    EXPECT_EQ(&GlobalMgr::load(), &first);

    // This clears the module's mark but leaves the registry object alive. The next load()
    // therefore returns the same address and sets the mark again.
    ModleUtil::unload("app.");
    EXPECT_FALSE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
    EXPECT_EQ(&GlobalMgr::load(), &first);
    EXPECT_TRUE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
}

// Calls the static answer handler directly, so no registry is needed.
TEST(GlobalMgrTest, ChannelAnswersOtherThanTheChannelKeyChangeNothing)
{
    resetChannel();
    EXPECT_FALSE(channel().has_value());
    // Three shapes that must be ignored: a bare string, an array that merely contains "7", and an
    // object without the key "7".
    GlobalMgr::onChannelAnswer("test04");
    GlobalMgr::onChannelAnswer(nlohmann::json::array({"7", "test04"}));
    GlobalMgr::onChannelAnswer({{"3", "mac"}});
    EXPECT_FALSE(channel().has_value());

    // The nested braces make a JSON object with one key, {"7": "test04"}, which is the accepted
    // shape.
    GlobalMgr::onChannelAnswer({{"7", "test04"}});
    ASSERT_TRUE(channel().has_value());
    EXPECT_EQ(*channel(), "test04");
    // A number is accepted too and kept as text, 1001 becoming "1001". It also replaces the
    // channel set just before.
    GlobalMgr::onChannelAnswer({{"7", 1001}});
    EXPECT_EQ(*channel(), "1001");
    resetChannel();
}

} // namespace
