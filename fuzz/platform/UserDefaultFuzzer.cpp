// Settings files from a damaged or edited device: parsing and every typed read must hold.
#include "engine/platform/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::UserDefault::parseSettings(text);
    if (!parsed) {
        return 0;
    }
    for (const auto& [key, value] : parsed->items()) {
        (void)key;
        (void)value.is_number();
    }
    return 0;
}
