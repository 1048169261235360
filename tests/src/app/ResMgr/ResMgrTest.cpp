/*
 * Checks how ResMgr turns item ids into local picture paths and how it fetches remote icons for
 * callers who wait. The local tests are static lookups in one shared ConfigMgr. The fixture tests
 * replace the downloader with a function that only records requests, then report arrivals and
 * failures by hand through onLoaded and onLoadedFailed. The last test runs the same path over real
 * HTTP: request, DownloadProxy, loopback server, then the pump that brings the report back to the
 * waiting callbacks.
 */
#include "app/ResMgr/ResMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/DownloadProxy.h"
#include "native/download/DownloadUtil.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped tables, with one extra item of a type that has no picture kind.
const ConfigMgr& config()
{
    // Declared before the store that reads from it: function statics are destroyed in reverse
    // order, so the folder outlives the ConfigMgr.
    static testing_support::TempDir dir;
    static const std::unique_ptr<ConfigMgr> store = [] {
        const std::filesystem::path shipped = ConfigMgr::shippedDataRoot();
        std::ifstream in(shipped / "client" / "item.json");
        nlohmann::json rows = nlohmann::json::parse(in);
        // Starting from a copy of a shipped row gives the extra item every column a real one has;
        // just the id, type and icon differ.
        nlohmann::json extra = rows.front();
        extra["id"] = 9915;
        extra["type"] = 15;
        extra["icon"] = "item_9915";
        rows.push_back(extra);
        std::filesystem::create_directories(dir.path() / "client");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before ConfigMgr is given the folder.
        std::ofstream(dir.path() / "client" / "item.json") << rows.dump();
        // The folder with the widened item.json is listed ahead of the shipped root, which
        // supplies the tables the folder lacks.
        auto made = std::make_unique<ConfigMgr>(std::vector<std::filesystem::path>{dir.path(), shipped});
        ServerInfo entry;
        entry.icon_url = "http://127.0.0.1:47002/icon";
        made->setAddrInfo(entry);
        return made;
    }();
    return *store;
}

TEST(ResMgrLocal, PathsByKindAndItemType)
{
    struct Case {
        ResType kind;
        std::int64_t id;
        std::optional<std::string> expected;
    };
    // The file name comes from the icon in the tables, not from the id: id 1 gives item_10. A type
    // without a picture kind (15) and a kind outside the enum (42) both give nullopt instead of a
    // made-up path.
    const std::vector<Case> cases = {
        {ResType::ITEM_ICON, 8001, "img/item/item_8001.png"},            // type 13: a tool
        {ResType::ITEM_ICON, 5001, "img/weapon/icon/weapon_5001.png"},   // type 20: its own icon name
        {ResType::ITEM_ICON, 6111, "img/equip/icon/part1_1.png"},        // type 21
        {ResType::ITEM_ICON, 9915, std::nullopt},                        // type 15
        {ResType::TOOLS_ICON, 1, "img/item/item_10.png"},
        {ResType::WEAPON_ICON, 5001, "img/weapon/icon/weapon_5001.png"},
        {ResType::WEAPON_BIG_ICON, 5001, "img/weapon/bigIcon/weapon_5001.png"},
        {ResType::WEAPON_BIG_RES, 5001, "img/weapon/bigRes/weapon_5001.png"},
        {static_cast<ResType>(42), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResMgr::getLocalRes(config(), c.kind, c.id), c.expected) << static_cast<int>(c.kind) << " " << c.id;
    }
    EXPECT_EQ(ResMgr::getResType(config(), 6111), ResType::EQUIP_ICON);
    // The kind reported for a weapon is the big icon, although ITEM_ICON for the same 5001
    // resolves to the small one in weapon/icon above.
    EXPECT_EQ(ResMgr::getResType(config(), 5001), ResType::WEAPON_BIG_ICON);
    EXPECT_EQ(ResMgr::getResType(config(), 1), ResType::ITEM_ICON);
    EXPECT_EQ(ResMgr::getShopKeyIcon(config(), 1), "img/shop/key/item_10_s.png");
    EXPECT_EQ(ResMgr::getGoodsNameById(config(), 2), "金币");
}

