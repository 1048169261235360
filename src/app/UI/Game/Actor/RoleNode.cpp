/*
 * Turns calls about facing, movement, aim and life into changes to one armature, its slot nodes
 * and one physics body. Set-up stores slot and bone names and hangs the bars on slot anchors;
 * scale has to come first, because the anchors and the effect node are sized from it. Battle calls
 * then work on those stored names and anchors. The facing is shared state: setDir writes it, and
 * slot lookup, aiming and the collision shapes read it. Armature, body and anchors can each be
 * absent, so methods test for them before use.
 */
#include "app/UI/Game/Actor/RoleNode.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/UI/Game/Actor/ActorViewParts.h"
#include "engine/core/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <vector>

KIND_DEFINE_NODE(RoleNode, "Node", MyNode, ICollision, IEffectOwner)

namespace {

// Filter for the hero's shapes: they share one category and contact mask, and the tag alone tells
// foot, body and range apart. When the rule lookup gives nothing the mask is 0.
engine::PhysicsShapeFilter roleFilter(int tag)
{
    engine::PhysicsShapeFilter filter;
    filter.category = static_cast<std::uint32_t>(DEFINE::coliderFlag::role);
    filter.contactMask = static_cast<std::uint32_t>(DEFINE::coliderFlag::getCheckRule_func(DEFINE::coliderFlag::role).value_or(0));
    filter.tag = tag;
    return filter;
}

} // namespace

RoleNode::RoleNode(engine::PhysicsWorld* world, const std::string& skeletonFile, const std::string& atlasFile,
                   const std::string& armatureName)
    : engine::Node("RoleNode")
{
    auto& factory = engine::ArmatureFactory::shared();
    // Keyed by file, so heroes that share a model share its data.
    if (!factory.hasSkeletonData(skeletonFile)) {
        // The atlas is loaded only after the skeleton data succeeded, and is stored under the
        // skeleton's file name, the same key the build below asks for.
        if (factory.loadSkeletonData(skeletonFile, skeletonFile)) {
            (void)factory.loadTextureAtlas(atlasFile, skeletonFile);
        }
    }
    // A failed build leaves _display empty; the view still exists, and the methods that need the
    // armature return early or skip that part.
    if (auto armature = factory.buildArmatureDisplay(armatureName, skeletonFile)) {
        armature->setPosition(0, 0);
        engine::Armature* shown = addChild(std::move(armature));
        // Registered once. The handler looks up _onFrameEvent at each event, so playAnimation can
        // swap the receiver without touching the armature.
        shown->setFrameEventCallback([this](engine::Armature&, const engine::ArmatureEvent& event) {
            if (_onFrameEvent) {
                _onFrameEvent(event);
            }
        });
        _display = shown;
    }
    if (world != nullptr) {
        _body = std::make_unique<engine::PhysicsBodyComponent>(*world, *this);
    }
}

RoleNode::~RoleNode() = default;

engine::PhysicsBody* RoleNode::getBody() const
{
    return _body ? _body->body() : nullptr;
}

// ---- set-up

void RoleNode::setMyScale(double percent)
{
    // Zero would make the inverse below a division by zero, so the previous scale stays in force.
    if (percent == 0) {
        return;
    }
    // Percent to factor: 50 gives _scale 0.5 and _inverseScale 2.
    _scale = static_cast<float>(percent / 100.0);
    _inverseScale = 1.0F / _scale;
    setScale(_scale);
}

void RoleNode::setDirFix(const std::string& backPrefix, const std::string& frontPrefix)
{
    _backPrefix = backPrefix;
    _frontPrefix = frontPrefix;
}

void RoleNode::setFootColider(const std::string& footName)
{
    // Only the name is built here, so "foot" becomes "foot_boundingBox"; the slot itself is looked
    // up at each updateColider.
    _footSlot = footName + "_boundingBox";
}

void RoleNode::setBodyColider(const std::string& bodyName)
{
    _bodySlot = bodyName + "_boundingBox";
}

