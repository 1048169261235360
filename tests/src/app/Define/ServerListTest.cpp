/*
 * Tests the list of six servers, the random port of the online entry and the settings that hosts
 * and web addresses come from. The list is shared by the process and goes through load, lookup and
 * unload. A load is ignored while a list exists, and a drawn port lasts until the unload, so the
 * tests unload whenever they need a fresh start. A scripted random source replaces chance, and its
 * record shows how often it was asked and for which range.
 */
#include "app/Define/ServerList.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A random source that answers a script of values and records every range it was asked for.
class ScriptedRandom {
public:
    // Needs at least one value, because the answers are picked modulo the size of the script.
    explicit ScriptedRandom(std::vector<int> values) : _values(std::move(values)) {}

    UniformIntSource source()
    {
        // The returned function points back at this object, so the object has to outlive it. Once
        // the script runs out it starts again from the first value.
        return [this](int low, int high) {
            _asked.emplace_back(low, high);
            return _values.at(_next++ % _values.size());
        };
    }
    const std::vector<std::pair<int, int>>& asked() const { return _asked; }

private:
    std::vector<int> _values;
    std::size_t _next = 0;
    std::vector<std::pair<int, int>> _asked;
};

// Each host and base is different, so an entry built from the wrong setting shows up in the
// comparison.
ServerSettings testSettings()
{
    ServerSettings s;
    s.localHost = "127.0.0.1";
    s.testServerSvrHost = "svr.test";
    s.testSeverClientHost = "client.test";
    s.testSeverSvr2Host = "svr2.test";
    s.testSeverSvr3Host = "svr3.test";
    s.onlineHost = "live.test";
    s.liveWebBase = "https://web.live";
    s.devWebBase = "http://web.dev";
    s.liveIconBase = "https://icon.live";
    s.devIconBase = "http://icon.dev";
    return s;
}

class ServerEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this, a list left by an earlier test would make the load below do nothing.
        ServerList::unload();
        ServerList::load(testSettings());
    }
    void TearDown() override { ServerList::unload(); }
};

} // namespace

TEST_F(ServerEntries, SixEntriesWithTheirNamesHostsAndServices)
{
    struct Expected {
        const char* key;
        const char* name;
        const char* host;
        const char* web;
        const char* icon;
    };
    // The web and icon bases are chosen separately: the first two entries use the live web with
    // the dev icons, and only the online entry uses the live icons. The order counts too, because
    // the entries are compared by index.
    const Expected expected[] = {
        {ServerList::localServer, "local server", "127.0.0.1", "https://web.live", "http://icon.dev"},
        {ServerList::testServer_svr, "策划服", "svr.test", "https://web.live", "http://icon.dev"},
        {ServerList::testSever_client, "新测试服", "client.test", "http://web.dev", "http://icon.dev"},
        {ServerList::testSever_svr2, "备用测试服", "svr2.test", "http://web.dev", "http://icon.dev"},
        {ServerList::testSever_svr3, "调试测试服", "svr3.test", "http://web.dev", "http://icon.dev"},
        {ServerList::testSever_online, "外网测试服", "live.test", "https://web.live", "https://icon.live"},
    };
    const std::vector<ServerEntry> entries = ServerList::serverList();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Expected& e = expected[i];
        const ServerInfo& info = entries[i].info;
        SCOPED_TRACE(e.key);
        EXPECT_EQ(entries[i].key, e.key);
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.ipAddr, e.host);
        EXPECT_EQ(info.update_url, std::string(e.web) + "/Client/version");
        EXPECT_EQ(info.wxLogin_url, std::string(e.web) + "/Weixin/login");
        EXPECT_EQ(info.icon_url, std::string(e.icon) + "/Static/upload/Admin/image");
        // The online port is drawn at run time and is still 0 here; the other five entries have a
        // fixed one.
        if (entries[i].key != ServerList::testSever_online) {
            EXPECT_EQ(info.port, 1100);
        }
    }
}

