/*
 * Drives the transition curtain as a small state machine: closing, closed with a looping
 * animation, opening, opened. playClose and playOpen start an animation and store a callback; the
 * armature's completion event, a failed start or the timeout in onUpdate then leads to
 * animationEndEvent, which runs the callback and settles the state through close or open.
 * readyOpen only arms an opening, which onUpdate starts once the state is closed, so both the
 * timeout and the arming depend on onUpdate being called regularly.
 */
#include "app/UI/Game/TransLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"

namespace {
constexpr const char* kArmatureName = "jiemiandonghua";
constexpr const char* kBlockerPath = "/Panel_1";
} // namespace

// Builds the touch mask first and the animation second; either may fail without stopping the
// other. No state is set here, so an armed opening waits until the curtain has been closed at
// least once.
TransLayer::TransLayer(AudioMgr* audioMgr) : engine::Node("TransLayer"), _audioMgr(audioMgr)
{
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Vec2 centre{origin.x + visible.width / 2.0F, origin.y + visible.height / 2.0F};

    if (std::unique_ptr<engine::Node> mask = engine::LayoutLoader::load(DEFINE::res::sutdio::touch_mask_layer)) {
        mask->setPosition(centre);
        _touchMask = engine::NodeRef<engine::Node>(addChild(std::move(mask)));
    }
    // True both when the layout failed to load and when it loaded without the panel, so the
    // fallback below may have an old mask to remove.
    if (getBlocker() == nullptr) {
        // Without its layout the curtain must still take every touch it covers.
        engine::logError("TransLayer:ctor the touch mask %s has no %s; a plain one takes its place",
                         DEFINE::res::sutdio::touch_mask_layer, kBlockerPath);
        auto mask = std::make_unique<engine::Node>();
        mask->setContentSize(visible);
        mask->setAnchorPoint({0.5F, 0.5F});
        mask->setPosition(centre);
        auto panel = engine::Panel::create();
        panel->setContentSize(visible);
        // The leading slash is skipped: the child is named "Panel_1", which lets getBlocker find
        // it by the same path as in the loaded layout.
        mask->addChild(std::move(panel), 0, std::string(kBlockerPath + 1));
        if (engine::Node* old = _touchMask.get()) {
            old->removeFromParent();
        }
        _touchMask = engine::NodeRef<engine::Node>(addChild(std::move(mask)));
    }
    // Opacity 0 hides the panel's background while it still takes touches.
    if (engine::Panel* blocker = getBlocker()) {
        blocker->setBackGroundColorOpacity(0);
        blocker->setTouchEnabled(true);
    }

    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    // The atlas is loaded only if the skeleton was, and the display is built only if both
    // succeeded.
    const bool loaded = factory.loadSkeletonData(DEFINE::res::skeleton::trans_scene_ske, _skeName) &&
                        factory.loadTextureAtlas(DEFINE::res::skeleton::trans_scene_tex, _skeName);
    std::unique_ptr<engine::Armature> display = loaded ? factory.buildArmatureDisplay(kArmatureName, _skeName) : nullptr;
    if (display) {
        display->setPosition(centre);
        // The lambda holds a weak reference. _alive is declared last and so destroyed first,
        // before the base class lets go of the armature, which makes a late completion event
        // return without touching this object.
        std::weak_ptr<char> alive = _alive;
        display->setCompleteCallback([this, alive](engine::Armature&, const engine::ArmatureEvent& event) {
            if (!alive.expired() && event.name == "complete") {
                animationEndEvent(event.animation);
            }
        });
        _dbAni = engine::NodeRef<engine::Node>(addChild(std::move(display)));
    } else {
        engine::logError("TransLayer:ctor the curtain animation %s cannot be built; the curtain closes and opens at once",
                         kArmatureName);
    }
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::TRANSLAYER));
}

TransLayer::~TransLayer() = default;

engine::Panel* TransLayer::getBlocker() const
{
    return dynamic_cast<engine::Panel*>(UIUTIL::find(_touchMask, kBlockerPath));
}

engine::Armature* TransLayer::getArmature() const { return dynamic_cast<engine::Armature*>(_dbAni.get()); }

