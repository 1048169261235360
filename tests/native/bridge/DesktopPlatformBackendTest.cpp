#include "native/bridge/DesktopPlatformBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/PlatformCommands.h"
#include "native/bridge/PlatformMgrProxy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {
namespace fs = std::filesystem;
using native::DesktopPlatformBackend;
using nlohmann::json;
namespace id = native::DeviceInfoId;

// A pretend machine: /etc, /proc and /sys under a test folder.
class DesktopPlatformBackendTest : public ::testing::Test {
protected:
    void put(const std::string& relative, const std::string& text)
    {
        const fs::path file = root() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path root() const { return temp.path() / "machine"; }
    fs::path settingsFile() const { return temp.path() / "UserDefault.json"; }
    void fullMachine()
    {
        put("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
        put("sys/class/net/lo/address", "00:00:00:00:00:00\n");
        put("sys/class/net/eth0/address", "52:54:00:12:34:56\n");
        put("sys/class/dmi/id/product_name", "Test Box 3000\n");
        put("sys/class/dmi/id/bios_vendor", "Acme\n");
        put("sys/class/dmi/id/bios_version", "1.2.3\n");
        put("proc/cpuinfo", "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Test CPU @ 3.00GHz\n");
        put("proc/sys/kernel/ostype", "Linux\n");
        put("proc/sys/kernel/osrelease", "6.1.0-test\n");
    }
    json query(DesktopPlatformBackend& backend, const json& ids)
    {
        const auto answer = backend.handle(native::PlatformCommand::kQueryMacInfo, ids);
        EXPECT_EQ(answer.delayPumps, native::PlatformAnswer::kNow);
        return answer.answer;
    }

    testing_support::TempDir temp;
};

TEST_F(DesktopPlatformBackendTest, DeviceInformationComesFromTheMachine)
{
    fullMachine();
    engine::UserDefault settings(settingsFile());
    DesktopPlatformBackend backend(&settings, root());
    const json answer = query(backend, json::array({"0", "1", "2", "3", "4", "5", "10"}));
    EXPECT_EQ(answer["0"], "52:54:00:12:34:56");
    EXPECT_EQ(answer["1"], "Acme 1.2.3");
    EXPECT_EQ(answer["2"], "Test CPU @ 3.00GHz");
    EXPECT_EQ(answer["4"], "Linux 6.1.0-test");
    EXPECT_EQ(answer["5"], "Test Box 3000");
    EXPECT_EQ(answer["10"], "0");
    const std::string device = answer["3"];
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9a-f]{32}"))) << device;
    EXPECT_EQ(device.find("0123456789abcdef"), std::string::npos) << "the machine id itself never leaves";

    DesktopPlatformBackend again(&settings, root());
    EXPECT_EQ(query(again, json::array({"3"}))["3"], device) << "the device id is stable";
    put("etc/machine-id", "ffffffffffffffffffffffffffffffff\n");
    DesktopPlatformBackend other(&settings, root());
    EXPECT_NE(query(other, json::array({"3"}))["3"], device);
}

TEST_F(DesktopPlatformBackendTest, WhatTheMachineLacksComesFromSettingsOrIsLeftOut)
{
    fs::create_directories(root());
    std::string made;
    {
        engine::UserDefault settings(settingsFile());
        settings.setStringForKey("PlatformInfo.5", "Configured Model");
        settings.setStringForKey("PlatformInfo.7", "stored-channel");
        DesktopPlatformBackend backend(&settings, root());
        const json answer = query(backend, json::array({"3", "5", "7", "8", "0", "6", "x"}));
        EXPECT_EQ(answer["5"], "Configured Model");
        EXPECT_EQ(answer["7"], "stored-channel");
        EXPECT_FALSE(answer.contains("8"));
        EXPECT_FALSE(answer.contains("0"));
        EXPECT_FALSE(answer.contains("6"));
        made = answer["3"];
        EXPECT_TRUE(std::regex_match(made, std::regex("[0-9a-f]{32}"))) << made;
    }
    engine::UserDefault reloaded(settingsFile());
    DesktopPlatformBackend backend(&reloaded, root());
    EXPECT_EQ(query(backend, json::array({3}))["3"], made) << "a made device id is kept";

    backend.setInfo(id::kChannel, "build-channel");
    backend.setInfo(id::kVersion, "1.4.2");
    const json answer = query(backend, json::array({"7", "8"}));
    EXPECT_EQ(answer["7"], "build-channel") << "start-up values win";
    EXPECT_EQ(answer["8"], "1.4.2");
}

TEST_F(DesktopPlatformBackendTest, TheRealMachineAnswersADeviceIdAndTheSystemType)
{
    engine::UserDefault settings(settingsFile());
    native::PlatformMgrProxy proxy(std::make_unique<DesktopPlatformBackend>(&settings));
    json got;
    proxy.requestPlatform("QUERY_MAC_INFO", [&](const json& answer) { got = answer; }, json::array({"3", "10"}));
    EXPECT_TRUE(got.contains("3"));
    EXPECT_EQ(got["10"], "0");
}

TEST_F(DesktopPlatformBackendTest, WeChatAndTheInstallerAreNotAvailable)
{
    fs::create_directories(temp.path() / "apk");
    const fs::path package = temp.path() / "apk" / "game.apk";
    std::ofstream(package) << "package";
    native::PlatformMgrProxy proxy(std::make_unique<DesktopPlatformBackend>(nullptr, root()));
    std::vector<json> answers;
    engine::LogCapture capture;

    proxy.requestPlatform("WX_LOGIN", [&](const json& answer) { answers.push_back(answer); }, json::array());
    EXPECT_TRUE(answers.empty()) << "the authorisation answers later, like a phone";
    proxy.pump();
    ASSERT_EQ(answers.size(), 1u);
    const json data = json::parse(answers[0]["data"].get<std::string>());
    EXPECT_NE(data["errCode"], 0);
    EXPECT_EQ(data["code"], "");

    proxy.requestPlatform("INSTALL_APP", [&](const json& answer) { answers.push_back(answer); },
                          json::array({package.string()}));
    ASSERT_EQ(answers.size(), 2u) << "the installer answers before the request returns";
    EXPECT_EQ(answers[1]["errCode"], -1);
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(fs::exists(package));

    proxy.requestPlatform("NO_SUCH_COMMAND", [&](const json& answer) { answers.push_back(answer); }, json::array());
    proxy.pump();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2]["errCode"], -1);
    EXPECT_EQ(capture.errors().size(), 2u);
}

} // namespace
