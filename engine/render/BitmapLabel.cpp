/*
 * Measures text in a bitmap font and draws it as one textured quad per glyph. A change of text or
 * font reruns layout, which stores the widest line and the total height as the content size. draw
 * splits the text again and places the lines inside that size, so both must measure lines the same
 * way.
 */
#include "engine/render/BitmapLabel.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::u32string> splitLines(const std::string& text)
{
    // Starting with one line means empty text still counts as a line, and "a\n" counts as two.
    std::vector<std::u32string> lines(1);
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

int lineWidth(const BitmapFont& font, const std::u32string& line)
{
    int w = 0;
    for (char32_t c : line) {
        // Characters without a glyph add no width, matching draw, which skips them without moving
        // the pen.
        if (const BitmapFont::Glyph* g = font.glyph(c)) {
            w += g->advance;
        }
    }
    return w;
}

} // namespace

BitmapLabel::BitmapLabel() { setAnchorPoint(Vec2{0.5F, 0.5F}); }

std::unique_ptr<BitmapLabel> BitmapLabel::create(const std::string& text, const std::string& fontFile)
{
    auto label = std::make_unique<BitmapLabel>();
    // Set directly because setFontFile runs the layout, which needs the text in place.
    label->_text = text;
    (void)label->setFontFile(fontFile);
    return label;
}

void BitmapLabel::setString(const std::string& text)
{
    _text = text;
    layout();
}

bool BitmapLabel::setFontFile(const std::string& fontFile)
{
    _fontFile = fontFile;
    // The label only borrows the font, which has to outlive its use here.
    _font = fontFile.empty() ? nullptr : ResourceProvider::instance().bitmapFont(fontFile);
    layout();
    return _font != nullptr;
}

void BitmapLabel::layout()
{
    if (_font == nullptr) {
        // Without a font the size drops to zero, so no stale measure remains.
        setContentSize(Size{});
        return;
    }
    const auto lines = splitLines(_text);
    int width = 0;
    for (const auto& line : lines) {
        width = std::max(width, lineWidth(*_font, line));
    }
    // Two lines at a line height of 24 give a height of 48.
    setContentSize(
        Size{static_cast<float>(width), static_cast<float>(_font->lineHeight() * static_cast<int>(lines.size()))});
}

void BitmapLabel::draw(RenderBackend& backend, const DrawItem& item)
{
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr || _font == nullptr || _font->texture() == nullptr) {
        return;
    }
    const Texture& texture = *_font->texture();
    const auto tw = static_cast<float>(texture.width());
    const auto th = static_cast<float>(texture.height());
    const auto lines = splitLines(_text);
    const float width = getContentSize().width;
    const AffineTransform& world = getNodeToWorldTransform();
    const Color4B tint = tintOf(item);
    // Node space has y pointing up, so lines start at the full height and move down.
    float top = getContentSize().height;
    for (const auto& line : lines) {
        // Centres the line: a line of 60 in a width of 100 starts at x = 20.
        float x = (width - static_cast<float>(lineWidth(*_font, line))) / 2.0F;
        for (char32_t c : line) {
            const BitmapFont::Glyph* g = _font->glyph(c);
            if (g == nullptr) {
                continue;
            }
            DrawSurface::Quad quad;
            quad.x0 = x;
            quad.x1 = x + static_cast<float>(g->width);
            quad.y1 = top;
            quad.y0 = top - static_cast<float>(g->height);
            // Picture pixels become fractions of the texture: x = 64 in a width of 256 gives 0.25.
            quad.u0 = static_cast<float>(g->x) / tw;
            quad.u1 = static_cast<float>(g->x + g->width) / tw;
            quad.v0 = static_cast<float>(g->y) / th;
            quad.v1 = static_cast<float>(g->y + g->height) / th;
            surface->drawTexture(texture, world, quad, tint, DrawSurface::None);
            // Moves by the advance, which may differ from the width of the quad just drawn.
            x += static_cast<float>(g->advance);
        }
        top -= static_cast<float>(_font->lineHeight());
    }
}

} // namespace engine