TEST_F(ServerEntries, OnlinePortIsDrawnFromTwoThousandToTwoThousandTen)
{
    for (int value : {2000, 2005, 2010}) {
        // Forgets the port of the previous round. The lookup below then loads the list by itself,
        // from the startup settings rather than the test ones, which does not matter because only
        // the port is checked.
        ServerList::unload();
        ScriptedRandom random({value});
        EXPECT_FALSE(ServerList::isOnlinePortDrawn());
        EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, 0);
        EXPECT_EQ(ServerList::drawOnlinePort(random.source()), value);
        ASSERT_EQ(random.asked().size(), 1u);
        // Both bounds belong to the range: 2000 and 2010 are accepted as draws, not just the
        // values between them.
        EXPECT_EQ(random.asked()[0], std::make_pair(2000, 2010));
        EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, value);
    }
}

TEST_F(ServerEntries, OnlinePortStaysTheSameForTheRun)
{
    // Two different values, so a second draw would be noticed: it would give 2009.
    ScriptedRandom random({2003, 2009});
    EXPECT_EQ(ServerList::drawOnlinePort(random.source()), 2003);
    EXPECT_EQ(ServerList::drawOnlinePort(random.source()), 2003);
    ServerList::load(testSettings());
    EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, 2003);
    // One question for two draws and a reload shows that the later calls returned the stored port.
    EXPECT_EQ(random.asked().size(), 1u);

    // A new load after an unload draws again.
    ServerList::unload();
    EXPECT_EQ(ServerList::drawOnlinePort(random.source()), 2009);
}

TEST_F(ServerEntries, BadRandomSourceLeavesThePortUndrawn)
{
    engine::LogCapture capture;
    // The values just outside each end of the range.
    ScriptedRandom outOfRange({1999, 2011});
    EXPECT_EQ(ServerList::drawOnlinePort(outOfRange.source()), std::nullopt);
    EXPECT_EQ(ServerList::drawOnlinePort(outOfRange.source()), std::nullopt);
    EXPECT_EQ(ServerList::drawOnlinePort(nullptr), std::nullopt);
    // One error for each refused draw: two out of range and one without a source.
    EXPECT_EQ(capture.errors().size(), 3u);
    EXPECT_FALSE(ServerList::isOnlinePortDrawn());
    EXPECT_EQ(ServerList::find(ServerList::testSever_online)->port, 0);
}

TEST_F(ServerEntries, VersionCheckEntryFollowsTheTestSwitch)
{
    // Off selects the online entry with the live web address, on selects testSever_svr3 with the
    // dev one.
    EXPECT_EQ(ServerList::versionCheckEntry(false).name, "外网测试服");
    EXPECT_EQ(ServerList::versionCheckEntry(false).update_url, "https://web.live/Client/version");
    EXPECT_EQ(ServerList::versionCheckEntry(true).name, "调试测试服");
    EXPECT_EQ(ServerList::versionCheckEntry(true).update_url, "http://web.dev/Client/version");
}

TEST_F(ServerEntries, LookupsByKeyAndHost)
{
    EXPECT_EQ(ServerList::find("testSever_svr2")->name, "备用测试服");
    EXPECT_EQ(ServerList::find("nope"), std::nullopt);
    EXPECT_EQ(ServerList::findByIpAddr("svr3.test")->name, "调试测试服");
    EXPECT_EQ(ServerList::findByIpAddr("127.0.0.1")->name, "local server");
    // An unknown host gives nothing, as an unknown key does, so callers must test the result
    // before using it.
    EXPECT_EQ(ServerList::findByIpAddr("10.0.0.1"), std::nullopt);
}

TEST_F(ServerEntries, ALoadThatFindsTheListDoesNothing)
{
    ServerSettings other = testSettings();
    other.localHost = "changed";
    // The list from SetUp is still there, so these settings are dropped without being applied.
    // Only an unload makes room for them.
    ServerList::load(other);
    EXPECT_EQ(ServerList::find(ServerList::localServer)->ipAddr, "127.0.0.1");
    ServerList::unload();
    ServerList::load(other);
    EXPECT_EQ(ServerList::find(ServerList::localServer)->ipAddr, "changed");
}

TEST(ServerBuildSettings, LocalEntryIsLoopbackAndOthersArePlaceholders)
{
    ServerList::unload();
    const ServerSettings defaults = ServerSettings::buildDefaults();
    EXPECT_EQ(defaults.localHost, "127.0.0.1");
    // Without an argument the hosts come from the current startup settings, whose defaults equal
    // the build's.
    ServerList::load();
    EXPECT_EQ(ServerList::find(ServerList::localServer)->ipAddr, "127.0.0.1");
    // Every entry but the local one is a distinct host, so the test picker can tell them apart.
    std::set<std::string> hosts;
    for (const ServerEntry& entry : ServerList::serverList()) {
        hosts.insert(entry.info.ipAddr);
    }
    // A set drops repeats, so six entries with six hosts means that no two share one.
    EXPECT_EQ(hosts.size(), 6u);
    ServerList::unload();
}

