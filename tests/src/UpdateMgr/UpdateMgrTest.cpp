/*
 * Runs the update stage against a loopback version service and checks which requests go out, which
 * dialog or game start follows, and what ends up in the writable folder. A stage test scripts
 * replies and files on the fixture first, then calls start(), and runs frames with runUntil
 * wherever the outcome depends on an answer from the server. Dialog buttons are pressed through
 * the touch dispatcher, so whether a button is visible matters just as it does for a player. What
 * the stage does is read from the fixture's counters, the recorded queries, the platform calls and
 * the log. Some checks call static helpers or build UpdateOptions without a stage.
 */
#include "UpdateMgr/UpdateMgr.h"

#include "UpdateFixture.h"
#include "UpdateMgr/ResManifest.h"
#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateView.h"
#include "app/Define/Language.h"
#include "app/Define/ServerList.h"
#include "app/NetMgr/IDownloadSink.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "app/PlatformManager/MacInfo.h"
#include "engine/ui/Timeline.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "native/bridge/PlatformCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using update_testing::UpdateFixture;
using Reply = UpdateFixture::Reply;

// State 1 accepts the check and updateState 0 asks for no download, so a run with this reply ends
// in a game start. Tests that are about the request or the version use it to reach settled()
// quickly.
const std::string kNoUpdate = R"({"state":1,"updateState":0})";

TEST(UpdateMgrCheck, QueryKeysInOrderWithEscapedValuesAndToken)
{
    UpdateFixture fx;
    // The blank and the ampersand test the escaping. Sent raw, the ampersand would end the channel
    // value at "a b" and start a new key named "c".
    fx.platform().setDeviceInfo(native::DeviceInfoId::kChannel, "a b&c");
    fx.scriptVersionReplies({{200, kNoUpdate}});
    fx.writeShipped("db.conf", "version: 1.3.7 \nui/a.png  0123  4\n");
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));

    // The token is the MD5 of channel, version, game type, system type and key joined without
    // separators. The channel goes into it unescaped, as "a b&c", while the query carries
    // a%20b%26c. The version is the trimmed one from the first manifest line.
    const std::string token = UpdateFixture::md5(std::string("a b&c") + "1.3.7" + "1" + "0" + UpdateFixture::kKey);
    ASSERT_EQ(fx.versionQueries().size(), 1U);
    EXPECT_EQ(fx.versionQueries()[0],
              "?channel=a%20b%26c&clientversion=1.3.7&gametype=1&systemtype=0&token=" + token);
    EXPECT_EQ(fx.mgr().getResVersion(), "1.3.7");
    EXPECT_EQ(fx.startCount(), 1);
}

TEST(UpdateMgrCheck, TokenChangesWithEveryInput)
{
    // The base token is compared with variants that differ in one argument at a time, so an input
    // left out of the hash makes exactly its own line fail.
    const std::string base = UpdateMgr::makeToken("ch", "1.0.0", "1", "0", "key");
    // Blanks, tabs and line ends around an input are trimmed before hashing, so a stray newline in
    // a channel or version does not change the token.
    EXPECT_EQ(base, UpdateMgr::makeToken(" ch\t", "1.0.0\n", "1", "0", " key"));
    EXPECT_NE(base, UpdateMgr::makeToken("ch2", "1.0.0", "1", "0", "key"));
    EXPECT_NE(base, UpdateMgr::makeToken("ch", "1.0.1", "1", "0", "key"));
    EXPECT_NE(base, UpdateMgr::makeToken("ch", "1.0.0", "2", "0", "key"));
    EXPECT_NE(base, UpdateMgr::makeToken("ch", "1.0.0", "1", "1", "key"));
    EXPECT_NE(base, UpdateMgr::makeToken("ch", "1.0.0", "1", "0", "key2"));
    EXPECT_EQ(base.size(), 32U);
}

