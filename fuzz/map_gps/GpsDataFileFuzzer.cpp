// Feeds arbitrary bytes to the path-network file parser; what it accepts must format to a file
// that parses again and formats to the same text (the writer keeps 14 significant digits, so
// an input written with more digits comes back rounded, once).
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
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
        const std::string written = GpsDataFile::format(*edges);
        const auto again = GpsDataFile::parse(written, "fuzz");
        if (!again || again->size() != edges->size() || GpsDataFile::format(*again) != written) {
            std::abort();
        }
    }
    return 0;
}
