#pragma once

#include "engine/audio/IAudioEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The audio engine over SDL_mixer: music on the mixer's music stream, effects on channels
// (more are added when all are busy). Files are loaded once and kept. A file that cannot be
// loaded logs one error line (once per file) and its play answers an id that does nothing.
class SdlMixerAudioEngine final : public IAudioEngine {
public:
    // Turns a file name into the path to open (the file search paths); identity when empty.
    using PathResolver = std::function<std::string(const std::string&)>;

    // Opens the audio device; nullptr and one error line when there is none.
    [[nodiscard]] static std::unique_ptr<SdlMixerAudioEngine> open(PathResolver resolver = {});
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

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

    // The mixer's own volume for the sound (0 to 128), or -1 when nothing plays under it.
    int mixerVolume(SoundId id) const;

private:
    struct Sound {
        bool music = false;
        bool inert = false; // failed to load or to start
        int channel = -1;
        float volume = 1.0f;
    };

    explicit SdlMixerAudioEngine(PathResolver resolver);

    Mix_Chunk* chunk(const std::string& file, const char* operation);
    Mix_Music* music(const std::string& file);
    SoundId inertSound(bool isMusic);
    bool owns(SoundId id, const Sound& sound) const;
    void apply(SoundId id, const Sound& sound) const;
    void forgetChannel(int channel);

    PathResolver _resolver;
    std::unordered_map<SoundId, Sound> _sounds;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, Mix_Music*> _musics;
    std::unordered_set<std::string> _failed;
    std::vector<SoundId> _channelOwner;
    SoundId _lastId = kNoSound;
    SoundId _music = kNoSound;
    float _musicMaster = 1.0f;
    float _effectsMaster = 1.0f;
};

} // namespace engine
