#include "engine/ui/Text.h"

#include "engine/render/BitmapFont.h"

namespace engine {

Text::Text()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(Label::create("", "", 24.0F), -1);
    _label->setAnchorPoint(Vec2{0, 0});
}

std::unique_ptr<Text> Text::create(const std::string& text, const std::string& font, float size)
{
    auto t = std::make_unique<Text>();
    t->_label->setFontFile(font);
    t->_label->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::fit()
{
    if (_ignoreSize) {
        Node::setContentSize(_label->getContentSize());
    }
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    fit();
}

void Text::setFontName(const std::string& font)
{
    _label->setFontFile(font);
    fit();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    fit();
}

void Text::enableOutline(const Color4B& color, int width)
{
    _label->enableOutline(color, width);
    fit();
}

void Text::setTextHorizontalAlignment(TextHAlign align)
{
    _label->setHorizontalAlignment(align);
    fit();
}

void Text::setTextAreaSize(const Size& size)
{
    _ignoreSize = false;
    _label->setDimensions(size.width, size.height);
    Node::setContentSize(_label->getContentSize());
}

void Text::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) {
        _label->setDimensions(0, 0);
        fit();
    } else {
        setTextAreaSize(getContentSize());
    }
}

void Text::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_label != nullptr && !_ignoreSize) {
        _label->setDimensions(size.width, size.height);
    }
}

TextBMFont::TextBMFont()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(std::make_unique<BitmapLabel>(), -1);
    _label->setAnchorPoint(Vec2{0, 0});
}

std::unique_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile)
{
    auto t = std::make_unique<TextBMFont>();
    t->setFntFile(fontFile);
    t->setString(text);
    return t;
}

void TextBMFont::fit() { Node::setContentSize(_label->getContentSize()); }

void TextBMFont::setString(const std::string& text)
{
    _label->setString(text);
    fit();
}

void TextBMFont::setFntFile(const std::string& fontFile)
{
    (void)_label->setFontFile(fontFile);
    fit();
}

TextField::TextField()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _label = addChild(Label::create("", "", 24.0F), -1);
    _label->setAnchorPoint(Vec2{0, 0});
    setTouchEnabled(true);
}

std::unique_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size)
{
    auto field = std::make_unique<TextField>();
    field->_label->setFontFile(font);
    field->_label->setFontSize(size);
    field->setPlaceHolder(placeholder);
    return field;
}

void TextField::setString(const std::string& text)
{
    _text = text;
    if (_maxLength > 0) {
        const std::u32string cps = decodeUtf8(text);
        if (cps.size() > static_cast<std::size_t>(_maxLength)) {
            // Cut at a character boundary.
            std::size_t bytes = 0;
            for (std::size_t i = 0, n = 0; i < text.size() && n < static_cast<std::size_t>(_maxLength); ++n) {
                const auto c = static_cast<unsigned char>(text[i]);
                i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
                bytes = std::min(i, text.size());
            }
            _text = text.substr(0, bytes);
        }
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& text)
{
    _placeholder = text;
    refresh();
}

void TextField::setTextColor(const Color4B& color)
{
    _textColor = color;
    refresh();
}

void TextField::refresh()
{
    const bool empty = _text.empty();
    _label->setString(empty ? _placeholder : _text);
    _label->setTextColor(empty ? Color4B{160, 160, 160, 255} : _textColor);
    if (_ignoreSize) {
        Node::setContentSize(_label->getContentSize());
    }
}

} // namespace engine
