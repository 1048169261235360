#include "engine/render/Label.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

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

void Label::rebuild()
{
    TTF_Font* font = _text.empty() ? nullptr
                                   : ResourceProvider::instance().font(_fontFile, static_cast<int>(std::lround(_fontSize)));
    SDL_Surface* surface = nullptr;
    if (font != nullptr) {
        const auto wrap = static_cast<Uint32>(_dimWidth > 0 ? std::lround(_dimWidth) : 0);
        TTF_SetFontWrappedAlign(font, _hAlign == TextHAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : _hAlign == TextHAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                      : TTF_WRAPPED_ALIGN_RIGHT);
        const SDL_Color fg{_textColor.r, _textColor.g, _textColor.b, _textColor.a};
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), fg, wrap);
        if (text != nullptr && _outlineWidth > 0) {
            TTF_SetFontOutline(font, _outlineWidth);
            const SDL_Color oc{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
            SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), oc, wrap);
            TTF_SetFontOutline(font, 0);
            if (outline != nullptr) {
                SDL_Rect at{_outlineWidth, _outlineWidth, text->w, text->h};
                SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(text, nullptr, outline, &at);
                SDL_FreeSurface(text);
                text = outline;
            }
        }
        surface = text;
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