class ResMgrRemote : public ::testing::Test {
protected:
    // One call to the injected downloader. The defaulted equality lets whole requests be compared,
    // so a wrong refresh flag or folder fails a test as well as a wrong name.
    struct Request {
        std::string fileName;
        std::string baseUrl;
        bool refresh;
        std::string folder;
        bool operator==(const Request&) const = default;
    };

    // The downloader only notes its arguments and never reports back, so each test decides when a
    // file arrives or fails.
    ResMgrRemote()
        : res(config(), [this](const std::string& f, const std::string& u, bool r, const std::string& d) {
              requests.push_back({f, u, r, d});
          })
    {
    }

    // Builds a callback that writes one line per answer, such as "shop 77.png /w/77.png 77". The
    // tag is captured by value because the callback runs after recorder has returned; it is also
    // the return value, so a test can see whether that value reaches the caller.
    ResMgr::RemoteCallback recorder(std::string tag)
    {
        return [this, tag](const std::string& fileName, const std::string& path, std::int64_t id) {
            answers.push_back(tag + " " + fileName + " " + path + " " + std::to_string(id));
            return EventValue(tag);
        };
    }

    // The log, requests and answers are declared before res, so they exist before the manager can
    // write to them and are destroyed after it.
    engine::LogCapture log;
    std::vector<Request> requests;
    std::vector<std::string> answers;
    ResMgr res;
};

TEST_F(ResMgrRemote, TwoWaitersAreAnsweredInOrderByOneArrival)
{
    // With nothing cached the call returns nil and the callback waits. The second caller is queued
    // under the same file name, yet still sends a request of its own, hence two equal requests.
    EXPECT_TRUE(res.getRemoteRes(77, recorder("shop")).isNil());
    EXPECT_TRUE(res.getRemoteRes(77, recorder("mail")).isNil());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (Request{"77.png", "http://127.0.0.1:47002/icon", false, ""}));
    EXPECT_EQ(requests[1], requests[0]);

    res.onLoaded("77.png", "/w/77.png");
    res.onLoaded("77.png", "/w/77.png"); // the second download's report changes nothing

    EXPECT_EQ(answers, (std::vector<std::string>{"shop 77.png /w/77.png 77", "mail 77.png /w/77.png 77"}));
    EXPECT_EQ(res.waitingCount("77.png"), 0u);
}

TEST_F(ResMgrRemote, ACachedIdAnswersAtOnce)
{
    res.getRemoteRes(5, recorder("first"));
    res.onLoaded("5.png", "/w/5.png");
    // Forget the first answer and its request, so that what follows can come only from the cached
    // path.
    answers.clear();
    requests.clear();

    // On a cached id the callback runs inside the call, and its return value is handed back in
    // place of nil.
    const EventValue result = res.getRemoteRes(5, recorder("again"));

    EXPECT_EQ(answers, std::vector<std::string>{"again 5.png /w/5.png 5"});
    EXPECT_EQ(result.get<std::string>(), "again");
    EXPECT_TRUE(requests.empty());
}

TEST_F(ResMgrRemote, ThreeFailuresDropEveryWaiterWithoutACall)
{
    res.getRemoteRes(9, recorder("a"));
    res.getRemoteRes(9, recorder("b"));
    // Drops the two initial requests, leaving only the retries to be counted.
    requests.clear();

    res.onLoadedFailed("9.png", "/w/9.png");
    res.onLoadedFailed("9.png", "/w/9.png");
    EXPECT_EQ(res.waitingCount("9.png"), 2u);
    // The limit counts failures per file, not per waiter: failures one and two each send a single
    // retry although two callers wait, and the third sends none and empties the list.
    res.onLoadedFailed("9.png", "/w/9.png");

    EXPECT_EQ(res.waitingCount("9.png"), 0u);
    EXPECT_TRUE(answers.empty());
    // Retried twice from the same address, refreshing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (Request{"9.png", "http://127.0.0.1:47002/icon", true, ""}));
    for (int times = 1; times <= 3; ++times) {
        EXPECT_TRUE(log.contains("download failed times[" + std::to_string(times) +
                                 "] strSzName[9.png],strLocalFullPath[/w/9.png] url[http://127.0.0.1:47002/icon]"));
    }
    res.onLoaded("9.png", "/w/9.png"); // a late arrival for nobody is not cached
    EXPECT_FALSE(res.getCachedPath("9.png"));

    // A later request starts over.
    requests.clear();
    res.getRemoteRes(9, recorder("c"));
    // The empty path makes this log line differ from the earlier ones, so times[1] here proves
    // that the count restarted after the file was given up.
    res.onLoadedFailed("9.png", "");
    EXPECT_TRUE(log.contains("download failed times[1] strSzName[9.png],strLocalFullPath[]"));
    EXPECT_EQ(res.waitingCount("9.png"), 1u);
}

