#include "app/GameMain.h"

#include "config/StartupConfig.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ScriptErrorHandlerTest : public ::testing::Test {
protected:
    ~ScriptErrorHandlerTest() override
    {
        engine::setErrorHandler({});
        app::setCrashReporter({});
    }

    static void raise() { engine::fail("bad table row"); }

    std::vector<std::string> reports;
};

TEST_F(ScriptErrorHandlerTest, TracebackGoesToTheLogAndTheLoopGoesOn)
{
    StartupConfig config;
    app::setCrashReporter([this](const std::string& message, const std::string&) { reports.push_back(message); });
    app::installScriptErrorHandler(config);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::guardedCall("test", &ScriptErrorHandlerTest::raise));
    EXPECT_TRUE(capture.contains("bad table row\nstack traceback:\n"));
    EXPECT_EQ(capture.errors().size(), 1U);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScriptErrorHandlerTest, AndroidAlsoReportsToTheCrashReporter)
{
    StartupConfig config;
    config.TARGET_PLATFORM = "android";
    std::string traceback;
    app::setCrashReporter([&](const std::string& message, const std::string& text) {
        reports.push_back(message);
        traceback = text;
    });
    app::installScriptErrorHandler(config);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::guardedCall("test", &ScriptErrorHandlerTest::raise));
    EXPECT_EQ(reports, std::vector<std::string>{"bad table row"});
    EXPECT_EQ(traceback.rfind("bad table row\nstack traceback:\n", 0), 0U);
}

TEST_F(ScriptErrorHandlerTest, DebugLevelTwoHandsErrorsToTheDebuggerOnly)
{
    StartupConfig config;
    config.DEBUG = 2;
    config.TARGET_PLATFORM = "android";
    std::vector<std::string> debugged;
    app::setScriptDebugger([&](const std::string& message, const std::string&) { debugged.push_back(message); });
    app::setCrashReporter([this](const std::string& message, const std::string&) { reports.push_back(message); });
    app::installScriptErrorHandler(config);
    engine::LogCapture capture;
    EXPECT_FALSE(engine::guardedCall("test", &ScriptErrorHandlerTest::raise));
    EXPECT_EQ(debugged, std::vector<std::string>{"bad table row"});
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(capture.errors().empty());
}

TEST(GameMainTest, BadSettingsEndTheEntryBeforeTheLoop)
{
    engine::LogCapture capture;
    char program[] = "game";
    char set[] = "--set";
    char value[] = "DEBUG=loud";
    char* argv[] = {program, set, value};
    EXPECT_EQ(app::runGame(3, argv), 2);
    EXPECT_FALSE(capture.contains("game: ended"));
    engine::setErrorHandler({});
}

TEST(GameMainTest, HeadlessRunStartsTheGameWithTheSettings)
{
    registry_test::useTemporaryWritableFolder();
    engine::LogCapture capture;
    char program[] = "game";
    char headless[] = "--headless";
    char frames[] = "--frames";
    char count[] = "5";
    char dt[] = "--fixed-dt";
    char dtValue[] = "0.015625";
    char set[] = "--set";
    char value[] = "OFFLINE_GAME=1";
    char* argv[] = {program, headless, frames, count, dt, dtValue, set, value};
    EXPECT_EQ(app::runGame(8, argv), 0);
    EXPECT_EQ(StartupConfig::get().OFFLINE_GAME, 1);
    EXPECT_TRUE(capture.contains("game: ended after 5 frames"));
    EXPECT_FALSE(capture.contains("createUpdateStage"));
    StartupConfig::set(StartupConfig{});
    engine::setErrorHandler({});
}

} // namespace