// The target platform decides the systemtype value: 1 for android, 2 for ios and ipad, 0 for
// windows and linux. The key is chosen separately, by testSelect, and both choices show up in the
// token.
TEST(UpdateMgrCheck, SystemTypeAndRequestKeyFollowTheSettings)
{
    struct Case {
        const char* platform;
        bool testSelect;
        bool buildKeys; // the keys of the build's settings, not the fixture's
        const char* systemType;
        std::string key;
    };
    // The last two cases take their keys from the startup settings instead of the fixture, which
    // covers the default wiring of both keys.
    for (const Case& c : {Case{"android", false, false, "1", UpdateFixture::kKey},
                          Case{"ios", true, false, "2", UpdateFixture::kTestSelectKey},
                          Case{"ipad", false, false, "2", UpdateFixture::kKey},
                          Case{"windows", false, false, "0", UpdateFixture::kKey},
                          Case{"linux", false, true, "0", StartupConfig::get().OUT_PRIVATE_KEY},
                          Case{"windows", true, true, "0", StartupConfig::get().PRIVATE_KEY}}) {
        UpdateFixture fx;
        fx.scriptVersionReplies({{200, kNoUpdate}});
        UpdateOptions options;
        options.targetPlatform = c.platform;
        options.testSelect = c.testSelect;
        fx.start(std::move(options), c.buildKeys);
        ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); })) << c.platform;
        // Neither device info nor a manifest is set in this test, so the request carries the
        // channel test04 and the version 1.2.0 that the run starts with.
        const std::string token = UpdateFixture::md5(std::string("test04") + "1.2.0" + "1" + c.systemType + c.key);
        ASSERT_EQ(fx.versionQueries().size(), 1U);
        EXPECT_NE(fx.versionQueries()[0].find(std::string("&systemtype=") + c.systemType + "&token=" + token),
                  std::string::npos)
            << c.platform;
        // The key itself never travels and is never logged.
        EXPECT_EQ(fx.versionQueries()[0].find(c.key), std::string::npos);
        EXPECT_FALSE(fx.harness().log().contains(c.key));
    }
}

TEST(UpdateMgrCheck, TheStageReadsTheStartupSettingsAndWritesVersionBack)
{
    StartupConfig config;
    config.VERSION = "1.0.0";
    config.TEST_SELECT = true;
    config.PRIVATE_KEY = "Set@Key@13chr";
    config.TARGET_PLATFORM = "android";
    // The settings have to be in place before UpdateOptions is built, because its members take
    // their defaults from them at construction.
    ScopedStartupConfig scoped(config);
    const UpdateOptions options;
    EXPECT_EQ(options.version, "1.0.0");
    EXPECT_EQ(options.searchPath, "assets/");
    EXPECT_TRUE(options.testSelect);
    EXPECT_EQ(options.privateKey, "Set@Key@13chr");
    EXPECT_EQ(options.outPrivateKey, StartupConfig::buildOutPrivateKey());
    EXPECT_EQ(options.targetPlatform, "android");
    ASSERT_TRUE(options.startGame);
    // The hook writes into the settings current at the time of the call, so code that reads
    // StartupConfig later sees the resource version and not the 1.0.0 set above.
    options.setVersion("1.3.7");
    EXPECT_EQ(StartupConfig::get().VERSION, "1.3.7");
}

