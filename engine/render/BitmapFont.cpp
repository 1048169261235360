/*
 * Turns a JSON glyph table into a map from code point to picture rect, decoding each key from
 * UTF-8. imageOf needs only the text, so the picture's path can be read before parse is given the
 * texture. The font stores that texture as a bare pointer and does not own it.
 */
#include "engine/render/BitmapFont.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is also treated as bad, which keeps the reads
        // below in bounds.
        if (len == 0 || i + len > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
            // U+00E9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: C3
            // followed by 'A' gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string BitmapFont::imageOf(const std::string& jsonText, const std::string& fileName)
{
    const auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string()) {
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    // For "fonts/a.fnt.json" and the image "a.png" this gives "fonts/a.png".
    return (folder / doc["image"].get<std::string>()).generic_string();
}

std::unique_ptr<BitmapFont> BitmapFont::parse(const std::string& jsonText, const std::string& fileName,
                                              const Texture* texture)
{
    const auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object() || !doc.contains("glyphs") || !doc["glyphs"].is_object()) {
        logError("BitmapFont:parse %s is not a glyph table", fileName.c_str());
        return nullptr;
    }
    auto font = std::make_unique<BitmapFont>();
    font->_texture = texture;
    const auto lineHeight = doc.find("lineHeight");
    if (lineHeight != doc.end() && lineHeight->is_number_integer()) {
        font->_lineHeight = static_cast<int>(std::clamp<long long>(lineHeight->get<long long>(), 0, 4096));
    }
    for (const auto& [key, value] : doc["glyphs"].items()) {
        const std::u32string cps = decodeUtf8(key);
        // A key must decode to exactly one code point; one bad entry rejects the whole font.
        if (cps.size() != 1 || !value.is_array() || value.size() < 4) {
            logError("BitmapFont:parse %s has a bad glyph entry", fileName.c_str());
            return nullptr;
        }
        Glyph g;
        for (const auto& v : value) {
            // The range is tested as long long, so the int reads below cannot overflow.
            if (!v.is_number_integer() || v.get<long long>() < -65536 || v.get<long long>() > 65536) {
                logError("BitmapFont:parse %s has a bad glyph entry", fileName.c_str());
                return nullptr;
            }
        }
        g.x = value[0].get<int>();
        g.y = value[1].get<int>();
        g.width = value[2].get<int>();
        g.height = value[3].get<int>();
        // The fifth number is optional; without it the pen moves by the glyph's width.
        g.advance = value.size() > 4 ? value[4].get<int>() : g.width;
        font->_glyphs[cps[0]] = g;
        // Lines are at least as tall as the tallest glyph: a stated 20 with a glyph of 24 becomes
        // 24.
        font->_lineHeight = std::max(font->_lineHeight, g.height);
    }
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(std::uint32_t codepoint) const
{
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

} // namespace engine
