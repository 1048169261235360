/*
 * Checks the platform bridge against a scripted fake backend and, in one test, the desktop
 * backend. Device queries to the fake answer before the call returns, while a WeChat login answers
 * only during pump(), so a test has to pump before it reads that answer. Callbacks append to one
 * answers list, and the fake's record of calls shows what really reached the platform. SetUp gives
 * each fixture test a fresh Android bridge.
 */
#include "app/PlatformManager/PlatformProxy.h"

#include "app/PlatformManager/MacInfo.h"
#include "app/PlatformManager/PlatformConfig.h"
#include "app/PlatformManager/SystemInfoProxy.h"
#include "app/PlatformManager/WxSdkProxy.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "native/bridge/FakePlatformBackend.h"

#include <gtest/gtest.h>

namespace {

using native::FakePlatformBackend;
using nlohmann::json;

class PlatformProxyTest : public ::testing::Test {
protected:
    // Builds a new fake and a bridge that owns it. A second call destroys the previous bridge
    // together with its fake, so pointers and call records from before are gone. VERSION gets no
    // value here, which the missing-value test relies on.
    void make(TargetPlatform target)
    {
        auto backend = std::make_unique<FakePlatformBackend>();
        // Taken before the move below, which leaves backend null.
        fake = backend.get();
        fake->setDeviceInfo(MacInfo::CHANEL, "official");
        fake->setDeviceInfo(MacInfo::MACID, "device-1");
        fake->setDeviceInfo(MacInfo::SYSMODEL, "Pixel 7");
        bridge = std::make_unique<PlatformProxy>(std::move(backend), target);
    }

    void SetUp() override { make(TargetPlatform::Android); }

    // The callback holds this and appends to answers, so the size of answers tells how many
    // replies came and their order.
    PlatformProxy::Callback record()
    {
        return [this](const json& answer) { answers.push_back(answer); };
    }

    // Not owned: it points into the backend held by bridge and is valid only until the next
    // make().
    FakePlatformBackend* fake = nullptr;
    std::unique_ptr<PlatformProxy> bridge;
    std::vector<json> answers;
};

// The id 7 goes out as the text "7" whether it is given bare or in a list, and the answer is keyed
// by the same text. The call count staying at 1 shows that the second answer needed no platform
// call.
TEST_F(PlatformProxyTest, BareIdAndListAskTheSameKeyAndTheSecondComesFromTheCache)
{
    bridge->getSystemInfo(record(), MacInfo::CHANEL);
    ASSERT_EQ(answers.size(), 1U); // answered before the call returns
    EXPECT_EQ(answers[0], (json{{"7", "official"}}));
    ASSERT_EQ(fake->calls().size(), 1U);
    EXPECT_EQ(fake->calls()[0].command, "QUERY_MAC_INFO");
    EXPECT_EQ(fake->calls()[0].args, json::array({"7"}));

    bridge->getSystemInfo(record(), json::array({MacInfo::CHANEL}));
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1], (json{{"7", "official"}}));
    EXPECT_EQ(fake->callCount("QUERY_MAC_INFO"), 1U);
    EXPECT_EQ(SystemInfoProxy::valueOf(answers[1], MacInfo::CHANEL), "official");
}

TEST_F(PlatformProxyTest, OnlyTheFirstIdOfAListIsAskedAndNoIdAsksNothing)
{
    bridge->getSystemInfo(record(), json::array({MacInfo::MACID, MacInfo::SYSMODEL}));
    ASSERT_EQ(fake->calls().size(), 1U);
    EXPECT_EQ(fake->calls()[0].args, json::array({"3"}));
    EXPECT_EQ(answers.at(0), (json{{"3", "device-1"}}));

    // Null, an empty list, an object and a string all count as no id, even the string "7". Such a
    // request makes no platform call and does not run its callback either, so both sizes stay at
    // 1.
    for (const json& none : {json(), json::array(), json::object(), json("7")}) {
        bridge->getSystemInfo(record(), none);
    }
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(fake->calls().size(), 1U);
}

TEST_F(PlatformProxyTest, AMissingValueLeavesTheReaderToItsDefault)
{
    // The callback still runs when the platform has no value; it is valueOf that reports the gap,
    // as an empty optional.
    bridge->getSystemInfo(record(), MacInfo::VERSION);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(SystemInfoProxy::valueOf(answers[0], MacInfo::VERSION).has_value());
    // Asked again: still not cached, so the platform is asked again.
    fake->setDeviceInfo(MacInfo::VERSION, "1.4.2");
    bridge->getSystemInfo(record(), MacInfo::VERSION);
    EXPECT_EQ(SystemInfoProxy::valueOf(answers.at(1), MacInfo::VERSION), "1.4.2");
    EXPECT_EQ(fake->callCount("QUERY_MAC_INFO"), 2U);
}

