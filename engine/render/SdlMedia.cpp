#include "engine/render/SdlMedia.h"

#include "engine/render/ResourceProvider.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine {

namespace {

class SdlFont : public Font {
public:
    explicit SdlFont(TTF_Font* font) : _font(font) {}
    ~SdlFont() override
    {
        if (TTF_WasInit()) {
            TTF_CloseFont(_font);
        }
    }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    Size lineSize(const std::string& text) const override
    {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(_font, text.c_str(), &w, &h);
        return Size{static_cast<float>(w), static_cast<float>(h)};
    }

    std::optional<Extent> fit(const std::string& text, int width) const override
    {
        Extent extent;
        if (TTF_MeasureUTF8(_font, text.c_str(), width, &extent.width, &extent.count) != 0) {
            return std::nullopt;
        }
        return extent;
    }

    std::optional<Image> render(const std::string& text, const Color4B& color, const Color4B& outlineColor,
                                int outlineWidth, int wrapWidth, TextHAlign align) const override
    {
        TTF_SetFontWrappedAlign(_font, align == TextHAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                           : align == TextHAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                         : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color fg{color.r, color.g, color.b, color.a};
        const auto wrap = static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(_font, text.c_str(), fg, wrap);
        if (surface != nullptr && outlineWidth > 0) {
            // The outline is drawn under the text, which sits offset by the outline's width.
            TTF_SetFontOutline(_font, outlineWidth);
            const SDL_Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
            SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(_font, text.c_str(), oc, wrap);
            TTF_SetFontOutline(_font, 0);
            if (outline != nullptr) {
                SDL_Rect at{outlineWidth, outlineWidth, surface->w, surface->h};
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(surface, nullptr, outline, &at);
                SDL_FreeSurface(surface);
                surface = outline;
            }
        }
        return SdlMedia::imageOf(surface);
    }

private:
    TTF_Font* _font;
};

} // namespace

std::optional<Image> SdlMedia::imageOf(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            return std::nullopt;
        }
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> SdlMedia::loadPicture(const std::string& path, std::string& error)
{
    std::optional<Image> image = imageOf(IMG_Load(path.c_str()));
    if (!image) {
        error = IMG_GetError();
    }
    return image;
}

std::unique_ptr<Font> SdlMedia::openFont(const std::string& path, int size, std::string& error)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFont>(font);
}

void useSdlMedia() { ResourceProvider::instance().setMedia(std::make_unique<SdlMedia>()); }

} // namespace engine
