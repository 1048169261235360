#include "app/GlobalMgr.h"

#include "UpdateMgr/UpdateMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/ServerList.h"
#include "app/GameMain.h"
#include "app/UI/SceneMgr.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/FrameHarness.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

// The program-wide registry starts once per process, so this suite has a program of its own.
namespace {

TEST(GlobalMgrStartTest, TheEntryRunsTheUpdateStageWhichStartsTheGameAtTheLoginScene)
{
    registry_test::useTemporaryWritableFolder();
    testing_support::FrameHarness harness;
    harness.startScene();
    // The version check of the live entry answers "no update".
    testing_support::LoopbackHttpServer web;
    int checks = 0;
    web.server().Get("/Client/version", [&checks](const httplib::Request&, httplib::Response& res) {
        ++checks;
        // A closed connection lets the server stop at once at the end.
        res.set_header("Connection", "close");
        res.set_content(R"({"state":1,"updateState":0})", "application/json");
    });
    web.start();
    ServerList::unload();
    ServerSettings servers = ServerSettings::buildDefaults();
    servers.liveWebBase = web.url();
    ServerList::load(servers);
    auto& files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files.writeText(files.getWritablePath() / "assets" / "db.conf", "version:1.2.0\n"));
    // A table that an update brought wins over the shipped one.
    auto chests = files.readText(engine::DataFolder::tables() / "client" / "item_chest.json");
    ASSERT_TRUE(chests);
    const auto at = chests->find("\"need_key\": 7000");
    ASSERT_NE(at, std::string::npos);
    chests->replace(at, 16, "\"need_key\": 7123");
    ASSERT_TRUE(files.writeText(files.getWritablePath() / "assets" / "tables" / "client" / "item_chest.json", *chests));
    engine::Random::getInstance().clearQueued();
    engine::Random::getInstance().queueInt(ServerList::onlinePortLow + 7);
    GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
    ASSERT_TRUE(app::installResourcePaths());

    ASSERT_TRUE(app::startEntry());
    ASSERT_NE(app::getUpdateMgr(), nullptr);
    // Nothing of the game exists while the update stage asks.
    EXPECT_TRUE(GlobalMgr::getInstance() == nullptr || !GlobalMgr::getInstance()->isInitDone());
    ASSERT_TRUE(testing_support::pumpUntil([] { return app::getUpdateMgr()->isGameStarted(); },
                                           [&harness] { harness.runFrame(); }));
    EXPECT_EQ(checks, 1);

    GlobalMgr* registry = GlobalMgr::getInstance();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->isInitDone());
    // The port is drawn once the game has seeded the random source.
    EXPECT_TRUE(ServerList::isOnlinePortDrawn());
    EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, ServerList::onlinePortLow + 7);
    ASSERT_NE(registry->getConfigMgr(), nullptr);
    ASSERT_NE(registry->getConfigMgr()->getAddrInfo(), nullptr);
    EXPECT_EQ(registry->getConfigMgr()->getClientInt("item_chest", 2000, "need_key"), 7123);
    EXPECT_EQ(registry->getConfigMgr()->getClientInt("item_chest", 2001, "need_key"), 7001);
    EXPECT_NE(registry->getConfigMgr()->getClientTable("unit_hero"), nullptr); // the others are the shipped ones
    EXPECT_EQ(registry->getConfigMgr()->getAddrInfo()->port, ServerList::onlinePortLow + 7);
    EXPECT_TRUE(harness.scheduler().isScheduled(registry, GlobalMgr::kUpdateKey));
    ASSERT_NE(registry->getSceneMgr(), nullptr);
    EXPECT_TRUE(registry->getSceneMgr()->isInLoginScene());

    harness.runFrames({1.0 / 64, 0.5, 1.0 / 64});
    EXPECT_EQ(harness.director().getRunningScene(), registry->getSceneMgr()->getCurScene());
    EXPECT_EQ(harness.log().count("GlobalMgr:"), 0U);
    // The update and login screens found every shipped file they need, skeletons included.
    EXPECT_TRUE(harness.log().errors().empty()) << harness.log().errors().front();
}

} // namespace
