/*
 * Puts a dark veil behind a dialog, takes touches while the dialog is on stage, and plays the
 * opening of its content. Call initBase first, since it clears the content, then setContentChild,
 * and only then let the dialog enter, because onEnter is where the content is centred and the
 * animation starts. The touch listener lives from onEnter to onExit, and _listener is 0 whenever
 * none is registered.
 */
#include "app/UI/BaseDialog.h"

#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/input/TouchListener.h"
#include "engine/render/LayerColor.h"

#include <cmath>

namespace {

// Overshoots its end a little and settles back onto it.
class EaseBackOut final : public engine::EaseAction {
public:
    explicit EaseBackOut(std::unique_ptr<engine::ActionInterval> inner) : engine::EaseAction(std::move(inner)) {}
    std::unique_ptr<engine::Action> clone() const override
    {
        // The cloned inner action comes back as a plain Action; the cast is valid because the
        // constructor accepts nothing but an ActionInterval.
        auto inner = std::unique_ptr<engine::ActionInterval>(static_cast<engine::ActionInterval*>(_inner->clone().release()));
        return std::make_unique<EaseBackOut>(std::move(inner));
    }

protected:
    float ease(float t) const override
    {
        constexpr float overshoot = 1.70158F;
        const float u = t - 1.0F;
        // Gives 0 at t = 0 and 1 at t = 1, and passes 1 in between: at t = 0.5 it is about 1.088,
        // so a scale going from 0.5 to 1 is already near 1.044.
        return u * u * ((overshoot + 1.0F) * u + overshoot) + 1.0F;
    }
};

} // namespace

BaseDialog::BaseDialog() : engine::Node("BaseDialog") {}

BaseDialog::~BaseDialog()
{
    // Covers a dialog destroyed without onExit; the listener's callbacks hold this and must not
    // outlive it.
    if (_listener != 0) {
        engine::TouchDispatcher::instance().removeListener(_listener);
    }
}

void BaseDialog::initBase(int alpha)
{
    _content = nullptr;
    _animation = true;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255 and not 44.
    const auto opacity = static_cast<unsigned char>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    _veil = addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, opacity}, visible.width, visible.height), -1,
                     std::string("veil"));
}

void BaseDialog::onEnter()
{
    engine::logInfo("BaseDialog:onEnter");
    // A second onEnter without an onExit keeps the listener it has, so touches are not reported
    // twice.
    if (_listener == 0) {
        auto listener = std::make_unique<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
        listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnd(touch); };
        _listener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    }
    engine::Node* content = _content.get();
    if (_animation && content != nullptr) {
        engine::Director& director = engine::Director::getInstance();
        const engine::Size visible = director.getVisibleSize();
        const engine::Vec2 origin = director.getVisibleOrigin();
        // The scale works around the anchor point, so the content has to be anchored at its middle
        // to grow evenly from the centre.
        content->setAnchorPoint(engine::Vec2{0.5F, 0.5F});
        content->setPosition(origin.x + visible.width / 2.0F, origin.y + visible.height / 2.0F);
        content->setScale(kOpenStartScale);
        content->runAction(std::make_unique<EaseBackOut>(engine::ScaleTo::create(kOpenDuration, 1.0F)));
    }
}

void BaseDialog::onExit()
{
    if (_listener != 0) {
        engine::TouchDispatcher::instance().removeListener(_listener);
        // Back to 0 so that the next onEnter registers again and the destructor does not remove
        // the listener twice.
        _listener = 0;
    }
}
