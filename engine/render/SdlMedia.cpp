/*
 * Loads pictures and draws text through SDL, handing both back as plain RGBA images. An opened
 * font owns its TTF_Font; its render first asks a cache kept per font and, on a miss, draws the
 * text, lays it over an optional outline and converts the surface through imageOf. Surfaces travel
 * by ownership: imageOf frees what it is given, so a surface must not be touched after that call.
 * The cache and the outline faces change inside const methods without a lock, so a font belongs to
 * one thread at a time.
 */
#include "engine/render/SdlMedia.h"

#include "engine/render/ResourceProvider.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// The last renders of one font, by text and style: floating numbers and labels rebuilt with
// the same text are drawn once. Bounded by count and bytes; large pictures are not kept.
class RenderCache {
public:
    // Holds every argument of render that changes the pixels. A new render option has to join
    // operator== as well, or two different pictures would share one entry; leaving it out of
    // KeyHash would merely cost collisions.
    struct Key {
        std::string text;
        Color4B color;
        Color4B outlineColor;
        int outlineWidth = 0;
        int wrapWidth = 0;
        TextHAlign align = TextHAlign::Left;

        bool operator==(const Key& o) const
        {
            return text == o.text && color == o.color && outlineColor == o.outlineColor &&
                outlineWidth == o.outlineWidth && wrapWidth == o.wrapWidth && align == o.align;
        }
    };

    static constexpr std::size_t kMaxEntries = 256;
    // 2 MiB of pixels, room for 64 pictures of the largest size kept. Texts and list nodes are not
    // counted.
    static constexpr std::size_t kMaxBytes = 2u << 20;
    // 32 KiB: a 128 x 64 picture takes 128 * 64 * 4 = 32768 bytes and is still kept, one row more
    // is not.
    static constexpr std::size_t kMaxPictureBytes = 32u << 10;

    // A null result means not cached, while a pointer to nullopt means that this render was tried
    // before and failed. The pointer refers to a list entry, so copy from it before the next
    // store, which may evict that entry.
    const std::optional<Image>* find(const Key& key)
    {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            return nullptr;
        }
        // Splicing relinks the node without moving it, so the iterator kept in the index stays
        // valid.
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }

    void store(Key key, const std::optional<Image>& image)
    {
        // A failed render counts as zero bytes but still takes one of the entries.
        const std::size_t bytes = image ? image->rgba.size() : 0;
        if (bytes > kMaxPictureBytes || _index.contains(key)) {
            return;
        }
        _order.emplace_front(std::move(key), image);
        // The key was moved into the list one line up, so the index copies it from there.
        _index.emplace(_order.front().first, _order.begin());
        _bytes += bytes;
        // Evicts from the least recently used end. The newest entry survives: a single picture is
        // far below the byte limit, so the loop ends before reaching it.
        while (_order.size() > kMaxEntries || _bytes > kMaxBytes) {
            const auto& last = _order.back();
            _bytes -= last.second ? last.second->rgba.size() : 0;
            // The index entry goes first, because its key is read from the list node that pop_back
            // destroys.
            _index.erase(last.first);
            _order.pop_back();
        }
    }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept
        {
            const auto rgba = [](const Color4B& c) {
                return static_cast<std::size_t>(c.r) << 24 | static_cast<std::size_t>(c.g) << 16 |
                    static_cast<std::size_t>(c.b) << 8 | c.a;
            };
            std::size_t h = std::hash<std::string>{}(k.text);
            for (const std::size_t v : {rgba(k.color), rgba(k.outlineColor), static_cast<std::size_t>(k.outlineWidth),
                                        static_cast<std::size_t>(k.wrapWidth), static_cast<std::size_t>(k.align)}) {
                // Mixes each value into the running hash with shifts, so equal numbers in
                // different fields, such as outline width 2 and wrap width 2, affect the result
                // differently.
                h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            }
            return h;
        }
    };

    std::list<std::pair<Key, std::optional<Image>>> _order; // most recently used first
    std::unordered_map<Key, decltype(_order)::iterator, KeyHash> _index;
    std::size_t _bytes = 0;
};

class SdlFont : public Font {
public:
    SdlFont(TTF_Font* font, std::string path, int size) : _font(font), _path(std::move(path)), _size(size) {}
    ~SdlFont() override
    {
        // SDL_ttf must still be running to close a font; once it has been shut down, the faces are
        // left alone.
        if (TTF_WasInit()) {
            TTF_CloseFont(_font);
            for (const auto& entry : _outlined) {
                TTF_CloseFont(entry.second);
            }
        }
    }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    // Measures with the plain face, so an outline's extra width is not included.
    Size lineSize(const std::string& text) const override
    {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(_font, text.c_str(), &w, &h);
        return Size{static_cast<float>(w), static_cast<float>(h)};
    }

