#include "app/UI/Game/EffectNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

KIND_DEFINE_NODE(EffectNode, "Node", MyNode)

namespace {

constexpr int kTimelineTag = 1;
constexpr int kPendingTag = 2;
const std::string kStart = "start";
const std::string kLoop = "loop";

} // namespace

EffectNode::EffectNode(std::string path, std::string name, bool frameFlag)
    : engine::Node("EffectNode"), _path(std::move(path)), _name(std::move(name)), _frame(frameFlag)
{
    std::unique_ptr<engine::Node> display;
    if (_frame) {
        display = engine::Sprite::create();
    } else {
        display = engine::LayoutLoader::load(_path);
        if (!display) {
            engine::logError("EffectNode:create cannot load %s", _path.c_str());
            display = engine::Node::create();
        }
    }
    display->setVisible(false);
    _display = engine::NodeRef<engine::Node>(addChild(std::move(display), 0, std::string("display")));
    if (!_frame) {
        ensureTimeline();
    }
    applyOrder();
}

EffectNode::~EffectNode() = default;

void EffectNode::applyOrder() { UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::effect)); }

engine::Timeline* EffectNode::getTimeline() const
{
    engine::Node* display = _display.get();
    return display != nullptr ? dynamic_cast<engine::Timeline*>(display->getActionByTag(kTimelineTag)) : nullptr;
}

engine::Timeline* EffectNode::ensureTimeline()
{
    if (engine::Timeline* timeline = getTimeline()) {
        return timeline;
    }
    engine::Node* display = _display.get();
    std::unique_ptr<engine::Timeline> timeline = display != nullptr ? engine::LayoutLoader::loadTimeline(_path) : nullptr;
    if (!timeline) {
        return nullptr;
    }
    timeline->setTag(kTimelineTag);
    auto* running = static_cast<engine::Timeline*>(display->runAction(std::move(timeline)));
    running->gotoFrameAndPause(0);
    // One end handler for the timeline's life: what follows depends on what ended.
    running->setLastFrameCallFunc([this]() { onTimelineEnd(); });
    return running;
}

void EffectNode::setAnchor(const engine::Vec2& anchor)
{
    if (engine::Node* display = _display.get()) {
        display->setAnchorPoint(anchor);
    }
}

void EffectNode::play(int times, std::optional<std::string> aniName)
{
    _times = times;
    if (_frame) {
        // No sheet format: a sprite-frame effect shows nothing and never finishes.
        _state = STATE::playing;
        applyOrder();
        return;
    }
    engine::Timeline* timeline = ensureTimeline();
    if (aniName) {
        startAnimation(*aniName);
    } else {
        std::string chosen;
        if (timeline != nullptr && timeline->hasAnimation(kStart)) {
            chosen = kStart;
        } else if (timeline != nullptr && timeline->hasAnimation(kLoop)) {
            chosen = kLoop;
        } else {
            engine::logError("EffectNode:play has no aniName and start and loop");
            return;
        }
        stopAllActionsByTag(kPendingTag);
        auto pending = engine::Sequence::create(engine::DelayTime::create(kStartDelay),
                                                engine::CallFunc::create([this, chosen]() { startAnimation(chosen); }));
        pending->setTag(kPendingTag);
        runAction(std::move(pending));
    }
    _state = STATE::playing;
    applyOrder();
}

void EffectNode::startAnimation(const std::string& name)
{
    engine::Timeline* timeline = ensureTimeline();
    if (engine::Node* display = _display.get()) {
        display->setVisible(true);
    }
    if (timeline == nullptr) {
        return;
    }
    // Each play plays as often as asked: the last animation runs `times` passes.
    _passesLeft = _times > 0 ? _times : 1;
    _thenLoop = name == kStart && timeline->hasAnimation(kLoop);
    const bool endless = _times == -1 && !_thenLoop;
    timeline->play(name, endless);
}

void EffectNode::onTimelineEnd()
{
    engine::Timeline* timeline = getTimeline();
    if (timeline == nullptr || _state == STATE::finish) {
        return;
    }
    if (_thenLoop) {
        _thenLoop = false;
        timeline->play(kLoop, _times == -1);
        return;
    }
    if (_times == -1) {
        return;  // endless: the loop goes on
    }
    if (--_passesLeft > 0) {
        timeline->play(timeline->getCurrentAnimation(), false);
        return;
    }
    if (_finish) {
        Callback callback = _finish;
        callback();
    }
}

void EffectNode::pause()
{
    _state = STATE::pause;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
}

void EffectNode::resume()
{
    _state = STATE::playing;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->resume();
    }
}

void EffectNode::reuse()
{
    _state = STATE::ready;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->resume();
    }
}

void EffectNode::unuse()
{
    _state = STATE::finish;
    if (_frame) {
        return;
    }
    stopAllActionsByTag(kPendingTag);
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
    if (engine::Node* display = _display.get()) {
        display->setVisible(false);
    }
}

void EffectNode::onEnter()
{
    engine::Timeline* timeline = getTimeline();
    if (timeline == nullptr) {
        return;
    }
    if (_state == STATE::pause) {
        timeline->pause();
    } else if (_state == STATE::playing) {
        timeline->resume();
    }
}

void EffectNode::onExit()
{
    if (_state == STATE::pause) {
        if (engine::Timeline* timeline = getTimeline()) {
            timeline->pause();
        }
    }
}
