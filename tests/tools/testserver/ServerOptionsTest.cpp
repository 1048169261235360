#include "testserver/ServerOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerOptions, DefaultsToTheLocalServerEntryPort)
{
    std::string error;
    bool help = false;
    const auto options = testserver::ServerOptions::parse({}, error, help);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->gamePort, 1100);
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
    EXPECT_EQ(options->gamePort, 0);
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
    const std::vector<std::vector<std::string>> cases = {
        {"--port"}, {"--port", "70000"}, {"--port", "-1"}, {"--port", "12x"}, {"--update-state", "3"}, {"--what", "1"}, {"loose"},
    };
    for (const auto& args : cases) {
        std::string error;
        bool help = false;
        EXPECT_FALSE(testserver::ServerOptions::parse(args, error, help)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
