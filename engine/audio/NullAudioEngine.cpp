/*
 * Imitates an audio engine in memory. Calls that start, change or preload sounds are appended to
 * _calls, while _sounds holds the state of the sounds not yet stopped or finished. Queries read
 * that state and are not recorded. Operations on an unknown id are still recorded but change no
 * sound.
 */
#include "engine/audio/NullAudioEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN and infinities become 0, since std::clamp would let NaN through. 1.5 becomes 1.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

} // namespace

SoundId NullAudioEngine::start(const char* operation, const std::string& file, bool loop, bool music)
{
    // Counting up before use makes the first id 1, so kNoSound is not handed out.
    const SoundId id = ++_lastId;
    _calls.push_back({operation, id, file, loop, 1.0f});
    _sounds[id] = Sound{file, music, loop, 1.0f, false};
    return id;
}

SoundId NullAudioEngine::playMusic(const std::string& file, bool loop)
{
    // One music stream, as on a real device.
    _sounds.erase(_music);
    // The previous music was erased first. If it had already been stopped, its old id matches
    // nothing and the erase has no effect.
    _music = start("playMusic", file, loop, true);
    return _music;
}

SoundId NullAudioEngine::playEffect(const std::string& file, bool loop)
{
    return start("playEffect", file, loop, false);
}

void NullAudioEngine::stop(SoundId id)
{
    _calls.push_back({"stop", id, {}, false, 0.0f});
    _sounds.erase(id);
}

void NullAudioEngine::stopAll()
{
    _calls.push_back({"stopAll", kNoSound, {}, false, 0.0f});
    _sounds.clear();
}

void NullAudioEngine::setVolume(SoundId id, float volume)
{
    volume = clampVolume(volume);
    // Records the clamped volume, not the one passed in.
    _calls.push_back({"setVolume", id, {}, false, volume});
    if (const auto it = _sounds.find(id); it != _sounds.end()) {
        it->second.volume = volume;
    }
}

float NullAudioEngine::volume(SoundId id) const
{
    const Sound* found = sound(id);
    return found == nullptr ? 0.0f : found->volume;
}

void NullAudioEngine::setMusicMasterVolume(float volume)
{
    _musicMaster = clampVolume(volume);
    _calls.push_back({"setMusicMasterVolume", kNoSound, {}, false, _musicMaster});
}

void NullAudioEngine::setEffectsMasterVolume(float volume)
{
    _effectsMaster = clampVolume(volume);
    _calls.push_back({"setEffectsMasterVolume", kNoSound, {}, false, _effectsMaster});
}

void NullAudioEngine::pause(SoundId id)
{
    _calls.push_back({"pause", id, {}, false, 0.0f});
    if (const auto it = _sounds.find(id); it != _sounds.end()) {
        it->second.paused = true;
    }
}

void NullAudioEngine::resume(SoundId id)
{
    _calls.push_back({"resume", id, {}, false, 0.0f});
    if (const auto it = _sounds.find(id); it != _sounds.end()) {
        it->second.paused = false;
    }
}

void NullAudioEngine::pauseAll()
{
    _calls.push_back({"pauseAll", kNoSound, {}, false, 0.0f});
    // Marks only the sounds present now; one started later begins unpaused.
    for (auto& entry : _sounds) {
        entry.second.paused = true;
    }
}

void NullAudioEngine::resumeAll()
{
    _calls.push_back({"resumeAll", kNoSound, {}, false, 0.0f});
    for (auto& entry : _sounds) {
        entry.second.paused = false;
    }
}

bool NullAudioEngine::preload(const std::string& file)
{
    _calls.push_back({"preload", kNoSound, file, false, 0.0f});
    // Succeeds for any name, as no file is opened.
    return true;
}

bool NullAudioEngine::isPlaying(SoundId id) const { return _sounds.contains(id); }

const NullAudioEngine::Sound* NullAudioEngine::sound(SoundId id) const
{
    const auto it = _sounds.find(id);
    // The pointer is valid until that sound is erased.
    return it == _sounds.end() ? nullptr : &it->second;
}

std::size_t NullAudioEngine::count(const std::string& operation) const
{
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.operation == operation; }));
}

} // namespace engine
