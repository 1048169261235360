// Feeds arbitrary bytes to the path-network file parser; what it accepts must format back to
// the same edges.
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto edges = GpsDataFile::parse(text, "fuzz");
    if (edges) {
        const auto again = GpsDataFile::parse(GpsDataFile::format(*edges), "fuzz");
        if (!again || *again != *edges) {
            std::abort();
        }
    }
    return 0;
}
