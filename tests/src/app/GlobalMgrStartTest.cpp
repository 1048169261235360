#include "app/GlobalMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/ServerList.h"
#include "app/GameMain.h"
#include "app/UI/SceneMgr.h"
#include "engine/platform/Random.h"
#include "support/FrameHarness.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

// The program-wide registry starts once per process, so this suite has a program of its own.
namespace {

TEST(GlobalMgrStartTest, StartingTheGameInstallsTheHooksAfterTheManagers)
{
    registry_test::useTemporaryWritableFolder();
    testing_support::FrameHarness harness;
    harness.startScene();
    ServerList::unload();
    engine::Random::getInstance().clearQueued();
    engine::Random::getInstance().queueInt(ServerList::onlinePortLow + 7);
    GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
    app::installResourcePaths();
    GlobalMgr::startGame();
    EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, ServerList::onlinePortLow + 7);
    GlobalMgr* registry = GlobalMgr::getInstance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->isInitDone());
    EXPECT_TRUE(ServerList::isOnlinePortDrawn());
    ASSERT_NE(registry->getConfigMgr(), nullptr);
    EXPECT_NE(registry->getConfigMgr()->getAddrInfo(), nullptr);
    EXPECT_TRUE(harness.scheduler().isScheduled(registry, GlobalMgr::kUpdateKey));
    ASSERT_NE(registry->getSceneMgr(), nullptr);
    EXPECT_TRUE(registry->getSceneMgr()->isInLoginScene());
    harness.runFrames({1.0 / 64, 0.5, 1.0 / 64});
    EXPECT_EQ(harness.director().getRunningScene(), registry->getSceneMgr()->getCurScene());
    EXPECT_EQ(harness.log().count("GlobalMgr:"), 0U);
    // The login screen found every shipped file it needs, skeletons included.
    EXPECT_TRUE(harness.log().errors().empty()) << harness.log().errors().front();
}

} // namespace
