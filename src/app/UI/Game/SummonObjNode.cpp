/*
 * Shows a summoned object by loading its layout and running the layout's timeline on it, found
 * again later by tag. Playing an animation stores its callbacks and name, and frame events from
 * the timeline are then passed to the stored callback. A failed load is logged and leaves a usable
 * object that draws or animates nothing.
 */
#include "app/UI/Game/SummonObjNode.h"

#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"

KIND_DEFINE_NODE(SummonObjNode, "Node", MyNode, ICollision)

namespace {

constexpr int kTimelineTag = 1;

} // namespace

SummonObjNode::SummonObjNode(const std::string& res)
    : engine::Node("SummonObjNode"), _path(DEFINE::fillFormat(DEFINE::res::sutdio::game_summon_path, res))
{
    std::unique_ptr<engine::Node> display = engine::LayoutLoader::load(_path);
    if (!display) {
        engine::logError("SummonObjNode:create cannot load %s", _path.c_str());
        return;
    }
    // The display must be a child before the timeline runs on it; `added` is used from here on
    // because the unique_ptr has been moved away.
    engine::Node* added = addChild(std::move(display), 0, std::string("display"));
    _display = engine::NodeRef<engine::Node>(added);
    std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(_path);
    if (!timeline) {
        engine::logError("SummonObjNode:create %s has no timeline", _path.c_str());
        return;
    }
    timeline->setTag(kTimelineTag);
    // The node owns the timeline through its display, so the handler never outlives this view.
    timeline->setFrameEventCallFunc([this](const engine::Timeline::FrameEvent& event) { animationEvent(event); });
    added->runAction(std::move(timeline));
}

SummonObjNode::~SummonObjNode() = default;

// Gives nullptr if the layout or its timeline did not load.
engine::Timeline* SummonObjNode::getTimeline() const
{
    engine::Node* display = _display.get();
    return display != nullptr ? dynamic_cast<engine::Timeline*>(display->getActionByTag(kTimelineTag)) : nullptr;
}

void SummonObjNode::playAnimation(const std::string& name, Callback frameCallback, int times, Callback endCallback)
{
    // Stored before play, so an event raised as the animation starts already finds the new
    // callback and name.
    _frameCallback = std::move(frameCallback);
    _endCallback = std::move(endCallback);
    _aniName = name;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->play(name, times < 0);
    }
}

void SummonObjNode::animationEvent(const engine::Timeline::FrameEvent& event)
{
    // A copy: the callback may play another animation and replace itself.
    if (Callback callback = _frameCallback) {
        // The name is passed as a reference to _aniName, so a callback that calls playAnimation
        // sees the new name afterwards.
        callback(event, _aniName);
    }
}

void SummonObjNode::animationEndEvent(const engine::Timeline::FrameEvent& event)
{
    if (Callback callback = _endCallback) {
        callback(event, _aniName);
    }
}
