/*
 * Tests the audio engine that can be asked afterwards what it was told to do. Each test builds its
 * own engine, so ids and the call log start afresh, and then checks two views: the state of the
 * sounds still held, found by id, and the recorded calls in order. The file names are plain labels
 * to compare.
 */
#include "engine/audio/NullAudioEngine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NullAudioEngineTest, PlaysKeepTheirFileAndLoopFlag)
{
    NullAudioEngine audio;
    const SoundId shot = audio.playEffect("sounds/shot.ogg", false);
    const SoundId rain = audio.playEffect("sounds/rain.ogg", true);
    const SoundId bgm = audio.playMusic("sounds/bgm_lobby.mp3", true);
    EXPECT_NE(shot, kNoSound);
    EXPECT_NE(shot, rain);
    EXPECT_NE(rain, bgm);

    // Asserted rather than expected, so that a missing sound ends the test before the pointer is
    // used below; the size check before calls() is indexed serves the same purpose.
    ASSERT_NE(audio.sound(shot), nullptr);
    EXPECT_FALSE(audio.sound(shot)->loop);
    EXPECT_FALSE(audio.sound(shot)->music);
    EXPECT_TRUE(audio.sound(rain)->loop);
    EXPECT_TRUE(audio.sound(bgm)->music);
    EXPECT_EQ(audio.sound(bgm)->file, "sounds/bgm_lobby.mp3");

    ASSERT_EQ(audio.calls().size(), 3u);
    // Log entries follow the order of the plays: shot, rain, then bgm.
    EXPECT_EQ(audio.calls()[0].operation, "playEffect");
    EXPECT_EQ(audio.calls()[0].file, "sounds/shot.ogg");
    EXPECT_FALSE(audio.calls()[0].loop);
    EXPECT_TRUE(audio.calls()[1].loop);
    EXPECT_EQ(audio.calls()[2].operation, "playMusic");
    EXPECT_EQ(audio.calls()[2].id, bgm);
}

TEST(NullAudioEngineTest, StopEndsOnlyThatSound)
{
    NullAudioEngine audio;
    const SoundId a = audio.playEffect("a.ogg", true);
    const SoundId b = audio.playEffect("b.ogg", true);
    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    // A stopped or unknown id is harmless.
    audio.stop(a);
    audio.setVolume(a, 0.3f);
    audio.stop(9999);
    EXPECT_TRUE(audio.isPlaying(b));

    // The effect b is still playing here, so stopAll has to clear an effect and a music track
    // together.
    audio.playMusic("m.mp3", true);
    audio.stopAll();
    EXPECT_TRUE(audio.sounds().empty());
}

TEST(NullAudioEngineTest, OneMusicAtATime)
{
    NullAudioEngine audio;
    const SoundId first = audio.playMusic("login.mp3", true);
    const SoundId effect = audio.playEffect("click.ogg", false);
    // Starting a second music track ends the first but leaves the effect alone, which is why an
    // effect is started between the two.
    const SoundId second = audio.playMusic("lobby.mp3", true);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_TRUE(audio.isPlaying(effect));
}

TEST(NullAudioEngineTest, VolumeChangesReachPlayingSounds)
{
    NullAudioEngine audio;
    const SoundId a = audio.playEffect("a.ogg", true);
    const SoundId b = audio.playEffect("b.ogg", false);
    // A new sound starts at full volume.
    EXPECT_EQ(audio.volume(a), 1.0f);
    audio.setVolume(a, 0.2f);
    audio.setVolume(b, 1.7f); // clamped
    EXPECT_FLOAT_EQ(audio.volume(a), 0.2f);
    // Volumes are held within 0 to 1: 1.7 reads back as 1 here, and the music master volume of -1
    // below reads back as 0.
    EXPECT_FLOAT_EQ(audio.volume(b), 1.0f);
    EXPECT_EQ(audio.calls().back().operation, "setVolume");
    EXPECT_EQ(audio.calls().back().id, b);

    audio.setEffectsMasterVolume(0.5f);
    audio.setMusicMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.effectsMasterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.musicMasterVolume(), 0.0f);
    // An id that was never handed out reads as volume 0, not as the starting volume of 1.
    EXPECT_EQ(audio.volume(12345), 0.0f);
}

TEST(NullAudioEngineTest, PauseAndResume)
{
    NullAudioEngine audio;
    const SoundId a = audio.playEffect("a.ogg", true);
    const SoundId m = audio.playMusic("m.mp3", true);
    audio.pause(a);
    EXPECT_TRUE(audio.sound(a)->paused);
    // Pausing does not end a sound: it still counts as playing and only its paused flag changes.
    EXPECT_TRUE(audio.isPlaying(a));
    audio.resume(a);
    EXPECT_FALSE(audio.sound(a)->paused);
    // Sound a was resumed just before, so both flags checked next must come from pauseAll, for
    // effect and music alike.
    audio.pauseAll();
    EXPECT_TRUE(audio.sound(a)->paused && audio.sound(m)->paused);
    audio.resumeAll();
    EXPECT_FALSE(audio.sound(a)->paused || audio.sound(m)->paused);
    EXPECT_TRUE(audio.preload("x.ogg"));
    // The log also counts calls that start no sound, such as preload.
    EXPECT_EQ(audio.count("preload"), 1u);
}

} // namespace
} // namespace engine
