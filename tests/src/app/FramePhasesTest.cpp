#include "app/FramePhases.h"

#include "config/StartupConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes into a list it does not own, so the list must outlive it. The time is part of each entry,
// in the six decimals of std::to_string, so expected texts must be built with the same function.
struct RecordingMgr {
    std::string name;
    std::vector<std::string>* calls;
    void onPreUpdate(double dt) { calls->push_back(name + ".pre " + std::to_string(dt)); }
    void onUpdate(double dt) { calls->push_back(name + ".update " + std::to_string(dt)); }
    void onLateUpdate(double dt) { calls->push_back(name + ".late " + std::to_string(dt)); }
};

class FramePhasesTest : public ::testing::Test {
protected:
    FramePhasesTest()
    {
        phases.setAudio([this](double dt) { calls.push_back("audio " + std::to_string(dt)); });
        phases.setChain({FramePhases::of(&net), FramePhases::of(&scene), FramePhases::of(&game)});
    }

    std::vector<std::string> runFrame(double dt)
    {
        calls.clear();
        phases.onPreUpdate(dt);
        phases.onUpdate(dt);
        phases.onLateUpdate(dt);
        return calls;
    }

    // Declared before the recorders, which store its address. The constructor body runs after all
    // members are built, so the chain gets pointers to finished objects.
    std::vector<std::string> calls;
    RecordingMgr net{"net", &calls};
    RecordingMgr scene{"scene", &calls};
    RecordingMgr game{"game", &calls};
    FramePhases phases;
};

TEST_F(FramePhasesTest, EachPhaseCallsNetSceneBattleInOrderAfterAudio)
{
    const std::string t = std::to_string(0.015625);
    EXPECT_EQ(runFrame(0.015625),
              (std::vector<std::string>{"net.pre " + t, "scene.pre " + t, "game.pre " + t, "audio " + t,
                                        "net.update " + t, "scene.update " + t, "game.update " + t,
                                        "net.late " + t, "scene.late " + t, "game.late " + t}));
}

TEST_F(FramePhasesTest, LongFramesSkipAllButAudioOutsideTheGeneratorMode)
{
    struct Case {
        int createGps;
        double dt;
        bool passes;
    };
    // 0.033 still passes and 0.034 does not, so the limit itself is allowed. With CREATE_GPS at 1
    // even 200000 seconds pass.
    const Case cases[] = {
        {0, 0.033, true}, {0, 0.034, false}, {0, 1.0, false}, {0, 0.0, true},
        {1, 0.034, true}, {1, 1000.0, true}, {1, 200000.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CREATE_GPS " << c.createGps << " dt " << c.dt);
        StartupConfig config;
        // The limit stays 0.033 so that the mode itself is what keeps the frames.
        config.CREATE_GPS = c.createGps;
        ScopedStartupConfig scope(config);
        const auto seen = runFrame(c.dt);
        if (c.passes) {
            // Three managers in three phases make 9 calls, and audio adds one.
            EXPECT_EQ(seen.size(), 10U);
        } else {
            EXPECT_EQ(seen, std::vector<std::string>{"audio " + std::to_string(c.dt)});
        }
    }
}

TEST_F(FramePhasesTest, EachPhaseTestsItsOwnFrameTime)
{
    // Calls the phases directly because runFrame would give all three the same time. The two 0.05
    // calls leave no trace, and they do not stop the 0.02 update between them.
    calls.clear();
    phases.onPreUpdate(0.05);
    phases.onUpdate(0.02);
    phases.onLateUpdate(0.05);
    const std::string t = std::to_string(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"audio " + t, "net.update " + t, "scene.update " + t,
                                               "game.update " + t}));
}

TEST(FramePhasesEmptyTest, NothingToCallIsFine)
{
    const FramePhases phases;
    phases.onPreUpdate(0.01);
    phases.onUpdate(0.01);
    phases.onLateUpdate(0.01);
}

} // namespace
