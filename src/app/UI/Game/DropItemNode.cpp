/*
 * Shows a dropped skill, buff or item and runs it from appearance to pickup. enter waits, then
 * plays the opening animation, and onTimelineEnd decides what follows. Skills and buffs go on to
 * "loop" and get a collision box; an item gets no box but is allowed to fly to the hero in
 * onUpdate. When it has arrived, a short delay sets a flag, and the next update runs the end
 * callback.
 */
#include "app/UI/Game/DropItemNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/UI/Game/ViewBox.h"
#include "engine/base/Log.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <cmath>

KIND_DEFINE_NODE(DropItemNode, "Node", MyNode, ICollision)

namespace {

constexpr int kTimelineTag = 1;
// The view's own delayed actions (appearance, arrival); `out` cancels them.
constexpr int kPendingTag = 2;

// What differs between the kinds: the layout file, the paths of the icons to repaint, the panel
// for the box and the draw order of the icons. A null box means the kind never gets a collider.
struct KindLayout {
    const char* file;
    std::vector<const char*> icons;
    const char* box;
    float iconOrder;
};

// The entries are static, so the returned pointer stays valid. An unknown kind gives null, and the
// constructor then leaves the node empty.
const KindLayout* layoutOf(int kind)
{
    static const KindLayout skill{DEFINE::res::sutdio::game_drop_Skill, {"/donghua/icon/img"}, "/box", 552.0F};
    static const KindLayout buff{
        DEFINE::res::sutdio::game_drop_passive_skill, {"/Node_1/topImg", "/Node_1/downImg"}, "/box", 552.0F};
    static const KindLayout item{DEFINE::res::sutdio::game_tool_drop_node, {"/n/img"}, nullptr, 553.0F};
    switch (kind) {
    case DropItemNode::ACTIVE_SKILL:
        return &skill;
    case DropItemNode::BUFF:
        return &buff;
    case DropItemNode::ITEM:
        return &item;
    default:
        return nullptr;
    }
}

} // namespace

DropItemNode::DropItemNode(engine::PhysicsWorld* world, int kind)
    : engine::Node("DropItemNode"), _world(world), _kind(kind)
{
    const KindLayout* layout = layoutOf(kind);
    if (layout == nullptr) {
        engine::logError("DropItemNode:create no drop kind %d", kind);
        return;
    }
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(layout->file);
    if (!root) {
        engine::logError("DropItemNode:create cannot load %s", layout->file);
        return;
    }
    engine::Node* added = addChild(std::move(root), 0, std::string("layout"));
    _layout = engine::NodeRef<engine::Node>(added);
    for (const char* path : layout->icons) {
        if (engine::Node* icon = UIUTIL::find(_layout, path)) {
            _icons.emplace_back(icon);
        }
    }
    if (layout->box != nullptr) {
        _boxPanel = engine::NodeRef<engine::Node>(UIUTIL::find(_layout, layout->box));
    }
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(layout->file)) {
        timeline->setTag(kTimelineTag);
        auto* running = static_cast<engine::Timeline*>(added->runAction(std::move(timeline)));
        // One end handler for the view's life; what follows depends on what ended.
        running->setLastFrameCallFunc([this]() { onTimelineEnd(); });
    }
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::drop));
    // The icons come after the whole view, so that their own higher order is the one that lasts.
    for (const engine::NodeRef<engine::Node>& icon : _icons) {
        UIUTIL::setGlobalZOrder(icon.get(), layout->iconOrder);
    }
    _speed = kSpeed;
    _mayFly = false;
    setScale(1.0F);
}

DropItemNode::~DropItemNode() = default;

engine::Timeline* DropItemNode::getTimeline() const
{
    engine::Node* layout = _layout.get();
    return layout != nullptr ? dynamic_cast<engine::Timeline*>(layout->getActionByTag(kTimelineTag)) : nullptr;
}

// Returns only icons that are sprites; image views are left out, although reloadImg repaints those
// as well.
std::vector<engine::Sprite*> DropItemNode::getIcons() const
{
    std::vector<engine::Sprite*> icons;
    for (const engine::NodeRef<engine::Node>& icon : _icons) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(icon.get())) {
            icons.push_back(sprite);
        }
    }
    return icons;
}

void DropItemNode::enter()
{
    auto pending = engine::Sequence::create(engine::DelayTime::create(kEnterDelay),
                                            engine::CallFunc::create([this]() { playEnter(); }));
    // The tag is on the whole sequence, so out can cancel the appearance while the delay is still
    // running.
    pending->setTag(kPendingTag);
    runAction(std::move(pending));
}

