#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// A picture of glyphs and their rects ("*.fnt.json", docs/resources.md).
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0, advance = 0;
    };

    // Parses the glyph table; the texture comes from the provider. nullptr on bad input (logged).
    [[nodiscard]] static std::unique_ptr<BitmapFont> parse(const std::string& jsonText, const std::string& fileName,
                                                           const Texture* texture);
    // The image named by a glyph table, relative to the table's folder (empty on bad input).
    static std::string imageOf(const std::string& jsonText, const std::string& fileName);

    const Glyph* glyph(std::uint32_t codepoint) const;
    int lineHeight() const { return _lineHeight; }
    const Texture* texture() const { return _texture; }

private:
    std::map<std::uint32_t, Glyph> _glyphs;
    int _lineHeight = 0;
    const Texture* _texture = nullptr;
};

// Decodes UTF-8 into code points; a bad byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace engine
