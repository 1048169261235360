#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, rows top to bottom without padding. A headless
// media backend answers sizes only, with no pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool hasPixels() const { return !rgba.empty(); }
};

} // namespace engine
