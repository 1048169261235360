#pragma once

#include "engine/render/MediaBackend.h"

struct SDL_Surface;

namespace engine {

// Pictures decoded by SDL_image and text drawn by SDL_ttf.
class SdlMedia : public MediaBackend {
public:
    std::optional<Image> loadPicture(const std::string& path, std::string& error) override;
    std::unique_ptr<Font> openFont(const std::string& path, int size, std::string& error) override;

    // The RGBA copy of a surface (any format), which it frees; nullopt for a null surface.
    static std::optional<Image> imageOf(SDL_Surface* surface);
};

// Makes SdlMedia the resource provider's media backend (the game's start-up and every program
// that draws call it; programs that only lay out scenes keep the headless backend).
void useSdlMedia();

} // namespace engine