void RoleNode::setChangeWeapon(const std::string& weaponSlot, const std::string& backPrefix,
                               const std::string& frontPrefix)
{
    // The prefix goes in front of the slot name, and both views are stored, so a weapon change can
    // reach the one that is not in use.
    _frontWeaponSlot = frontPrefix + weaponSlot;
    _backWeaponSlot = backPrefix + weaponSlot;
}

void RoleNode::scaleAnchor(engine::Node* anchor) const
{
    // Cancels the node's own scale so that bars and numbers keep their size: at scale 0.5 the
    // anchor gets 2, and 0.5 * 2 = 1. Until setMyScale has stored an inverse, the anchor is left
    // as it is.
    if (anchor != nullptr && _inverseScale) {
        anchor->setScale(*_inverseScale);
    }
}

void RoleNode::setHPBones(const std::string& slot)
{
    // The slot is resolved once, with the facing of this moment if only a prefixed slot exists; a
    // later turn does not move the bar to another slot.
    engine::Node* anchor = getSlotNode(slot);
    _hpAnchor = anchor;
    if (anchor == nullptr) {
        return;
    }
    if (auto bar = engine::LayoutLoader::load(DEFINE::res::sutdio::greenHP_node)) {
        bar->setGlobalZOrder(DEFINE::renderOder::hpLable);
        engine::Node* shown = anchor->addChild(std::move(bar));
        _hpProgress = engine::findNodeByPath(shown, "/progress");
        // Has to follow the assignment of _hpProgress, since setHPPercent does nothing while no
        // bar is found.
        setHPPercent(100);
    }
    scaleAnchor(anchor);
}

void RoleNode::setBloodBones(const std::string& slot)
{
    engine::Node* anchor = getSlotNode(slot);
    _numberAnchor = anchor;
    scaleAnchor(anchor);
}

void RoleNode::setReloadBones(const std::string& slot)
{
    engine::Node* anchor = getSlotNode(slot);
    _reloadAnchor = anchor;
    if (anchor == nullptr) {
        return;
    }
    if (auto bar = engine::LayoutLoader::load(DEFINE::res::sutdio::bullet_node)) {
        engine::Node* shown = anchor->addChild(std::move(bar));
        _reloadSlider = engine::findNodeByPath(shown, "/Slider_1");
    }
    scaleAnchor(anchor);
}

void RoleNode::setRotationBones(const std::string& aimBone, const std::string& backPrefix,
                                const std::string& frontPrefix)
{
    _frontAimBone = frontPrefix + aimBone;
    _backAimBone = backPrefix + aimBone;
}

void RoleNode::setEffectBones(const std::string& slot, double effectScalePercent)
{
    engine::Armature* armature = _display.get();
    if (armature == nullptr || !armature->hasSlot(slot)) {
        return;
    }
    engine::Node* display = armature->getSlotDisplay(slot);
    // Only a node created here gets the effect scale; a display already in the slot keeps its own.
    if (display == nullptr) {
        display = armature->setSlotDisplay(slot, engine::Node::create());
        // Dividing by _scale takes the hero's scale back out: 150 percent at scale 0.5 gives 150 /
        // 50 = 3, which shows as 1.5 under the scaled node.
        display->setScale(static_cast<float>(effectScalePercent / (_scale * 100.0)));
    }
    _effectAnchor = display;
}

// ---- slots

std::string RoleNode::facingSlot(const std::string& name) const
{
    // Left and right share the front set, because right is the front view mirrored; only facing up
    // uses the back set.
    return (_facing == kFaceUp ? _backPrefix : _frontPrefix) + name;
}

engine::Node* RoleNode::getSlotNode(const std::string& name)
{
    engine::Armature* armature = _display.get();
    if (armature == nullptr) {
        return nullptr;
    }
    // An exact slot name wins, so names that already carry a prefix work whatever the facing; the
    // prefix is added only when the plain name is unknown.
    const std::string slot = armature->hasSlot(name) ? name : facingSlot(name);
    return actorview::slotAnchor(*armature, slot);
}

engine::Node* RoleNode::getSlotDisplayNode(const std::string& name)
{
    engine::Armature* armature = _display.get();
    if (armature == nullptr) {
        return nullptr;
    }
    const std::string slot = armature->hasSlot(name) ? name : facingSlot(name);
    return actorview::slotDisplay(*armature, slot);
}