TEST(UpdateMgrCheck, FiveFailuresThenTheErrorDialogWithoutASixthRequest)
{
    UpdateFixture fx;
    fx.scriptVersionReplies({{500, "down"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    // The dialog is already up here. The extra frames give a sixth request the chance to go out
    // and be counted before the hits are checked.
    fx.harness().runFrames(10);
    EXPECT_EQ(fx.versionHits(), 5);
    // The counter stands one above the number of requests: five were sent and failed, and the step
    // to 6 passes the limit and opens the dialog instead of asking again.
    EXPECT_EQ(fx.mgr().getTryCount(), 6);
    UpdatePopTip* pop = fx.mgr().getScence()->getUpdatePop();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getKind(), UpdatePopTip::kKindConfirm);
    // The text means "network error". The same text ends the other failed runs below, such as an
    // unknown update state or a failed download.
    EXPECT_EQ(pop->getText(), "网络出错");
    EXPECT_TRUE(pop->isConfirmShown());
    EXPECT_FALSE(pop->isOkShown());
    EXPECT_FALSE(fx.mgr().getScence()->isLoadingShown());
    EXPECT_EQ(fx.startCount(), 0);
    UpdateFixture::tap(pop->getOkButton()); // hidden in this kind
    EXPECT_EQ(fx.quitCount(), 0);
    // The quit hook of the fixture just counts, so the stage lives on and the dialog stays up
    // after a tap. That is why a second button can be tapped and the count reaches 2.
    UpdateFixture::tap(pop->getConfirmButton());
    EXPECT_EQ(fx.quitCount(), 1);
    UpdateFixture::tap(pop->getCloseButton());
    EXPECT_EQ(fx.quitCount(), 2);
}

TEST(UpdateMgrCheck, ATimedOutRequestIsRetriedAndAnsweredOnesCountToo)
{
    UpdateFixture fx;
    // The first answer is kept back until the test ends, so only the time-out ends that
    // request; the second starts the game. A text that is not JSON is asked again as well.
    fx.scriptVersionReplies({{200, kNoUpdate, true}, {200, "not json"}, {200, kNoUpdate}});
    UpdateOptions options;
    // At 1/64 s a frame, 400 ms pass after 26 frames (25.6 rounded up), however long those frames
    // take in real time.
    options.checkTimeoutMs = 400;
    fx.start(std::move(options));
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    EXPECT_EQ(fx.startCount(), 1);
    // One try for the request that timed out, one for the text that is not JSON, and one for the
    // reply that starts the game.
    EXPECT_EQ(fx.mgr().getTryCount(), 3);
    // The time-out ran on the stage's clock: 0.4 s of frames.
    EXPECT_GE(fx.clockSeconds(), 0.4);
    // 1.5 s are 96 frames. About 26 go to the time-out, and the rest leave room for the two
    // answered requests to arrive.
    EXPECT_LT(fx.clockSeconds(), 1.5);
}

TEST(UpdateMgrCheck, ARefusalShowsItsMessageAndEveryButtonQuits)
{
    UpdateFixture fx;
    fx.scriptVersionReplies({{200, R"({"state":0,"msg":"服务器维护中"})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    // A refusal is a valid answer, so it is not asked again, unlike a 500 or a text that is not
    // JSON.
    EXPECT_EQ(fx.versionHits(), 1);
    UpdatePopTip* pop = fx.mgr().getScence()->getUpdatePop();
    // The text is the msg field of the reply, unchanged; it means "server under maintenance".
    EXPECT_EQ(pop->getText(), "服务器维护中");
    UpdateFixture::tap(pop->getCloseButton());
    EXPECT_EQ(fx.quitCount(), 1);
    EXPECT_EQ(fx.startCount(), 0);
}

TEST(UpdateMgrCheck, NoUpdateStartsTheGameWithoutDownloadsOrReleasing)
{
    UpdateFixture fx;
    // The state comes as the string "1" here and is accepted like the number 1 in the other
    // replies.
    fx.scriptVersionReplies({{200, R"({"state":"1","updateState":0})"}});
    fx.start();
    // No frame has run yet, so start() itself must put up the loading view.
    ASSERT_TRUE(fx.mgr().getScence()->isLoadingShown());
    // The loading ring of its layout turns, looping, while the check runs.
    const auto* timeline = dynamic_cast<const engine::Timeline*>(
        fx.mgr().getScence()->getLoading()->getActionByTag(UpdateView::kLoadingTimelineTag));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getCurrentAnimation(), "loop");
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLooping());
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    EXPECT_EQ(fx.startCount(), 1);
    EXPECT_FALSE(fx.mgr().getScence()->isLoadingShown());
    EXPECT_TRUE(fx.mgr().getDownloadList().empty());
    // The server list and the language table are loaded on the way into the game. The package run
    // below, which ends in a quit, leaves the server list unloaded.
    EXPECT_TRUE(ServerList::isLoaded());
    EXPECT_TRUE(Language::isLoaded());
    // The stage's network manager goes on being pumped: its schedule stays.
    EXPECT_TRUE(fx.harness().scheduler().isScheduled(&fx.mgr(), UpdateMgr::kScheduleKey));
}

TEST(UpdateMgrCheck, AnUnknownUpdateStateEndsInTheErrorDialog)
{
    UpdateFixture fx;
    // State 1 gets past the refusal check, so the unknown updateState alone leads to the dialog.
    // Such a value must not fall through to a game start.
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":7})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop()->getText(), "网络出错");
}

TEST(UpdateMgrVersion, ManifestVersionIsTrimmedAndAMissingOneKeepsVersion)
{
    struct Case {
        const char* manifest; // nullptr: no manifest at all
        const char* expected;
    };
    // "revision 3" has no version entry and the third case has no file, so both keep 1.2.0. The
    // other two show that blanks, a tab and a carriage return around the number are dropped.
    for (const Case& c : {Case{"version: 1.3.7 \nx  y  1", "1.3.7"}, Case{"revision 3\n", "1.2.0"},
                          Case{nullptr, "1.2.0"}, Case{"version:\t2.0.1\r\n", "2.0.1"}}) {
        UpdateFixture fx;
        fx.scriptVersionReplies({{200, kNoUpdate}});
        if (c.manifest != nullptr) {
            fx.writeShipped("db.conf", c.manifest);
        }
        // The app version 1.0.0 differs from the fallback 1.2.0, so a mix-up of the two would
        // show. Its major number 1 is not above that of any expected version, which keeps the
        // major upgrade path out of this test.
        fx.platform().setDeviceInfo(native::DeviceInfoId::kVersion, "1.0.0");
        fx.start();
        // Read straight after start() with no frame in between: the version is settled before any
        // reply can arrive, since the request has to carry it.
        EXPECT_EQ(fx.mgr().getResVersion(), c.expected);
        ASSERT_FALSE(fx.versions().empty());
        EXPECT_EQ(fx.versions().back(), c.expected);
    }
}

TEST(UpdateMgrVersion, AVersionThatIsNotDigitsAndDotsIsReportedAndNeitherSentNorShown)
{
    // 33 digits have the right form and are still refused, so the length of a version is limited
    // as well.
    const std::string longDigits(33, '1');
    // The bad forms are a suffix, an empty part between dots, a dot at the start or the end,
    // markup, nothing at all, and too many digits. For each one the whole run must go on with
    // 1.2.0.
    for (const std::string& bad : {std::string("1.3.7-beta"), std::string("1..3"), std::string(".1"), std::string("1."),
                                   std::string("<b>9</b>"), std::string(), longDigits}) {
        SCOPED_TRACE(bad);
        UpdateFixture fx;
        const engine::LogCapture& log = fx.harness().log();
        fx.scriptVersionReplies({{200, kNoUpdate}});
        fx.writeShipped("db.conf", "version:" + bad + "\nx  y  1\n");
        fx.platform().setDeviceInfo(native::DeviceInfoId::kVersion, "1.0.0");
        fx.start();
        ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
        EXPECT_EQ(fx.mgr().getResVersion(), "1.2.0");
        EXPECT_EQ(fx.versions().back(), "1.2.0");
        ASSERT_EQ(fx.versionQueries().size(), 1U);
        EXPECT_NE(fx.versionQueries()[0].find("clientversion=1.2.0&"), std::string::npos);
        EXPECT_TRUE(log.contains("UpdateMgr:getVersion db.conf names the version"));
        EXPECT_TRUE(log.contains("not digits and dots; version 1.2.0 is used"));
    }
    EXPECT_EQ(ResManifest::shownVersion("1\n\"2\x01"), "1??2?");
    // Longer text is cut to 32 characters and marked with three dots, which bounds what a manifest
    // can put into the log.
    EXPECT_EQ(ResManifest::shownVersion(longDigits), std::string(32, '1') + "...");
    for (const char* good : {"1", "1.2.0", "10.20.30.40", "0.0"}) {
        EXPECT_TRUE(ResManifest::isVersionText(good)) << good;
    }
}

TEST(UpdateMgrVersion, AMajorUpgradeDropsDownloadedResourcesAndSendsTheAppVersion)
{
    struct Case {
        const char* appVersion;
        const char* sent; // the version the check sends
        bool upgrade;
    };
    // Only the major number decides, measured against the downloaded 1.4.2. 2 is above 1 and
    // upgrades; 1.9.0 has the same major and does not; "x.0" has no number there and does not; "
    // 10.1 " is trimmed and upgrades with 10 against 1.
    for (const Case& c : {Case{"2.0.0", "2.0.0", true}, Case{"1.9.0", "1.4.2", false}, Case{"x.0", "1.4.2", false},
                          Case{" 10.1 ", "10.1", true}}) {
        UpdateFixture fx;
        fx.scriptVersionReplies({{200, kNoUpdate}});
        fx.writeShipped("db.conf", "version:2.0.0\nshipped.png  aaaa  1\n");
        // Without an upgrade the downloaded manifest goes before the shipped one, so 1.4.2 is sent
        // although the app ships 2.0.0.
        fx.writeDownloaded("db.conf", "version:1.4.2\nold.png  bbbb  1\n");
        fx.writeDownloaded("old.png", "o");
        fx.platform().setDeviceInfo(native::DeviceInfoId::kVersion, c.appVersion);
        fx.start();
        ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
        ASSERT_EQ(fx.versionQueries().size(), 1U);
        EXPECT_NE(fx.versionQueries()[0].find(std::string("clientversion=") + c.sent + "&"), std::string::npos)
            << c.appVersion;
        EXPECT_EQ(fx.mgr().getResVersion(), c.sent);
        EXPECT_EQ(fx.versions().back(), c.sent);
        EXPECT_EQ(fx.downloadedExists("old.png"), !c.upgrade) << c.appVersion;
        // After an upgrade, later comparisons use the manifest that came with the app.
        ASSERT_GE(fx.mgr().getLocalManifest().size(), 2U);
        // Entry 0 is the version line, so entry 1 is the first resource and tells which of the two
        // manifests was kept.
        EXPECT_EQ(fx.mgr().getLocalManifest()[1], c.upgrade ? "shipped.png  aaaa  1" : "old.png  bbbb  1");
    }
}

TEST(UpdateMgrPackage, OkDownloadsThePackageChecksItsSizeAndHandsItToTheInstaller)
{
    UpdateFixture fx;
    const std::string package(5000, 'p');
    fx.serveFile("client.apk", package);
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":")" + fx.filesUrl() +
                                       R"(","fileName":"client.apk","downloadSize":5000})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    UpdatePopTip* pop = fx.mgr().getScence()->getUpdatePop();
    EXPECT_EQ(pop->getKind(), UpdatePopTip::kKindOkCancel);
    // The text says that a new package must be downloaded and gives its size. The number is the
    // announced downloadSize as it stands, not turned into megabytes.
    EXPECT_EQ(pop->getText(), "有新的更新包需要下载\n下载大小为:5000");
    EXPECT_TRUE(pop->isOkShown());
    EXPECT_TRUE(pop->isCancelShown());
    EXPECT_FALSE(pop->isConfirmShown());
    UpdateFixture::tap(pop->getOkButton());
    EXPECT_EQ(fx.quitCount(), 0);
    // The tap closes the dialog and shows the progress layer within the same call, before another
    // frame runs.
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop(), nullptr);
    EXPECT_TRUE(fx.mgr().getScence()->getLayer()->isLoadShown());
    // Handing the package over ends the stage with a quit, not a game start, so the quit count
    // marks the end of this path.
    ASSERT_TRUE(fx.runUntil([&] { return fx.quitCount() > 0; }));
    ASSERT_EQ(fx.platform().callCount(native::PlatformCommand::kInstallApp), 1U);
    const auto& install = fx.platform().calls().back();
    EXPECT_EQ(install.command, native::PlatformCommand::kInstallApp);
    EXPECT_EQ(install.args, nlohmann::json::array({(fx.writable() / "apk/client.apk").string()}));
    EXPECT_EQ(fx.startCount(), 0);
    EXPECT_FALSE(ServerList::isLoaded());
}

