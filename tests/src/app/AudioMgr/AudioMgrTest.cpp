/*
 * Checks AudioMgr against an engine that records calls, so a test can read what would have been
 * played, in which order and how loud. Effects take two steps: a play call puts the file in a
 * queue, and the next onUpdate starts what is queued. Music skips the queue and starts inside the
 * call. Volumes are taken from the user settings and go back to the file with saveConfig, while
 * role methods such as playBtSound take their file names from the sound table passed to init.
 */
#include "app/AudioMgr/AudioMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Built on first use and shared by the tests, which just read it. As a static it outlives every
// AudioMgr made here, so a manager may go on referring to it after init.
const ConfigMgr& config()
{
    static const ConfigMgr shipped;
    return shipped;
}

// Google Test makes a new object of this class for each test, so queue, recorded calls and
// settings file start fresh every time.
class AudioMgrTest : public ::testing::Test {
protected:
    std::filesystem::path settingsFile() const { return dir.path() / engine::UserDefault::kFileName; }

    // Picks the recorded calls of one operation and keeps their order. The result is a copy, so it
    // stays valid after clearCalls().
    std::vector<engine::NullAudioEngine::Call> calls(const std::string& operation) const
    {
        std::vector<engine::NullAudioEngine::Call> found;
        for (const auto& call : engine.calls()) {
            if (call.operation == operation) {
                found.push_back(call);
            }
        }
        return found;
    }

    // The order of these members matters. settingsFile() reads dir while settings is being built,
    // and audio works on engine and settings, so it must come after both and be destroyed before
    // them.
    testing_support::TempDir dir;
    engine::NullAudioEngine engine;
    engine::UserDefault settings{settingsFile()};
    AudioMgr audio{engine, settings};
};

TEST_F(AudioMgrTest, EffectsRequestedInAFrameStartOnceAtTheNextUpdate)
{
    audio.init(config());
    for (int i = 0; i < 5; ++i) {
        audio.playSound("hit");
    }
    // An empty name is dropped without a call to the engine, so a role with no sound is harmless.
    audio.playSound("");
    audio.playSound("fire");
    EXPECT_EQ(engine.count("playEffect"), 0u);

    audio.onUpdate(1.0 / 64);

    const auto started = calls("playEffect");
    // Seven requests leave two starts: the five for "hit" merge into one, and the empty name falls
    // away.
    ASSERT_EQ(started.size(), 2u);
    // The queue is ordered by path and not by time of request, so "fire" starts before "hit"
    // although it was asked for last.
    EXPECT_EQ(started[0].file, "sounds/fire.mp3");
    EXPECT_EQ(started[1].file, "sounds/hit.mp3");
    EXPECT_TRUE(audio.getQueuedSounds().empty());
    EXPECT_EQ(audio.getStartedSounds().size(), 2u);
    for (const auto& [id, path] : audio.getStartedSounds()) {
        EXPECT_FLOAT_EQ(engine.volume(id), 0.5F) << path;
    }
    // The first update has emptied the queue, so a second one must not start the same effects
    // again.
    audio.onUpdate(1.0 / 64);
    EXPECT_EQ(engine.count("playEffect"), 2u);
}

TEST_F(AudioMgrTest, AnyLoopingRequestMakesTheQueuedFileLoop)
{
    struct Case {
        std::vector<bool> loops;
        bool expected;
    };
    // Requests for the same file merge by "or": a single looping request is enough, whether it
    // comes first or last.
    const std::vector<Case> cases = {
        {{false}, false}, {{true}, true}, {{true, false}, true}, {{false, true}, true}, {{false, false}, false},
    };
    for (const Case& c : cases) {
        // The engine records across cases, so the list is cleared to let the count of one start
        // hold for this case alone.
        engine.clearCalls();
        for (bool loop : c.loops) {
            audio.playSound("boss", loop);
        }
        audio.onUpdate(1.0 / 64);
        const auto started = calls("playEffect");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].loop, c.expected) << c.loops.size();
    }
}

