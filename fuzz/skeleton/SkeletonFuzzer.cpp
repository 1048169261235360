// Feeds arbitrary bytes to the skeleton and atlas readers, and plays what they accept.
#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Both readers get the same whole input, and the atlas result is dropped because only the parse
// matters. An accepted skeleton goes on to playback: one armature per armature entry, each
// animation in turn on that same armature.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::parseTextureAtlas(text, "fuzz_tex.json");
    auto skeleton = engine::parseSkeletonData(text, "fuzz_ske.json");
    if (!skeleton) {
        return 0;
    }
    auto shared = std::make_shared<const engine::SkeletonData>(std::move(*skeleton));
    for (const auto& armatureData : shared->armatures) {
        engine::Armature armature(shared, armatureData, nullptr, {});
        for (const auto& name : armature.getAnimationNames()) {
            armature.play(name, 2);
            // Eight steps of 0.05 move each animation on by 0.4 in all.
            for (int i = 0; i < 8; ++i) {
                armature.advanceTime(0.05);
            }
        }
        // The slots are queried after playback, so they reflect the state the last animation left.
        for (const auto& slot : armatureData.slots) {
            (void)armature.getSlotBoundingBox(slot.name);
            (void)armature.getSlotDisplay(slot.name);
        }
    }
    return 0;
}
