#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {

std::uint64_t nextTextureId()
{
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

SDL_Surface* toRgba(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

Texture::Texture(SDL_Surface* rgba, std::string name, bool placeholder)
    : _surface(rgba), _name(std::move(name)), _width(rgba->w), _height(rgba->h), _placeholder(placeholder),
      _id(nextTextureId())
{}

Texture::~Texture() { SDL_FreeSurface(_surface); }

std::unique_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name)
{
    SDL_Surface* rgba = toRgba(surface);
    if (rgba == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Texture>(new Texture(rgba, std::move(name), false));
}

std::unique_ptr<Texture> Texture::blank(std::string name, int width, int height)
{
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return std::unique_ptr<Texture>(new Texture(s, std::move(name), false));
}

std::unique_ptr<Texture> Texture::placeholder(std::string name, int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Muted checker with a gold border: visibly "missing art" yet in the lobby's palette.
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + x * 4;
            const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            if (border) {
                p[0] = 0xf5, p[1] = 0xb0, p[2] = 0x41;
            } else if (dark) {
                p[0] = 0x2c, p[1] = 0x3e, p[2] = 0x50;
            } else {
                p[0] = 0x56, p[1] = 0x65, p[2] = 0x73;
            }
            p[3] = 0xff;
        }
    }
    return std::unique_ptr<Texture>(new Texture(s, std::move(name), true));
}

void Texture::replace(SDL_Surface* surface)
{
    SDL_Surface* rgba = toRgba(surface);
    if (rgba == nullptr) {
        return;
    }
    SDL_FreeSurface(_surface);
    _surface = rgba;
    _width = rgba->w;
    _height = rgba->h;
    ++_version;
    _grey.reset();
}

std::uint8_t Texture::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    return static_cast<const std::uint8_t*>(_surface->pixels)[y * _surface->pitch + x * 4 + 3];
}

const Texture& Texture::grey() const
{
    if (!_grey) {
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < copy->h; ++y) {
            auto* row = static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch;
            for (int x = 0; x < copy->w; ++x) {
                std::uint8_t* p = row + x * 4;
                const auto l = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
                p[0] = p[1] = p[2] = l;
            }
        }
        _grey = std::unique_ptr<Texture>(new Texture(copy, _name + "#grey", _placeholder));
    }
    return *_grey;
}

} // namespace engine
