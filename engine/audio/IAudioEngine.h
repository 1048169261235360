#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Names one started sound. 0 is never given out.
using SoundId = std::uint32_t;
constexpr SoundId kNoSound = 0;

// The platform's audio engine: one music stream and any number of sound effects, each
// started from a file and addressed by its id afterwards. Volumes run from 0 to 1; a
// sound's heard volume is its own volume times the master volume of its kind. An id whose
// sound has ended or failed to load is accepted everywhere and changes nothing.
class IAudioEngine {
public:
    virtual ~IAudioEngine() = default;

    // Starting a music stops the music playing before it.
    virtual SoundId playMusic(const std::string& file, bool loop) = 0;
    virtual SoundId playEffect(const std::string& file, bool loop) = 0;
    virtual void stop(SoundId id) = 0;
    // Stops the music and every effect.
    virtual void stopAll() = 0;

    virtual void setVolume(SoundId id, float volume) = 0;
    // The volume last set for the sound (1 at the start); 0 for an unknown id.
    virtual float volume(SoundId id) const = 0;
    virtual void setMusicMasterVolume(float volume) = 0;
    virtual void setEffectsMasterVolume(float volume) = 0;

    virtual void pause(SoundId id) = 0;
    virtual void resume(SoundId id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Loads an effect ahead of its first play; false (and one error line) when it cannot.
    virtual bool preload(const std::string& file) = 0;

    // True while the sound plays or is paused.
    virtual bool isPlaying(SoundId id) const = 0;
};

} // namespace engine
