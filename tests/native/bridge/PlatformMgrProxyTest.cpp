#include "native/bridge/PlatformMgrProxy.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/bridge/FakePlatformBackend.h"
#include "native/bridge/PlatformCommands.h"

#include <gtest/gtest.h>

namespace {
using native::FakePlatformBackend;
using native::PlatformAnswer;
using nlohmann::json;

class PlatformMgrProxyTest : public ::testing::Test {
protected:
    PlatformMgrProxyTest()
    {
        auto backend = std::make_unique<FakePlatformBackend>();
        fake = backend.get();
        proxy = std::make_unique<native::PlatformMgrProxy>(std::move(backend));
    }
    // A callback that writes "<tag>:<answer>" to the log of answers.
    native::PlatformMgrProxy::Callback record(const std::string& tag)
    {
        return [this, tag](const json& answer) { answers.push_back(tag + ":" + answer.dump()); };
    }

    FakePlatformBackend* fake = nullptr;
    std::unique_ptr<native::PlatformMgrProxy> proxy;
    std::vector<std::string> answers;
};

TEST_F(PlatformMgrProxyTest, DeviceInformationIsAnsweredDuringTheRequest)
{
    fake->setDeviceInfo(7, "test04");
    fake->setDeviceInfo(8, "1.4.2");
    proxy->requestPlatform("QUERY_MAC_INFO", record("list"), json::array({"7"}));
    proxy->requestPlatform("QUERY_MAC_INFO", record("bare"), 8);
    proxy->requestPlatform("QUERY_MAC_INFO", record("unknown"), json::array({"6"}));
    EXPECT_EQ(answers, (std::vector<std::string>{R"(list:{"7":"test04"})", R"(bare:{"8":"1.4.2"})", "unknown:{}"}));
    ASSERT_EQ(fake->calls().size(), 3u);
    EXPECT_EQ(fake->calls()[1].args, json::array({8}));
    proxy->requestPlatform("WX_LOGIN", record("none"), json());
    EXPECT_EQ(fake->calls()[3].args, json::array()) << "no arguments is an empty list";
}

TEST_F(PlatformMgrProxyTest, LaterAnswersComeFromThePumpInRequestOrder)
{
    fake->scriptAnswer("WX_LOGIN", FakePlatformBackend::wxLoginAnswer(0, "code-1"), 1);
    fake->scriptAnswer("WX_LOGIN", FakePlatformBackend::wxLoginAnswer(0, "code-2"), 2);
    fake->scriptAnswer("CUSTOM", json{{"n", 3}}, 1);
    proxy->requestPlatform("WX_LOGIN", record("first"), json::array());
    proxy->requestPlatform("WX_LOGIN", record("second"), json::array());
    proxy->requestPlatform("CUSTOM", record("third"), json::array());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(proxy->pendingCount(), 3u);

    proxy->pump();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "first:" + FakePlatformBackend::wxLoginAnswer(0, "code-1").dump());
    EXPECT_EQ(answers[1], R"(third:{"n":3})");
    proxy->pump();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], "second:" + FakePlatformBackend::wxLoginAnswer(0, "code-2").dump());
    EXPECT_EQ(proxy->pendingCount(), 0u);
}

TEST_F(PlatformMgrProxyTest, UnscriptedCommandsGetTheirDefaults)
{
    proxy->requestPlatform("WX_LOGIN", record("wx"), json::array());
    proxy->requestPlatform("INSTALL_APP", record("install"), json::array({"/w/apk/game.apk"}));
    EXPECT_EQ(answers, std::vector<std::string>{"install:{}"});
    proxy->pump();
    ASSERT_EQ(answers.size(), 2u);
    const json wx = json::parse(answers[1].substr(3));
    const json data = json::parse(wx["data"].get<std::string>());
    EXPECT_EQ(data["errCode"], -1);
    EXPECT_EQ(fake->callCount("INSTALL_APP"), 1u);
    EXPECT_EQ(fake->calls()[1].args, json::array({"/w/apk/game.apk"}));

    fake->setDefaultAnswer("WX_LOGIN", FakePlatformBackend::wxLoginAnswer(0, "again"), 1);
    proxy->requestPlatform("WX_LOGIN", record("a"), json::array());
    proxy->requestPlatform("WX_LOGIN", record("b"), json::array());
    proxy->pump();
    EXPECT_EQ(answers.size(), 4u) << "a default answers every time";
}

TEST_F(PlatformMgrProxyTest, RequestsFromACallbackAreAnsweredOnALaterPump)
{
    proxy->requestPlatform(
        "WX_LOGIN",
        [this](const json&) {
            answers.push_back("outer");
            proxy->requestPlatform("WX_LOGIN", record("inner"), json::array());
        },
        json::array());
    proxy->pump();
    EXPECT_EQ(answers, std::vector<std::string>{"outer"});
    proxy->pump();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].rfind("inner:", 0), 0u);
}

TEST_F(PlatformMgrProxyTest, AThrowingCallbackIsReportedAndTheNextAnswersStillCome)
{
    engine::LogCapture capture;
    proxy->requestPlatform("WX_LOGIN", [](const json&) { engine::fail("callback broke"); }, json::array());
    proxy->requestPlatform("WX_LOGIN", record("after"), json::array());
    fake->setDeviceInfo(3, "dev");
    proxy->requestPlatform("QUERY_MAC_INFO", [](const json&) { engine::fail("sync broke"); }, json::array({"3"}));
    proxy->pump();
    EXPECT_TRUE(capture.contains("callback broke"));
    EXPECT_TRUE(capture.contains("sync broke"));
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PlatformMgrProxyTest, AnAnswerScriptedNeverIsNeverDelivered)
{
    fake->scriptAnswer("WX_LOGIN", json::object(), PlatformAnswer::kNever);
    proxy->requestPlatform("WX_LOGIN", record("never"), json::array());
    for (int i = 0; i < 5; ++i) {
        proxy->pump();
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(proxy->pendingCount(), 0u);
}

} // namespace
