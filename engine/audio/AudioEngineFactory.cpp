/*
 * Tries the SDL mixer engine for the automatic backend and falls back to the silent
 * NullAudioEngine, so a missing audio device still leaves callers a working engine.
 */
#include "engine/audio/AudioEngineFactory.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<IAudioEngine> createAudioEngine(AudioBackend backend, SdlMixerAudioEngine::PathResolver resolver)
{
    if (backend == AudioBackend::Automatic) {
        if (auto mixer = SdlMixerAudioEngine::open(std::move(resolver))) {
            return mixer;
        }
        logInfo("AudioEngine: playing without sound");
    }
    return std::make_unique<NullAudioEngine>();
}

} // namespace engine
