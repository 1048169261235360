/*
 * Runs complete resource updates against the fixture's local server. A scripted version reply
 * names the manifest db.conf, the manifest decides which files are fetched, and fetched files wait
 * in assets/tmp until all of them can be moved into assets together. A test first writes the
 * installed files, then serves the remote ones and scripts the reply, and only then calls start(),
 * because the server answers from whatever is set when a request comes in. After that runUntil
 * pumps frames until the update settles or the sink reaches a wanted state, and the test checks
 * files, hit counts, texts and log.
 */
#include "UpdateMgr/DownloadResSink.h"

#include "UpdateFixture.h"
#include "UpdateMgr/UpdateFileMover.h"
#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateMgr.h"
#include "UpdateMgr/UpdateView.h"
#include "app/Define/ServerList.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using update_testing::UpdateFixture;
namespace fs = std::filesystem;

// The version reply of a resource update, with the address written as the service writes it
// (every slash after a backslash).
std::string hotReply(const UpdateFixture& fx, const std::string& manifest)
{
    // The literal holds two backslashes and a slash. JSON decoding turns the pair into one, so the
    // decoded address still has a backslash before each slash: a/b is sent as a\\/b and decoded to
    // a\/b.
    std::string address;
    for (const char c : fx.filesUrl()) {
        address += c == '/' ? std::string("\\\\/") : std::string(1, c);
    }
    return R"({"state":1,"updateState":1,"downloadUrl":")" + address + R"(","fileName":"db.conf","downloadSize":)" +
           std::to_string(manifest.size()) + "}";
}

// Gives null while another stage is the current sink, so tests can poll it to wait for the
// resource stage.
DownloadResSink* resSink(UpdateFixture& fx) { return dynamic_cast<DownloadResSink*>(fx.mgr().getCurrentSink()); }

// Starts each test from an installed version 1.2.0 with five files and a manifest that lists them.
class ResourceUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.writeDownloaded("same.png", "same");
        fx.writeDownloaded("changed.png", "old changed");
        fx.writeDownloaded("grow.txt", "ggg");
        fx.writeDownloaded("zero.txt", "zz");
        fx.writeDownloaded("localonly.png", "mine");
        // The grow.txt line is put together by hand: it has the MD5 of "gggg" but the length 3. A
        // remote line for "gggg" then differs in length alone, which shows that an equal MD5 is
        // not enough to skip a file.
        local = "version:1.2.0\n" + UpdateFixture::line("same.png", "same") + "\n" +
                UpdateFixture::line("changed.png", "old changed") + "\n" + "grow.txt  " +
                UpdateFixture::md5("gggg") + "  3\n" + UpdateFixture::line("zero.txt", "zz") + "\n" +
                UpdateFixture::line("localonly.png", "mine");
        fx.writeDownloaded("db.conf", local);
    }

    // The installed manifest exactly as SetUp wrote it. Tests of refused or undone updates compare
    // db.conf with it byte for byte.
    std::string oldManifest() const { return local; }

    UpdateFixture fx;
    std::string local;
};

