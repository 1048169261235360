/*
 * Shows a bullet and gives it one collision box taken from its layout. The constructor loads the
 * visual at once, or leaves it to a later setResNode when the res is -1; the first visual that
 * loads also brings the body and box. setFlag then decides whom the box meets, and setAngle turns
 * picture and box together. Both need the box or body to exist and remember nothing, so they must
 * come after the visual.
 */
#include "app/UI/Game/BulletNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/UI/Game/ViewBox.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <string>

KIND_DEFINE_NODE(BulletNode, "Node", MyNode, ICollision)

namespace {

constexpr int kTimelineTag = 1;

std::string bulletLayout(int res) { return DEFINE::fillFormat(DEFINE::res::bullet::path, std::to_string(res)); }

} // namespace

BulletNode::BulletNode(engine::PhysicsWorld* world, int res, float scale, int throughWall)
    : engine::Node("BulletNode"), _world(world), _scale(scale), _throughWall(throughWall)
{
    setScale(scale);
    if (res == -1) {
        _noOwnVisual = true;
    } else {
        setResNode(res, true);
    }
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::bullet));
}

BulletNode::~BulletNode() = default;

// Found by tag on the current visual and not cached, so replacing the visual can't leave a pointer
// to an old timeline.
engine::Timeline* BulletNode::getTimeline() const
{
    engine::Node* visual = _visual.get();
    return visual != nullptr ? dynamic_cast<engine::Timeline*>(visual->getActionByTag(kTimelineTag)) : nullptr;
}

// A bullet made with res 5 ignores setResNode(7, false) but takes 7 when forced. One made with -1
// takes 7 either way, and also later ones, because _noOwnVisual is never reset. An empty res
// changes nothing.
void BulletNode::setResNode(std::optional<int> res, bool force)
{
    if (!res || (!_noOwnVisual && !force)) {
        return;
    }
    // The old visual goes before the new one is loaded, so after a failed load the bullet has no
    // picture; a body made earlier stays.
    if (engine::Node* old = _visual.get()) {
        old->removeFromParent();
    }
    const std::string file = bulletLayout(*res);
    std::unique_ptr<engine::Node> visual = engine::LayoutLoader::load(file);
    if (!visual) {
        engine::logError("BulletNode:setResNode cannot load %s", file.c_str());
        _visual = {};
        return;
    }
    engine::Node* added = addChild(std::move(visual), 0, std::string("visual"));
    _visual = engine::NodeRef<engine::Node>(added);
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(file)) {
        timeline->setTag(kTimelineTag);
        auto* running = static_cast<engine::Timeline*>(added->runAction(std::move(timeline)));
        running->play("loop", true);
    }
    UIUTIL::setGlobalZOrder(this, static_cast<float>(DEFINE::renderOder::bullet));
    // A body that exists is kept, with the box made from the earlier visual. If that visual had no
    // collision widget there is no body yet, and the next visual gets another try.
    if (!_body) {
        initCollision();
    }
}

void BulletNode::initCollision()
{
    if (_body || _world == nullptr) {
        return;
    }
    engine::Node* widget = UIUTIL::find(_visual, kCollisionPath);
    if (widget == nullptr) {
        engine::logError("BulletNode:initCollision the bullet has no %s", kCollisionPath);
        return;
    }
    // The body must come first, since the box is added to it. Without a check rule the mask is 0,
    // and setFlag later replaces the mask in any case.
    _body = makeViewBody(*_world, *this);
    _box = addViewBox(*_body, *this, *widget, _scale, DEFINE::coliderFlag::bullet,
                      DEFINE::coliderFlag::getCheckRule_func(DEFINE::coliderFlag::bullet).value_or(0));
}

void BulletNode::setFlag(int flag)
{
    if (_box == nullptr || !_box->isAlive()) {
        return;
    }
    namespace flagOf = DEFINE::coliderFlag;
    // A monster's bullet with throughWall 1 meets only the role; with 0 it meets role and wall.
    // The sums act as bit masks only while each flag has a bit of its own.
    const bool through = _throughWall == 1;
    if (flag == 1) {
        _box->setCategory(flagOf::monstorBullet);
        _box->setContactMask(through ? flagOf::role : flagOf::role + flagOf::wall);
    } else if (flag == 2) {
        _box->setCategory(flagOf::bullet);
        _box->setContactMask(through ? flagOf::monstor + flagOf::boss
                                     : flagOf::monstor + flagOf::boss + flagOf::wall);
    } else {
        // The category stays as it was; the empty mask alone stops the contacts.
        _box->setContactMask(0);
    }
}

void BulletNode::setAngle(float degrees)
{
    engine::Node* visual = _visual.get();
    engine::PhysicsBody* body = _body ? _body->body() : nullptr;
    // Needs both, so the picture and the box never turn apart.
    if (visual == nullptr || body == nullptr) {
        return;
    }
    visual->setRotation(degrees);
    body->setRotationOffset(degrees);
}

void BulletNode::enablePhysicsBody()
{
    if (engine::PhysicsBody* body = _body ? _body->body() : nullptr) {
        body->setEnabled(true);
    }
}

void BulletNode::disablePhysicsBody()
{
    if (engine::PhysicsBody* body = _body ? _body->body() : nullptr) {
        body->setEnabled(false);
    }
}

void BulletNode::unuse()
{
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->pause();
    }
}

// Undoes a pause by unuse and enables the body. A missing body or timeline is skipped, so a bullet
// still waiting for its visual can be reused too.
void BulletNode::reuse()
{
    enablePhysicsBody();
    if (engine::Timeline* timeline = getTimeline()) {
        timeline->resume();
    }
}