TEST_F(AudioMgrTest, VolumesDefaultToHalfAndPersist)
{
    audio.init(config());
    EXPECT_FLOAT_EQ(audio.getSoundVolume(), 0.5F);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.5F);

    audio.setSoundVolume(0.2F);
    audio.setMusicVolume(0.8F);
    audio.saveConfig();

    // A second settings object reads the same file, which proves that the values reached the disk
    // and not just the memory of the first.
    engine::UserDefault reloaded(settingsFile());
    EXPECT_FLOAT_EQ(reloaded.getFloatForKey("AudioMgr.SoundNum"), 0.2F);
    EXPECT_FLOAT_EQ(reloaded.getFloatForKey("AudioMgr.MusicNum"), 0.8F);
    engine::NullAudioEngine otherEngine;
    AudioMgr next(otherEngine, reloaded);
    next.init(config());
    EXPECT_FLOAT_EQ(next.getSoundVolume(), 0.2F);
    EXPECT_FLOAT_EQ(next.getMusicVolume(), 0.8F);
}

TEST_F(AudioMgrTest, OneMusicAtATime)
{
    audio.init(config());
    audio.playHallBgm();
    const engine::SoundId hall = audio.getCurrentMusic();
    ASSERT_NE(hall, engine::kNoSound);
    // Clears the calls of the hall music, so index 0 below is the first thing playLoginBgm() does.
    engine.clearCalls();

    audio.playLoginBgm();

    ASSERT_GE(engine.calls().size(), 2u);
    // The old music must stop before the new one starts, or both would sound together.
    EXPECT_EQ(engine.calls()[0].operation, "stop");
    EXPECT_EQ(engine.calls()[0].id, hall);
    EXPECT_EQ(engine.calls()[1].operation, "playMusic");
    EXPECT_EQ(engine.calls()[1].file, "sounds/bgm_login.mp3");
    EXPECT_TRUE(engine.calls()[1].loop);
    EXPECT_FLOAT_EQ(engine.volume(audio.getCurrentMusic()), 0.5F);
    // A new music volume also reaches the track that is already playing, without a restart.
    audio.setMusicVolume(0.3F);
    EXPECT_FLOAT_EQ(engine.volume(audio.getCurrentMusic()), 0.3F);
}

TEST_F(AudioMgrTest, SoundVolumeReachesPlayingEffectsAndStopAllForgetsThem)
{
    audio.playSound("loop", true);
    audio.onUpdate(1.0 / 64);
    // One effect was started, so the first entry of the map is that effect; its key is the
    // engine's id.
    const engine::SoundId id = audio.getStartedSounds().begin()->first;

    audio.setSoundVolume(0.1F);
    EXPECT_FLOAT_EQ(engine.volume(id), 0.1F);

    audio.stopAllSound();
    EXPECT_FALSE(engine.isPlaying(id));
    EXPECT_TRUE(audio.getStartedSounds().empty());
}

TEST_F(AudioMgrTest, RolesPlayTheNamesOfTheSoundTable)
{
    audio.init(config());
    EXPECT_EQ(audio.getAudioData().getPortalSoundRes(), "gse_portal");
    EXPECT_EQ(audio.getAudioData().getSettlementOpenBoxSound(), "share_Settlement");
    audio.playBtSound();
    // Despite its name this call queues the box sound and is used here for that effect.
    audio.getSettlementOpenBoxSound();
    audio.onUpdate(1.0 / 64);
    const auto started = calls("playEffect");
    ASSERT_EQ(started.size(), 2u);
    // Requested second but started first: the queue compares characters by code, and the capital S
    // comes before the small c.
    EXPECT_EQ(started[0].file, "sounds/share_Settlement.mp3");
    EXPECT_EQ(started[1].file, "sounds/share_click.mp3");
}

