#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// A picture in memory (RGBA, 8 bits a channel). Backends upload it on first draw and
// notice a new version; nodes need only its size, so it works without a renderer.
class Texture {
public:
    // Takes the surface (any format; converted to RGBA). Answers nullptr for a null surface.
    static std::unique_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);
    // A readable stand-in for a missing picture.
    static std::unique_ptr<Texture> placeholder(std::string name, int width = 64, int height = 64);
    // A blank picture of a size (for render targets and tests).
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
    SDL_Surface* surface() const { return _surface; }

    // New pixels (a label's text changed); bumps the version.
    void replace(SDL_Surface* surface);
    // Alpha of one pixel, 0 outside; y counted from the top.
    std::uint8_t alphaAt(int x, int y) const;
    // The luminance-grey copy, made once on demand and kept.
    const Texture& grey() const;

    // How many nodes draw it; caches drop only unused entries.
    void retain() const { ++_uses; }
    void release() const { --_uses; }
    int uses() const { return _uses; }

private:
    Texture(SDL_Surface* rgba, std::string name, bool placeholder);

    SDL_Surface* _surface;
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
