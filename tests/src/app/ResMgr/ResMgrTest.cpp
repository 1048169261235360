#include "app/ResMgr/ResMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped tables, with one extra item of a type that has no picture kind.
const ConfigMgr& config()
{
    static testing_support::TempDir dir;
    static const std::unique_ptr<ConfigMgr> store = [] {
        const std::filesystem::path shipped = ConfigMgr::shippedDataRoot();
        std::ifstream in(shipped / "client" / "item.json");
        nlohmann::json rows = nlohmann::json::parse(in);
        nlohmann::json extra = rows.front();
        extra["id"] = 9915;
        extra["type"] = 15;
        extra["icon"] = "item_9915";
        rows.push_back(extra);
        std::filesystem::create_directories(dir.path() / "client");
        std::ofstream(dir.path() / "client" / "item.json") << rows.dump();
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
    EXPECT_EQ(ResMgr::getResType(config(), 5001), ResType::WEAPON_BIG_ICON);
    EXPECT_EQ(ResMgr::getResType(config(), 1), ResType::ITEM_ICON);
    EXPECT_EQ(ResMgr::getShopKeyIcon(config(), 1), "img/shop/key/item_10_s.png");
    EXPECT_EQ(ResMgr::getGoodsNameById(config(), 2), "金币");
}

class ResMgrRemote : public ::testing::Test {
protected:
    struct Request {
        std::string fileName;
        std::string baseUrl;
        bool refresh;
        std::string folder;
        bool operator==(const Request&) const = default;
    };

    ResMgrRemote()
        : res(config(), [this](const std::string& f, const std::string& u, bool r, const std::string& d) {
              requests.push_back({f, u, r, d});
          })
    {
    }

    ResMgr::RemoteCallback recorder(std::string tag)
    {
        return [this, tag](const std::string& fileName, const std::string& path, std::int64_t id) {
            answers.push_back(tag + " " + fileName + " " + path + " " + std::to_string(id));
            return EventValue(tag);
        };
    }

    engine::LogCapture log;
    std::vector<Request> requests;
    std::vector<std::string> answers;
    ResMgr res;
};

TEST_F(ResMgrRemote, TwoWaitersAreAnsweredInOrderByOneArrival)
{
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
    answers.clear();
    requests.clear();

    const EventValue result = res.getRemoteRes(5, recorder("again"));

    EXPECT_EQ(answers, std::vector<std::string>{"again 5.png /w/5.png 5"});
    EXPECT_EQ(result.get<std::string>(), "again");
    EXPECT_TRUE(requests.empty());
}

TEST_F(ResMgrRemote, ThreeFailuresDropEveryWaiterWithoutACall)
{
    res.getRemoteRes(9, recorder("a"));
    res.getRemoteRes(9, recorder("b"));
    requests.clear();

    res.onLoadedFailed("9.png", "/w/9.png");
    res.onLoadedFailed("9.png", "/w/9.png");
    EXPECT_EQ(res.waitingCount("9.png"), 2u);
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
    res.onLoadedFailed("9.png", "");
    EXPECT_TRUE(log.contains("download failed times[1] strSzName[9.png],strLocalFullPath[]"));
    EXPECT_EQ(res.waitingCount("9.png"), 1u);
}

} // namespace