engine::Node* RoleNode::getEffectParent(const std::optional<std::string>& slot)
{
    return slot ? getSlotNode(*slot) : _effectAnchor.get();
}

void RoleNode::addEffectToBone(Effect& effect, const std::optional<std::string>& slot,
                               std::optional<engine::Vec2> offset, std::optional<float> rotation)
{
    engine::Node* parent = getEffectParent(slot);
    if (parent == nullptr) {
        effect.release();
        return;
    }
    effect.addTo(parent, _scale, _scale, offset, rotation);
}

std::optional<engine::Vec2> RoleNode::getSlotWolrdPos(const std::string& slot)
{
    engine::Node* display = getSlotDisplayNode(slot);
    if (display == nullptr) {
        return std::nullopt;
    }
    // The display's own origin in world space, at the pose the armature has now.
    return display->convertToWorldSpace(engine::Vec2{0, 0});
}

engine::Vec2 RoleNode::getFootWorldPos() const
{
    return convertToWorldSpace(_footPos);
}

engine::Vec2 RoleNode::getBodyTargetWorldPos() const
{
    return convertToWorldSpace(_bodyTarget);
}

// ---- battle

void RoleNode::keepUpright(engine::Node* anchor) const
{
    if (anchor != nullptr) {
        // The absolute value comes first so that repeated calls with one facing do not flip the
        // anchor back and forth. Facing right, the armature's -1 times the anchor's -1 gives +1,
        // and text stays readable.
        anchor->setScaleX(std::fabs(anchor->getScaleX()) * _facingSign);
    }
}

// Any value other than left or right counts as up. The collision shapes are not touched here; they
// take the new sign when updateColider next runs.
void RoleNode::setDir(int facing)
{
    engine::Armature* armature = _display.get();
    engine::Node* backFire = armature ? getSlotNode(_backFirePoint) : nullptr;
    engine::Node* frontFire = armature ? getSlotNode(_frontFirePoint) : nullptr;
    if (backFire != nullptr && frontFire != nullptr) {
        backFire->setVisible(false);
        frontFire->setVisible(false);
    }
    // Taken without its sign, so a hero already mirrored at -1 starts again from 1 and a second
    // turn to the right does not undo the first.
    const float sx = armature ? std::fabs(armature->getScaleX()) : 1.0F;
    engine::Node* shownFire = nullptr;
    if (facing == kFaceLeft) {
        _facingSign = 1.0F;
        _facing = kFaceLeft;
        shownFire = frontFire;
    } else if (facing == kFaceRight) {
        _facingSign = -1.0F;
        _facing = kFaceRight;
        shownFire = frontFire;
    } else {
        _facingSign = 1.0F;
        _facing = kFaceUp;
        shownFire = backFire;
    }
    if (armature != nullptr) {
        armature->setScaleX(sx * _facingSign);
    }
    if (shownFire != nullptr) {
        shownFire->setVisible(true);
    }
    // These read _facingSign, so they must come after the branch above has set it.
    keepUpright(_numberAnchor.get());
    keepUpright(_hpAnchor.get());
    keepUpright(_reloadAnchor.get());
}

void RoleNode::playAnimation(const std::string& name, FrameEventCallback onFrameEvent, int times)
{
    // Stored before play, so that events of the new animation do not reach the previous receiver.
    // An empty callback silences frame events.
    _onFrameEvent = std::move(onFrameEvent);
    if (engine::Armature* armature = _display.get()) {
        (void)armature->play(name, times);
    }
}

void RoleNode::movePos(float dx, float dy)
{
    setPosition(getPositionX() + dx, getPositionY() + dy);
    // A smaller y gives a higher order: y 120 becomes -120 and y 80 becomes -80, so the actor
    // lower down is drawn over the one behind. It must be refreshed with each move.
    setLocalZOrder(static_cast<int>(-getPositionY()));
}

