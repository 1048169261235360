/*
 * Tests what ReconnectPolicy does when a connection is lost or comes up. Its hooks read the
 * fixture's members at the time of the call, so a test may change inScene or entry after building
 * the policy. onLost arms a connect on the proxy and onUp calls the re-login hook, both only while
 * the scene is current.
 */
#include "app/NetMgr/ReconnectPolicy.h"

#include "NetTestSupport.h"
#include "app/Define/ServerInfo.h"
#include "app/NetMgr/SocketProxy.h"
#include "engine/base/Log.h"
#include "native/net/SocketServer.h"

#include <gtest/gtest.h>

namespace {

class ReconnectPolicyTest : public ::testing::Test {
protected:
    ReconnectPolicy policy(bool withReLogin = true)
    {
        // The entry hook points into the fixture, or gives null when nothing is selected, so the
        // policy must not outlive the fixture.
        ReconnectPolicy::Hooks hooks{[this] { return inScene; }, [this] { return entry ? &*entry : nullptr; }, {}};
        if (withReLogin) {
            hooks.reLogin = [this] { ++reLogins; };
        }
        return ReconnectPolicy(proxy, "TestProxy", std::move(hooks));
    }

    std::unique_ptr<ProtoMsgUtil> facade = net_test::fixtureFacade();
    native::SocketServer server;
    SocketProxy proxy{server, *facade};
    engine::LogCapture log;
    bool inScene = true;
    std::optional<ServerInfo> entry = ServerInfo{"local", "127.0.0.1", 4100, "", "", ""};
    int reLogins = 0;
};

TEST_F(ReconnectPolicyTest, ReconnectsToTheSelectedEntryOnlyWhileItsSceneIsCurrent)
{
    ReconnectPolicy reconnect = policy();
    inScene = false;
    EXPECT_FALSE(reconnect.onLost());
    EXPECT_FALSE(reconnect.onUp());
    EXPECT_FALSE(proxy.getConnectData().has_value());

    inScene = true;
    // No update runs in this test, so the connects are only armed: the counter goes from -1 to 0,
    // then to 1.
    EXPECT_TRUE(reconnect.onLost());
    ASSERT_TRUE(proxy.getConnectData().has_value());
    EXPECT_EQ(proxy.getConnectData()->host, "127.0.0.1");
    EXPECT_EQ(proxy.getConnectData()->port, 4100);
    EXPECT_TRUE(log.contains("TestProxy:reconnect"));
    // The connection's back-off counts the consecutive attempts.
    EXPECT_TRUE(reconnect.onLost());
    EXPECT_EQ(proxy.getDelayTimes(), 1);

    EXPECT_TRUE(reconnect.onUp());
    EXPECT_EQ(reLogins, 1);
}

TEST_F(ReconnectPolicyTest, WithoutAnEntryOrAReLoginNothingIsArmed)
{
    ReconnectPolicy reconnect = policy(false);
    entry.reset();
    EXPECT_FALSE(reconnect.onLost());
    EXPECT_TRUE(log.contains("TestProxy:reConnect no server entry is selected"));
    EXPECT_EQ(proxy.getDelayTimes(), -1);
    EXPECT_FALSE(reconnect.onUp());
}

} // namespace