// Six files are listed and five are fetched, since same.png agrees in both MD5 and length.
// localonly.png is missing from the remote manifest and must still stay on disk.
TEST_F(ResourceUpdate, NewChangedAndZeroLengthFilesLoadAFailingOneInASecondPass)
{
    // The blank after "version:" is deliberate: the version is expected back as "1.3.0" without
    // it.
    const std::string remote = "version: 1.3.0\n" + UpdateFixture::line("same.png", "same") + "\n" +
                               UpdateFixture::line("changed.png", "new changed!") + "\n" +
                               UpdateFixture::line("grow.txt", "gggg") + "\n" + UpdateFixture::line("zero.txt", "") +
                               "\n" + UpdateFixture::line("new/deep.png", "deep") + "\n" +
                               UpdateFixture::line("flaky.bin", "flaky") + "\n";
    fx.serveFile("db.conf", remote);
    fx.serveFile("same.png", "same");
    fx.serveFile("changed.png", "new changed!");
    fx.serveFile("grow.txt", "gggg");
    fx.serveFile("zero.txt", "");
    fx.serveFile("new/deep.png", "deep");
    // The first request for flaky.bin is answered with status 500 and the second with the content,
    // which forces a second pass.
    fx.serveFile("flaky.bin", "flaky", 1);
    fx.scriptVersionReplies({{200, hotReply(fx, remote)}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    ASSERT_EQ(fx.startCount(), 1);
    EXPECT_FALSE(fx.dialogShown());

    EXPECT_EQ(fx.readDownloaded("same.png"), "same");
    EXPECT_EQ(fx.readDownloaded("changed.png"), "new changed!");
    EXPECT_EQ(fx.readDownloaded("grow.txt"), "gggg");
    EXPECT_TRUE(fx.downloadedExists("zero.txt"));
    EXPECT_EQ(fx.readDownloaded("zero.txt"), "");
    EXPECT_EQ(fx.readDownloaded("new/deep.png"), "deep");
    EXPECT_EQ(fx.readDownloaded("flaky.bin"), "flaky");
    EXPECT_EQ(fx.readDownloaded("localonly.png"), "mine");
    EXPECT_EQ(fx.readDownloaded("db.conf"), remote);

    // A second pass asks only for what failed in the first: flaky.bin has two hits, while
    // changed.png and zero.txt stay at one.
    EXPECT_EQ(fx.fileHits("same.png"), 0);
    EXPECT_EQ(fx.fileHits("changed.png"), 1);
    EXPECT_EQ(fx.fileHits("zero.txt"), 1);
    EXPECT_EQ(fx.fileHits("flaky.bin"), 2);

    DownloadResSink* sink = resSink(fx);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->getState(), DownloadResSink::Finished);
    EXPECT_EQ(sink->getPass(), 2);
    // Bytes of changed.png, grow.txt, zero.txt, new/deep.png and flaky.bin, 25 in all. same.png is
    // not fetched and so adds nothing.
    const double total = 12 + 4 + 0 + 4 + 5;
    EXPECT_DOUBLE_EQ(sink->getTotal(), total);
    EXPECT_DOUBLE_EQ(sink->getLoaded(), total); // the flaky file counts once

    // The version is read again from the new manifest, the stage's parts are released and the
    // temporary folder is gone.
    EXPECT_EQ(fx.mgr().getResVersion(), "1.3.0");
    EXPECT_EQ(fx.versions().back(), "1.3.0");
    EXPECT_FALSE(ServerList::isLoaded());
    EXPECT_FALSE(fs::exists(fx.writable() / "assets/tmp"));

    // The loaded part is written like the total, from 0 to the whole total.
    const auto& texts = fx.progressTexts();
    // runUntil collects these texts once per frame and drops repeats in a row, so in-between
    // values depend on timing. Only the first and last amounts are certain enough to check.
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "已下载 0/25"), texts.end());
    EXPECT_EQ(texts.back(), "已下载 25/25");
    EXPECT_DOUBLE_EQ(fx.mgr().getScence()->getLayer()->getPercent(), 100.0);
}

