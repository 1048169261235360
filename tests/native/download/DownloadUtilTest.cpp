#include "native/download/DownloadUtil.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "native/http/support/SelfSignedCertificate.h"
#include "support/ReleaseGate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {
namespace fs = std::filesystem;
using testing_support::pumpUntil;

std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Reports {
    std::vector<std::string> order; // "loaded:a.txt", "failed:b.txt"
    std::map<std::string, std::string> loaded;
    std::map<std::string, std::string> failed;
    std::map<std::string, std::vector<double>> progress;
};

class DownloadUtilTest : public ::testing::Test {
protected:
    void TearDown() override { hangUp.open(); }
    void SetUp() override
    {
        files["a.txt"] = "alpha";
        files["ui/b.png"] = std::string("\x89PNG\0data", 9);
        files["a b.txt"] = "spaced";
        files["big.bin"] = std::string(300000, 'z');
        auto& server = loopback.server();
        server.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            const std::string name = req.matches[1];
            if (name == "cut.bin") {
                // Announces 1000 bytes, sends 100 and hangs up.
                res.set_content_provider(1000, "application/octet-stream",
                                         [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset > 0) {
                                                 return false;
                                             }
                                             sink.write(std::string(100, 'c').data(), 100);
                                             return true;
                                         });
                return;
            }
            if (name == "hang.bin") {
                // Announces 1000 bytes, sends 100, then nothing until the test ends.
                res.set_content_provider(1000, "application/octet-stream",
                                         [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset == 0) {
                                                 sink.write(std::string(100, 'h').data(), 100);
                                                 return true;
                                             }
                                             hangUp.wait();
                                             return false;
                                         });
                return;
            }
            const auto found = files.find(name);
            if (found == files.end()) {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            res.set_content(found->second, "application/octet-stream");
        });
        loopback.start();

        util.regProgress([this](const std::string& name, double percent) { reports.progress[name].push_back(percent); });
        util.regLoaded([this](const std::string& name, const std::string& path) {
            reports.order.push_back("loaded:" + name);
            reports.loaded[name] = path;
        });
        util.regLoadedFailed([this](const std::string& name, const std::string& path) {
            reports.order.push_back("failed:" + name);
            reports.failed[name] = path;
        });
    }

    bool pumpAll()
    {
        return pumpUntil([&] { return util.pendingCount() == 0; }, [&] {
            util.wait(5);
            util.pump();
        });
    }
    fs::path writable() const { return temp.path() / "writable"; }
    bool partialFolderEmpty() const
    {
        std::error_code ignored;
        return !fs::exists(writable() / ".partial") || fs::is_empty(writable() / ".partial", ignored);
    }
    std::string base() const { return loopback.url("/files"); }

    testing_support::TempDir temp;
    std::map<std::string, std::string> files;
    std::atomic<int> hits{0};
    testing_support::ReleaseGate hangUp; // lets hang.bin end once the test is over
    testing_support::LoopbackHttpServer loopback;
    native::DownloadUtil util{temp.path() / "writable"};
    Reports reports;
};

TEST_F(DownloadUtilTest, AFileLandsInItsFolderWithProgressEndingAt100)
{
    util.requestAsyLoad("big.bin", base() + "/", true, "apk/");
    EXPECT_TRUE(reports.order.empty()) << "reports come from the pump only";
    ASSERT_TRUE(pumpAll());
    ASSERT_EQ(reports.order, std::vector<std::string>{"loaded:big.bin"});
    const fs::path saved = writable() / "apk" / "big.bin";
    EXPECT_EQ(reports.loaded["big.bin"], saved.string());
    EXPECT_EQ(slurp(saved), files["big.bin"]);
    const auto& progress = reports.progress["big.bin"];
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0);
    EXPECT_TRUE(partialFolderEmpty());
}

TEST_F(DownloadUtilTest, ATransferThatGoesSilentFailsAfterTheStallTimeOnItsClock)
{
    double now = 100.0;
    util.setClock([&] { return now; });
    util.setStallTimeoutSeconds(2);
    engine::LogCapture capture;
    util.requestAsyLoad("hang.bin", base(), true, "assets/tmp/");
    // The 100 bytes arrive at 100 s (the pump that reports 10% saw them); silence is counted
    // from the last ones received. A 0% report, the headers alone, is no sign of them yet.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const auto& progress = reports.progress["hang.bin"];
            return !progress.empty() && progress.back() >= 10.0;
        },
        [&] {
            util.wait(5);
            util.pump();
        }));
    EXPECT_EQ(reports.progress["hang.bin"].back(), 10.0);
    // The server sends nothing more, so nothing can restart the silence after this.
    now = 101.9;
    util.pump();
    EXPECT_TRUE(reports.order.empty()) << "1.9 s of silence is not yet a stall";
    now = 102.0;
    util.pump();
    EXPECT_EQ(reports.order, std::vector<std::string>{"failed:hang.bin"});
    EXPECT_TRUE(capture.contains("DownloadUtil:download \"hang.bin\" failed: nothing received for 2 s"));
    EXPECT_FALSE(fs::exists(writable() / "assets" / "tmp" / "hang.bin"));
    EXPECT_TRUE(partialFolderEmpty());
    EXPECT_EQ(util.pendingCount(), 0u);
}

