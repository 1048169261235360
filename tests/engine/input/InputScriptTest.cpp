/*
 * Runs small text scripts through the input script player and compares the touches and text that
 * come out. Parsing turns each line into a step due at a frame number or, with an "s" suffix, at a
 * time in seconds. Advancing with the current frame and time then runs the due steps in written
 * order, and returns true when it meets a quit. The fixture listens on the shared touch and text
 * dispatchers and notes everything in one list. The remaining tests cover refused lines and
 * loading from disk.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Log.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using engine::InputScript;

namespace {

// Records touches (phase, finger, point) and keyboard input as text.
class InputScriptTest : public ::testing::Test {
protected:
    // The dispatchers are shared by the whole process, so they are emptied first; a listener left
    // by another test would otherwise take part in this one.
    InputScriptTest()
    {
        engine::TouchDispatcher::instance().reset();
        engine::TextInputDispatcher::instance().reset();
        harness.startScene();
        auto listener = std::make_unique<engine::TouchListener>();
        const auto note = [this](const char* phase, engine::Touch& t) {
            const engine::Vec2 p = t.getLocation();
            calls.push_back(std::string(phase) + std::to_string(t.getId()) + "@" +
                            std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        };
        listener->onTouchBegan = [note](engine::Touch& t) {
            note("down", t);
            // Returning true claims the touch; without that the listener would not hear the moves
            // and the release.
            return true;
        };
        listener->onTouchMoved = [note](engine::Touch& t) { note("move", t); };
        listener->onTouchEnded = [note](engine::Touch& t) { note("up", t); };
        engine::TouchDispatcher::instance().addListener(std::move(listener), 1);
        engine::TextInputDispatcher::instance().attach(&field);
    }
    // The listener captures this fixture and the text dispatcher was given the address of a
    // member. The destructor body runs before the members are destroyed, so both are dropped while
    // they still point to something.
    ~InputScriptTest() override
    {
        engine::TextInputDispatcher::instance().reset();
        engine::TouchDispatcher::instance().reset();
    }

    // Writes into the fixture's own list rather than one of its own, so that the order between
    // touches and text can be checked too.
    struct Field : engine::TextInputTarget {
        explicit Field(std::vector<std::string>* into) : calls(into) {}
        std::vector<std::string>* calls;
        void insertText(const std::string& utf8) override { calls->push_back("text:" + utf8); }
        void deleteBackward() override { calls->push_back("backspace"); }
        void keyPressed(engine::EditKey key) override
        {
            // Backspace has its own callback, so a "key" in the list means that a key arrived here
            // which the scripts did not ask for.
            calls->push_back(key == engine::EditKey::Enter ? "enter" : "key");
        }
        // Has nothing to do, since the reset in the fixture's destructor lets go of the field.
        void detachWithIME() override {}
    };

    testing_support::FrameHarness harness;
    std::vector<std::string> calls;
    Field field{&calls};
};

TEST_F(InputScriptTest, StepsRunOnceDueInTheOrderWritten)
{
    auto script = InputScript::parse("# log in\n"
                                     "\n"
                                     "2 tap 100 200\n"
                                     "0.5s text  hello world \n"
                                     "3 key backspace\r\n"
                                     "3 key enter\n"
                                     "4 press 10 20 1\n"
                                     "4 move 15 20 1\n"
                                     "4 release 15 20 1\n"
                                     "5 drag 0 0 30 60 3\n"
                                     "6 quit\n"
                                     "7 tap 1 1\n");
    ASSERT_TRUE(script);
    // The comment and the blank line make no steps, which leaves ten of the twelve lines.
    ASSERT_EQ(script->steps().size(), 10U);
    EXPECT_EQ(script->steps()[1].text, "hello world "); // one blank after the verb goes, the rest stays

    // The return value tells whether a quit was reached, not whether a step ran.
    EXPECT_FALSE(script->advance(0, 0.0));
    EXPECT_FALSE(script->advance(1, 1.0 / 64));
    EXPECT_TRUE(calls.empty());
    // Frame 3 is reached but the timed text waits for its time, and the keys wait behind it.
    EXPECT_FALSE(script->advance(3, 3.0 / 64));
    EXPECT_EQ(calls, (std::vector<std::string>{"down0@100,200", "up0@100,200"}));
    calls.clear();
    // Everything is due by frame 32: the steps run in order up to the quit, which ends the advance.
    EXPECT_TRUE(script->advance(32, 0.5));
    // The drag makes three even moves from (0, 0) to (30, 60), each adding (10, 20), and lifts at
    // the last point. It names no finger and uses 0, while the press, move and release gave finger
    // 1.
    EXPECT_EQ(
        calls,
        (std::vector<std::string>{"text:hello world ", "backspace", "enter", "down1@10,20", "move1@15,20", "up1@15,20",
                                  "down0@0,0", "move0@10,20", "move0@20,40", "move0@30,60", "up0@30,60"}));
    EXPECT_FALSE(script->finished()); // the step after quit did not run with it
}

TEST_F(InputScriptTest, TimesAddedUpFromFrameTimesAreOnTime)
{
    auto script = InputScript::parse("1s tap 1 1\n");
    ASSERT_TRUE(script);
    double elapsed = 0.0;
    for (int i = 0; i < 10; ++i) {
        elapsed += 0.1;
    }
    ASSERT_LT(elapsed, 1.0); // ten tenths add up to a hair below one
    // The step must run although the sum is about 0.9999999999999999, so the due time is compared
    // with some slack. The result is false because the script has no quit.
    EXPECT_FALSE(script->advance(10, elapsed));
    // One tap makes two calls, down and up.
    EXPECT_EQ(calls.size(), 2U);
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptParseTest, BadLinesAreRefusedNamingTheLine)
{
    // Each pair is a line and the start of the reason expected for it. The first word is read as
    // the time of the step, so "tap 1 2" fails on its frame and not on its verb. The values nan
    // and 1e9 are spellings of numbers, yet must be refused as coordinates, and the drag steps are
    // tried just outside both ends of their range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap 1 2", "bad frame tap"},
        {"5", "a step is WHEN and what to do"},
        {"-1 tap 1 2", "bad frame -1"},
        {"1.5 tap 1 2", "bad frame 1.5"},
        {"xs tap 1 2", "bad time xs"},
        {"-2s tap 1 2", "bad time -2s"},
        {"1 tap 1", "tap takes X Y [FINGER]"},
        {"1 tap 1 2 3 4", "tap takes X Y [FINGER]"},
        {"1 move a 2", "bad coordinates"},
        {"1 press 1 nan", "bad coordinates"},
        {"1 release 1 1e9", "bad coordinates"},
        {"1 tap 1 2 10", "a finger is 0 to 9"},
        {"1 drag 1 2 3", "drag takes X1 Y1 X2 Y2 [STEPS]"},
        {"1 drag 1 2 3 4 0", "drag steps are 1 to 1000"},
        {"1 drag 1 2 3 4 1001", "drag steps are 1 to 1000"},
        {"1 text", "text needs the text"},
        {"1 key escape", "key takes enter or backspace"},
        {"1 quit now", "quit takes nothing"},
        {"1 swipe 1 2", "unknown step swipe"},
    };
    for (const auto& [line, why] : cases) {
        SCOPED_TRACE(line);
        // A new capture for each case keeps the count of errors below to this one line.
        engine::LogCapture capture;
        // The good comment in front puts the bad line second, which shows that lines count from 1
        // and that comments count as well.
        EXPECT_FALSE(InputScript::parse("# first\n" + line + "\n", "run.txt"));
        ASSERT_EQ(capture.errors().size(), 1U);
        EXPECT_TRUE(capture.contains("InputScript:parse run.txt line 2: " + why));
    }
}

TEST(InputScriptParseTest, LoadReadsAFileAndReportsAMissingOne)
{
    testing_support::TempDir dir;
    const auto file = dir.path() / "script.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. The last line has no newline and must still be read.
    std::ofstream(file) << "1s tap 5 6\n2s quit";
    const auto script = InputScript::load(file);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->steps().size(), 2U);
    EXPECT_EQ(script->steps()[0].seconds, 1.0);
    EXPECT_EQ(script->steps()[1].kind, InputScript::Kind::Quit);

    // Starts only after the good load, so what it holds comes from the missing file.
    engine::LogCapture capture;
    EXPECT_FALSE(InputScript::load(dir.path() / "missing.txt"));
    EXPECT_TRUE(capture.contains("InputScript:load cannot read"));
}

} // namespace