TEST(UpdateMgrPackage, OnTheDesktopThePackageIsNeitherInstalledNorRun)
{
    UpdateFixture fx;
    // If this script were run it would create a file named "ran". The checks at the end look for
    // that file in the package folder and in the working directory.
    const std::string package = "#!/bin/sh\ntouch ran\n";
    fx.serveFile("client.sh", package);
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":")" + fx.filesUrl() +
                                       R"(","fileName":"client.sh","downloadSize":)" + std::to_string(package.size()) +
                                       "}"}});
    auto desktop = std::make_unique<native::DesktopPlatformBackend>(nullptr);
    // This backend replaces the fixture's fake platform, so the channel and version that the other
    // runs start with must be set here by hand.
    desktop->setInfo(MacInfo::CHANEL, "test04");
    desktop->setInfo(MacInfo::VERSION, "1.2.0");
    UpdateOptions options;
    options.platformBackend = std::move(desktop);
    fx.start(std::move(options));
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getOkButton());
    ASSERT_TRUE(fx.runUntil([&] { return fx.quitCount() > 0; }));
    EXPECT_TRUE(fx.harness().log().contains("INSTALL_APP is not available on this platform"));
    EXPECT_TRUE(std::filesystem::exists(fx.writable() / "apk/client.sh"));
    EXPECT_FALSE(std::filesystem::exists(fx.writable() / "apk/ran"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "ran"));
    EXPECT_EQ(fx.startCount(), 0);
}

