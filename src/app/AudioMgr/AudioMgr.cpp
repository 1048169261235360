/*
 * Plays one music track at a time and any number of effects, and applies the two volumes to what
 * is playing. Music starts at once, whereas effects wait in _queue until onUpdate starts them and
 * records their ids in _started. Those ids let later volume changes and stopAllSound reach the
 * effects. init takes the volumes from the settings, and saveConfig writes them back.
 */
#include "app/AudioMgr/AudioMgr.h"

#include "app/Define/DEFINE.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>

KIND_DEFINE(AudioMgr, IScript)

namespace {

// The shared format for iOS is empty; iOS builds ship the effects as the desktop does.
constexpr const char* kIosSoundPath = "sounds/%s.mp3";

float clampVolume(float volume) { return std::clamp(volume, 0.0F, 1.0F); }

} // namespace

AudioMgr::AudioMgr(engine::IAudioEngine& engine, engine::UserDefault& settings, Platform platform)
    : _engine(engine), _settings(settings), _platform(platform)
{
}

AudioMgr::~AudioMgr() = default;

void AudioMgr::init(const ConfigMgr& configMgr)
{
    // Goes through the setters so that a stored value outside the range is clamped: 1.5 becomes
    // 1.0.
    setMusicVolume(_settings.getFloatForKey(SaveKey::MusicNum, kDefaultVolume));
    setSoundVolume(_settings.getFloatForKey(SaveKey::SoundNum, kDefaultVolume));
    _data.init(configMgr);
}

std::string AudioMgr::musicPath(std::string_view name) const
{
    return DEFINE::fillFormat(DEFINE::soundPath::music_path, name);
}

std::string AudioMgr::soundPath(std::string_view name) const
{
    switch (_platform) {
    case Platform::windows:
        return DEFINE::fillFormat(DEFINE::soundPath::win_sound_path, name);
    case Platform::ios: {
        const std::string_view shared = DEFINE::soundPath::ios_sound_path;
        return DEFINE::fillFormat(shared.empty() ? std::string_view(kIosSoundPath) : shared, name);
    }
    case Platform::android:
        break;
    }
    // Android leaves the switch to arrive here, so its format is also the fallback.
    return DEFINE::fillFormat(DEFINE::soundPath::android_sound_path, name);
}

void AudioMgr::playMusic(std::string_view name, bool loop)
{
    // The old track stops before the name is tested, so an empty name is a way to stop the music.
    if (_music != engine::kNoSound) {
        _engine.stop(_music);
        _music = engine::kNoSound;
    }
    if (name.empty()) {
        return;
    }
    _music = _engine.playMusic(musicPath(name), loop);
    _engine.setVolume(_music, _musicVolume);
}

void AudioMgr::playSound(std::string_view name, bool loop)
{
    if (name.empty()) {
        return;
    }
    // The path is the key, so repeated requests in a frame share one entry, which starts as false.
    // Once any of them asks for a loop it stays set: false and then true, or true and then false,
    // both give a looping effect.
    bool& queuedLoop = _queue[soundPath(name)];
    queuedLoop = queuedLoop || loop;
}

void AudioMgr::onUpdate(double)
{
    // The queue is taken out before anything starts, so an effect requested meanwhile waits for
    // the next update. The clear is needed because a moved-from map has no guaranteed content.
    std::map<std::string, bool> queue = std::move(_queue);
    _queue.clear();
    for (const auto& [path, loop] : queue) {
        const engine::SoundId id = _engine.playEffect(path, loop);
        // An effect that didn't start has no id to keep, and the rest of the queue still plays.
        if (id == engine::kNoSound) {
            continue;
        }
        _engine.setVolume(id, _soundVolume);
        _started[id] = path;
    }
}

void AudioMgr::stopAllSound()
{
    // Covers effects only; the music has its own id and plays on.
    for (const auto& [id, path] : _started) {
        _engine.stop(id);
    }
    _started.clear();
}

void AudioMgr::setMusicVolume(float volume)
{
    _musicVolume = clampVolume(volume);
    if (_music != engine::kNoSound) {
        _engine.setVolume(_music, _musicVolume);
    }
}

void AudioMgr::setSoundVolume(float volume)
{
    _soundVolume = clampVolume(volume);
    for (const auto& [id, path] : _started) {
        _engine.setVolume(id, _soundVolume);
    }
}

void AudioMgr::saveConfig()
{
    _settings.setFloatForKey(SaveKey::SoundNum, _soundVolume);
    _settings.setFloatForKey(SaveKey::MusicNum, _musicVolume);
    // A failed write is reported by the file services; the values stay in memory.
    (void)_settings.flush();
}

AudioMgr::Platform AudioMgr::platformOf(TargetPlatform target)
{
    switch (target) {
    case TargetPlatform::Windows:
        return Platform::windows;
    case TargetPlatform::IPhone:
    case TargetPlatform::IPad:
        return Platform::ios;
    case TargetPlatform::Android:
    case TargetPlatform::Other:
        break;
    }
    return Platform::android;
}
