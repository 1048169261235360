#include "app/UI/Game/TransLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kLoadingTag = 1;
constexpr double kLoadingTurn = 1.0; // seconds per turn of the loading mark

} // namespace

TransLayer::TransLayer(AudioMgr* audioMgr) : engine::Node("TransLayer"), _audioMgr(audioMgr)
{
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    setContentSize(visible);
    setPosition(origin);
    addChild(engine::LayerColor::create(engine::Color4B{20, 28, 40, 255}, visible.width, visible.height), 0,
             std::string("veil"));
    std::unique_ptr<engine::Sprite> loading = engine::Sprite::create("ui/common/ring.png");
    loading->setPosition(visible.width / 2.0F, visible.height / 2.0F);
    _loading = addChild(std::move(loading), 1, std::string("loading"));
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::TRANSLAYER));

    auto listener = std::make_unique<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](engine::Touch&) { return _blocking && isVisible(); };
    _listener = engine::TouchDispatcher::instance().addListener(std::move(listener), this);
    setVisible(false);
}

TransLayer::~TransLayer() { engine::TouchDispatcher::instance().removeListener(_listener); }

void TransLayer::cover(bool covering)
{
    setVisible(covering);
    _blocking = covering;
    engine::Node* loading = _loading.get();
    if (loading == nullptr) {
        return;
    }
    if (!covering) {
        loading->stopActionByTag(kLoadingTag);
    } else if (loading->getActionByTag(kLoadingTag) == nullptr) {
        engine::Action* turning = loading->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kLoadingTurn, 360.0F)));
        turning->setTag(kLoadingTag);
    }
}

void TransLayer::close()
{
    cover(true);
    _state = State::closed;
}

void TransLayer::open()
{
    _state = State::opened;
    cover(false);
}

void TransLayer::playClose(Callback callback)
{
    if (_audioMgr != nullptr) {
        _audioMgr->playTransPlayCloseSound();
    }
    cover(true);
    _state = State::closing;
    if (callback) {
        callback();
    }
    close();
}

void TransLayer::playOpen(Callback callback)
{
    if (_audioMgr != nullptr) {
        _audioMgr->playTransPlayOpenSound();
    }
    setVisible(true);
    _state = State::opening;
    if (callback) {
        callback();
    }
    if (_state == State::opening) {
        open();
    }
}

void TransLayer::readyOpen(Callback callback)
{
    _armed = true;
    _armedCallback = std::move(callback);
}

void TransLayer::onUpdate(double)
{
    if (!_armed || _state != State::closed) {
        return;
    }
    _armed = false;
    playOpen(std::move(_armedCallback));
    _armedCallback = nullptr;
}
