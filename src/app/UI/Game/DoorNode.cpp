/*
 * Shows an exit door with its effect and gives it a collision box. The constructor loads the
 * layout for the colour, starts a timeline on the door and one on the effect inside it, sets both
 * looping and adds the box. playTransAni switches both to "start", and the end of the door's
 * timeline, not the effect's, leads through onDoorEnd to the caller's callback.
 */
#include "app/UI/Game/DoorNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/UI/Game/ViewBox.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

KIND_DEFINE_NODE(DoorNode, "Node", MyNode, ICollision)

namespace {

constexpr int kTimelineTag = 1;

engine::Timeline* timelineOf(engine::Node* node)
{
    return node != nullptr ? dynamic_cast<engine::Timeline*>(node->getActionByTag(kTimelineTag)) : nullptr;
}

engine::Timeline* runTimeline(engine::Node* node, const std::string& file)
{
    if (node == nullptr) {
        return nullptr;
    }
    std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(file);
    if (!timeline) {
        engine::logError("DoorNode:create %s has no timeline", file.c_str());
        return nullptr;
    }
    // The tag is how timelineOf finds the running timeline again, so no pointer to it is stored.
    timeline->setTag(kTimelineTag);
    return static_cast<engine::Timeline*>(node->runAction(std::move(timeline)));
}

} // namespace

DoorNode::DoorNode(engine::PhysicsWorld* world, std::string colour)
    : engine::Node("DoorNode"), _world(world), _colour(std::move(colour))
{
    // Any colour other than red gets the blue files.
    const bool red = _colour == DEFINE::door_color::red;
    const std::string doorFile = red ? DEFINE::res::sutdio::game_red_door : DEFINE::res::sutdio::game_blue_door;
    const std::string effectFile =
        red ? DEFINE::res::sutdio::gate_red_door_effect : DEFINE::res::sutdio::gate_blue_door_effect;
    std::unique_ptr<engine::Node> door = engine::LayoutLoader::load(doorFile);
    if (!door) {
        engine::logError("DoorNode:create cannot load %s", doorFile.c_str());
        return;
    }
    engine::Node* added = addChild(std::move(door), 0, std::string("door"));
    _door = engine::NodeRef<engine::Node>(added);
    if (engine::Timeline* timeline = runTimeline(added, doorFile)) {
        // One end handler for the door's life: only the end of "start" calls back.
        timeline->setLastFrameCallFunc([this]() { onDoorEnd(); });
    }
    // The effect is a node within the door's layout, but its animations come from a file of their
    // own.
    _effect = engine::NodeRef<engine::Node>(UIUTIL::find(_door, "/effect"));
    runTimeline(_effect.get(), effectFile);
    playLoopAni();
    initColider();
}

DoorNode::~DoorNode() = default;

engine::Timeline* DoorNode::getDoorTimeline() const { return timelineOf(_door.get()); }

engine::Timeline* DoorNode::getEffectTimeline() const { return timelineOf(_effect.get()); }

void DoorNode::playLoopAni()
{
    for (engine::Timeline* timeline : {getDoorTimeline(), getEffectTimeline()}) {
        if (timeline != nullptr) {
            timeline->play("loop", true);
        }
    }
}

// The callback is stored before anything plays, so it is in place whenever the end is reported. A
// second call replaces a callback still waiting.
void DoorNode::playTransAni(Callback callback)
{
    _transCallback = std::move(callback);
    if (engine::Timeline* effect = getEffectTimeline()) {
        effect->play("start", false);
    }
    if (engine::Timeline* door = getDoorTimeline()) {
        door->play("start", false);
    }
}

void DoorNode::onDoorEnd()
{
    engine::Timeline* door = getDoorTimeline();
    // The handler hears the end of other animations too, so the name is checked.
    if (door == nullptr || door->getCurrentAnimation() != "start" || !_transCallback) {
        return;
    }
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself start playTransAni with a new one. No member is touched after it returns.
    Callback callback = std::move(_transCallback);
    _transCallback = nullptr;
    callback();
}

void DoorNode::initColider()
{
    engine::Node* panel = UIUTIL::find(_door, "/box");
    // Without a panel or a world the door is still shown but has no box to touch.
    if (panel == nullptr || _world == nullptr) {
        return;
    }
    _body = makeViewBody(*_world, *this);
    _box = addViewBox(*_body, *this, *panel, 1.0F, DEFINE::coliderFlag::door,
                      DEFINE::coliderFlag::getCheckRule_func(DEFINE::coliderFlag::door).value_or(0));
}