TEST_F(DownloadUtilTest, AListLandsEveryGoodFileAndLeavesNothingOfTheFailedOnes)
{
    engine::LogCapture capture;
    util.requestAsyLoadList({"a.txt", "missing.txt", "ui/b.png", "cut.bin", "a b.txt"}, base(), "assets/tmp/");
    ASSERT_TRUE(pumpAll());
    const fs::path folder = writable() / "assets" / "tmp";
    EXPECT_EQ(reports.loaded.size(), 3u);
    EXPECT_EQ(reports.loaded["a.txt"], (folder / "a.txt").string());
    EXPECT_EQ(slurp(folder / "a.txt"), "alpha");
    EXPECT_EQ(slurp(folder / "ui" / "b.png"), files["ui/b.png"]);
    EXPECT_EQ(slurp(folder / "a b.txt"), "spaced");
    EXPECT_EQ(reports.failed.size(), 2u);
    EXPECT_EQ(reports.failed["missing.txt"], (folder / "missing.txt").string());
    EXPECT_FALSE(fs::exists(folder / "missing.txt"));
    EXPECT_FALSE(fs::exists(folder / "cut.bin")) << "a cut transfer leaves no partial file";
    EXPECT_TRUE(partialFolderEmpty());
    EXPECT_EQ(reports.order.size(), 5u) << "each name is reported once";
    EXPECT_EQ(capture.errors().size(), 2u);
    EXPECT_TRUE(capture.contains("DownloadUtil:download \"missing.txt\" failed: HTTP status 404"));
}

TEST_F(DownloadUtilTest, AFailedDownloadKeepsTheFileItWouldHaveReplaced)
{
    fs::create_directories(writable() / "icons");
    std::ofstream(writable() / "icons" / "missing.txt") << "old copy";
    engine::LogCapture capture;
    util.requestAsyLoad("missing.txt", base(), true, "icons");
    ASSERT_TRUE(pumpAll());
    EXPECT_EQ(reports.order, std::vector<std::string>{"failed:missing.txt"});
    EXPECT_EQ(slurp(writable() / "icons" / "missing.txt"), "old copy");
}

TEST_F(DownloadUtilTest, NamesAndFoldersThatLeaveTheirRootAreRefused)
{
    struct Case {
        std::string name;
        std::string folder;
    };
    const Case cases[] = {
        {"../escape.txt", "assets/tmp/"}, {"ui/../../../escape.txt", "assets/tmp/"}, {"/etc/passwd", "assets/tmp/"},
        {"", "assets/tmp/"},              {"a.txt", "../outside/"},                  {"a.txt", "/tmp/"},
    };
    for (const auto& c : cases) {
        engine::LogCapture capture;
        reports = {};
        util.requestAsyLoad(c.name, base(), true, c.folder);
        util.pump();
        EXPECT_EQ(reports.order, std::vector<std::string>{"failed:" + c.name}) << c.name << " in " << c.folder;
        EXPECT_EQ(reports.failed[c.name], "");
        EXPECT_EQ(capture.errors().size(), 1u) << c.name << " in " << c.folder;
    }
    engine::LogCapture capture;
    reports = {};
    util.requestAsyLoadList({"../x.txt", "a.txt"}, base(), "assets/tmp/");
    ASSERT_TRUE(pumpAll());
    EXPECT_EQ(reports.order, (std::vector<std::string>{"failed:../x.txt", "loaded:a.txt"}));
    EXPECT_EQ(hits, 1) << "refused names never reach the network";
    EXPECT_FALSE(fs::exists(temp.path() / "x.txt"));
    EXPECT_FALSE(fs::exists(temp.path() / "escape.txt"));
}

TEST_F(DownloadUtilTest, OnlyHttpAddressesAreFetched)
{
    engine::LogCapture capture;
    util.requestAsyLoad("passwd", "file:///etc", true, "");
    util.pump();
    EXPECT_EQ(reports.order, std::vector<std::string>{"failed:passwd"});
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_FALSE(fs::exists(writable() / "passwd"));
}

TEST_F(DownloadUtilTest, WithoutRefreshASavedFileIsReportedWithoutFetching)
{
    fs::create_directories(writable());
    std::ofstream(writable() / "a.txt") << "cached";
    util.requestAsyLoad("a.txt", base(), false, "");
    util.pump();
    EXPECT_EQ(reports.order, std::vector<std::string>{"loaded:a.txt"});
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(slurp(writable() / "a.txt"), "cached");

    util.requestAsyLoad("a.txt", base(), true, "");
    ASSERT_TRUE(pumpAll());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(slurp(writable() / "a.txt"), "alpha");
}

