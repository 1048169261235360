/*
 * Drives the SDL mixer engine through SDL's dummy driver, so no sound card is needed. The fixture
 * opens an engine whose path resolver points into a temporary directory and writes a short tone
 * there. The tests then follow sound ids from play to stop and read back the mixer's own volume
 * numbers. The factory tests steer the choice of engine through an environment variable and
 * recognise the result by its dynamic type.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include "engine/audio/AudioEngineFactory.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A short 16-bit mono tone as a WAV file, which the mixer reads without any decoder.
void writeTone(const std::filesystem::path& path, int samples = 4410)
{
    // At this rate the default 4410 samples last 0.2 seconds and take 8820 data bytes.
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::ofstream out(path, std::ios::binary);
    // Integers go out in the machine's own byte order, which matches the little-endian fields of a
    // WAV file on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the data, so
    // 8856 for the default tone.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the second 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) {
        // Going through the signed type first keeps the bit pattern of negative samples, since
        // converting a negative double straight to an unsigned type is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive this object; the string literals used
    // here do.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            // The old value is copied because setenv may invalidate what getenv returned.
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The variable is restored when SetUp returns, so it is in force only while the engine
        // opens.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        audio = SdlMixerAudioEngine::open([this](const std::string& file) { return (dir.path() / file).string(); });
        ASSERT_NE(audio, nullptr) << "the dummy audio driver should always open";
        writeTone(dir.path() / "tone.wav");
    }

    // Declared before the engine, so the directory is destroyed after it.
    testing_support::TempDir dir;
    std::unique_ptr<SdlMixerAudioEngine> audio;
};

TEST_F(SdlMixerAudioEngineTest, PlaysStopsAndSetsVolumesUnderTheDummyDriver)
{
    const SoundId loop = audio->playEffect("tone.wav", true);
    const SoundId once = audio->playEffect("tone.wav", false);
    ASSERT_NE(loop, kNoSound);
    EXPECT_TRUE(audio->isPlaying(loop));

    audio->setVolume(loop, 0.5f);
    // SDL_mixer's full volume is 128: 0.5 gives 64, and the master of 0.5 then halves that to 32
    // while the sound's own volume still reads 0.5.
    EXPECT_EQ(audio->mixerVolume(loop), 64);
    audio->setEffectsMasterVolume(0.5f);
    EXPECT_EQ(audio->mixerVolume(loop), 32);
    EXPECT_FLOAT_EQ(audio->volume(loop), 0.5f);

    audio->pause(loop);
    // A paused sound still counts as playing; only stopping it or reaching its end changes that.
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->resume(loop);

    audio->stop(loop);
    EXPECT_FALSE(audio->isPlaying(loop));
    EXPECT_EQ(audio->mixerVolume(loop), -1);

    const SoundId music = audio->playMusic("tone.wav", true);
    EXPECT_TRUE(audio->isPlaying(music));
    audio->setVolume(music, 1.0f);
    audio->setMusicMasterVolume(0.25f);
    // 128 * 1.0 * 0.25 is 32. The effects master is still 0.5 here and must not count, or this
    // would be 16.
    EXPECT_EQ(audio->mixerVolume(music), 32);
    const SoundId next = audio->playMusic("tone.wav", false);
    // Starting new music ends the piece before it, even a looping one.
    EXPECT_FALSE(audio->isPlaying(music));
    EXPECT_TRUE(audio->isPlaying(next));

    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying(next));
    EXPECT_FALSE(audio->isPlaying(once));
}

TEST_F(SdlMixerAudioEngineTest, MoreEffectsThanChannelsStillPlay)
{
    std::vector<SoundId> ids;
    // Looping keeps the sounds from ending by themselves, so 40 must be held at once, beyond the
    // mixer's default of 8 channels.
    for (int i = 0; i < 40; ++i) {
        ids.push_back(audio->playEffect("tone.wav", true));
    }
    for (const SoundId id : ids) {
        EXPECT_TRUE(audio->isPlaying(id));
    }
    audio->stopAll();
}

TEST_F(SdlMixerAudioEngineTest, MissingFileLogsOnceAndGivesAnInertId)
{
    LogCapture capture;
    const SoundId first = audio->playEffect("missing.ogg", false);
    const SoundId second = audio->playEffect("missing.ogg", false);
    EXPECT_NE(first, kNoSound);
    // Failed plays still get ids of their own, so a caller can hold and use them like others.
    EXPECT_NE(first, second);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(capture.contains("SdlMixerAudioEngine:playEffect cannot load missing.ogg"));
    EXPECT_FALSE(audio->isPlaying(first));
    audio->setVolume(first, 0.3f);
    audio->pause(first);
    audio->stop(first);
    EXPECT_FALSE(audio->preload("missing.ogg"));

    const SoundId music = audio->playMusic("missing.mp3", true);
    EXPECT_NE(music, kNoSound);
    EXPECT_FALSE(audio->isPlaying(music));
    // One error for each missing file: neither the second play nor the preload of missing.ogg
    // logged again.
    EXPECT_EQ(capture.errors().size(), 2u);
    EXPECT_TRUE(audio->preload("tone.wav"));
}

TEST(AudioEngineFactoryTest, FallsBackToTheNullEngineWithoutADevice)
{
    // SDL cannot open audio with an unknown driver name, which forces the fallback; that costs one
    // logged error.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture capture;
    std::unique_ptr<IAudioEngine> audio = createAudioEngine();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(audio.get()), nullptr);
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(audio->playEffect("a.ogg", false), kNoSound);
}

TEST(AudioEngineFactoryTest, PicksTheMixerWhenItOpens)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<IAudioEngine> audio = createAudioEngine();
    EXPECT_NE(dynamic_cast<SdlMixerAudioEngine*>(audio.get()), nullptr);
    // An explicit request for the null engine wins even though the dummy driver would open. The
    // temporary engine lives to the end of the full expression, so the cast pointer is still valid
    // when compared.
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(createAudioEngine(AudioBackend::Null).get()), nullptr);
}

} // namespace
} // namespace engine