void DropItemNode::playEnter()
{
    engine::Timeline* timeline = getTimeline();
    if (_kind == ITEM) {
        // An item's flight state is cleared here, after the delay, so the node can be used again.
        // An end callback has to be set after this point, since an earlier one is dropped.
        _endCallback = nullptr;
        _arrived = false;
        _mayFly = false;
        if (timeline != nullptr) {
            timeline->play("danchu", false);
        }
        return;
    }
    if (timeline != nullptr) {
        timeline->play("enter", false);
    }
}

void DropItemNode::onTimelineEnd()
{
    engine::Timeline* timeline = getTimeline();
    if (timeline == nullptr) {
        return;
    }
    // This is a reference to the timeline's own name, so it is compared before play changes it and
    // not read afterwards.
    const std::string& ended = timeline->getCurrentAnimation();
    if (_kind == ITEM) {
        if (ended == "danchu") {
            // An item may fly only once its pop-out has ended, so the two movements don't overlap.
            _mayFly = true;
        }
    } else if (ended == "enter") {
        timeline->play("loop", true);
        updateCollider();
    }
}

void DropItemNode::updateCollider()
{
    // Reached at each end of "enter"; a finished box is kept, so a repeated entry doesn't add a
    // second one.
    if (_body && _box != nullptr) {
        return;
    }
    // The box is made for scale 1, so the view is put back to that size before the panel is used.
    setScale(1.0F);
    engine::Node* panel = _boxPanel.get();
    if (panel == nullptr || _world == nullptr) {
        return;
    }
    if (!_body) {
        _body = makeViewBody(*_world, *this);
    }
    _box = addViewBox(*_body, *this, *panel, 1.0F, DEFINE::coliderFlag::drop,
                      DEFINE::coliderFlag::getCheckRule_func(DEFINE::coliderFlag::drop).value_or(0));
}

void DropItemNode::openCollider()
{
    if (engine::PhysicsBody* body = _body ? _body->body() : nullptr) {
        body->setEnabled(true);
    }
}

void DropItemNode::closeCollider()
{
    if (engine::PhysicsBody* body = _body ? _body->body() : nullptr) {
        body->setEnabled(false);
    }
}

// Every icon gets the same picture: a buff's top and bottom images both change. The two icon types
// need different calls.
void DropItemNode::reloadImg(const std::string& path)
{
    _resPath = path;
    for (const engine::NodeRef<engine::Node>& icon : _icons) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(icon.get())) {
            sprite->setTexture(path);
        } else if (auto* image = dynamic_cast<engine::ImageView*>(icon.get())) {
            image->loadTexture(path);
        }
    }
}

// Stops whatever is under way: the flight, the animation and a pending delay, be it the appearance
// or the arrival.
void DropItemNode::out()
{
    _mayFly = false;
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
    stopAllActionsByTag(kPendingTag);
}

void DropItemNode::onUpdate(double dt)
{
    // The delayed action only sets the flag, so the callback runs from the update and not from
    // inside the action. The flag is cleared first, so one arrival calls back once.
    if (_arrived) {
        _arrived = false;
        if (_endCallback) {
            // A copy is called, so the callback may replace or clear _endCallback while it runs.
            // Nothing of this object is used afterwards.
            Callback callback = _endCallback;
            callback();
        }
        return;
    }
    if (_kind != ITEM || !_mayFly) {
        return;
    }
    // Asked every frame, so the item follows a moving hero. While there is no hero it waits where
    // it is and goes on when one is found.
    const std::optional<engine::Vec2> hero = _heroFinder ? _heroFinder() : std::nullopt;
    if (!hero) {
        return;
    }
    const engine::Vec2 at = getPosition();
    const float dx = hero->x - at.x;
    const float dy = hero->y - at.y;
    const float distance = std::hypot(dx, dy);
    const float step = static_cast<float>(dt) * _speed;
    // With the hero 30 right and 40 up the distance is 50, and a step of 10 moves the item by 6
    // and 8. At distance 0 the test fails, so the division by distance is never reached with zero.
    if (step < distance) {
        setPosition(at.x + dx / distance * step, at.y + dy / distance * step);
        return;
    }
    // Cleared before the delay starts, or each update during the wait would schedule another
    // arrival. The item lands exactly on the hero's position and stays there, even if the hero
    // walks on.
    _mayFly = false;
    setPosition(*hero);
    auto pending = engine::Sequence::create(engine::DelayTime::create(kArriveDelay),
                                            engine::CallFunc::create([this]() { _arrived = true; }));
    pending->setTag(kPendingTag);
    runAction(std::move(pending));
}
