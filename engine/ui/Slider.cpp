/*
 * Shows a whole-number percent as a filled track with a ball and lets touches change it. _percent
 * and _maxPercent are the state; layout() derives the fill and the ball's place from them and runs
 * after each setter that affects either. A touch goes through setPercentFromTouch, which turns a
 * world point into a percent and fires PercentChanged, while setPercent called from code stays
 * silent.
 */
#include "engine/ui/Slider.h"

#include "engine/base/ErrorBoundary.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    // The orders -3, -2 and -1 stack the fill over the bar and the ball over both.
    _bar = addChild(std::make_unique<Scale9Sprite>(), -3);
    _progress = addChild(std::make_unique<LoadingBar>(), -2);
    _progress->ignoreContentAdaptWithSize(false);
    _ball = addChild(std::make_unique<Sprite>(), -1);
    setTouchEnabled(true);
}

std::unique_ptr<Slider> Slider::create(const std::string& bar, const std::string& ball, TextureResType type)
{
    auto slider = std::make_unique<Slider>();
    slider->loadBarTexture(bar, type);
    slider->loadSlidBallTextures(ball, {}, type);
    return slider;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type)
{
    if (file.empty()) {
        return;
    }
    _bar->setImage(file, type == TextureResType::Frame);
    if (_ignoreSize) {
        // Node's version is called directly, because Slider::setContentSize would clear
        // _ignoreSize and freeze the size at this texture's.
        Node::setContentSize(_bar->getContentSize());
    }
    layout();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type)
{
    if (file.empty()) {
        return;
    }
    _progress->loadTexture(file, type);
    layout();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, TextureResType type)
{
    _ballNormal = normal;
    _ballPressed = pressed;
    _ballType = type;
    onPressStateChanged();
    layout();
}

void Slider::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_bar != nullptr) {
        // A size set from outside ends the fitting to the bar's texture, so a later loadBarTexture
        // keeps it.
        _ignoreSize = false;
        layout();
    }
}

void Slider::setMaxPercent(int maxPercent)
{
    // At least 1, since layout() divides by it. The percent is then clamped again: 80 with a new
    // maximum of 50 becomes 50, without an event.
    _maxPercent = std::max(1, maxPercent);
    setPercent(_percent);
}

void Slider::setPercent(int percent)
{
    _percent = std::clamp(percent, 0, _maxPercent);
    layout();
}

void Slider::layout()
{
    const Size& size = getContentSize();
    _bar->setAnchorPoint(Vec2{0.5F, 0.5F});
    _bar->setPosition(size.width / 2, size.height / 2);
    if (_bar->getTexture() != nullptr) {
        _bar->setPreferredSize(size);
    }
    _progress->setAnchorPoint(Vec2{0.5F, 0.5F});
    _progress->setPosition(size.width / 2, size.height / 2);
    _progress->setContentSize(size);
    // At 25 of 50 on a track 200 wide, part is 0.5: the fill is set to 50 and the ball stands at x
    // = 100.
    const float part = static_cast<float>(_percent) / static_cast<float>(_maxPercent);
    _progress->setPercent(part * 100.0F);
    _ball->setPosition(size.width * part, size.height / 2);
}

bool Slider::hitTest(const Vec2& worldPoint) const
{
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    // The ball may stand out of the track.
    const Vec2 p = _ball->convertToNodeSpace(worldPoint);
    const Size& s = _ball->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
}

void Slider::setPercentFromTouch(const Vec2& worldPoint)
{
    const float width = getContentSize().width;
    // Without a width there is no scale to read, and the division below would fail.
    if (width <= 0) {
        return;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest step: x = 33 on a width of 200 with a maximum of 50 gives 8.25, so 8.
    // Points beyond either end count as that end.
    const int percent =
        static_cast<int>(std::lround(std::clamp(x / width, 0.0F, 1.0F) * static_cast<float>(_maxPercent)));
    if (percent != _percent) {
        // Set before firing, so a handler that calls getPercent() reads the new value.
        setPercent(percent);
        fire(EventType::PercentChanged);
    }
}

void Slider::fire(EventType type)
{
    if (_callback) {
        guardedCall("Slider:event", _callback, this, type);
    }
}

bool Slider::onTouchBegan(Touch& touch)
{
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    // Down is reported ahead of the jump to the touched point, so a listener can still read the
    // old percent.
    fire(EventType::SlideBallDown);
    setPercentFromTouch(touchInWorld(touch));
    return true;
}

void Slider::onTouchMoved(Touch& touch)
{
    setPercentFromTouch(touchInWorld(touch));
    Widget::onTouchMoved(touch);
    // Set again after the base call, so the ball keeps its pressed look while the finger drags
    // outside the track.
    setHighlighted(true);
}

void Slider::onTouchEnded(Touch& touch)
{
    Widget::onTouchEnded(touch);
    fire(EventType::SlideBallUp);
}

void Slider::onTouchCancelled(Touch& touch)
{
    Widget::onTouchCancelled(touch);
    fire(EventType::SlideBallCancel);
}

void Slider::onPressStateChanged()
{
    // The ball is null until the constructor has added it.
    if (_ball == nullptr) {
        return;
    }
    // Without a pressed image the normal one stays. The name check below avoids loading an image
    // the ball already shows.
    const std::string& file = isHighlighted() && !_ballPressed.empty() ? _ballPressed : _ballNormal;
    if (!file.empty() && file != _ball->getResourceName()) {
        if (_ballType == TextureResType::Frame) {
            (void)_ball->setSpriteFrame(file);
        } else {
            _ball->setTexture(file);
        }
    }
    _ball->setGrey(!isEnabled());
}

} // namespace engine
