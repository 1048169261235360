/*
 * Shows one monster as either a timeline layout or a bones armature, and keeps its physics shapes,
 * anchors and life bar in step with its scale and facing. The constructor picks the view and
 * stores it in _display; later methods branch on _resType to reach it. setMyScale and setDir
 * change the shared scale and sign, then updateColider rebuilds the shapes from them and refreshes
 * the foot and body points behind the world positions. Call setMyScale before setBloodNode and
 * setHPNode, because these read the inverse scale once, when they are called.
 */
#include "app/UI/Game/Actor/MonstorNode.h"

#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/UI/Game/Actor/ActorViewParts.h"
#include "app/UI/Game/MonstorEyeNode.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

KIND_DEFINE_NODE(MonstorNode, "Node", MyNode, ICollision, IEffectOwner)

namespace {

namespace cf = DEFINE::coliderFlag;

// Finds the running timeline again among the display's actions, see getTimeline.
constexpr int kTimelineTag = 1;
constexpr int kMoveTag = 2;

// Cancels a parent's scale: 0.5 gives 2, so an anchor below it shows at its designed size. A scale
// of 0 gives 1 and avoids the division.
float inverseOf(float scale) { return scale != 0 ? 1.0F / scale : 1.0F; }

} // namespace

// With a null world there is no body, and the shape code then does nothing. The mask starts from
// the check rule for monsters, or 0 when there is no rule. A view that cannot be loaded leaves
// _display unset, and the constructor still finishes.
MonstorNode::MonstorNode(engine::PhysicsWorld* world, int resType, std::string resId, std::string footName,
                         std::string attackName, std::string bodyName, std::string crashName)
    : engine::Node("MonstorNode"), _resType(static_cast<ResType>(resType)), _resId(std::move(resId)),
      _footName(std::move(footName)), _attackName(std::move(attackName)), _bodyName(std::move(bodyName)),
      _crashName(std::move(crashName)), _mask(cf::getCheckRule_func(cf::monstor).value_or(0))
{
    if (world != nullptr) {
        _body = std::make_unique<engine::PhysicsBodyComponent>(*world, *this);
    }
    if (resType == static_cast<int>(ResType::frame)) {
        // The layout's folder and file are both named by the id, a whole number.
        const bool whole = !_resId.empty() && _resId.size() < 19 &&
                           std::all_of(_resId.begin(), _resId.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The digits-only test and the limit of 18 digits keep std::stoll from throwing: any such
        // number fits a long long.
        if (!whole) {
            engine::logError("MonstorNode:ctor frame res id %s is not a number", _resId.c_str());
            return;
        }
        const long long id = std::stoll(_resId);
        const std::string path = DEFINE::fillFormat(DEFINE::res::sutdio::game_monstor_path, id, id);
        std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(path);
        if (!layout) {
            return;
        }
        engine::Node* shown = addChild(std::move(layout));
        _display = shown;
        if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(path)) {
            timeline->setTag(kTimelineTag);
            auto* running = static_cast<engine::Timeline*>(shown->runAction(std::move(timeline)));
            // Holds the first frame until playAnimation is called; the callbacks are attached
            // after this jump.
            running->gotoFrameAndPause(0);
            running->setFrameEventCallFunc([this](const engine::Timeline::FrameEvent& event) {
                if (_onFrame) {
                    // Called through a copy, because the callback may start another animation, and
                    // playAnimation replaces _onFrame while it would still be running.
                    FrameCallback callback = _onFrame;
                    callback(event.name, _animation, 0);
                }
            });
            // Frame views report their ends too, so an attack returns to idle.
            running->setLastFrameCallFunc([this] { onAnimationEnd(); });
        }
    } else if (resType == static_cast<int>(ResType::bones)) {
        const std::string dataName = DEFINE::fillFormat("MonstorBones%s", _resId);
        auto& factory = engine::ArmatureFactory::shared();
        // Skeleton data is kept in the shared factory under a name made from the id, such as
        // "MonstorBones12" for id 12, so later monsters of that id skip the load. The atlas is
        // loaded only once the skeleton has been.
        if (!factory.hasSkeletonData(dataName)) {
            if (factory.loadSkeletonData(DEFINE::fillFormat(DEFINE::res::img::game_monstor_ske, _resId), dataName)) {
                (void)factory.loadTextureAtlas(DEFINE::fillFormat(DEFINE::res::img::game_monstor_tex, _resId), dataName);
            }
        }
        std::unique_ptr<engine::Armature> armature = factory.buildArmatureDisplay("Armature", dataName);
        if (!armature) {
            return;
        }
        armature->setPosition(0, 0);
        engine::Armature* shown = addChild(std::move(armature));
        shown->setFrameEventCallback([this](engine::Armature&, const engine::ArmatureEvent& event) {
            if (_onFrame) {
                FrameCallback callback = _onFrame;
                callback(event.name, _animation, event.intValue);
            }
        });
        // Both kinds of view report their end through onAnimationEnd, so callers of playAnimation
        // need not know which one they have.
        shown->setCompleteCallback([this](engine::Armature&, const engine::ArmatureEvent&) { onAnimationEnd(); });
        _display = shown;
    }
}