TEST(ServerStartupSettings, HostsAndBasesComeFromTheStartupSettingsWhoseDefaultsAreTheBuilds)
{
    const StartupConfig defaults;
    const ServerSettings build = ServerSettings::buildDefaults();
    // One host, one dev web base and one live icon base stand in for the rest of the settings.
    EXPECT_EQ(defaults.SERVER_HOST_ONLINE, build.onlineHost);
    EXPECT_EQ(defaults.SERVER_WEB_DEV, build.devWebBase);
    EXPECT_EQ(defaults.SERVER_ICON_LIVE, build.liveIconBase);

    auto config = StartupConfig::fromArguments({"--set", "SERVER_HOST_ONLINE=127.0.0.1", "--set",
                                                "SERVER_WEB_LIVE=http://127.0.0.1:8080", "--set",
                                                "SERVER_ICON_LIVE=http://[::1]:9000"});
    ASSERT_TRUE(config);
    // Has to be in force before load(), which reads the settings at that moment. The unload
    // between them matters as well, since a list already present would be kept.
    ScopedStartupConfig scoped(*config);
    ServerList::unload();
    ServerList::load();
    const auto online = ServerList::find(ServerList::testSever_online);
    ASSERT_TRUE(online);
    EXPECT_EQ(online->ipAddr, "127.0.0.1");
    EXPECT_EQ(online->update_url, "http://127.0.0.1:8080/Client/version");
    EXPECT_EQ(online->wxLogin_url, "http://127.0.0.1:8080/Weixin/login");
    EXPECT_EQ(online->icon_url, "http://[::1]:9000/Static/upload/Admin/image");
    // A host that was not overridden keeps the build's value.
    EXPECT_EQ(ServerList::find(ServerList::testSever_client)->ipAddr, build.testSeverClientHost);
    // Keeps the overridden hosts from reaching later tests, which would otherwise find this list
    // already loaded.
    ServerList::unload();
}

TEST(ServerStartupSettings, AHostOrBaseThatIsNotOneIsRefused)
{
    // A host may not be empty, contain a blank or a slash, start with a dash or run to 254
    // characters, one more than a DNS name may have. A base needs http or https and a host, and
    // may add a port from 1 to 65535 but no path or query. An IPv6 address in a base needs both
    // brackets.
    const std::vector<std::string> bad = {
        "SERVER_HOST_LOCAL=",
        "SERVER_HOST_LOCAL=evil host",
        "SERVER_HOST_ONLINE=a/b",
        "SERVER_HOST_ONLINE=-x",
        "SERVER_HOST_TEST_SVR=" + std::string(254, 'a'),
        "SERVER_WEB_LIVE=ftp://x",
        "SERVER_WEB_LIVE=http://",
        "SERVER_WEB_LIVE=https://x/path",
        "SERVER_WEB_DEV=http://x:",
        "SERVER_WEB_DEV=http://x:0",
        "SERVER_WEB_DEV=http://x:65536",
        "SERVER_WEB_DEV=http://x?y=1",
        "SERVER_ICON_DEV=http://[::1",
        "SERVER_ICON_DEV=http://a:b:c",
        "SERVER_ICON_LIVE=12",
    };
    for (const std::string& assignment : bad) {
        SCOPED_TRACE(assignment);
        // A new capture for each assignment, so the count of one applies to this refusal alone.
        engine::LogCapture log;
        EXPECT_FALSE(StartupConfig::fromArguments({"--set", assignment}));
        EXPECT_EQ(log.errors().size(), 1U);
    }
    // The accepted counterparts: an IPv6 host stands without brackets when it is not part of a
    // base, and the port of a base is optional.
    for (const char* good : {"SERVER_HOST_LOCAL=localhost", "SERVER_HOST_LOCAL=::1", "SERVER_WEB_DEV=https://a.b:443",
                             "SERVER_WEB_DEV=http://10.0.0.2"}) {
        EXPECT_TRUE(StartupConfig::fromArguments({"--set", good})) << good;
    }
}
