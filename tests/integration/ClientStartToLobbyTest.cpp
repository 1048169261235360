// The client as the game starts it, against the testserver program on free loopback ports:
// the update stage's version check and resource update (1 to 2), the registry's start, the
// account login, the lobby login with its initial data in the lobby's models, init-complete
// into the lobby scene, then the server going away and the lobby's reconnect with back-off.
#include "LoopbackSettings.h"
#include "tools/testserver/TestServerFixture.h"

#include "UpdateMgr/UpdateMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameMain.h"
#include "app/GlobalMgr.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/SceneMgr.h"
#include "config/StartupConfig.h"
#include "engine/platform/FileUtils.h"
#include "native/bridge/IPlatformBackend.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kFrame = testing_support::FrameHarness::kFrameTime;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

using integration_test::settingsFor;

TEST(ClientStartToLobby, UpdateLoginLobbyDataInitCompleteThenReconnectWithBackOff)
{
    // A fresh writable folder holding resource version 1.
    testing_support::TempDir writable;
    engine::FileUtils::getInstance().setWritablePath(writable.path());
    writeFile(writable.path() / "assets" / "db.conf", "version:1\n");
    StartupConfig config;
    config.VERSION = "1";
    ScopedStartupConfig scopedConfig(config);

    // The update of version 2: two files, db.conf built by the server.
    testing_support::TempDir resources;
    const std::string probe = "e2e probe text\n";
    const std::string blob(3000, 'x');
    writeFile(resources.path() / "e2e" / "probe.txt", probe);
    writeFile(resources.path() / "e2e" / "deep" / "blob.bin", blob);
    testserver_test::TestServerProcess server(
        {"--update-state", "1", "--resources", resources.path().string(), "--resource-version", "2"});
    ASSERT_TRUE(server.start()) << server.lastError();
    const ServerSettings servers = settingsFor(server);

    testing_support::FrameHarness harness;
    harness.startScene();
    GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
    ASSERT_TRUE(app::installResourcePaths());
    ServerList::unload();
    ServerList::load(servers);

    // The update stage as the entry makes it. Two seams point the game at the test server:
    // the update's end unloads the server list, which would come back with the build's hosts,
    // and no setting names a game port (the live entry's is drawn from 2000..2010).
    UpdateOptions options;
    options.startGame = [&] {
        ServerList::load(servers);
        GlobalMgr::startGame();
        GlobalMgr* registry = GlobalMgr::getInstance();
        ServerInfo entry = *registry->getConfigMgr()->getAddrInfo();
        entry.port = server.gamePort();
        registry->getConfigMgr()->setAddrInfo(entry);
        // The login scene armed its first attempt with the drawn port: aim it at the server.
        registry->getNetMgr()->getSocketProxy().connect(entry.ipAddr, entry.port);
    };
    UpdateMgr update(std::move(options));
    const auto frameUntil = [&harness](const std::function<bool()>& done) {
        return testing_support::pumpUntil(done, [&harness] { harness.runFrame(); });
    };

    // Version check: resource update 1 to 2, the files in place, then the game starts.
    ASSERT_TRUE(frameUntil([&] { return update.isGameStarted(); }));
    EXPECT_EQ(StartupConfig::get().VERSION, "2");
    EXPECT_EQ(readFile(writable.path() / "assets" / "e2e" / "probe.txt"), probe);
    EXPECT_EQ(readFile(writable.path() / "assets" / "e2e" / "deep" / "blob.bin"), blob);
    EXPECT_TRUE(readFile(writable.path() / "assets" / "db.conf").starts_with("version:2"));
    EXPECT_FALSE(std::filesystem::exists(update.getTmpFolder()) && !std::filesystem::is_empty(update.getTmpFolder()));

    GlobalMgr* registry = GlobalMgr::getInstance();
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->isInitDone());
    SocketProxy& socket = registry->getNetMgr()->getSocketProxy();
    EXPECT_TRUE(registry->getSceneMgr()->isInLoginScene());
    ASSERT_TRUE(frameUntil([&] { return socket.isConnected(); }));
    EXPECT_EQ(socket.getDelayTimes(), -1);

    // The account login, the lobby login, the initial data, init-complete into the lobby.
    registry->getLoginProxy()->reLogin();
    ASSERT_TRUE(frameUntil([&] { return registry->getSceneMgr()->isInPlazaScene(); }));
    harness.runFrames(2);
    EXPECT_EQ(harness.log().count("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE 0"), 1U);
    EXPECT_EQ(harness.director().getRunningScene(), registry->getSceneMgr()->getCurScene());

    PlazaMgr& plaza = *registry->getPlazaMgr();
    const ActorModel& actor = *plaza.getPlazaActorMgr()->getModel();
    ASSERT_TRUE(actor.getDBID().has_value());
    const std::int64_t actorId = *actor.getDBID();
    EXPECT_EQ(std::to_string(actorId).size(), 19U);
    ASSERT_TRUE(actor.getNickName().has_value());
    EXPECT_FALSE(actor.getNickName()->empty());
    EXPECT_TRUE(actor.getCoinNum().has_value());
    EXPECT_TRUE(actor.getPower().has_value());
    const HeroModel& heroes = *plaza.getHeroMgr()->getModel();
    EXPECT_FALSE(heroes.getCurHeroList().empty());
    EXPECT_NE(heroes.getCurHeroInfo(), nullptr);
    EXPECT_FALSE(plaza.getContainerMgr()->getModel()->getGunIndex().empty());
    const StageModel& stages = *plaza.getStageMgr()->getModel();
    EXPECT_FALSE(stages.getStageInfo().empty());
    ASSERT_FALSE(stages.getStageInfo().empty());
    EXPECT_TRUE(stages.getStageInfo().front().isOpen);
    // The worn main weapon is one of the bag's weapons; the current hero has its own.
    const std::shared_ptr<WeaponRecord> mainGun = plaza.getEquipMgr()->getModel()->getMainGunData();
    ASSERT_NE(mainGun, nullptr);
    EXPECT_EQ(mainGun->nuniqueid, plaza.getContainerMgr()->getModel()->getGunData(mainGun->nuniqueid)->nuniqueid);
    EXPECT_NE(heroes.getHeroGuns(), nullptr);
    EXPECT_EQ(plaza.getPlazaActorMgr()->getCfgModel()->getEquipUpdateMax(), 3);
    ASSERT_TRUE(plaza.getTipMgr()->getMsgTipModel()->getDesc().has_value());
    EXPECT_EQ(plaza.getTipMgr()->getMsgTipModel()->getDesc()->rfind("欢迎回来", 0), 0U);
    // A new player's guides are all due.
    EXPECT_TRUE(stages.isStartNoviceGuide());

    // The server goes away: the lobby tries again at once, then a second later, while the
    // port is shut.
    EXPECT_EQ(server.stop(), 0);
    ASSERT_TRUE(frameUntil([&] { return !socket.isConnected(); }));
    // Each armed attempt as first seen after a frame: its number and the wait left.
    std::vector<std::pair<int, double>> attempts;
    ASSERT_TRUE(frameUntil([&] {
        if (attempts.empty() || attempts.back().first != socket.getDelayTimes()) {
            attempts.emplace_back(socket.getDelayTimes(), socket.getDelay());
        }
        return socket.getDelayTimes() >= 2;
    }));
    ASSERT_GE(attempts.size(), 3U);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(attempts[attempt].first, attempt);
        EXPECT_NEAR(attempts[attempt].second, attempt, kFrame) << "attempt " << attempt;
    }
    EXPECT_TRUE(registry->getSceneMgr()->isInPlazaScene());

    // Back on the same ports with the saved state: the next attempt gets in, the lobby logs
    // in again as the same actor, and the second init-complete leaves the lobby as it is.
    ASSERT_TRUE(server.start()) << server.lastError();
    ASSERT_TRUE(frameUntil([&] { return socket.isConnected(); }));
    EXPECT_EQ(socket.getDelayTimes(), -1);
    ASSERT_TRUE(frameUntil([&] { return harness.log().count("PLAZA_STAGE_NOR_S2C_INIT_COMPALTE 0") == 2U; }));
    EXPECT_EQ(*actor.getDBID(), actorId);
    EXPECT_TRUE(registry->getSceneMgr()->isInPlazaScene());
    EXPECT_TRUE(harness.log().contains("PlazaMsgProxy:reconnect"));

    const auto errors = harness.log().errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