// The running client's route: the network manager's download service, this manager its sink,
// the service looked up at each request (it does not exist yet when the manager is made).
TEST(ResMgrDownloads, IconsComeThroughTheDownloadServiceWithTheManagerAsSink)
{
    testing_support::LoopbackHttpServer loopback;
    std::mutex mutex;
    std::map<std::string, int> hits;
    loopback.server().Get(R"(/icon/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        {
            // The handler runs on a thread of the server while the test reads the counts, so both
            // sides take the lock.
            std::lock_guard<std::mutex> lock(mutex);
            ++hits[name];
        }
        // Only 41.png exists; any other name is answered with 404, which drives the failure path.
        if (name != "41.png") {
            res.status = 404;
            return;
        }
        res.set_content("png", "image/png");
    });
    loopback.start();
    auto hitsOf = [&](const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[name];
    };

    ConfigMgr store;
    ServerInfo entry;
    entry.icon_url = loopback.url("/icon");
    store.setAddrInfo(entry);
    testing_support::TempDir dir;
    DownloadProxy proxy{dir.path()};
    DownloadProxy* service = nullptr;
    // The lambda captures the pointer by reference, so assigning service later is enough for res
    // to find it.
    ResMgr res(store, ResMgr::DownloadService([&] { return service; }));
    auto pump = [&] {
        proxy.downloadUtil().wait(5);
        proxy.pump();
    };

    engine::LogCapture log;
    std::vector<std::string> answers;
    auto recorder = [&](std::string tag) {
        return [&answers, tag](const std::string& fileName, const std::string& path, std::int64_t id) {
            // Only the last part of the path is recorded, because the folder is a temporary one
            // that differs from run to run.
            answers.push_back(tag + " " + fileName + " " + std::to_string(id) + " " +
                              std::filesystem::path(path).filename().string());
            return EventValue();
        };
    };
    // Without a service the request is logged and no callback runs, so "early" must never appear
    // among the answers.
    res.getRemoteRes(40, recorder("early"));
    EXPECT_TRUE(log.contains("ResMgr:getRemoteRes no download service for 40.png"));

    service = &proxy;
    res.getRemoteRes(41, recorder("shop"));
    res.getRemoteRes(41, recorder("mail"));
    // The first arrival answers both callers, so two answers alone do not show that the second
    // fetch reached the server; the hit count does.
    ASSERT_TRUE(testing_support::pumpUntil([&] { return answers.size() >= 2 && hitsOf("41.png") >= 2; }, pump));
    for (int i = 0; i < 4; ++i) {
        pump(); // the second fetch's report finds nobody waiting
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"shop 41.png 41 41.png", "mail 41.png 41 41.png"}));
    ASSERT_TRUE(res.getCachedPath("41.png").has_value());
    EXPECT_TRUE(std::filesystem::exists(*res.getCachedPath("41.png")));

    // A picture the store does not have: asked three times, then given up without a call.
    res.getRemoteRes(42, recorder("missing"));
    // Each 404 comes back through the pump as a failure and triggers the next try, so an empty
    // waiting list marks the end of all tries.
    ASSERT_TRUE(testing_support::pumpUntil([&] { return res.waitingCount("42.png") == 0; }, pump));
    EXPECT_EQ(hitsOf("42.png"), ResMgr::kMaxFailures);
    EXPECT_TRUE(log.contains("download failed times[3] strSzName[42.png]"));
    // Still the two answers for 41.png: neither "early" nor "missing" was called.
    EXPECT_EQ(answers.size(), 2U);
}

} // namespace
