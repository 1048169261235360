#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// One font file at one pixel size, opened by a media backend. Labels and rich text ask it for
// sizes and (when the backend draws) pixels; nodes need only the sizes.
class Font {
public:
    struct Extent {
        int width = 0;
        // Code points of the text that fit.
        int count = 0;
    };

    Font() = default;
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width and height of one line of UTF-8 text.
    virtual Size lineSize(const std::string& text) const = 0;
    // How much of the text fits in `width` pixels; nullopt when it cannot be measured.
    virtual std::optional<Extent> fit(const std::string& text, int width) const = 0;
    // The text in `color`, outlined when `outlineWidth` > 0, wrapped at `wrapWidth` pixels (0 breaks
    // at new lines only), wrapped lines aligned by `align`. nullopt when there is nothing to draw.
    virtual std::optional<Image> render(const std::string& text, const Color4B& color, const Color4B& outlineColor,
                                        int outlineWidth, int wrapWidth, TextHAlign align) const = 0;
};

} // namespace engine
