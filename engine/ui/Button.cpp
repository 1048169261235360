/*
 * Shows one of three stacked pictures to match the widget's enabled and highlighted state, with an
 * optional title over them. The constructor makes the three renderers; the load methods fill them,
 * lay them out and then run onPressStateChanged, which picks the visible picture and drives the
 * press zoom. Size changes go through layoutRenderers, which centres pictures and title. Title
 * settings are stored in the button until a first text creates the label.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    // addChild takes over the unique_ptr and returns a plain pointer, so the node tree owns the
    // renderers. At z -2 they sit below the title, which is added at -1.
    _normal = addChild(std::make_unique<Scale9Sprite>(), -2);
    _pressed = addChild(std::make_unique<Scale9Sprite>(), -2);
    _disabled = addChild(std::make_unique<Scale9Sprite>(), -2);
    _pressed->setVisible(false);
    _disabled->setVisible(false);
    setTouchEnabled(true);
}

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type)
{
    auto button = std::make_unique<Button>();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadInto(Scale9Sprite* renderer, const std::string& file, TextureResType type, bool& loaded)
{
    // An empty name keeps the current picture and its loaded flag, so passing one does not clear a
    // picture.
    if (file.empty()) {
        return;
    }
    renderer->setImage(file, type == TextureResType::Frame);
    loaded = true;
}

void Button::loadTextureNormal(const std::string& file, TextureResType type)
{
    loadInto(_normal, file, type, _normalLoaded);
    // In this mode the button takes its size from the normal picture: 120 by 40 gives a button of
    // 120 by 40 with its centre at (60, 20).
    if (_normalLoaded && _ignoreSize && !_scale9) {
        Node::setContentSize(_normal->getContentSize());
    }
    layoutRenderers();
    onPressStateChanged();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type)
{
    loadInto(_pressed, file, type, _pressedLoaded);
    layoutRenderers();
    onPressStateChanged();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type)
{
    loadInto(_disabled, file, type, _disabledLoaded);
    layoutRenderers();
    onPressStateChanged();
}

void Button::setScale9Enabled(bool enabled)
{
    _scale9 = enabled;
    // Nine-slice pictures stretch to the button, so loadTextureNormal must no longer take over the
    // picture's size.
    _ignoreSize = !enabled;
    for (Scale9Sprite* r : {_normal, _pressed, _disabled}) {
        r->setScale9Enabled(enabled);
    }
    layoutRenderers();
}

void Button::setCapInsets(float left, float top, float right, float bottom)
{
    for (Scale9Sprite* r : {_normal, _pressed, _disabled}) {
        r->setCapInsets(left, top, right, bottom);
    }
}

void Button::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_normal != nullptr) {
        layoutRenderers();
    }
}

void Button::layoutRenderers()
{
    const Size& size = getContentSize();
    for (Scale9Sprite* r : {_normal, _pressed, _disabled}) {
        r->setAnchorPoint(Vec2{0.5F, 0.5F});
        r->setPosition(size.width / 2, size.height / 2);
        if (r->getTexture() != nullptr) {
            r->setPreferredSize(size);
        }
    }
    if (_title != nullptr) {
        _title->setPosition(size.width / 2, size.height / 2);
    }
}

void Button::setTitleText(const std::string& text)
{
    if (_title == nullptr) {
        if (text.empty()) {
            return;
        }
        // Font, size and colour set before there was a label were kept in the fields and take
        // effect here.
        auto title = Label::create(text, _titleFont, _titleSize);
        title->setColor(_titleColor);
        title->setHorizontalAlignment(TextHAlign::Center);
        _title = addChild(std::move(title), -1);
        layoutRenderers();
        return;
    }
    _title->setString(text);
}

std::string Button::getTitleText() const { return _title != nullptr ? _title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font)
{
    _titleFont = font;
    if (_title != nullptr) {
        _title->setFontFile(font);
    }
}

void Button::setTitleFontSize(float size)
{
    _titleSize = size;
    if (_title != nullptr) {
        _title->setFontSize(size);
    }
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    if (_title != nullptr) {
        _title->setColor(color);
    }
}

void Button::onPressStateChanged()
{
    if (_normal == nullptr) {
        return;
    }
    // Disabled wins over highlighted: a button disabled while held stops counting as pressed, so
    // its zoom is undone below.
    const bool disabled = !isEnabled();
    const bool pressed = !disabled && isHighlighted();
    _normal->setVisible(!(disabled && _disabledLoaded) && !(pressed && _pressedLoaded));
    _pressed->setVisible(pressed && _pressedLoaded);
    _disabled->setVisible(disabled && _disabledLoaded);
    // Without a disabled picture a disabled button shows its normal one in grey.
    _normal->setGrey(disabled && !_disabledLoaded);
    if (_pressedAction) {
        // _zoomed lets the growth happen once per press. At rest scale 2 and zoom 0.1 the button
        // goes to 2.2; without the flag a second call while held would save 2.2 as the rest scale
        // and grow to 2.42.
        if (pressed && !_zoomed) {
            _restScaleX = getScaleX();
            _restScaleY = getScaleY();
            setScale(_restScaleX * (1.0F + _zoomScale), _restScaleY * (1.0F + _zoomScale));
            _zoomed = true;
        } else if (!pressed && _zoomed) {
            setScale(_restScaleX, _restScaleY);
            _zoomed = false;
        }
    }
}

} // namespace engine
