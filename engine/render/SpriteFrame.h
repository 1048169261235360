#pragma once

#include "engine/render/Texture.h"

#include <string>

namespace engine {

// A rectangle of a texture (a sheet frame, or a whole picture). Pixel rect from the top-left.
struct SpriteFrame {
    std::string name;
    const Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Where the trimmed rect sits inside the untrimmed size (the frame's logical size).
    int offsetX = 0;
    int offsetY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;

    void retain() const { ++uses; }
    void release() const { --uses; }
    mutable int uses = 0;
};

} // namespace engine