TEST(UpdateMgrPackage, APackageOfTheWrongSizeIsRefused)
{
    UpdateFixture fx;
    fx.serveFile("client.apk", std::string(4999, 'p'));
    // The size is announced as the string "5000" and compared as a number with the 4999 bytes
    // served, so a package one byte short is refused.
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":")" + fx.filesUrl() +
                                       R"(","fileName":"client.apk","downloadSize":"5000"})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getOkButton());
    // The tap on OK has removed the first dialog, so this wait ends with the error dialog and not
    // with the old one.
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop()->getText(), "网络出错");
    EXPECT_EQ(fx.platform().callCount(native::PlatformCommand::kInstallApp), 0U);
    EXPECT_FALSE(std::filesystem::exists(fx.writable() / "apk/client.apk"));
    EXPECT_EQ(fx.quitCount(), 0);
}

TEST(UpdateMgrPackage, CancelAndCloseQuitAndAFailedDownloadShowsTheErrorDialog)
{
    {
        // The inner block destroys this fixture, its stage and its server before the second one is
        // built. OK is not tapped here, so no download starts, and both other buttons quit.
        UpdateFixture fx;
        fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":"http:\/\/127.0.0.1:1","fileName":"a.apk","downloadSize":1})"}});
        fx.start();
        ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
        UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getCancelButton());
        UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getCloseButton());
        EXPECT_EQ(fx.quitCount(), 2);
    }
    UpdateFixture fx;
    // The file named here was not given to serveFile, so the download fails after OK is tapped.
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":")" + fx.filesUrl() +
                                       R"(","fileName":"missing.apk","downloadSize":10})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getOkButton());
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop()->getText(), "网络出错");
    EXPECT_EQ(fx.platform().callCount(native::PlatformCommand::kInstallApp), 0U);
}

TEST(UpdateMgrPackage, ProgressTextsUseTheAnnouncedSize)
{
    UpdateFixture fx;
    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":2,"downloadUrl":"http://127.0.0.1:1","fileName":"a.apk","downloadSize":2500000})"}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.dialogShown(); }));
    UpdateFixture::tap(fx.mgr().getScence()->getUpdatePop()->getOkButton());
    // The sink exists right after the tap. Calling it by hand, with no frame in between, gives an
    // exact percentage that a real transfer would not.
    IDownloadSink* sink = fx.mgr().getCurrentSink();
    ASSERT_NE(sink, nullptr);
    sink->onProgress("a.apk", 50.0);
    // M stands for a million bytes, with two decimals: 50 percent of 2500000 is 1250000, shown as
    // 1.25M of 2.50M.
    EXPECT_EQ(fx.mgr().getScence()->getLayer()->getText(), "已下载 1.25M/2.50M");
    EXPECT_DOUBLE_EQ(fx.mgr().getScence()->getLayer()->getPercent(), 50.0);
}

} // namespace