TEST_F(PlatformProxyTest, WeChatAuthorisationAnswersOnALaterPump)
{
    // The answer is scripted before the request is made, and is held back until pump().
    fake->scriptAnswer("WX_LOGIN", FakePlatformBackend::wxLoginAnswer(0, "auth-code"));
    bridge->sendAuthRsq(record());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(fake->calls().at(0).args, json::array());
    bridge->pump();
    ASSERT_EQ(answers.size(), 1U);
    // The data field is JSON carried as text inside the answer, so it needs a parse of its own.
    const json data = json::parse(answers[0]["data"].get<std::string>());
    EXPECT_EQ(data["errCode"], 0);
    EXPECT_EQ(data["code"], "auth-code");
    EXPECT_NE(bridge->getSDKProxy(PlatformConfig::SDKName::WX), nullptr);
    EXPECT_EQ(bridge->getSDKProxy("QQ"), nullptr);
}

TEST_F(PlatformProxyTest, InstallHandsThePathOver)
{
    bridge->requestInstall("/data/apk/game.apk");
    ASSERT_EQ(fake->calls().size(), 1U);
    EXPECT_EQ(fake->calls()[0].command, "INSTALL_APP");
    EXPECT_EQ(fake->calls()[0].args, json::array({"/data/apk/game.apk"}));
}

TEST_F(PlatformProxyTest, OperatingSystemTestsFollowTheTarget)
{
    struct Case {
        const char* name;
        TargetPlatform target;
        bool ios, android, windows;
    };
    const std::vector<Case> cases = {
        {"windows", TargetPlatform::Windows, false, false, true},
        {"android", TargetPlatform::Android, false, true, false},
        {"ios", TargetPlatform::IPhone, true, false, false},
        {"ipad", TargetPlatform::IPad, true, false, false},
        {"linux", TargetPlatform::Other, false, false, false},
    };
    // Each pass replaces the bridge, because the target is fixed when it is constructed. Both
    // IPhone and IPad count as iOS, and Other matches none of the three tests.
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformProxy::targetFromName(c.name), c.target) << c.name;
        make(c.target);
        EXPECT_EQ(bridge->isIOS(), c.ios) << c.name;
        EXPECT_EQ(bridge->isAndroid(), c.android) << c.name;
        EXPECT_EQ(bridge->isWindows(), c.windows) << c.name;
    }
}

TEST(PlatformProxyDesktop, TheDesktopBackendAnswersGivenValuesAndRefusesTheWeChatLogin)
{
    auto backend = std::make_unique<native::DesktopPlatformBackend>(nullptr);
    backend->setInfo(MacInfo::CHANEL, "desktop");
    PlatformProxy bridge(std::move(backend), TargetPlatform::Windows);
    std::vector<json> answers;
    bridge.getSystemInfo([&](const json& answer) { answers.push_back(answer); }, MacInfo::CHANEL);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(SystemInfoProxy::valueOf(answers[0], MacInfo::CHANEL), "desktop");

    bridge.sendAuthRsq([&](const json& answer) { answers.push_back(answer); });
    // Stops as soon as the login answer is in, and after three pumps at the latest, so a lost
    // answer fails the size check below instead of looping for ever.
    for (int i = 0; i < 3 && answers.size() < 2; ++i) {
        bridge.pump();
    }
    ASSERT_EQ(answers.size(), 2U);
    // If the data field is absent the text "{}" is parsed, errCode then defaults to 0, and the
    // check for a refusal fails as it should.
    const json data = json::parse(answers[1].value("data", std::string("{}")), nullptr, false);
    EXPECT_NE(data.value("errCode", 0), 0);
}

// These texts are what the backend receives as the command, so changing one breaks the match with
// the platform side.
TEST(PlatformConfigTest, CommandTextsAndIds)
{
    EXPECT_EQ(PlatformConfig::Cmd::INSTALLAPP, "INSTALL_APP");
    EXPECT_EQ(PlatformConfig::Cmd::QUERY_MAC_INFO, "QUERY_MAC_INFO");
    EXPECT_EQ(PlatformConfig::Cmd::WX_LOING, "WX_LOGIN");
    EXPECT_EQ(MacInfo::CHANEL, 7);
    EXPECT_EQ(MacInfo::SYSTEM_TYPE, 10);
    ASSERT_EQ(PlatformConfig::SDK().size(), 1U);
    EXPECT_EQ(PlatformConfig::SDK()[0].first, "WX");
}

} // namespace