    // Reports how many characters from the start of the text fit into the given width, and the
    // width they take; nullopt when measuring fails.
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
        RenderCache::Key key{text, color, outlineColor, outlineWidth, wrapWidth, align};
        if (const std::optional<Image>* kept = _rendered.find(key)) {
            return *kept;
        }
        std::optional<Image> image = draw(text, color, outlineColor, outlineWidth, wrapWidth, align);
        // The key can be moved here because draw worked from the arguments. The image is copied
        // into the cache, and the caller gets its own.
        _rendered.store(std::move(key), image);
        return image;
    }

private:
    // Alignment is a setting of the face and not of a render call, so draw sets it before
    // rendering with either face; otherwise the previous text's alignment would carry over.
    static void setAlign(TTF_Font* font, TextHAlign align)
    {
        TTF_SetFontWrappedAlign(font,
                                align == TextHAlign::Left         ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == TextHAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                  : TTF_WRAPPED_ALIGN_RIGHT);
    }

    // The same face with a fixed outline width: changing a face's outline empties its glyph
    // cache, so each outline width has a face of its own. nullptr when it cannot be opened.
    TTF_Font* outlined(int width) const
    {
        if (const auto it = _outlined.find(width); it != _outlined.end()) {
            return it->second;
        }
        TTF_Font* face = TTF_OpenFont(_path.c_str(), _size);
        // Only a face that opened is remembered, so after a failure the next call tries again.
        if (face != nullptr) {
            TTF_SetFontOutline(face, width);
            _outlined.emplace(width, face);
        }
        return face;
    }

    std::optional<Image> draw(const std::string& text, const Color4B& color, const Color4B& outlineColor,
                              int outlineWidth, int wrapWidth, TextHAlign align) const
    {
        setAlign(_font, align);
        const SDL_Color fg{color.r, color.g, color.b, color.a};
        // Zero, also used for negative widths, breaks lines at newlines only.
        const auto wrap = static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(_font, text.c_str(), fg, wrap);
        if (surface != nullptr && outlineWidth > 0) {
            // The outline is drawn under the text, which sits offset by the outline's width.
            const SDL_Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
            SDL_Surface* outline = nullptr;
            if (TTF_Font* face = outlined(outlineWidth)) {
                setAlign(face, align);
                outline = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), oc, wrap);
            } else {
                // Fallback on the main face. The outline must return to 0 afterwards, or later
                // measuring and plain text would be outlined too.
                TTF_SetFontOutline(_font, outlineWidth);
                outline = TTF_RenderUTF8_Blended_Wrapped(_font, text.c_str(), oc, wrap);
                TTF_SetFontOutline(_font, 0);
            }
            if (outline != nullptr) {
                // With an outline of 2 the text lands at (2, 2) in the outline picture. If the
                // outline could not be drawn, the plain text is returned.
                SDL_Rect at{outlineWidth, outlineWidth, surface->w, surface->h};
                // Blending lets the outline show through the transparent pixels around the glyphs;
                // a plain copy would overwrite it.
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(surface, nullptr, outline, &at);
                SDL_FreeSurface(surface);
                surface = outline;
            }
        }
        return SdlMedia::imageOf(surface);
    }

    TTF_Font* _font;
    std::string _path;
    int _size;
    mutable std::map<int, TTF_Font*> _outlined;
    mutable RenderCache _rendered;
};

} // namespace

std::optional<Image> SdlMedia::imageOf(SDL_Surface* surface)
{
    if (surface == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = surface;
    // RGBA32 means the bytes lie in memory as R, G, B, A on every platform, which is the order
    // copied below.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed whether or not the conversion worked, so the null return below leaks
        // nothing.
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
    // Copied row by row because a surface row may be padded: pitch can exceed width * 4, while the
    // image's rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Writes error only on failure; on success it keeps what the caller had in it.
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
    // SDL_ttf is started by the first font opened, so programs that load just pictures do not need
    // it.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        error = TTF_GetError();
        return nullptr;
    }
    // The font now owns the TTF_Font. Path and size go along because outlined opens the same file
    // again for each outline width.
    return std::make_unique<SdlFont>(font, path, size);
}

void useSdlMedia() { ResourceProvider::instance().setMedia(std::make_unique<SdlMedia>()); }

} // namespace engine
