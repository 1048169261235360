#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A picture in memory (RGBA, 8 bits a channel). Backends upload it on first draw and
// notice a new version; nodes need only its size, so it works without a renderer. A picture
// from a headless media backend has its size and no pixels.
class Texture {
public:
    // Answers nullptr for an image without a size.
    static std::unique_ptr<Texture> fromImage(Image image, std::string name);
    // A readable stand-in for a missing picture.
    static std::unique_ptr<Texture> placeholder(std::string name, int width = 64, int height = 64);
    // A blank (transparent) picture of a size (for render targets and tests).
    static std::unique_ptr<Texture> blank(std::string name, int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    bool isPlaceholder() const { return _placeholder; }
    std::uint64_t id() const { return _id; }
    unsigned version() const { return _version; }
    // RGBA rows of pitch() bytes, top row first; nullptr when the picture has its size only.
    const std::uint8_t* pixels() const { return _pixels.empty() ? nullptr : _pixels.data(); }
    std::uint8_t* pixels() { return _pixels.empty() ? nullptr : _pixels.data(); }
    int pitch() const { return _width * 4; }

    // New pixels (a label's text changed); bumps the version. An image without a size is ignored.
    void replace(Image image);
    // Alpha of one pixel, 0 outside; y counted from the top. A picture without pixels is opaque.
    std::uint8_t alphaAt(int x, int y) const;
    // The luminance-grey copy, made once on demand and kept.
    const Texture& grey() const;

    // How many nodes draw it; caches drop only unused entries.
    void retain() const { ++_uses; }
    void release() const { --_uses; }
    int uses() const { return _uses; }

private:
    Texture(Image image, std::string name, bool placeholder);

    std::vector<std::uint8_t> _pixels;
    std::string _name;
    int _width;
    int _height;
    bool _placeholder;
    std::uint64_t _id;
    unsigned _version = 0;
    mutable int _uses = 0;
    mutable std::unique_ptr<Texture> _grey;
};

} // namespace engine
