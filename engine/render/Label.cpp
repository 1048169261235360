/*
 * Turns a string and its style into one picture of text, and draws that picture inside the node's
 * box. Changes to the text or to a style that affects the picture go through rebuild, which
 * fetches the font, renders in one call or, when a line height is set, line by line, and then
 * derives the content size from the resulting texture. Drawing lays out no text; it only places
 * the finished texture by the two alignments. The line-breaking rule is a public static function,
 * so a font that wraps by itself can break at the same places.
 */
#include "engine/render/Label.h"

#include "engine/base/Utf8.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

Label::Label() { setAnchorPoint(Vec2{0.5F, 0.5F}); }

Label::~Label() = default;

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    // The fields are set directly rather than through the setters, so the text is rendered once
    // instead of three times.
    auto label = std::make_unique<Label>();
    label->_text = text;
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->rebuild();
    return label;
}

void Label::setString(const std::string& text)
{
    // Rendering is the costly part, so an unchanged value leaves the texture alone; the setters
    // below do the same.
    if (text != _text) {
        _text = text;
        rebuild();
    }
}

void Label::setFontFile(const std::string& fontFile)
{
    if (fontFile != _fontFile) {
        _fontFile = fontFile;
        rebuild();
    }
}

void Label::setFontSize(float size)
{
    if (size != _fontSize) {
        _fontSize = size;
        rebuild();
    }
}

void Label::setTextColor(const Color4B& color)
{
    if (!(color == _textColor)) {
        _textColor = color;
        rebuild();
    }
}

void Label::enableOutline(const Color4B& color, int width)
{
    // A negative width counts as no outline. disableOutline passes the stored colour back in, so
    // only the width can differ and the colour is kept for later.
    const int outlineWidth = width > 0 ? width : 0;
    if (!(color == _outlineColor) || outlineWidth != _outlineWidth) {
        _outlineColor = color;
        _outlineWidth = outlineWidth;
        rebuild();
    }
}

void Label::setHorizontalAlignment(TextHAlign align)
{
    if (align != _hAlign) {
        _hAlign = align;
        rebuild();
    }
}

void Label::setDimensions(float width, float height)
{
    // Zero and below both mean a free axis, so going from 0 to -5 does not cause another render.
    const float dimWidth = width > 0 ? width : 0;
    const float dimHeight = height > 0 ? height : 0;
    if (dimWidth != _dimWidth || dimHeight != _dimHeight) {
        _dimWidth = dimWidth;
        _dimHeight = dimHeight;
        rebuild();
    }
}

