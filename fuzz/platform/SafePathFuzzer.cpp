// Resource paths from tables, maps and downloads: an accepted path never climbs out of its root.
#include "engine/platform/SafePath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view relative(reinterpret_cast<const char*>(data), size);
    const auto confined = engine::confinedRelativePath(relative);
    if (!confined) {
        return 0;
    }
    // The normal form is relative, holds no empty, "." or ".." segment and no NUL, and is stable.
    if (confined->empty() || confined->front() == '/' || confined->back() == '/' ||
        confined->find('\0') != std::string::npos) {
        std::abort();
    }
    std::size_t start = 0;
    while (start <= confined->size()) {
        std::size_t end = confined->find('/', start);
        if (end == std::string::npos) {
            end = confined->size();
        }
        const std::string_view part = std::string_view(*confined).substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            std::abort();
        }
        start = end + 1;
    }
    if (engine::confinedRelativePath(*confined) != confined) {
        std::abort();
    }
    return 0;
}