// The server holds both files back, so no real transfer disturbs the numbers while the test calls
// the sink's callbacks directly.
TEST_F(ResourceUpdate, TheBarMovesAsBytesArriveAndTheLoadedPartIsFormattedLikeTheTotal)
{
    // 3000 and 1000 bytes make 4000, shown as 4.00K: a K here is 1000 bytes, not 1024.
    const std::string big(3000, 'b');
    const std::string remote = "version:1.3.0\n" + UpdateFixture::line("big.bin", big) + "\n" +
                               UpdateFixture::line("small.bin", std::string(1000, 's')) + "\n";
    fx.serveFile("db.conf", remote);
    fx.serveFile("big.bin", big, 0, true); // held back: the test drives the progress itself
    fx.serveFile("small.bin", std::string(1000, 's'), 0, true);
    fx.scriptVersionReplies({{200, hotReply(fx, remote)}});
    fx.start();
    // The sink is null until the version reply has been handled, so that is tested before its
    // state.
    ASSERT_TRUE(fx.runUntil([&] { return resSink(fx) != nullptr && resSink(fx)->getState() == DownloadResSink::DownloadRes; }));
    DownloadResSink* sink = resSink(fx);
    UpdateLayer* layer = fx.mgr().getScence()->getLayer();
    EXPECT_EQ(layer->getText(), "已下载 0/4.00K");
    struct Step {
        const char* file;
        double percent;
        const char* text;
        double bar;
    };
    // The steps build on each other, so their order matters. Half of big.bin is 1500 bytes, and
    // 1500 of 4000 is 37.5 percent. A fifth of small.bin adds 200, giving 1700 and 42.5. The whole
    // of big.bin gives 3200 and 80.
    for (const Step& step : {Step{"big.bin", 50.0, "已下载 1.50K/4.00K", 37.5}, Step{"small.bin", 20.0, "已下载 1.70K/4.00K", 42.5},
                             Step{"big.bin", 100.0, "已下载 3.20K/4.00K", 80.0},
                             Step{"big.bin", 250.0, "已下载 3.20K/4.00K", 80.0}, // a percent past 100 counts as 100
                             Step{"other.bin", 50.0, "已下载 3.20K/4.00K", 80.0}}) { // not asked for
        SCOPED_TRACE(std::string(step.file) + " " + std::to_string(step.percent));
        sink->onProgress(step.file, step.percent);
        EXPECT_EQ(layer->getText(), step.text);
        EXPECT_DOUBLE_EQ(layer->getPercent(), step.bar);
    }
    // A failed transfer gives its bytes back.
    sink->onLoadedFailed("small.bin", "");
    // The 200 bytes counted for small.bin are taken off again, leaving 3000.
    EXPECT_EQ(layer->getText(), "已下载 3.00K/4.00K");
}

