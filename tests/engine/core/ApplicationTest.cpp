/*
 * Runs the application's main loop headless or with a fixed frame time and checks what ends it: a
 * frame limit, the director, the event pump, the frame hook or a signal. The start callback sets
 * up scenes and scheduled work, and run then answers with an exit code. The director is a
 * singleton shared by the tests, so most of them reset it first. Command line parsing is tested
 * separately, without running a loop.
 */
#include "engine/core/Application.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::ApplicationOptions;
using engine::Director;

std::optional<ApplicationOptions> parse(std::vector<const char*> args)
{
    // The parser expects the program name in the first place, as main receives it.
    args.insert(args.begin(), "game");
    return Application::parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(Application, ParsesTheHeadlessOptions)
{
    engine::LogCapture capture;
    const auto options = parse({"--headless", "--frames", "12", "--fixed-dt", "0.015625"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->fixedDt, 0.015625);

    const auto defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    // Negative stands for no limit, which the later tests use when something else ends the loop.
    // The command line refuses negative counts, so this comes only from the default.
    EXPECT_LT(defaults->frames, 0);
    EXPECT_EQ(defaults->fixedDt, 0.0);
    EXPECT_TRUE(capture.errors().empty());
}

TEST(Application, RefusesBadArguments)
{
    // A missing value, a word, a negative count, trailing characters, steps that are zero,
    // negative or not a number, and an unknown option. Each must be refused with a single error.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"},
        {"--fixed-dt", "0"}, {"--fixed-dt", "-0.1"}, {"--fixed-dt", "nan"}, {"--bogus"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        engine::LogCapture capture;
        EXPECT_FALSE(parse(args));
        EXPECT_EQ(capture.errors().size(), 1U);
    }
    std::vector<std::string> rest;
    const char* args[] = {"game", "--headless", "--server", "local"};
    // With a list for the rest, unknown options are no longer refused but passed back in order for
    // the caller to read.
    ASSERT_TRUE(Application::parseCommandLine(4, args, &rest));
    EXPECT_EQ(rest, (std::vector<std::string>{"--server", "local"}));
}

class ExitJournalScene : public engine::Scene {
public:
    using Scene::Scene;
    void onExit() override { ++exits; }
    // Static because the director owns the scene and has destroyed it by the time the test looks.
    static inline int exits = 0;
};

TEST(Application, RunsTheGivenFramesHeadlessAndShutsDown)
{
    Director::resetInstance();
    ApplicationOptions options;
    options.headless = true;
    options.frames = 10;
    options.fixedDt = 0.015625;
    Application app(options);
    int updates = 0;
    double simulated = 0.0;
    ExitJournalScene::exits = 0;
    const int code = app.run([&] {
        Director::getInstance().runWithScene(std::make_unique<ExitJournalScene>("UpdateScene"));
        Director::getInstance().getScheduler().schedulePerFrame(
            [&](double dt) {
                ++updates;
                simulated += dt;
            },
            nullptr, "u");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.framesRun(), 10U);
    EXPECT_EQ(updates, 10);
    // Exact comparison works because 0.015625 is 1/64, so ten additions do not round.
    EXPECT_EQ(simulated, 10 * 0.015625);
    EXPECT_EQ(ExitJournalScene::exits, 1);
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr); // shut down after the loop
    Director::resetInstance();
}

TEST(Application, EndsEarlyWhenTheDirectorEndsOrThePumpSaysStop)
{
    Director::resetInstance();
    ApplicationOptions options;
    options.fixedDt = 0.015625;
    {
        Application app(options);
        EXPECT_EQ(app.run([] {
            // 0.0625 s is four frames; the frame that calls end is finished and counted.
            Director::getInstance().getScheduler().schedule([](double) { Director::getInstance().end(); }, nullptr,
                                                            "end", 0.0, 0, 0.0625);
        }),
                  0);
        EXPECT_EQ(app.framesRun(), 4U);
    }
    {
        Application app(options);
        int pumped = 0;
        // The pump is asked before each frame: it agrees twice and refuses the third time, which
        // leaves two frames. This second application also shows that the earlier end request does
        // not carry over.
        app.setEventPump([&] { return ++pumped < 3; });
        // An empty start callback is accepted.
        EXPECT_EQ(app.run({}), 0);
        EXPECT_EQ(app.framesRun(), 2U);
    }
}

TEST(Application, FrameHookRunsBeforeTheFirstFrameAndAfterEachAndMayEndTheRun)
{
    Director::resetInstance();
    ApplicationOptions options;
    options.fixedDt = 0.015625;
    options.frames = 10;
    Application app(options);
    std::vector<std::pair<std::uint64_t, double>> calls;
    bool started = false;
    app.setFrameHook([&](std::uint64_t frames, double elapsed) {
        EXPECT_TRUE(started); // after the start, so the first scene is there for input
        calls.emplace_back(frames, elapsed);
        // The frame limit is 10, so stopping at 3 is the hook's doing. Three frames make four
        // calls, as the first comes with frame 0.
        if (frames == 3) {
            Director::getInstance().end();
        }
    });
    EXPECT_EQ(app.run([&] { started = true; }), 0);
    EXPECT_EQ(app.framesRun(), 3U);
    EXPECT_EQ(calls, (std::vector<std::pair<std::uint64_t, double>>{
                         {0, 0.0}, {1, 0.015625}, {2, 0.03125}, {3, 0.046875}}));
}

TEST(Application, TerminationSignalEndsTheLoopCleanly)
{
    Director::resetInstance();
    ApplicationOptions options;
    options.fixedDt = 0.015625;
    Application app(options);
    // SIGTERM would normally kill the test process; here it only asks the loop to stop. It is
    // raised in the second frame, which still completes, and the exit code stays 0.
    EXPECT_EQ(app.run([] {
        Director::getInstance().getScheduler().scheduleOnce([](double) { std::raise(SIGTERM); }, nullptr, "term",
                                                            0.03125);
    }),
              0);
    EXPECT_EQ(app.framesRun(), 2U);
}

TEST(Application, FailingStartAnswersOne)
{
    engine::LogCapture capture;
    Application app(ApplicationOptions{});
    // The exception is caught and logged under the name of the start step, and the loop is never
    // entered.
    EXPECT_EQ(app.run([] { engine::fail("start broke"); }), 1);
    EXPECT_TRUE(capture.contains("error in Application start: start broke"));
    EXPECT_EQ(app.framesRun(), 0U);
}

} // namespace
