#include "app/NetMgr/DownloadProxy.h"
#include "app/NetMgr/HttpProxy.h"
#include "app/NetMgr/IDownloadSink.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/download/DownloadUtil.h"
#include "native/http/HttpClient.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace {

using testing_support::pumpUntil;

struct Answer {
    int result = -1;
    std::string body;
};

class HttpProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& server = loopback.server();
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"state\":1}", "application/json"); });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("slow", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 204;
        });
        server.Get("/hang", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        loopback.start();
    }

    HttpProxy::Callback record(Answer& answer)
    {
        return [&answer](int result, const std::string& body) {
            answer.result = result;
            answer.body = body;
        };
    }

    bool pumpUntilDone(const std::vector<const Answer*>& answers)
    {
        return pumpUntil(
            [&] {
                for (const Answer* a : answers) {
                    if (a->result < 0) {
                        return false;
                    }
                }
                return true;
            },
            [&] {
                client.wait(5);
                client.pump();
            });
    }

    engine::LogCapture log;
    testing_support::LoopbackHttpServer loopback;
    native::HttpClient client;
    HttpProxy proxy{client};
};

TEST_F(HttpProxyTest, SixRequestsInFlightGrowThePoolToSix)
{
    EXPECT_EQ(proxy.getCurPoolNum(), 5);
    std::vector<Answer> answers(6);
    for (Answer& answer : answers) {
        proxy.requestGet(loopback.url("/slow"), 5000, record(answer));
    }
    EXPECT_EQ(proxy.getCurPoolNum(), 0);
    EXPECT_EQ(proxy.inFlightCount(), 6U);
    ASSERT_TRUE(pumpUntilDone({&answers[0], &answers[1], &answers[2], &answers[3], &answers[4], &answers[5]}));
    for (const Answer& answer : answers) {
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(answer.body, "slow");
    }
    EXPECT_EQ(proxy.getCurPoolNum(), 6);
    EXPECT_EQ(proxy.inFlightCount(), 0U);

    // Pooled objects serve again.
    Answer again;
    proxy.requestGet(loopback.url("/ok"), 5000, record(again));
    EXPECT_EQ(proxy.getCurPoolNum(), 5);
    ASSERT_TRUE(pumpUntilDone({&again}));
    EXPECT_EQ(again.body, "{\"state\":1}");
    EXPECT_EQ(proxy.getCurPoolNum(), 6);
}

TEST_F(HttpProxyTest, AnythingButStatus200IsZeroAlone)
{
    std::vector<Answer> answers(3);
    proxy.requestGet(loopback.url("/missing"), 5000, record(answers[0]));
    proxy.requestGet(loopback.url("/moved"), 5000, record(answers[1]));
    proxy.requestGet(loopback.url("/hang"), 100, record(answers[2])); // times out
    ASSERT_TRUE(pumpUntilDone({&answers[0], &answers[1], &answers[2]}));
    for (const Answer& answer : answers) {
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(answer.body, "");
    }
    EXPECT_TRUE(log.contains("HttpProxy:onComplete readyState:4 status:404 statusText:Not Found"));
    EXPECT_EQ(proxy.getCurPoolNum(), 5);
}

TEST_F(HttpProxyTest, ARequestThatCannotStartFailsAtOnce)
{
    Answer answer;
    proxy.requestGet("ftp://127.0.0.1/file", 1000, record(answer));
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(proxy.getCurPoolNum(), 5);
    EXPECT_EQ(proxy.inFlightCount(), 0U);
    EXPECT_EQ(log.errors().size(), 1U);
}

TEST_F(HttpProxyTest, PostSendsItsBody)
{
    std::string received;
    loopback.server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.body;
        res.set_content("done", "text/plain");
    });
    Answer answer;
    proxy.requestPost(loopback.url("/echo"), "a=1&b=2", 5000, record(answer));
    ASSERT_TRUE(pumpUntilDone({&answer}));
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(received, "a=1&b=2");
}

TEST_F(HttpProxyTest, AThrowingCallbackStillReturnsTheObject)
{
    Answer seen;
    proxy.requestGet(loopback.url("/ok"), 5000, [&](int result, const std::string&) {
        seen.result = result;
        engine::fail("callback failed");
    });
    ASSERT_TRUE(pumpUntilDone({&seen}));
    EXPECT_EQ(proxy.getCurPoolNum(), 5);
    EXPECT_TRUE(log.contains("callback failed"));
}