bool TransLayer::isBlockingTouches() const
{
    const engine::Panel* blocker = getBlocker();
    return blocker != nullptr && blocker->isTouchEnabled() && isVisible();
}

void TransLayer::setBlocker(bool enabled)
{
    if (engine::Panel* blocker = getBlocker()) {
        blocker->setTouchEnabled(enabled);
    }
}

// Restarts the timeout clock even when nothing can be played. A false result tells playClose and
// playOpen to handle the end themselves.
bool TransLayer::playAni(const char* animation, int times)
{
    _aniTime = 0.0;
    engine::Armature* armature = getArmature();
    return armature != nullptr && !armature->isDisposed() && armature->play(animation, times);
}

void TransLayer::close()
{
    setVisible(true);
    playAni(AniName::loop, 0);
    setBlocker(true);
    _state = STATE::closed;
}

void TransLayer::playClose(Callback callback)
{
    if (_audioMgr != nullptr) {
        _audioMgr->playTransPlayCloseSound();
    }
    setVisible(true);
    setBlocker(true);
    _state = STATE::closing;
    _closeCallBack = std::move(callback);
    // With no animation to wait for, the end is handled here, so the callback runs before
    // playClose returns.
    if (!playAni(AniName::close, 1)) {
        animationEndEvent(AniName::close);
    }
}

// May be called in any state: while closing, the request waits for close to set the closed state.
// A second call before the opening starts replaces the first callback.
void TransLayer::readyOpen(Callback callback)
{
    _canOpen = true;
    _readyOpenCallBack = std::move(callback);
}

// The blocker is left as it is, so a curtain that was closed keeps taking touches until open
// releases them at the end of the animation.
void TransLayer::playOpen(Callback callback)
{
    if (_audioMgr != nullptr) {
        _audioMgr->playTransPlayOpenSound();
    }
    setVisible(true);
    _state = STATE::openning;
    _openCallBack = std::move(callback);
    if (!playAni(AniName::open, 1)) {
        animationEndEvent(AniName::open);
    }
}

void TransLayer::open()
{
    _state = STATE::opened;
    setVisible(false);
    setBlocker(false);
}

// Handles the ends of the closing and opening animations; another name, such as the loop's, is
// ignored.
void TransLayer::animationEndEvent(const std::string& animation)
{
    if (animation == AniName::close) {
        // Taken out first: the callback may play the curtain again and leave a new one.
        if (Callback callback = std::move(_closeCallBack)) {
            _closeCallBack = nullptr;
            callback();
        }
        close();
    } else if (animation == AniName::open) {
        if (Callback callback = std::move(_openCallBack)) {
            _openCallBack = nullptr;
            callback();
        }
        // The callback may have closed the curtain again, for example with playClose; the state is
        // then no longer opening, and hiding the curtain would undo that.
        if (_state == STATE::openning) {
            open();
        }
    }
}

void TransLayer::onUpdate(double dt)
{
    if (_state == STATE::closing || _state == STATE::openning) {
        // Time is summed over updates: with steps of 0.5 s, the tenth update reaches 5.0 and
        // forces the end.
        _aniTime += dt;
        if (_aniTime >= kAniTimeout) {
            engine::logError("TransLayer:onUpdate the curtain's %s has not ended after %.1f s; it ends now",
                             _state == STATE::closing ? AniName::close : AniName::open, kAniTimeout);
            // Stopped before the end is handled, because close starts the loop on the same
            // armature and a later stop would halt it.
            if (engine::Armature* armature = getArmature()) {
                armature->stop();
            }
            animationEndEvent(_state == STATE::closing ? AniName::close : AniName::open);
        }
    }
    // A separate test, not an else: a closing ended by the timeout above can start its armed
    // opening in the same update.
    if (_state == STATE::closed && _canOpen) {
        Callback callback = std::move(_readyOpenCallBack);
        _readyOpenCallBack = nullptr;
        // Disarmed before playOpen, which may run the callback at once; if that callback arms the
        // curtain again, clearing the flag afterwards would lose the request.
        _canOpen = false;
        playOpen(std::move(callback));
    }
}

void TransLayer::preExit()
{
    _preExited = true;
    UIUTIL::recycleDBAni({{engine::NodeRef<engine::Armature>(getArmature()), _skeName}});
}
