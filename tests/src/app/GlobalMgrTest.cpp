#include "app/GlobalMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/ServerList.h"
#include "app/EventMgr/CustomEvent.h"
#include "app/EventMgr/EventMgr.h"
#include "app/LoginManager/LoginMgr.h"
#include "utils/ModleUtil.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

namespace {

void drawLowestPort()
{
    registry_test::useTemporaryWritableFolder();
    ServerList::unload();
    ServerList::load();
    ASSERT_TRUE(ServerList::drawOnlinePort([](int low, int) { return low; }).has_value());
}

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

TEST(GlobalMgrTest, StartCreatesEachManagerOnceInOrder)
{
    drawLowestPort();
    GlobalMgr registry;
    registry.start();
    EXPECT_TRUE(registry.isInitDone());
    const std::vector<std::string> order{"EventMgr", "ConfigMgr",  "AddrInfo",      "PlatformProxy", "NetMgr",
                                         "LoginMgr", "LoginProxy", "PlazaMsgProxy", "CustomEvent"};
    EXPECT_EQ(registry.creationOrder(), order);

    EventMgr* events = registry.getEventMgr();
    ConfigMgr* config = registry.getConfigMgr();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->getAddrInfo(), nullptr);
    EXPECT_EQ(*config->getAddrInfo(), *ServerList::find(ServerList::testSever_online));
    EXPECT_EQ(config->getAddrInfo()->port, ServerList::onlinePortLow);
    ASSERT_NE(customEventCenter(), nullptr);
    EXPECT_NE(registry.getPlatformMgr(), nullptr);
    EXPECT_NE(registry.getNetMgr(), nullptr);
    ASSERT_NE(registry.getLoginMgr(), nullptr);
    EXPECT_NE(registry.getLoginMgr()->getMsgProxy(), nullptr);
    EXPECT_NE(registry.getLoginProxy(), nullptr);

    registry.start();
    EXPECT_EQ(registry.creationOrder(), order);
    EXPECT_EQ(registry.getEventMgr(), events);
    EXPECT_EQ(registry.getConfigMgr(), config);
}

TEST(GlobalMgrTest, TheSecondEventCentreGoesWithItsRegistry)
{
    drawLowestPort();
    {
        GlobalMgr registry;
        registry.start();
        EXPECT_NE(customEventCenter(), nullptr);
    }
    EXPECT_EQ(customEventCenter(), nullptr);
}

TEST(GlobalMgrTest, LoadingAgainKeepsTheOneRegistry)
{
    GlobalMgr& first = GlobalMgr::load();
    EXPECT_EQ(GlobalMgr::getInstance(), &first);
    EXPECT_TRUE(ServerList::isLoaded());
    EXPECT_TRUE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
    EXPECT_EQ(&GlobalMgr::load(), &first);

    ModleUtil::unload("app.");
    EXPECT_FALSE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
    EXPECT_EQ(&GlobalMgr::load(), &first);
    EXPECT_TRUE(ModleUtil::isLoaded(GlobalMgr::kModuleName));
}

TEST(GlobalMgrTest, ChannelIsUnsetUntilThePlatformAnswers)
{
    resetChannel();
    EXPECT_FALSE(channel().has_value());
    GlobalMgr::onChannelAnswer("test04");
    GlobalMgr::onChannelAnswer(nlohmann::json::array({"7", "test04"}));
    GlobalMgr::onChannelAnswer({{"3", "mac"}});
    EXPECT_FALSE(channel().has_value());

    GlobalMgr::onChannelAnswer({{"7", "test04"}});
    ASSERT_TRUE(channel().has_value());
    EXPECT_EQ(*channel(), "test04");
    GlobalMgr::onChannelAnswer({{"7", 1001}});
    EXPECT_EQ(*channel(), "1001");
    resetChannel();
}

} // namespace