void RoleNode::rotate2target(const engine::Vec2& target, std::function<void()> callback)
{
    // Both aim positions are taken now and captured by value, while the facing is read only when
    // the action runs, so either view may be needed then.
    const std::optional<engine::Vec2> back = getSlotWolrdPos(_backAimBone);
    const std::optional<engine::Vec2> front = getSlotWolrdPos(_frontAimBone);
    auto aim = engine::CallFunc::create([this, target, back, front] {
        engine::Armature* armature = _display.get();
        if (armature == nullptr) {
            return;
        }
        const auto unit = [&target](const engine::Vec2& from) {
            const float dx = target.x - from.x;
            const float dy = target.y - from.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A target exactly on the bone has no direction; the zero vector avoids dividing by
            // zero and yields rotation 0.
            return length > 0 ? engine::Vec2{dx / length, dy / length} : engine::Vec2{0, 0};
        };
        engine::BonePose offset;
        if (_facing == kFaceUp) {
            if (back) {
                // Facing up, the angle is measured from the vertical: a target 3 right and 4 up
                // gives x = 0.6 and asin about 0.64 rad, and one straight above gives 0.
                offset.rotation = std::asin(unit(*back).x);
                (void)armature->setBoneOffset(_backAimBone, offset);
            }
        } else if (front) {
            // Facing sideways only the height counts, so left and right give the same angle and
            // the armature's mirroring supplies the side. A target 3 across and 4 up gives
            // asin(0.8), about 0.93 rad.
            offset.rotation = std::asin(unit(*front).y);
            (void)armature->setBoneOffset(_frontAimBone, offset);
        }
    });
    auto done = engine::CallFunc::create([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
    // The short delay puts the callback after the aim step instead of in the same instant.
    runAction(engine::Sequence::create(std::move(aim), engine::DelayTime::create(0.01), std::move(done)));
}

// Takes the member pointer by reference so that it is cleared together with the shape, and the
// next rebuild cannot remove the same shape twice.
void RoleNode::removeShape(engine::PhysicsShape*& shape)
{
    if (shape != nullptr) {
        if (engine::PhysicsBody* body = getBody(); body != nullptr && shape->isAlive()) {
            body->removeShape(shape);
        }
        shape = nullptr;
    }
}

void RoleNode::changeAtcRange(float radius)
{
    engine::PhysicsBody* body = getBody();
    if (body == nullptr) {
        return;
    }
    // The old circle goes first, so the body carries at most one range circle. The radius is used
    // as given, without the hero's scale, and updateColider leaves this shape alone.
    removeShape(_rangeShape);
    _rangeShape = body->addCircle(radius, {0, 0}, roleFilter(DEFINE::coliderFlag::tag::testRadius));
}

void RoleNode::changeWeaponRes(const std::string& textureFile)
{
    engine::Armature* armature = _display.get();
    if (armature == nullptr) {
        return;
    }
    for (const std::string& slot : {_frontWeaponSlot, _backWeaponSlot}) {
        // The cast yields null for an empty slot or a display that is not a sprite, and that slot
        // is skipped.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(armature->getSlotDisplay(slot))) {
            sprite->setTexture(textureFile);
        }
    }
}

void RoleNode::setFirePoint(const std::string& fireSlot, const std::string& backPrefix,
                            const std::string& frontPrefix)
{
    // Names only; the muzzle nodes are looked up and shown or hidden at the next setDir.
    _backFirePoint = backPrefix + fireSlot;
    _frontFirePoint = frontPrefix + fireSlot;
}

void RoleNode::updateColider(std::optional<int> flag)
{
    engine::PhysicsBody* body = getBody();
    if (body == nullptr) {
        return;
    }
    // Switching off keeps the shapes and the last foot and body positions, so the position queries
    // still answer.
    if (flag && *flag == 2) {
        body->setEnabled(false);
        return;
    }
    const float s = _scale;
    // Mirrors x only: at scale 0.5 facing right sx is -0.5, so a foot bone at (10, 4) lands at
    // (-5, 2).
    const float sx = _facingSign * std::fabs(s);
    body->setEnabled(true);
    // Both shapes are dropped before anything is looked up, so a missing slot or armature leaves
    // no outdated shape behind.
    removeShape(_footShape);
    removeShape(_bodyShape);
    engine::Armature* armature = _display.get();
    if (armature == nullptr) {
        return;
    }
    actorview::BoxExtent box;
    if (!_footSlot.empty() && armature->hasSlot(_footSlot) && actorview::boxExtent(armature->getSlotBoundingBox(_footSlot), box)) {
        const engine::Vec2 bone = armature->getSlotBonePosition(_footSlot).value_or(engine::Vec2{0, 0});
        const float h = box.maxY - box.minY;
        _footPos = engine::Vec2{bone.x * sx, bone.y * s};
        _footRadius = h * s;
        _footShape = body->addCircle(h * s, {_footPos.x, _footPos.y}, roleFilter(DEFINE::coliderFlag::tag::shadow));
    }
    if (!_bodySlot.empty() && armature->hasSlot(_bodySlot)) {
        const std::vector<float> flat = armature->getSlotBoundingBox(_bodySlot);
        // The list holds x, y pairs: the 6 values of a triangle are refused, the 8 of a
        // four-cornered box pass.
        if (flat.size() > 6) {
            const engine::Vec2 bone = armature->getSlotBonePosition(_bodySlot).value_or(engine::Vec2{0, 0});
            std::vector<engine::PhysicsVec2> points;
            float sumX = 0;
            float sumY = 0;
            for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
                points.push_back({flat[i] * sx, flat[i + 1] * s});
                sumX += flat[i] * sx;
                sumY += flat[i + 1] * s;
            }
            _bodyShape = body->addPolygon(points, {bone.x * sx, bone.y * s}, roleFilter(DEFINE::coliderFlag::tag::body));
            const auto n = static_cast<float>(points.size());
            _bodyTarget = engine::Vec2{sumX / n, sumY / n};
        }
    }
}

