// The resource manifest comes from a download: any text must be parsed or refused cleanly,
// and no accepted path may leave the resource folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "UpdateMgr/ResManifest.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::LogCapture quiet;
    quiet.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = ResManifest::splitLines(text);
    (void)ResManifest::readVersion(lines);
    for (const bool strict : {true, false}) {
        const auto entries = ResManifest::parseEntries(lines, strict);
        if (!entries) {
            continue;
        }
        for (const auto& [path, entry] : *entries) {
            if (!ResManifest::isSafePath(path) || entry.byteCount < 0) {
                std::abort();
            }
        }
    }
    return 0;
}
