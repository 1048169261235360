#pragma once

#include "engine/render/Font.h"
#include "engine/render/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// How the resource provider turns files into pictures and fonts. The SDL backend (SDL_image,
// SDL_ttf) decodes pixels; the headless one answers sizes only, so scene graphs, layouts and
// their tests run without SDL.
class MediaBackend {
public:
    MediaBackend() = default;
    virtual ~MediaBackend();
    MediaBackend(const MediaBackend&) = delete;
    MediaBackend& operator=(const MediaBackend&) = delete;

    // The picture of a file, or nullopt with the reason in `error`.
    virtual std::optional<Image> loadPicture(const std::string& path, std::string& error) = 0;
    // The font of a file at a pixel size, or nullptr with the reason in `error`.
    virtual std::unique_ptr<Font> openFont(const std::string& path, int size, std::string& error) = 0;
};

// Sizes without pixels: a PNG's size from its header (other formats and unreadable files answer
// 64 x 64), text measured with fixed advances (half the font size for ASCII, the full size for
// other characters, lines 1.25 times the size high), so runs repeat exactly on any machine.
class HeadlessMedia : public MediaBackend {
public:
    std::optional<Image> loadPicture(const std::string& path, std::string& error) override;
    std::unique_ptr<Font> openFont(const std::string& path, int size, std::string& error) override;
};

} // namespace engine
