/*
 * Checks how command-line flags become ServerOptions and how bound ports are printed. Each parse
 * test passes an argument list and looks at the returned options, or at the error text when
 * parsing must fail. The tables of cases fix the rules for port ranges: what a range may contain,
 * how several add up and in which order they are kept.
 */
#include "testserver/ServerOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerOptions, DefaultsToTheLocalServerEntryPort)
{
    std::string error;
    bool help = false;
    const auto options = testserver::ServerOptions::parse({}, error, help);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->gamePorts, (std::vector<testserver::PortRange>{{1100, 1100}}));
    EXPECT_EQ(options->web.version.updateState, 0);
    EXPECT_EQ(options->web.version.requestKey, testserver::kDefaultRequestKey);
}

TEST(ServerOptions, ReadsEveryFlag)
{
    std::string error;
    bool help = false;
    const auto options = testserver::ServerOptions::parse(
        {"--port", "0", "--http-port", "9000", "--state", "s.json", "--update-state", "2", "--request-key", "k",
         "--resources", "res", "--app-package", "a.apk", "--icons", "icons", "--refuse", "closed", "--wx-appid", "wxid",
         "--verification", "1234", "--resource-version", "2.0.0", "--data", "d1"},
        error, help);
    ASSERT_TRUE(options) << error;
    // A single 0 is kept as the range {0, 0}; parsing does not turn it into a real port number.
    EXPECT_EQ(options->gamePorts, (std::vector<testserver::PortRange>{{0, 0}}));
    EXPECT_EQ(options->httpPort, 9000);
    EXPECT_EQ(options->stateFile, "s.json");
    EXPECT_EQ(options->web.version.updateState, 2);
    EXPECT_EQ(options->web.version.requestKey, "k");
    EXPECT_EQ(options->web.version.refusal, "closed");
    EXPECT_EQ(options->web.resourceDir, "res");
    EXPECT_EQ(options->web.resourceVersion, "2.0.0");
    EXPECT_EQ(options->web.appPackage, "a.apk");
    EXPECT_EQ(options->web.iconDir, "icons");
    EXPECT_EQ(options->web.weChatAppId, "wxid");
    EXPECT_EQ(options->verificationCode, "1234");
    EXPECT_EQ(options->dataRoots, std::vector<std::filesystem::path>{"d1"});
}

TEST(ServerOptions, RefusesBadFlags)
{
    // The limit of 64 ports holds for one range and for the sum of all: 3000-3064 is 65 ports,
    // while 3000-3040 and 4000-4030 are 41 + 31 = 72. Port 0 may stand alone but not begin a
    // range. The online range is 2000-2010, so it collides with the same range given by hand and
    // with itself.
    const std::vector<std::vector<std::string>> cases = {
        {"--port"}, {"--port", "70000"}, {"--port", "-1"}, {"--port", "12x"}, {"--update-state", "3"}, {"--what", "1"}, {"loose"},
        // Ranges: reversed, past 65535, too many ports, malformed, overlapping.
        {"--port", "2010-2000"}, {"--port", "65530-65536"}, {"--port", "3000-3064"}, {"--port", "0-5"},
        {"--port", "-5"}, {"--port", "5-"}, {"--port", "1-2-3"}, {"--port", "2000 -2001"},
        {"--port", "2000-2010", "--port", "2005"}, {"--port", "2000-2010", "--online-range"},
        {"--online-range", "--online-range"}, {"--port", "1100", "--port", "1100"},
        {"--port", "3000-3040", "--port", "4000-4030"},
    };
    for (const auto& args : cases) {
        std::string error;
        bool help = false;
        // The message prints args[0], so a case must hold at least one argument.
        EXPECT_FALSE(testserver::ServerOptions::parse(args, error, help)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerOptions, ReadsPortRanges)
{
    using testserver::PortRange;
    // The first --port replaces the default 1100, whereas --online-range alone keeps it. Ranges
    // stay in the order of their flags, and 0 may be repeated although a real port may not.
    const std::vector<std::pair<std::vector<std::string>, std::vector<PortRange>>> cases = {
        {{"--port", "2000-2010"}, {{2000, 2010}}},
        {{"--port", "7"}, {{7, 7}}},
        {{"--port", "65535-65535"}, {{65535, 65535}}},
        {{"--port", "3000-3063"}, {{3000, 3063}}}, // 64 ports, the most
        {{"--port", "1100", "--port", "2000-2001", "--port", "0", "--port", "0"}, {{1100, 1100}, {2000, 2001}, {0, 0}, {0, 0}}},
        // The live entry's range: beside the default port, or beside the given ones.
        {{"--online-range"}, {{1100, 1100}, {2000, 2010}}},
        {{"--port", "1200", "--online-range"}, {{1200, 1200}, {2000, 2010}}},
        {{"--online-range", "--port", "0"}, {{2000, 2010}, {0, 0}}},
    };
    for (const auto& [args, ports] : cases) {
        std::string error;
        bool help = false;
        const auto options = testserver::ServerOptions::parse(args, error, help);
        ASSERT_TRUE(options) << args.back() << ": " << error;
        EXPECT_EQ(options->gamePorts, ports) << args.back();
    }
}

TEST(ServerOptions, DescribesBoundPortsInRuns)
{
    // The input is unsorted on purpose: 2001, 2000 and 2002 must be sorted before they can join
    // into 2000-2002. A port without neighbours is printed without a dash.
    EXPECT_EQ(testserver::describePorts({2001, 1100, 2000, 2002, 40000}), "1100 2000-2002 40000");
    EXPECT_EQ(testserver::describePorts({5}), "5");
    EXPECT_EQ(testserver::describePorts({}), "");
}

} // namespace