// A sink that notes every report it gets.
class NotingSink : public IDownloadSink {
public:
    NotingSink(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(&journal) {}
    void onLoadedFailed(const std::string& fileName, const std::string&) override { note("failed", fileName); }
    void onProgress(const std::string& fileName, double percent) override { ++progress[fileName]; }
    void onLoaded(const std::string& fileName, const std::string& localPath) override
    {
        paths[fileName] = localPath;
        note("loaded", fileName);
        if (onLoadedHook) {
            onLoadedHook(fileName);
        }
    }

    std::map<std::string, int> progress;
    std::map<std::string, std::string> paths;
    std::function<void(const std::string&)> onLoadedHook;

private:
    void note(const char* what, const std::string& fileName) { _journal->push_back(_name + " " + what + " " + fileName); }
    std::string _name;
    std::vector<std::string>* _journal;
};

class DownloadProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files = {{"a.png", "alpha"}, {"b.png", "beta"}, {"c/d.txt", "delta"}};
        loopback.server().Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const auto found = files.find(req.matches[1]);
            if (found == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(found->second, "application/octet-stream");
        });
        loopback.start();
    }

    bool pumpUntilJournal(std::size_t size)
    {
        return pumpUntil([&] { return journal.size() >= size; },
                         [&] {
                             proxy.downloadUtil().wait(5);
                             proxy.pump();
                         });
    }

    std::string base() const { return loopback.url("/files"); }

    engine::LogCapture log;
    std::map<std::string, std::string> files;
    testing_support::LoopbackHttpServer loopback;
    testing_support::TempDir dir;
    DownloadProxy proxy{dir.path()};
    std::vector<std::string> journal;
};

TEST_F(DownloadProxyTest, TwoSinksOfOneFileAreToldInTheOrderTheyAsked)
{
    NotingSink first("first", journal), second("second", journal);
    proxy.requestAsyLoad("a.png", base(), true, &first, "icons/");
    proxy.requestAsyLoad("a.png", base(), true, &second, "icons/");
    proxy.requestAsyLoad("a.png", base(), true, &first, "icons/"); // already waiting: not added again
    EXPECT_EQ(proxy.sinkCount("a.png"), 2U);
    // Three fetches, each report once to each waiting sink.
    ASSERT_TRUE(pumpUntilJournal(6));
    EXPECT_EQ(journal, (std::vector<std::string>{"first loaded a.png", "second loaded a.png", "first loaded a.png",
                                                 "second loaded a.png", "first loaded a.png", "second loaded a.png"}));
    EXPECT_EQ(first.paths["a.png"], (dir.path() / "icons" / "a.png").string());
    EXPECT_GT(first.progress["a.png"], 0);
}

TEST_F(DownloadProxyTest, AListRequestReportsEachNameToItsSink)
{
    NotingSink sink("sink", journal);
    proxy.requestAsyLoadList({"a.png", "b.png", "c/d.txt"}, base(), &sink, "assets/tmp/");
    ASSERT_TRUE(pumpUntilJournal(3));
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"sink loaded a.png", "sink loaded b.png", "sink loaded c/d.txt"}));
}

TEST_F(DownloadProxyTest, EveryFailureReachesTheSinkAgain)
{
    NotingSink sink("sink", journal);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        proxy.requestAsyLoad("missing.png", base(), attempt > 1, &sink, "");
        ASSERT_TRUE(pumpUntilJournal(static_cast<std::size_t>(attempt)));
    }
    EXPECT_EQ(journal, (std::vector<std::string>(3, "sink failed missing.png")));
}

TEST_F(DownloadProxyTest, ASinkThatJoinsDuringAReportHearsOnlyTheNextOne)
{
    NotingSink first("first", journal), late("late", journal);
    bool asked = false;
    first.onLoadedHook = [&](const std::string& fileName) {
        if (!asked) {
            asked = true;
            proxy.requestAsyLoad(fileName, base(), true, &late, "");
        }
    };
    proxy.requestAsyLoad("b.png", base(), true, &first, "");
    ASSERT_TRUE(pumpUntilJournal(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"first loaded b.png", "first loaded b.png", "late loaded b.png"}));
}

TEST_F(DownloadProxyTest, ReportsForUnknownNamesAndUnregisteredSinksReachNobody)
{
    NotingSink sink("sink", journal), other("other", journal);
    proxy.onLoaded("nobody.png", "/x");
    proxy.requestAsyLoad("a.png", base(), true, &sink, "");
    proxy.requestAsyLoad("a.png", base(), true, &other, "");
    proxy.requestAsyLoad("b.png", base(), true, &other, "");
    proxy.unRegisterSink(&sink); // takes other's entry for a.png with it
    EXPECT_EQ(proxy.sinkCount("a.png"), 0U);
    EXPECT_EQ(proxy.sinkCount("b.png"), 1U);
    ASSERT_TRUE(pumpUntilJournal(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"other loaded b.png"}));
}

TEST_F(DownloadProxyTest, AKeptSinkLivesAsLongAsTheProxy)
{
    auto owned = std::make_unique<NotingSink>("kept", journal);
    IDownloadSink* kept = proxy.keepSink(std::move(owned));
    proxy.requestAsyLoad("a.png", base(), true, kept, "");
    ASSERT_TRUE(pumpUntilJournal(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"kept loaded a.png"}));
}

TEST(IDownloadSinkTest, ChangeFormatWritesShortByteCounts)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {1500000, "1.50M"}, {1000000, "1000.00K"}, {1001, "1.00K"}, {1000, "1000"},
        {512.5, "512.5"},   {0, "0"},              {1000001, "1.00M"}, {999, "999"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(IDownloadSink::changeFormat(bytes), text) << bytes;
    }
}

} // namespace