MonstorNode::~MonstorNode() = default;

// Nothing for a frame view, and also for a bones view whose armature could not be built.
engine::Armature* MonstorNode::getArmature() const
{
    return _resType == ResType::bones ? dynamic_cast<engine::Armature*>(_display.get()) : nullptr;
}

engine::Timeline* MonstorNode::getTimeline() const
{
    engine::Node* display = _resType == ResType::frame ? _display.get() : nullptr;
    return display != nullptr ? dynamic_cast<engine::Timeline*>(display->getActionByTag(kTimelineTag)) : nullptr;
}

engine::PhysicsBody* MonstorNode::getBody() const
{
    return _body ? _body->body() : nullptr;
}

// Nothing until setHPNode has loaded the bar, or when the node found at its path is not a
// LoadingBar.
engine::LoadingBar* MonstorNode::getHPProgress() const
{
    return dynamic_cast<engine::LoadingBar*>(_hpProgress.get());
}

// ---- anchors

engine::Node* MonstorNode::getAnchor(const std::string& name, bool underBones)
{
    // Frame layouts keep some anchors below a "bones" node: "hp" with underBones is looked up as
    // "/bones/hp", without it as "/hp". Armatures have no such level and ignore the flag.
    if (_resType == ResType::frame) {
        return engine::findNodeByPath(_display.get(), (underBones ? "/bones/" : "/") + name);
    }
    engine::Armature* armature = getArmature();
    if (armature == nullptr) {
        return nullptr;
    }
    if (!armature->hasSlot(name)) {
        engine::logError("_getNode id is %s", _resId.c_str());
        return nullptr;
    }
    return actorview::slotAnchor(*armature, name);
}

// Unlike getAnchor, this gives the slot's display itself and not the tagged child below it, and a
// missing slot is not logged.
engine::Node* MonstorNode::getPoint(const std::string& name)
{
    if (_resType == ResType::frame) {
        return engine::findNodeByPath(_display.get(), "/" + name);
    }
    engine::Armature* armature = getArmature();
    return armature != nullptr ? actorview::slotDisplay(*armature, name) : nullptr;
}

engine::Node* MonstorNode::frameArea(const std::string& name) const
{
    // An empty name means the monster has no such area. A node that is not a Widget counts as
    // missing too, as the callers read its content size as the area.
    return name.empty() ? nullptr : dynamic_cast<engine::Widget*>(engine::findNodeByPath(_display.get(), "/" + name));
}

// ---- set-up

void MonstorNode::setMyScale(float xScale, std::optional<float> yScale)
{
    _scaleX = xScale;
    _scaleY = yScale.value_or(xScale);
    // Kept for anchors set later; anchors that are already set are not rescaled here.
    _inverseX = inverseOf(_scaleX);
    _inverseY = inverseOf(_scaleY);
    setScale(_scaleX, _scaleY);
    updateColider();
}

void MonstorNode::setEffectNode(const std::string& slot, float scale)
{
    engine::Node* anchor = getAnchor(slot, false);
    // Stored even when nothing was found, so a failed lookup clears the earlier anchor and effects
    // without a slot are then skipped.
    _effectAnchor = anchor;
    _effectScale = scale;
    if (anchor != nullptr) {
        anchor->setScale(scale);
    }
}