// The one remote line equals the installed one, so no file is fetched. The manifest must be
// replaced all the same, because the resource version is read from it.
TEST_F(ResourceUpdate, AnUnchangedManifestMovesOnlyTheManifestAndStarts)
{
    const std::string remote = "version:1.2.1\n" + UpdateFixture::line("same.png", "same") + "\n";
    fx.serveFile("db.conf", remote);
    fx.scriptVersionReplies({{200, hotReply(fx, remote)}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    EXPECT_EQ(fx.startCount(), 1);
    EXPECT_EQ(fx.fileHits("same.png"), 0);
    EXPECT_EQ(fx.readDownloaded("db.conf"), remote);
    EXPECT_EQ(fx.mgr().getResVersion(), "1.2.1");
}

// One bad file blocks the whole update, even though fresh.png arrives intact.
TEST_F(ResourceUpdate, ATamperedFileIsRefusedAndNothingIsReplaced)
{
    const std::string remote = "version:1.3.0\n" + UpdateFixture::line("changed.png", "new changed!") + "\n" +
                               UpdateFixture::line("fresh.png", "fresh") + "\n";
    fx.serveFile("db.conf", remote);
    // Both texts have 12 bytes, so a length check would let this one through and only the MD5
    // tells them apart.
    fx.serveFile("changed.png", "evil changed"); // same length, other bytes
    fx.serveFile("fresh.png", "fresh");
    fx.scriptVersionReplies({{200, hotReply(fx, remote)}});
    UpdateOptions options;
    // Limits the retries: changed.png is asked for in both passes, fresh.png only in the first, as
    // it was accepted there.
    options.maxFilePasses = 2;
    fx.start(std::move(options));
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    ASSERT_TRUE(fx.dialogShown());
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop()->getText(), "网络出错");
    EXPECT_EQ(fx.startCount(), 0);
    EXPECT_EQ(fx.fileHits("changed.png"), 2);
    EXPECT_EQ(fx.fileHits("fresh.png"), 1);
    EXPECT_EQ(fx.readDownloaded("changed.png"), "old changed");
    // fresh.png was fetched and matched its line, yet it must not appear, since files are moved in
    // only when the whole set is good.
    EXPECT_FALSE(fx.downloadedExists("fresh.png"));
    EXPECT_EQ(fx.readDownloaded("db.conf"), oldManifest());
    EXPECT_FALSE(fs::exists(fx.writable() / "assets/tmp"));
    EXPECT_TRUE(fx.harness().log().contains("its MD5 is not the manifest's"));
}

// Covers a climb out of the folder, an absolute path, a climb hidden behind a subfolder, and the
// updater's own tmp folder.
TEST_F(ResourceUpdate, AManifestLineThatLeavesTheResourceFolderRefusesTheUpdate)
{
    for (const std::string bad : {"../evil.txt", "/etc/evil.txt", "ui/../../evil.txt", "tmp/evil.txt"}) {
        // Each path gets its own fixture, and with it a new server and hit counts. The constructor
        // also points the shared FileUtils at this fixture's folders, so the loop works with one
        // and not with fx.
        UpdateFixture one;
        one.writeDownloaded("db.conf", "version:1.2.0\n");
        const std::string remote = "version:1.3.0\n" + UpdateFixture::line("fine.png", "fine") + "\n" +
                                   UpdateFixture::line(bad, "evil") + "\n";
        one.serveFile("db.conf", remote);
        one.serveFile("fine.png", "fine");
        one.scriptVersionReplies({{200, hotReply(one, remote)}});
        one.start();
        ASSERT_TRUE(one.runUntil([&] { return one.settled(); })) << bad;
        EXPECT_TRUE(one.dialogShown()) << bad;
        EXPECT_EQ(one.startCount(), 0) << bad;
        // The line for fine.png is valid, but the manifest is refused as a whole before any file
        // is requested.
        EXPECT_EQ(one.fileHits("fine.png"), 0) << bad;
        EXPECT_FALSE(fs::exists(one.writable() / "evil.txt")) << bad;
        EXPECT_EQ(one.readDownloaded("db.conf"), "version:1.2.0\n") << bad;
        EXPECT_TRUE(one.harness().log().contains("ResManifest:parseEntries refused line 3")) << bad;
    }
}

// db.conf is announced but never served, so each request gets a 404. With the options left as they
// are, the stage gives up after three tries.
TEST_F(ResourceUpdate, AManifestThatNeverArrivesEndsInTheErrorDialog)
{
    fx.scriptVersionReplies({{200, hotReply(fx, "0123456789")}});
    fx.start();
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    EXPECT_TRUE(fx.dialogShown());
    EXPECT_EQ(fx.fileHits("db.conf"), 3);
    EXPECT_EQ(fx.startCount(), 0);
    EXPECT_EQ(fx.readDownloaded("db.conf"), oldManifest());
}

TEST_F(ResourceUpdate, ADownloadThatGoesSilentFailsAndEndsInTheErrorDialog)
{
    const std::string remote = "version:1.3.0\n" + UpdateFixture::line("fresh.png", "fresh") + "\n";
    // Held back: the server takes the request but sends nothing until the fixture is destroyed, so
    // only the stall limit can end the download.
    fx.serveFile("db.conf", remote, 0, true);
    fx.scriptVersionReplies({{200, hotReply(fx, remote)}});
    UpdateOptions options;
    // With one try allowed, the first stall of one second already ends the stage. The clock is
    // moved by runUntil, one frame at a time.
    options.downloadStallSeconds = 1;
    options.maxManifestTries = 1;
    fx.start(std::move(options));
    ASSERT_TRUE(fx.runUntil([&] { return fx.settled(); }));
    EXPECT_TRUE(fx.dialogShown());
    EXPECT_EQ(fx.mgr().getScence()->getUpdatePop()->getText(), "网络出错");
    EXPECT_EQ(fx.startCount(), 0);
    EXPECT_TRUE(fx.harness().log().contains("the manifest cannot be downloaded"));
    EXPECT_TRUE(fx.harness().log().contains("nothing received for 1 s"));
    EXPECT_GE(fx.clockSeconds(), 1.0); // a second of the stage's clock, not of real time
    EXPECT_EQ(fx.fileHits("fresh.png"), 0);
    EXPECT_EQ(fx.readDownloaded("db.conf"), oldManifest());
}

// The manifest is not served here, so its requests fail. The high number of tries keeps the stage
// in DownloadConfig while the test reports progress by hand.
TEST_F(ResourceUpdate, ManifestProgressShowsItsShareOfTheAnnouncedSize)
{
    fx.scriptVersionReplies(
        {{200, R"({"state":1,"updateState":1,"downloadUrl":")" + fx.filesUrl() +
                   R"(","fileName":"db.conf","downloadSize":2500000})"}});
    UpdateOptions options;
    options.maxManifestTries = 1000;
    fx.start(std::move(options));
    ASSERT_TRUE(fx.runUntil([&] { return resSink(fx) != nullptr; }));
    DownloadResSink* sink = resSink(fx);
    ASSERT_EQ(sink->getState(), DownloadResSink::DownloadConfig);
    EXPECT_TRUE(fx.mgr().getScence()->getLayer()->isLoadShown());
    // Half of the announced 2500000 bytes is 1250000, written as 1.25M, so an M is a million
    // bytes.
    sink->onProgress("db.conf", 50.0);
    EXPECT_EQ(fx.mgr().getScence()->getLayer()->getText(), "正在下载配置文件1.25M/2.50M");
    // Progress for another name must leave the bar at 50.
    sink->onProgress("other.png", 70.0); // not the manifest
    EXPECT_DOUBLE_EQ(fx.mgr().getScence()->getLayer()->getPercent(), 50.0);
}

// Rebuilds what a killed run leaves behind: new files in place, a journal that was never
// committed, and a stray staged file.
TEST_F(ResourceUpdate, AnUpdateCutOffInTheLastRunIsUndoneBeforeTheManifestIsRead)
{
    fx.writeDownloaded("tmp/changed.png", "new changed!");
    fx.writeDownloaded("tmp/db.conf", "version:9.9.9\n");
    // The two moves are changed.png and then db.conf, so the cut falls after the manifest is in
    // place but before the update counts as done.
    UpdateFileMover::setInterruptAfterForTest(2); // both files in place, no commit
    UpdateFileMover mover(fx.writable() / "assets", fx.writable() / "assets/tmp");
    ASSERT_FALSE(mover.moveIn({"changed.png"}, "db.conf", "db.conf"));
    // The setting is static and outlives the mover, so it has to be switched off before the
    // manager runs.
    UpdateFileMover::setInterruptAfterForTest(-1);
    // Makes sure the new manifest really is in place. Otherwise the checks after start() would
    // pass without anything having been undone.
    ASSERT_EQ(fx.readDownloaded("db.conf"), "version:9.9.9\n");
    fx.writeDownloaded("tmp/staged-then-killed.png", "half");

    fx.scriptVersionReplies({{200, R"({"state":1,"updateState":0})"}});
    fx.start();
    // No frame is pumped between start() and these checks, so the undo and the reading of the
    // version must both happen while UpdateMgr is being constructed.
    EXPECT_EQ(fx.mgr().getResVersion(), "1.2.0");
    EXPECT_EQ(fx.readDownloaded("changed.png"), "old changed");
    EXPECT_EQ(fx.readDownloaded("db.conf"), oldManifest());
    // What the killed run staged is gone before this run stages its own.
    EXPECT_FALSE(fx.downloadedExists("tmp"));
}

} // namespace