TEST_F(DownloadUtilTest, AHandlerMayAskForMoreAndMayThrow)
{
    int retries = 0;
    util.regLoadedFailed([&](const std::string& name, const std::string&) {
        reports.order.push_back("failed:" + name);
        if (++retries < 3) {
            util.requestAsyLoad(name, base(), true, ""); // the icon store's retry
        }
        engine::fail("sink broke");
    });
    engine::LogCapture capture;
    util.requestAsyLoad("missing.txt", base(), false, "");
    ASSERT_TRUE(pumpAll());
    EXPECT_EQ(reports.order, (std::vector<std::string>{"failed:missing.txt", "failed:missing.txt", "failed:missing.txt"}));
    EXPECT_EQ(capture.count("sink broke"), 3u);
}

TEST_F(DownloadUtilTest, ASyncLoadReportsBeforeItReturns)
{
    util.requestSyncLoad("ui/b.png", base(), true, "heads");
    EXPECT_EQ(reports.order, std::vector<std::string>{"loaded:ui/b.png"});
    EXPECT_EQ(slurp(writable() / "heads" / "ui" / "b.png"), files["ui/b.png"]);
}

TEST_F(DownloadUtilTest, ParallelLimitQueuesTheRest)
{
    util.setMaxParallel(1);
    util.requestAsyLoadList({"a.txt", "ui/b.png", "a b.txt", "big.bin"}, base(), "q");
    EXPECT_EQ(util.pendingCount(), 4u);
    ASSERT_TRUE(pumpAll());
    EXPECT_EQ(reports.order,
              (std::vector<std::string>{"loaded:a.txt", "loaded:ui/b.png", "loaded:a b.txt", "loaded:big.bin"}));
}

TEST_F(DownloadUtilTest, ServicesSharingAWritableFolderDoNotMixTheirFiles)
{
    // The update stage and the game each have a service on the same writable folder.
    native::DownloadUtil second(writable());
    std::vector<std::string> secondLoaded;
    second.regLoaded([&](const std::string& name, const std::string&) { secondLoaded.push_back(name); });
    util.requestAsyLoad("big.bin", base(), true, "one");
    second.requestAsyLoad("a.txt", base(), true, "two");
    ASSERT_TRUE(pumpUntil([&] { return util.pendingCount() == 0 && second.pendingCount() == 0; }, [&] {
        util.pump();
        second.pump();
    }));
    EXPECT_EQ(slurp(writable() / "one" / "big.bin"), files["big.bin"]);
    EXPECT_EQ(slurp(writable() / "two" / "a.txt"), "alpha");
    EXPECT_EQ(secondLoaded, std::vector<std::string>{"a.txt"});
}

TEST_F(DownloadUtilTest, PartialFilesOfAnEarlierRunAreCleanedUp)
{
    fs::create_directories(writable() / ".partial");
    std::ofstream(writable() / ".partial" / "1-7.part") << "left by a crash";
    native::DownloadUtil fresh(writable());
    EXPECT_TRUE(partialFolderEmpty());
}

TEST_F(DownloadUtilTest, DroppingTheServiceMidTransferLeavesNoPartialFile)
{
    {
        native::DownloadUtil local(writable());
        local.requestAsyLoad("big.bin", base(), true, "x");
        local.pump();
    }
    EXPECT_TRUE(partialFolderEmpty());
    EXPECT_FALSE(fs::exists(writable() / "x" / "big.bin"));
}

TEST_F(DownloadUtilTest, AnHttpsDownloadIsNeverRedirectedToHttp)
{
    const auto certificate = testing_support::writeSelfSignedCertificate(temp.path());
    httplib::SSLServer tls(certificate.certificateFile.c_str(), certificate.keyFile.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/secure/a.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("tls", "text/plain"); });
    tls.Get("/moved/a.txt", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secure/a.txt"); });
    tls.Get("/down/a.txt", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(base() + "/a.txt");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    const std::string secure = "https://127.0.0.1:" + std::to_string(port);
    util.setCaFile(certificate.certificateFile.string());

    util.requestAsyLoad("a.txt", secure + "/moved/", true, "up");
    util.requestAsyLoad("a.txt", secure + "/down/", true, "down");
    const bool finished = pumpAll();
    tls.stop();
    thread.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(slurp(writable() / "up" / "a.txt"), "tls");
    EXPECT_EQ(reports.failed.count("a.txt"), 1U);
    EXPECT_FALSE(fs::exists(writable() / "down" / "a.txt")) << "the plain-HTTP copy is never fetched";
    EXPECT_EQ(hits.load(), 0);
}

} // namespace
