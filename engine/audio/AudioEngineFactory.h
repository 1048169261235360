#pragma once

#include "engine/audio/IAudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"

#include <memory>

namespace engine {

enum class AudioBackend {
    Automatic, // the mixer when the device opens, else the null engine
    Null,
};

// Picks the audio engine once at start. Never answers nullptr.
std::unique_ptr<IAudioEngine> createAudioEngine(AudioBackend backend = AudioBackend::Automatic,
                                                SdlMixerAudioEngine::PathResolver resolver = {});

} // namespace engine
