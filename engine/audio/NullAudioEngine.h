#pragma once

#include "engine/audio/IAudioEngine.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers everything: each call in order, and the state each sound
// would have. Used when there is no audio device and by tests. Sounds never end by
// themselves; finish() ends one as if its file had run out.
class NullAudioEngine final : public IAudioEngine {
public:
    struct Call {
        std::string operation; // "playMusic", "playEffect", "stop", "stopAll", "setVolume", ...
        SoundId id = kNoSound;
        std::string file;
        bool loop = false;
        float volume = 0.0f;
    };

    struct Sound {
        std::string file;
        bool music = false;
        bool loop = false;
        float volume = 1.0f;
        bool paused = false;
    };

    SoundId playMusic(const std::string& file, bool loop) override;
    SoundId playEffect(const std::string& file, bool loop) override;
    void stop(SoundId id) override;
    void stopAll() override;
    void setVolume(SoundId id, float volume) override;
    float volume(SoundId id) const override;
    void setMusicMasterVolume(float volume) override;
    void setEffectsMasterVolume(float volume) override;
    void pause(SoundId id) override;
    void resume(SoundId id) override;
    void pauseAll() override;
    void resumeAll() override;
    bool preload(const std::string& file) override;
    bool isPlaying(SoundId id) const override;

    const std::vector<Call>& calls() const { return _calls; }
    std::size_t count(const std::string& operation) const;
    void clearCalls() { _calls.clear(); }
    // The sounds still playing (or paused), by id.
    const std::map<SoundId, Sound>& sounds() const { return _sounds; }
    const Sound* sound(SoundId id) const;
    float musicMasterVolume() const { return _musicMaster; }
    float effectsMasterVolume() const { return _effectsMaster; }
    // Ends a sound as if it had played out.
    void finish(SoundId id) { _sounds.erase(id); }

private:
    SoundId start(const char* operation, const std::string& file, bool loop, bool music);

    std::vector<Call> _calls;
    std::map<SoundId, Sound> _sounds;
    SoundId _lastId = kNoSound;
    SoundId _music = kNoSound;
    float _musicMaster = 1.0f;
    float _effectsMaster = 1.0f;
};

} // namespace engine
