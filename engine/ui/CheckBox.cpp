/*
 * Toggles a mark over a background picture when a touch ends on the highlighted box. The touch
 * handler flips the state through setSelected and then reports it to the callback, while a direct
 * setSelected call changes just the state and the mark.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/ErrorBoundary.h"

namespace engine {

CheckBox::CheckBox()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _background = addChild(std::make_unique<Sprite>(), -2);
    _cross = addChild(std::make_unique<Sprite>(), -1);
    _cross->setVisible(false);
    setTouchEnabled(true);
}

std::unique_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, TextureResType type)
{
    auto box = std::make_unique<CheckBox>();
    box->loadTextures(background, cross, type);
    return box;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, TextureResType type)
{
    auto load = [type](Sprite* s, const std::string& file) {
        // An empty name leaves that sprite as it is, so the two pictures can be loaded in separate
        // calls with different types.
        if (file.empty()) {
            return;
        }
        if (type == TextureResType::Frame) {
            (void)s->setSpriteFrame(file);
        } else {
            s->setTexture(file);
        }
    };
    load(_background, background);
    load(_cross, cross);
    // The box takes the background's size, and the mark is centred on it whatever its own size is.
    Node::setContentSize(_background->getContentSize());
    const Size& size = getContentSize();
    _background->setPosition(size.width / 2, size.height / 2);
    _cross->setPosition(size.width / 2, size.height / 2);
}

void CheckBox::setSelected(bool selected)
{
    _selected = selected;
    _cross->setVisible(selected);
}

void CheckBox::onTouchEnded(Touch& touch)
{
    // Read before the base class handles the end of the touch, so that its handling cannot change
    // the answer.
    const bool tapped = isHighlighted();
    Widget::onTouchEnded(touch);
    if (tapped) {
        // The state changes before the callback runs, so isSelected called inside it already gives
        // the new value.
        setSelected(!_selected);
        if (_callback) {
            guardedCall("CheckBox:event", _callback, this, _selected ? EventType::Selected : EventType::Unselected);
        }
    }
}

void CheckBox::onPressStateChanged()
{
    if (_background != nullptr) {
        _background->setGrey(!isEnabled());
        _cross->setGrey(!isEnabled());
    }
}

} // namespace engine