Size Label::getTextSize() const
{
    // There is no texture when the text is empty, the font is missing or nothing was rendered; the
    // size is then 0 x 0.
    if (!_texture) {
        return Size{};
    }
    return Size{static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

void Label::setLineHeight(float height)
{
    const float lineHeight = height > 0 ? height : 0;
    if (lineHeight != _lineHeight) {
        _lineHeight = lineHeight;
        rebuild();
    }
}

namespace {

using utf8::prefixBytes;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx; a line must not be cut in
// front of one.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// CJK punctuation that closes a clause; a line never starts with it.
bool isClosingMark(std::string_view text)
{
    for (const std::string_view mark : {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "”", "’"}) {
        if (text.starts_with(mark)) {
            return true;
        }
    }
    return false;
}

// Breaks one paragraph into lines no wider than `width` pixels (see lineBreak).
void wrapParagraph(const Font& font, const std::string& paragraph, int width, std::vector<std::string>& lines)
{
    std::string rest = paragraph;
    while (true) {
        std::optional<Font::Extent> extent;
        int count = 0;
        if (width > 0 && !rest.empty()) {
            extent = font.fit(rest, width);
            count = extent ? extent->count : 0;
        }
        // The rest becomes the last line when it fits, when there is no wrap width, when it is
        // empty or when the font cannot measure it. An empty paragraph therefore still yields one
        // empty line and keeps its height.
        if (!extent || prefixBytes(rest, static_cast<std::size_t>(std::max(count, 0))) >= rest.size()) {
            lines.push_back(rest);
            return;
        }
        // At least one character is taken even if none fits; otherwise the loop could go on
        // without shortening the rest.
        const std::size_t cut = prefixBytes(rest, static_cast<std::size_t>(std::max(count, 1)));
        const auto [end, next] = Label::lineBreak(rest, cut);
        lines.push_back(rest.substr(0, end));
        rest.erase(0, next);
        // A blank dropped at the very end leaves nothing, and no extra empty line is added for it.
        if (rest.empty()) {
            return;
        }
    }
}

} // namespace

// Callers pass a cut above 0 and short of the text's end. The search runs backwards from it, so
// the latest allowed break wins. For "hello world" with cut 8 it finds the blank at 5 and answers
// {5, 6}: "hello", then "world".
std::pair<std::size_t, std::size_t> Label::lineBreak(const std::string& text, std::size_t cut)
{
    // A blank just past the fitting part is swallowed, so the next line does not start with it.
    if (cut < text.size() && text[cut] == ' ') {
        return {cut, cut + 1};
    }
    for (std::size_t at = cut; at > 0; --at) {
        if (isContinuation(static_cast<unsigned char>(text[at]))) {
            continue;
        }
        if (text[at - 1] == ' ') {
            return {at - 1, at};
        }
        std::size_t before = at - 1;
        while (before > 0 && isContinuation(static_cast<unsigned char>(text[before]))) {
            --before;
        }
        // With three-byte characters, "中文，字" and cut 6 would put the comma first on the next line,
        // so the break moves back to 3 and 文 goes down with it.
        const bool wide = static_cast<unsigned char>(text[before]) >= 0x80 || static_cast<unsigned char>(text[at]) >= 0x80;
        if (wide && !isClosingMark(std::string_view(text).substr(at))) {
            return {at, at};
        }
    }
    // No break was found, so the word is split at the cut; as that is above 0, the caller still
    // advances.
    return {cut, cut};
}

std::optional<Image> Label::renderLines(const Font& font)
{
    std::vector<std::string> lines;
    // Text ending in a new line gives one more, empty paragraph, which counts towards the height.
    for (std::size_t start = 0;;) {
        const std::size_t end = _text.find('\n', start);
        std::string paragraph = _text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.pop_back();
        }
        wrapParagraph(font, paragraph, _dimWidth > 0 ? static_cast<int>(std::lround(_dimWidth)) : 0, lines);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::vector<std::optional<Image>> rendered;
    // Starting at 1 gives text made of blank lines alone a picture that is not zero wide; the
    // height has the same floor.
    int width = 1;
    bool pixels = false;
    for (const std::string& line : lines) {
        std::optional<Image> image;
        // An empty line is not rendered but keeps its slot, because the index in this list decides
        // the band a line is copied to.
        if (!line.empty()) {
            image = font.render(line, _textColor, _outlineColor, _outlineWidth, 0, _hAlign);
        }
        if (image) {
            width = std::max(width, image->width);
            pixels = pixels || image->hasPixels();
        }
        rendered.push_back(std::move(image));
    }
    const auto step = static_cast<int>(std::lround(_lineHeight));
    Image result;
    result.width = width;
    result.height = std::max(1, step * static_cast<int>(lines.size()));
    // When the font answers sizes only, the measured size is the whole result.
    if (!pixels) {
        return result;
    }
    // Everything starts with zero alpha, so the gaps between and beside the lines stay
    // transparent.
    result.rgba.assign(static_cast<std::size_t>(result.width) * result.height * 4, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const std::optional<Image>& line = rendered[i];
        if (!line || !line->hasPixels()) {
            continue;
        }
        // Each line centred in its own band, cut to it, so lines never overlap.
        const int top = static_cast<int>(i) * step;
        const int offset = (step - line->height) / 2;
        const int fromY = offset < 0 ? -offset : 0;
        const int rows = std::min(line->height, step);
        int x = 0;
        if (_hAlign == TextHAlign::Center) {
            x = (width - line->width) / 2;
        } else if (_hAlign == TextHAlign::Right) {
            x = width - line->width;
        }
        const int toY = top + std::max(offset, 0);
        for (int row = 0; row < rows; ++row) {
            const int sy = fromY + row;
            const int dy = toY + row;
            if (sy < 0 || sy >= line->height || dy < 0 || dy >= result.height) {
                continue;
            }
            for (int col = 0; col < line->width; ++col) {
                const int dx = x + col;
                if (dx < 0 || dx >= result.width) {
                    continue;
                }
                const std::uint8_t* from = line->rgba.data() + (static_cast<std::size_t>(sy) * line->width + col) * 4;
                std::uint8_t* to = result.rgba.data() + (static_cast<std::size_t>(dy) * result.width + dx) * 4;
                std::copy(from, from + 4, to);
            }
        }
    }
    return result;
}

void Label::rebuild()
{
    // Empty text skips the font lookup and ends up without a texture. The size is rounded to whole
    // pixels, so 24.4 asks for 24.
    const Font* font = _text.empty()
        ? nullptr
        : ResourceProvider::instance().font(_fontFile, static_cast<int>(std::lround(_fontSize)));
    std::optional<Image> image;
    if (font != nullptr) {
        if (_lineHeight > 0) {
            image = renderLines(*font);
        } else {
            const auto wrap = static_cast<int>(_dimWidth > 0 ? std::lround(_dimWidth) : 0);
            image = font->render(_text, _textColor, _outlineColor, _outlineWidth, wrap, _hAlign);
        }
    }
    if (image) {
        // An existing Texture object is refilled rather than exchanged, so a pointer from
        // getTexture stays good until the label has no picture.
        if (_texture) {
            _texture->replace(std::move(*image));
        } else {
            _texture = Texture::fromImage(std::move(*image), "#label");
        }
    } else {
        _texture.reset();
    }
    // This has to follow the texture update, since getTextSize reads the texture. Each axis
    // decides alone: width 200 with a free height gives 200 by the text's height.
    const Size textSize = getTextSize();
    setContentSize(Size{_dimWidth > 0 ? _dimWidth : textSize.width, _dimHeight > 0 ? _dimHeight : textSize.height});
}

void Label::draw(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr || !_texture) {
        return;
    }
    const Size box = getContentSize();
    const auto tw = static_cast<float>(_texture->width());
    const auto th = static_cast<float>(_texture->height());
    float x = 0.0F;
    if (_hAlign == TextHAlign::Center) {
        x = (box.width - tw) / 2.0F;
    } else if (_hAlign == TextHAlign::Right) {
        x = box.width - tw;
    }
    // Node space has y up, so top alignment means the largest y. Text larger than its box is not
    // cut: a width of 120 centred in 100 starts at -10.
    float y = box.height - th; // top
    if (_vAlign == TextVAlign::Center) {
        y = (box.height - th) / 2.0F;
    } else if (_vAlign == TextVAlign::Bottom) {
        y = 0.0F;
    }
    DrawSurface::Quad quad;
    // Only the corner is rounded; the far edges add the full texture size, so the picture is
    // shifted to whole units but not stretched.
    quad.x0 = std::round(x);
    quad.y0 = std::round(y);
    quad.x1 = quad.x0 + tw;
    quad.y1 = quad.y0 + th;
    surface->drawTexture(*_texture, getNodeToWorldTransform(), quad, tintOf(item), DrawSurface::None);
}

} // namespace engine
