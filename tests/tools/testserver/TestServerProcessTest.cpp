// The testserver program itself: flags, the ports it prints, serving, and the state it saves
// when it is stopped.
#include "tools/testserver/TestServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

using testserver_test::TestServerProcess;

TEST(TestServerProgram, PrintsItsFreePortsServesAndSavesTheStateWhenStopped)
{
    TestServerProcess program;
    ASSERT_TRUE(program.start()) << program.lastError();
    EXPECT_GT(program.gamePort(), 0);
    EXPECT_GT(program.httpPort(), 0);
    EXPECT_NE(program.gamePort(), 1100);

    httplib::Client web("127.0.0.1", program.httpPort());
    const httplib::Result reply =
        web.Get("/Weixin/login?appid=a&code=process-code&buffhd=0&clienttype=0&machinename=m&gametype=1&channel=c");
    ASSERT_TRUE(reply);
    const nlohmann::json answer = nlohmann::json::parse(reply->body);
    EXPECT_EQ(answer["status"], 1);

    EXPECT_EQ(program.stop(), 0);
    const nlohmann::json saved = testserver_test::readStateFile(program.stateFile());
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved["accounts"].contains(answer["account"].get<std::string>()));

    // Started again on the same ports, it serves the saved accounts.
    const int httpPort = program.httpPort();
    ASSERT_TRUE(program.start()) << program.lastError();
    EXPECT_EQ(program.httpPort(), httpPort);
    const httplib::Result again =
        web.Get("/Weixin/login?appid=a&code=process-code&buffhd=0&clienttype=0&machinename=m&gametype=1&channel=c");
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json::parse(again->body)["account"], answer["account"]);
}

TEST(TestServerProgram, RefusesBadFlagsWithUsage)
{
    for (const char* flags : {"--update-state 5", "--port 70000", "--no-such-flag 1", "--state"}) {
        const std::string command = TestServerProcess::binary().string() + " " + flags + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << flags;
        EXPECT_EQ(WEXITSTATUS(status), 2) << flags;
    }
}

} // namespace
