/*
 * Plays sounds through SDL_mixer and ties its channels to sound ids. A play call takes its file
 * from a cache, loading it on first use, starts it and stores a Sound under a new id.
 * _channelOwner and _music record which id holds each channel and the music stream. Calls for a
 * single sound check this through owns() before they reach the mixer, so an old id cannot disturb
 * a newer sound on the same channel. open() starts SDL audio and the mixer before constructing the
 * engine, and the destructor shuts both down.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Channels start at 16 and double when none is free: 32, 64, 128 and at last 256.
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// Non-finite input becomes silence; std::clamp alone would pass NaN on to the rounding below.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.3 gives 38.4, rounded to 38.
int mixerLevel(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::open(PathResolver resolver)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("SdlMixerAudioEngine:open no audio: %s", SDL_GetError());
        return nullptr;
    }
    // Decoders that are missing only make their files fail to load.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("SdlMixerAudioEngine:open cannot open the mixer: %s", Mix_GetError());
        // No engine exists yet whose destructor could clean up, so what was started above is
        // undone here in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine(std::move(resolver)));
}

SdlMixerAudioEngine::SdlMixerAudioEngine(PathResolver resolver) : _resolver(std::move(resolver))
{
    // Sized by the number of channels the mixer reports, which may differ from the number asked
    // for.
    _channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), kNoSound);
}

SdlMixerAudioEngine::~SdlMixerAudioEngine()
{
    // Playback stops before the chunks and musics are freed, as the mixer may still be reading
    // them, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : _chunks) {
        Mix_FreeChunk(entry.second);
    }
    for (auto& entry : _musics) {
        Mix_FreeMusic(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached effect or loads it, and nullptr when it cannot. The cache owns the chunk
// until the destructor; `operation` only names the caller in the error line.
Mix_Chunk* SdlMixerAudioEngine::chunk(const std::string& file, const char* operation)
{
    if (const auto it = _chunks.find(file); it != _chunks.end()) {
        return it->second;
    }
    // A file that failed once is not tried again, so it logs a single error. The set is shared
    // with music(), so a failure as an effect also blocks the file as music.
    if (_failed.contains(file)) {
        return nullptr;
    }
    // Without a resolver the name itself is the path. An empty path counts as not found, and the
    // loader is not called.
    const std::string path = _resolver ? _resolver(file) : file;
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (loaded == nullptr) {
        logError("SdlMixerAudioEngine:%s cannot load %s: %s", operation, file.c_str(),
                 path.empty() ? "not found" : Mix_GetError());
        _failed.insert(file);
        return nullptr;
    }
    _chunks.emplace(file, loaded);
    return loaded;
}

Mix_Music* SdlMixerAudioEngine::music(const std::string& file)
{
    if (const auto it = _musics.find(file); it != _musics.end()) {
        return it->second;
    }
    if (_failed.contains(file)) {
        return nullptr;
    }
    const std::string path = _resolver ? _resolver(file) : file;
    Mix_Music* loaded = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (loaded == nullptr) {
        logError("SdlMixerAudioEngine:playMusic cannot load %s: %s", file.c_str(),
                 path.empty() ? "not found" : Mix_GetError());
        _failed.insert(file);
        return nullptr;
    }
    _musics.emplace(file, loaded);
    return loaded;
}

// Gives a sound that could not start an id of its own. Its volume can be set and read, but owns()
// refuses it, so it never reaches the mixer and never counts as playing.
SoundId SdlMixerAudioEngine::inertSound(bool isMusic)
{
    const SoundId id = ++_lastId;
    Sound sound;
    sound.music = isMusic;
    sound.inert = true;
    _sounds.emplace(id, sound);
    return id;
}

SoundId SdlMixerAudioEngine::playMusic(const std::string& file, bool loop)
{
    // The old music ends before the new file is loaded, so a failed load leaves silence.
    if (_music != kNoSound) {
        Mix_HaltMusic();
        _sounds.erase(_music);
        _music = kNoSound;
    }
    Mix_Music* loaded = music(file);
    if (loaded == nullptr) {
        return inertSound(true);
    }
    // -1 repeats without end, and 0 plays the file once.
    if (Mix_PlayMusic(loaded, loop ? -1 : 0) != 0) {
        logError("SdlMixerAudioEngine:playMusic cannot play %s: %s", file.c_str(), Mix_GetError());
        return inertSound(true);
    }
    const SoundId id = ++_lastId;
    Sound sound;
    sound.music = true;
    _sounds.emplace(id, sound);
    // Must be set before apply(), which ignores a sound that does not own the stream.
    _music = id;
    apply(id, sound);
    return id;
}

SoundId SdlMixerAudioEngine::playEffect(const std::string& file, bool loop)
{
    Mix_Chunk* loaded = chunk(file, "playEffect");
    if (loaded == nullptr) {
        return inertSound(false);
    }
    // Channel -1 asks the mixer for any free channel, and a negative result means that none could
    // be used.
    int channel = Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(_channelOwner.size()) < kMostChannels) {
        const int more = std::min(kMostChannels, static_cast<int>(_channelOwner.size()) * 2);
        // The owner table grows together with the mixer's channels; new entries start without an
        // owner.
        _channelOwner.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), kNoSound);
        channel = Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(_channelOwner.size())) {
        logError("SdlMixerAudioEngine:playEffect cannot play %s: %s", file.c_str(), Mix_GetError());
        return inertSound(false);
    }
    // The channel's earlier sound has ended (the mixer only hands out free channels).
    forgetChannel(channel);
    const SoundId id = ++_lastId;
    Sound sound;
    sound.channel = channel;
    _sounds.emplace(id, sound);
    // Ownership is recorded before apply(). Otherwise the volume would not be set, and the channel
    // would keep the level of its earlier sound.
    _channelOwner[static_cast<std::size_t>(channel)] = id;
    apply(id, sound);
    return id;
}

// Drops the record of an effect that ended by itself. This happens only when its channel is
// reused; until then the id still answers volume().
void SdlMixerAudioEngine::forgetChannel(int channel)
{
    SoundId& owner = _channelOwner[static_cast<std::size_t>(channel)];
    if (owner != kNoSound) {
        _sounds.erase(owner);
        owner = kNoSound;
    }
}

// Tells whether the id still holds its channel or the music stream. If effect 5 played on channel
// 2 and effect 9 has since taken it, the owner is 9 and id 5 is refused.
bool SdlMixerAudioEngine::owns(SoundId id, const Sound& sound) const
{
    if (sound.inert) {
        return false;
    }
    if (sound.music) {
        return _music == id;
    }
    return sound.channel >= 0 && static_cast<std::size_t>(sound.channel) < _channelOwner.size() &&
        _channelOwner[static_cast<std::size_t>(sound.channel)] == id;
}

void SdlMixerAudioEngine::apply(SoundId id, const Sound& sound) const
{
    if (!owns(id, sound)) {
        return;
    }
    if (sound.music) {
        // The two volumes multiply: 0.5 for the sound and 0.5 for the master give 0.25, which is
        // level 32.
        Mix_VolumeMusic(mixerLevel(sound.volume * _musicMaster));
    } else {
        Mix_Volume(sound.channel, mixerLevel(sound.volume * _effectsMaster));
    }
}

void SdlMixerAudioEngine::stop(SoundId id)
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end()) {
        return;
    }
    // Only the current holder may halt playback. The record is erased in either case, which also
    // removes inert sounds.
    if (owns(id, it->second)) {
        if (it->second.music) {
            Mix_HaltMusic();
            _music = kNoSound;
        } else {
            Mix_HaltChannel(it->second.channel);
            _channelOwner[static_cast<std::size_t>(it->second.channel)] = kNoSound;
        }
    }
    _sounds.erase(it);
}

void SdlMixerAudioEngine::stopAll()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _sounds.clear();
    // Owners are cleared along with the sounds, so no channel refers to an erased id.
    std::fill(_channelOwner.begin(), _channelOwner.end(), kNoSound);
    _music = kNoSound;
}

void SdlMixerAudioEngine::setVolume(SoundId id, float volume)
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end()) {
        return;
    }
    // Stored even when the sound no longer holds a channel, so volume() returns the last value
    // set.
    it->second.volume = clampVolume(volume);
    apply(id, it->second);
}

float SdlMixerAudioEngine::volume(SoundId id) const
{
    const auto it = _sounds.find(id);
    return it == _sounds.end() ? 0.0f : it->second.volume;
}

void SdlMixerAudioEngine::setMusicMasterVolume(float volume)
{
    _musicMaster = clampVolume(volume);
    // With no music _music is 0, which is never a key, so nothing is found. The new master volume
    // then applies to the next music started.
    if (const auto it = _sounds.find(_music); it != _sounds.end()) {
        apply(_music, it->second);
    }
}

void SdlMixerAudioEngine::setEffectsMasterVolume(float volume)
{
    _effectsMaster = clampVolume(volume);
    // Each effect's level is worked out again from its own volume, so repeated master changes do
    // not add up.
    for (const auto& entry : _sounds) {
        if (!entry.second.music) {
            apply(entry.first, entry.second);
        }
    }
}

void SdlMixerAudioEngine::pause(SoundId id)
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end() || !owns(id, it->second)) {
        return;
    }
    if (it->second.music) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(it->second.channel);
    }
}

void SdlMixerAudioEngine::resume(SoundId id)
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end() || !owns(id, it->second)) {
        return;
    }
    if (it->second.music) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(it->second.channel);
    }
}

void SdlMixerAudioEngine::pauseAll()
{
    // Channel -1 means every channel; the music stream is separate and needs its own call.
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeAll()
{
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

// The chunk stays in the cache, so a later playEffect() starts without loading the file.
bool SdlMixerAudioEngine::preload(const std::string& file) { return chunk(file, "preload") != nullptr; }

bool SdlMixerAudioEngine::isPlaying(SoundId id) const
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end() || !owns(id, it->second)) {
        return false;
    }
    // An effect that ran out keeps its channel until reuse, so the mixer has to be asked. It
    // reports paused sounds as playing too.
    return it->second.music ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
}

int SdlMixerAudioEngine::mixerVolume(SoundId id) const
{
    const auto it = _sounds.find(id);
    if (it == _sounds.end() || !owns(id, it->second)) {
        return -1;
    }
    // Passing -1 as the volume reads the level, 0 to 128, without changing it. The -1 returned
    // above therefore cannot be mistaken for a level.
    return it->second.music ? Mix_VolumeMusic(-1) : Mix_Volume(it->second.channel, -1);
}

} // namespace engine
