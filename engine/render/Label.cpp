#include "engine/render/Label.h"

#include "engine/base/Utf8.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
    auto label = std::make_unique<Label>();
    label->_text = text;
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->rebuild();
    return label;
}

void Label::setString(const std::string& text)
{
    if (text != _text) {
        _text = text;
        rebuild();
    }
}

void Label::setFontFile(const std::string& fontFile)
{
    _fontFile = fontFile;
    rebuild();
}

void Label::setFontSize(float size)
{
    _fontSize = size;
    rebuild();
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
    _outlineColor = color;
    _outlineWidth = width > 0 ? width : 0;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlign align)
{
    _hAlign = align;
    rebuild();
}

void Label::setDimensions(float width, float height)
{
    _dimWidth = width > 0 ? width : 0;
    _dimHeight = height > 0 ? height : 0;
    rebuild();
}

Size Label::getTextSize() const
{
    if (!_texture) {
        return Size{};
    }
    return Size{static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

void Label::setLineHeight(float height)
{
    _lineHeight = height > 0 ? height : 0;
    rebuild();
}

namespace {

using utf8::prefixBytes;

// Text in one colour with an optional outline under it; `wrap` 0 breaks at new lines only.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, const SDL_Color& fg, const SDL_Color& outlineColor,
                        int outlineWidth, Uint32 wrap)
{
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, wrap);
    if (surface != nullptr && outlineWidth > 0) {
        TTF_SetFontOutline(font, outlineWidth);
        SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), outlineColor, wrap);
        TTF_SetFontOutline(font, 0);
        if (outline != nullptr) {
            SDL_Rect at{outlineWidth, outlineWidth, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, outline, &at);
            SDL_FreeSurface(surface);
            surface = outline;
        }
    }
    return surface;
}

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
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines)
{
    std::string rest = paragraph;
    while (true) {
        int extent = 0;
        int count = 0;
        if (width <= 0 || rest.empty() || TTF_MeasureUTF8(font, rest.c_str(), width, &extent, &count) != 0 ||
            prefixBytes(rest, static_cast<std::size_t>(std::max(count, 0))) >= rest.size()) {
            lines.push_back(rest);
            return;
        }
        const std::size_t cut = prefixBytes(rest, static_cast<std::size_t>(std::max(count, 1)));
        const auto [end, next] = Label::lineBreak(rest, cut);
        lines.push_back(rest.substr(0, end));
        rest.erase(0, next);
        if (rest.empty()) {
            return;
        }
    }
}

} // namespace

std::pair<std::size_t, std::size_t> Label::lineBreak(const std::string& text, std::size_t cut)
{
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
        const bool wide = static_cast<unsigned char>(text[before]) >= 0x80 || static_cast<unsigned char>(text[at]) >= 0x80;
        if (wide && !isClosingMark(std::string_view(text).substr(at))) {
            return {at, at};
        }
    }
    return {cut, cut};
}

SDL_Surface* Label::renderLines(TTF_Font* font)
{
    std::vector<std::string> lines;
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
    const SDL_Color fg{_textColor.r, _textColor.g, _textColor.b, _textColor.a};
    const SDL_Color oc{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* surface = line.empty() ? nullptr : renderText(font, line, fg, oc, _outlineWidth, 0);
        if (surface != nullptr) {
            width = std::max(width, surface->w);
        }
        rendered.push_back(surface);
    }
    const auto step = static_cast<int>(std::lround(_lineHeight));
    const int height = std::max(1, step * static_cast<int>(lines.size()));
    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (line == nullptr) {
            continue;
        }
        if (result != nullptr) {
            // Each line centred in its own band, cut to it, so lines never overlap.
            const int top = static_cast<int>(i) * step;
            const int offset = (step - line->h) / 2;
            SDL_Rect from{0, offset < 0 ? -offset : 0, line->w, std::min(line->h, step)};
            int x = 0;
            if (_hAlign == TextHAlign::Center) {
                x = (width - line->w) / 2;
            } else if (_hAlign == TextHAlign::Right) {
                x = width - line->w;
            }
            SDL_Rect to{x, top + std::max(offset, 0), from.w, from.h};
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, &from, result, &to);
        }
        SDL_FreeSurface(line);
    }
    return result;
}

void Label::rebuild()
{
    TTF_Font* font = _text.empty()
        ? nullptr
        : ResourceProvider::instance().font(_fontFile, static_cast<int>(std::lround(_fontSize)));
    SDL_Surface* surface = nullptr;
    if (font != nullptr) {
        TTF_SetFontWrappedAlign(font,
                                _hAlign == TextHAlign::Left         ? TTF_WRAPPED_ALIGN_LEFT
                                    : _hAlign == TextHAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        if (_lineHeight > 0) {
            surface = renderLines(font);
        } else {
            const auto wrap = static_cast<Uint32>(_dimWidth > 0 ? std::lround(_dimWidth) : 0);
            const SDL_Color fg{_textColor.r, _textColor.g, _textColor.b, _textColor.a};
            const SDL_Color oc{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
            surface = renderText(font, _text, fg, oc, _outlineWidth, wrap);
        }
    }
    if (surface != nullptr) {
        if (_texture) {
            _texture->replace(surface);
        } else {
            _texture = Texture::fromSurface(surface, "#label");
        }
    } else {
        _texture.reset();
    }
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
    float y = box.height - th; // top
    if (_vAlign == TextVAlign::Center) {
        y = (box.height - th) / 2.0F;
    } else if (_vAlign == TextVAlign::Bottom) {
        y = 0.0F;
    }
    DrawSurface::Quad quad;
    quad.x0 = std::round(x);
    quad.y0 = std::round(y);
    quad.x1 = quad.x0 + tw;
    quad.y1 = quad.y0 + th;
    surface->drawTexture(*_texture, getNodeToWorldTransform(), quad, tintOf(item), DrawSurface::None);
}

} // namespace engine
