// Layout files, timelines, bitmap-font tables and frame-animation lists from untrusted bytes.
#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TimelineData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initialiser silences the log once, before the first parse.
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    // Only the two JSON readers need a valid document; the font and animation readers take the raw
    // text every time.
    if (!doc.is_discarded()) {
        (void)engine::TimelineData::fromJson(doc, "fuzz.json");
        (void)engine::LayoutLoader::loadFromJson(doc, "fuzz.json");
    }
    (void)engine::BitmapFont::parse(text, "fuzz.fnt.json", nullptr);
    (void)engine::ResourceProvider::instance().animations().addAnimationsWithText(text, "fuzz.json");
    // The provider is a shared instance, so animations added by this input must not reach the
    // next.
    engine::ResourceProvider::instance().reset();
    return 0;
}
