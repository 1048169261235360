// Feeds arbitrary bytes to the map reader, as the map file and as any tileset it names.
#include "engine/base/Log.h"
#include "engine/tiled/TmxReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::TmxReader reader([&text](const std::string&) -> std::optional<std::string> { return text; });
    (void)reader.read("map/fuzz.tmx");
    return 0;
}
