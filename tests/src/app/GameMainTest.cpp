/*
 * Checks how the game entry wires errors, the debugger and the settings into the engine. The error
 * tests install a handler for a given configuration, raise one failure through a guarded call and
 * look at which receiver got it: log, crash reporter or debugger. The other tests count debugger
 * polls over simulated frames, or run the whole entry with command-line arguments and check its
 * exit code, its log and the update stage it leaves behind. Handlers and settings are global, so
 * tests put them back when they finish.
 */
#include "app/GameMain.h"

#include "UpdateMgr/UpdateMgr.h"
#include "config/StartupConfig.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "support/FrameHarness.h"
#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ScriptErrorHandlerTest : public ::testing::Test {
protected:
    // The crash reporters installed by the tests capture the fixture or locals of the test body.
    // Both hooks are emptied here so that a later failure cannot call into a finished test.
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
    // False means the guarded call caught the failure and returned, which is what lets the loop go
    // on.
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
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // traceback begins with the message.
    EXPECT_EQ(traceback.rfind("bad table row\nstack traceback:\n", 0), 0U);
}

TEST_F(ScriptErrorHandlerTest, DebugLevelTwoHandsErrorsToTheDebuggerOnly)
{
    StartupConfig config;
    config.DEBUG = 2;
    // Android alone would report to the crash reporter. Setting it here shows that debug level 2
    // takes precedence over the platform.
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

TEST(GameMainTest, TheDebuggerIsPolledEveryThreeTenthsOfASecondFromLevelTwo)
{
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        int polls = 0;
        app::setScriptDebuggerPoll([&polls] { ++polls; });
        testing_support::FrameHarness harness;
        harness.startScene();
        StartupConfig config;
        config.DEBUG = level;
        app::installDebuggerPoll(config);
        // 64 frames of 1/64 s: polls at 0.3, 0.6 and 0.9 s.
        harness.runFrames(64);
        // 64 frames add up to exactly 1 second, and the fourth poll would fall at 1.2. Level 1
        // must give none.
        EXPECT_EQ(polls, level >= 2 ? 3 : 0);
        // The callback holds a reference to the local counter, so it is removed before the counter
        // goes out of scope.
        app::setScriptDebuggerPoll({});
    }
}

TEST(GameMainTest, BadSettingsEndTheEntryBeforeTheLoop)
{
    engine::LogCapture capture;
    // The entry takes char*, which string literals do not convert to, so each argument is a
    // writable array.
    char program[] = "game";
    char set[] = "--set";
    char value[] = "DEBUG=loud";
    char* argv[] = {program, set, value};
    // The value is not a number, so the entry gives exit code 2 and the log has no closing line of
    // a run.
    EXPECT_EQ(app::runGame(3, argv), 2);
    EXPECT_FALSE(capture.contains("game: ended"));
    engine::setErrorHandler({});
}

TEST(GameMainTest, HeadlessRunMakesTheUpdateStageWithTheSettings)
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
    // Five fixed steps of 0.015625 make a run of 0.078125 seconds, whatever the speed of the
    // machine.
    EXPECT_EQ(app::runGame(8, argv), 0);
    EXPECT_EQ(StartupConfig::get().OFFLINE_GAME, 1);
    EXPECT_TRUE(capture.contains("game: ended after 5 frames"));
    EXPECT_FALSE(capture.contains("createUpdateStage"));
    // The update stage runs; it starts the game once the version check allows it.
    UpdateMgr* update = app::getUpdateMgr();
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->isGameStarted());
    EXPECT_EQ(update->getOptions().version, "1.2.0");
    // The run stored its settings globally. Defaults are put back so that OFFLINE_GAME does not
    // leak into other tests.
    StartupConfig::set(StartupConfig{});
    engine::setErrorHandler({});
}

} // namespace