void MonstorNode::setBloodNode(const std::string& slot)
{
    engine::Node* anchor = getAnchor(slot, true);
    _numberAnchor = anchor;
    if (anchor != nullptr) {
        // Undoes the monster's scale so the numbers keep one size: with a scale of 2 the anchor
        // gets 0.5.
        anchor->setScale(_inverseX, _inverseY);
    }
}

void MonstorNode::setHPNode(const std::string& slot)
{
    engine::Node* anchor = getAnchor(slot, true);
    _hpAnchor = anchor;
    if (anchor == nullptr) {
        return;
    }
    anchor->setScale(_inverseX, _inverseY);
    if (auto bar = engine::LayoutLoader::load(DEFINE::res::sutdio::redHP_node)) {
        bar->setGlobalZOrder(DEFINE::renderOder::hpLable);
        engine::Node* shown = anchor->addChild(std::move(bar));
        // The reference must be set before setHPPercent, which reaches the bar through it.
        _hpProgress = engine::findNodeByPath(shown, "/progress");
        setHPPercent(100);
    }
}

// ---- facing and shapes

void MonstorNode::keepUpright(engine::Node* anchor) const
{
    if (anchor != nullptr) {
        // The anchor hangs under the display, which setDir mirrors, so a second flip cancels the
        // first: -1 on the display times -2 on the anchor gives 2, and digits stay readable.
        // Taking the absolute value first makes repeated calls harmless to the size.
        anchor->setScaleX(std::fabs(anchor->getScaleX()) * _facingSign);
    }
}

void MonstorNode::setDir(int dir)
{
    // 0 counts as facing right, like any positive value.
    const float sign = dir < 0 ? -1.0F : 1.0F;
    if (sign == _facingSign) {
        return;
    }
    _facingSign = sign;
    if (engine::Node* display = _display.get()) {
        display->setScaleX(sign);
    }
    // Runs after the sign is stored, since the rebuilt shapes take their x positions from it.
    updateColider();
    keepUpright(_numberAnchor.get());
    keepUpright(_hpAnchor.get());
}

// The eye is told first, with 0 when no flag is given, and this happens even for a monster without
// a body.
void MonstorNode::updateColider(std::optional<int> flag)
{
    if (auto* eye = dynamic_cast<MonstorEyeNode*>(_eye.get())) {
        eye->updateColider(flag.value_or(0));
    }
    engine::PhysicsBody* body = getBody();
    if (body == nullptr) {
        return;
    }
    // Flag 2 switches the body off and leaves its shapes alone. Any other flag, or none, switches
    // it on again and rebuilds, so calls from setMyScale and setDir also enable the body.
    if (flag && *flag == 2) {
        body->setEnabled(false);
        return;
    }
    body->setEnabled(true);
    // Frame views rebuild on a turn as well, so their boxes follow the mirrored picture.
    body->removeAllShapes();
    if (_resType == ResType::frame) {
        buildFrameShapes(*body);
    } else if (_resType == ResType::bones) {
        buildBonesShapes(*body);
    }
}

namespace {

// Gives each shape the monster bits and the current mask; the tag tells foot, attack and body
// shapes apart.
engine::PhysicsShapeFilter monstorFilter(int tag, int mask)
{
    return engine::PhysicsShapeFilter{static_cast<std::uint32_t>(cf::monstor), static_cast<std::uint32_t>(mask), tag};
}

} // namespace

void MonstorNode::buildFrameShapes(engine::PhysicsBody& body)
{
    if (engine::Node* foot = frameArea(_footName)) {
        // The circle takes its diameter from the area's height but is scaled by x: a height of 40
        // at scale 1.5 gives a radius of 30. Its centre is mirrored as well, so x = 10 facing left
        // becomes -15.
        const float r = foot->getContentSize().height * _scaleX / 2;
        _footPos = engine::Vec2{foot->getPositionX() * _scaleX * _facingSign, foot->getPositionY() * _scaleY};
        (void)body.addCircle(r, {_footPos.x, _footPos.y}, monstorFilter(cf::tag::shadow, _mask));
        _footRadius = r;
    }
    // The layout's boxes keep their designed size and place.
    const auto box = [&](const std::string& name, int tag) -> std::optional<engine::Vec2> {
        engine::Node* area = frameArea(name);
        if (area == nullptr) {
            return std::nullopt;
        }
        const engine::Size size = area->getContentSize();
        const engine::Vec2 centre{area->getPositionX() * _facingSign, area->getPositionY()};
        (void)body.addBox({size.width, size.height}, {centre.x, centre.y}, monstorFilter(tag, _mask));
        return centre;
    };
    (void)box(_attackName, cf::tag::damage);
    if (const auto centre = box(_bodyName, cf::tag::body)) {
        // Changed only when the box exists; otherwise the earlier target stays.
        _bodyTarget = *centre;
    }
}