TEST_F(AudioMgrTest, EffectPathsFollowThePlatform)
{
    engine::NullAudioEngine other;
    EXPECT_EQ(AudioMgr(other, settings, AudioMgr::Platform::windows).soundPath("x"), "sounds/x.mp3");
    EXPECT_EQ(AudioMgr(other, settings, AudioMgr::Platform::android).soundPath("x"), "sounds/x.ogg");
    EXPECT_EQ(AudioMgr(other, settings, AudioMgr::Platform::ios).soundPath("x"), "sounds/x.mp3");
    // The platform changes the format of effects only; music stays mp3 on android, where effects
    // are ogg.
    EXPECT_EQ(AudioMgr(other, settings, AudioMgr::Platform::android).musicPath("bgm"), "sounds/bgm.mp3");
}

// Every fixed role plays the `res` of its sound-table row: two looping musics, the rest effects.
TEST_F(AudioMgrTest, EveryRolePlaysItsRowOfTheSoundTable)
{
    audio.init(config());
    struct Role {
        void (AudioMgr::*play)();
        const char* res;
        bool music;
    };
    const std::vector<Role> roles = {
        {&AudioMgr::playPortalSound, "gse_portal", false},
        {&AudioMgr::playToolSound, "ges_gain_money", false},
        {&AudioMgr::playWinSound, "ges_victory", false},
        {&AudioMgr::playLoseSound, "ges_defeat", false},
        {&AudioMgr::playBossBornSound, "ges_boss_come", false},
        {&AudioMgr::playActiveSkillSound, "ges_pick_active", false},
        {&AudioMgr::playPassiveSkillSound, "ges_pick_passive", false},
        {&AudioMgr::playBtSound, "share_click", false},
        {&AudioMgr::playBuySound, "share_purchase", false},
        {&AudioMgr::playComposeSound, "share_compose", false},
        {&AudioMgr::playTransPlayCloseSound, "share_loading1", false},
        {&AudioMgr::playTransPlayOpenSound, "share_loading2", false},
        {&AudioMgr::playOpenBoxSound, "share_case", false},
        {&AudioMgr::playUpLvSound, "share_levelup", false},
        {&AudioMgr::playHallBgm, "bgm_lobby", true},
        {&AudioMgr::playLoginBgm, "bgm_login", true},
        {&AudioMgr::playRewardSound, "share_gain", false},
        {&AudioMgr::getSettlementOpenBoxSound, "share_Settlement", false},
    };
    for (const Role& role : roles) {
        SCOPED_TRACE(role.res);
        engine.clearCalls();
        (audio.*role.play)();
        // Effects need this update to start. Music has already started in the role call, so the
        // update adds nothing for it.
        audio.onUpdate(1.0 / 64);
        const auto effects = calls("playEffect");
        const auto musics = calls("playMusic");
        // The two musics must not pass through the effect queue, and effects must not replace the
        // music. The paths come from soundPath and musicPath, so the check holds on platforms with
        // another effect format.
        if (role.music) {
            ASSERT_EQ(musics.size(), 1U);
            EXPECT_TRUE(effects.empty());
            EXPECT_EQ(musics[0].file, audio.musicPath(role.res));
            EXPECT_TRUE(musics[0].loop);
        } else {
            ASSERT_EQ(effects.size(), 1U);
            EXPECT_TRUE(musics.empty());
            EXPECT_EQ(effects[0].file, audio.soundPath(role.res));
            EXPECT_FALSE(effects[0].loop);
        }
    }
}

TEST(AudioMgrPlatform, EffectFormatByTheBridgesSystem)
{
    EXPECT_EQ(AudioMgr::platformOf(TargetPlatform::Windows), AudioMgr::Platform::windows);
    EXPECT_EQ(AudioMgr::platformOf(TargetPlatform::IPhone), AudioMgr::Platform::ios);
    EXPECT_EQ(AudioMgr::platformOf(TargetPlatform::IPad), AudioMgr::Platform::ios);
    EXPECT_EQ(AudioMgr::platformOf(TargetPlatform::Android), AudioMgr::Platform::android);
    // A system that is not recognised is treated as android and so gets ogg effects.
    EXPECT_EQ(AudioMgr::platformOf(TargetPlatform::Other), AudioMgr::Platform::android);
}

} // namespace