engine::LoadingBar* RoleNode::getHPProgress() const
{
    return dynamic_cast<engine::LoadingBar*>(_hpProgress.get());
}

engine::Slider* RoleNode::getReloadSlider() const
{
    return dynamic_cast<engine::Slider*>(_reloadSlider.get());
}

void RoleNode::setHPPercent(double percent)
{
    // Null when the layout failed to load or the node found is not a loading bar; the value is
    // then dropped, not kept for later.
    if (engine::LoadingBar* bar = getHPProgress()) {
        bar->setPercent(static_cast<float>(percent));
    }
}

void RoleNode::showHeadBullet()
{
    if (engine::Node* anchor = _reloadAnchor.get()) {
        anchor->setVisible(true);
    }
}

void RoleNode::hideHeadBullet()
{
    if (engine::Node* anchor = _reloadAnchor.get()) {
        anchor->setVisible(false);
    }
}

void RoleNode::updateHeadBullet(double percent)
{
    if (engine::Slider* slider = getReloadSlider()) {
        // The fraction is cut off, so 66.9 shows as 66.
        slider->setPercent(static_cast<int>(percent));
    }
}

void RoleNode::showEvade()
{
    actorview::showEvade(_numberAnchor.get());
}

void RoleNode::showCrit(double value)
{
    actorview::showCrit(_numberAnchor.get(), value);
}

void RoleNode::addBlood(double value)
{
    actorview::addBlood(_numberAnchor.get(), value);
}

void RoleNode::showDead()
{
    // Only the life bar is hidden; the number anchor stays visible, so a last damage number can
    // still be seen.
    if (engine::Node* anchor = _hpAnchor.get()) {
        anchor->setVisible(false);
    }
}

void RoleNode::reset()
{
    // Undoes showDead and shows the number anchor too. The bar keeps its last percentage, so the
    // caller has to set the life anew.
    if (engine::Node* anchor = _numberAnchor.get()) {
        anchor->setVisible(true);
    }
    if (engine::Node* anchor = _hpAnchor.get()) {
        anchor->setVisible(true);
    }
}

void RoleNode::exit()
{
    if (engine::Armature* armature = _display.get(); armature != nullptr && armature->canDispose()) {
        armature->dispose();
    }
}