void MonstorNode::buildBonesShapes(engine::PhysicsBody& body)
{
    engine::Armature* armature = getArmature();
    if (armature == nullptr) {
        return;
    }
    // Fills both outputs for one named box and returns false if the name is empty, the slot is
    // missing or its box has fewer than four points. The position is scaled but not mirrored, so
    // callers apply the facing sign. A slot without a bone position counts as 0, 0.
    const auto read = [&](const std::string& name, actorview::BoxExtent& extent, engine::Vec2& position) {
        const std::string slot = boxSlot(name);
        if (name.empty() || !armature->hasSlot(slot) || !actorview::boxExtent(armature->getSlotBoundingBox(slot), extent)) {
            return false;
        }
        const engine::Vec2 bone = armature->getSlotBonePosition(slot).value_or(engine::Vec2{0, 0});
        position = engine::Vec2{bone.x * _scaleX, bone.y * _scaleY};
        return true;
    };
    // Shared by the reads below; each result has to be used before the next read overwrites it.
    actorview::BoxExtent extent;
    engine::Vec2 position;
    if (read(_footName, extent, position)) {
        const float r = (extent.maxY - extent.minY) * _scaleX / 2;
        _footPos = engine::Vec2{position.x * _facingSign, position.y};
        (void)body.addCircle(r, {_footPos.x, _footPos.y}, monstorFilter(cf::tag::shadow, _mask));
        _footRadius = r;
    }
    // Sizes are scaled here, unlike in frame views: an extent from -20 to 20 at scale 1.5 gives a
    // width of 60.
    const auto box = [&](const std::string& name, int tag) -> std::optional<engine::Vec2> {
        if (!read(name, extent, position)) {
            return std::nullopt;
        }
        const engine::Vec2 centre{position.x * _facingSign, position.y};
        (void)body.addBox({(extent.maxX - extent.minX) * _scaleX, (extent.maxY - extent.minY) * _scaleY},
                          {centre.x, centre.y}, monstorFilter(tag, _mask));
        return centre;
    };
    (void)box(_attackName, cf::tag::damage);
    if (const auto centre = box(_bodyName, cf::tag::body)) {
        _bodyTarget = *centre;
    }
}

void MonstorNode::setCollisionMask(int mask)
{
    // Kept for the shapes of later rebuilds, so an invisible monster stays unhittable.
    _mask = mask;
    // Shapes already on the body change at once, without a rebuild.
    if (engine::PhysicsBody* body = getBody()) {
        body->setContactMask(static_cast<std::uint32_t>(mask));
    }
}

void MonstorNode::addEyeNode(std::unique_ptr<engine::Node> eye)
{
    if (!eye) {
        return;
    }
    eye->setPosition(0, 0);
    eye->setAnchorPoint(engine::Vec2{0.5F, 0.5F});
    // An eye added after setMyScale is not told to update until the next updateColider call.
    _eye = addChild(std::move(eye));
}

// ---- animations

void MonstorNode::playAnimation(const std::string& name, FrameCallback onFrame, int times, EndCallback onEnd)
{
    // The callbacks and the name are replaced before play, so an event raised while the animation
    // starts already reaches the new ones. Leaving a callback empty drops the earlier one.
    _onFrame = std::move(onFrame);
    _onEnd = std::move(onEnd);
    _animation = name;
    if (engine::Timeline* timeline = getTimeline()) {
        // A timeline knows only looping or a single run: -1 loops, while 3 plays once. An armature
        // receives the count itself.
        _animationRepeats = times < 0;
        (void)timeline->play(name, _animationRepeats);
    } else if (engine::Armature* armature = getArmature()) {
        (void)armature->play(name, times);
    }
}

void MonstorNode::onAnimationEnd()
{
    if (_onEnd) {
        // Copied for the same reason as the frame callback: an end handler often starts the next
        // animation, which overwrites _onEnd.
        EndCallback callback = _onEnd;
        callback(_animation);
    }
}

// ---- moves

void MonstorNode::movePos(float dx, float dy)
{
    setPosition(getPositionX() + dx, getPositionY() + dy);
    // A lower monster is drawn in front: y = 120 gives order -120, y = 80 gives -80.
    setLocalZOrder(static_cast<int>(-getPositionY()));
}

void MonstorNode::movePosByTime(float dx, float dy, double seconds)
{
    auto move = engine::Sequence::create(engine::MoveBy::create(seconds, engine::Vec2{dx, dy}),
                                         engine::CallFunc::create([this] {
                                             // The draw order is set when the move ends, so during
                                             // the move the monster keeps its old one.
                                             setLocalZOrder(static_cast<int>(-getPositionY()));
                                         }));
    move->setTag(kMoveTag);
    runAction(std::move(move));
}

// ---- life bar and numbers

void MonstorNode::setHPPercent(double percent)
{
    if (engine::LoadingBar* bar = getHPProgress()) {
        bar->setPercent(static_cast<float>(percent));
    }
}

// Nothing means there is no bar, which callers can tell apart from a bar at 0.
std::optional<double> MonstorNode::getHPPercent() const
{
    const engine::LoadingBar* bar = getHPProgress();
    return bar != nullptr ? std::optional<double>(bar->getPercent()) : std::nullopt;
}

void MonstorNode::showEvade()
{
    actorview::showEvade(_numberAnchor.get());
}

void MonstorNode::showCrit(double value)
{
    actorview::showCrit(_numberAnchor.get(), value);
}

void MonstorNode::addBlood(double value)
{
    actorview::addBlood(_numberAnchor.get(), value);
}

// Stops collisions and hides the life bar, but leaves the number anchor alone so the last hit's
// number can finish.
void MonstorNode::showDead()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(false);
    }
    if (engine::Node* anchor = _hpAnchor.get()) {
        anchor->setVisible(false);
    }
}

void MonstorNode::unuse()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(false);
    }
    if (engine::Node* anchor = _numberAnchor.get()) {
        // Numbers still in flight are removed, so they do not show up when the monster is used
        // again.
        anchor->removeAllChildren();
    }
    if (engine::Node* anchor = _hpAnchor.get()) {
        anchor->setVisible(false);
    }
    setHPPercent(100);
}

// Undoes what unuse and showDead switched off. The shapes are not rebuilt: the body comes back
// with those it had.
void MonstorNode::reuse()
{
    if (engine::PhysicsBody* body = getBody()) {
        body->setEnabled(true);
    }
    if (engine::Node* anchor = _hpAnchor.get()) {
        anchor->setVisible(true);
    }
    setHPPercent(100);
}

void MonstorNode::exit()
{
    if (engine::Armature* armature = getArmature(); armature != nullptr && armature->canDispose()) {
        armature->dispose();
    }
}

// ---- effects and positions

void MonstorNode::addEffectToBone(Effect& effect, const std::optional<std::string>& slot,
                                  std::optional<engine::Vec2> offset, std::optional<float> rotation)
{
    // A named slot that is not found skips the effect; it does not fall back to the default
    // anchor.
    engine::Node* parent = slot ? getPoint(*slot) : _effectAnchor.get();
    if (parent == nullptr) {
        return;
    }
    effect.addTo(parent, _scaleX, _scaleY, offset, rotation);
}

std::optional<engine::Vec2> MonstorNode::getSlotWolrdPos(const std::string& name)
{
    engine::Node* point = getPoint(name);
    if (point == nullptr) {
        return std::nullopt;
    }
    // A layout node's position is given in its parent's space, so the parent converts it. For
    // bones, the slot's display is converted from its own origin; getPoint may have just created
    // that display, empty.
    if (_resType == ResType::frame) {
        engine::Node* parent = point->getParent();
        return parent != nullptr ? parent->convertToWorldSpace(point->getPosition()) : point->getPosition();
    }
    return point->convertToWorldSpace(engine::Vec2{0, 0});
}

// Relies on the point stored by the last shape rebuild, so without a body or a foot area it stays
// at its earlier value.
engine::Vec2 MonstorNode::getFootWorldPos() const
{
    return convertToWorldSpace(_footPos);
}

engine::Vec2 MonstorNode::getBodyTargetWorldPos() const
{
    return convertToWorldSpace(_bodyTarget);
}
