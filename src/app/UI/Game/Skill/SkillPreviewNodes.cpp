/*
 * Builds and drives the aim previews of skills and answers how far the movement skills can go. A
 * preview's view starts hidden under a private holder, moves under the owner's view while in use
 * and returns on recycling. Begin and update both go through the virtual turn, so a subclass
 * changes what rotates by overriding that alone. The casts read the physics world and map size
 * afresh through callbacks and measure from the owner's position. A factory picks the class by
 * name, and its wrapper binds the battle callbacks for the skill manager.
 */
#include "app/UI/Game/Skill/SkillPreviewNodes.h"

#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/UI/Game/Skill/SegmentCast.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Timeline.h"

#include <functional>

namespace {

constexpr float kDrawnLength = 300.0F; // preview layouts are drawn 300 px long

// An empty or all-space name counts as none. Any other name is returned unchanged, with its
// spaces.
std::optional<std::string> nameOf(const std::string& res)
{
    const auto first = res.find_first_not_of(' ');
    return first == std::string::npos ? std::nullopt : std::optional<std::string>(res);
}

void setOrderDeep(engine::Node* node, float order)
{
    node->setGlobalZOrder(order);
    for (engine::Node* child : node->getChildren()) {
        setOrderDeep(child, order);
    }
}

} // namespace

// The view is made even when there is no name or the layout fails to load, so attaching, showing
// and recycling still work with nothing to draw. _res is set before loading and therefore stays
// set after a failed load.
SkillPreviewNode::SkillPreviewNode(const std::string& name, const std::optional<std::string>& res, Template kind)
    : _holder(engine::Node::create())
{
    auto view = std::make_unique<engine::Node>(name);
    if (res && nameOf(*res)) {
        _res = DEFINE::fillFormat(DEFINE::res::sutdio::game_skill_preview_path, *res);
        if (std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(*_res)) {
            if (kind == Template::animated) {
                if (auto timeline = engine::LayoutLoader::loadTimeline(*_res)) {
                    static_cast<engine::Timeline*>(layout->runAction(std::move(timeline)))->play("animation0", true);
                }
            }
            // The layout reaches out from the owner and turns about the owner's position.
            layout->setAnchorPoint(engine::Vec2{0.0F, 0.5F});
            _node = view->addChild(std::move(layout));
        }
    }
    view->setVisible(false);
    if (kind == Template::animated) {
        // Runs after the layout is added, because it reaches just the nodes already in the tree. A
        // still template skips it and sets its own order.
        setOrderDeep(view.get(), static_cast<float>(DEFINE::renderOder::skill));
    }
    _view = _holder->addChild(std::move(view));
}

SkillPreviewNode::~SkillPreviewNode()
{
    // A view still under an owner goes with this preview.
    if (engine::Node* view = _view.get(); view != nullptr && view->getParent() != _holder.get()) {
        view->removeFromParent();
    }
}

void SkillPreviewNode::attachTo(engine::Node* ownerView)
{
    engine::Node* view = _view.get();
    // Attaching again to the same owner changes nothing. Visibility is left alone too, so a newly
    // attached view stays hidden until beginPreview.
    if (view != nullptr && ownerView != nullptr && view->getParent() != ownerView) {
        (void)view->moveToParent(ownerView);
        // Puts the view on the owner's origin, which is what getWorldPosition then reports as the
        // start of a cast.
        view->setPosition(0.0F, 0.0F);
    }
}

void SkillPreviewNode::turn(double angle)
{
    if (engine::Node* layout = _node.get()) {
        // An angle of 90 gives rotation 0, and an angle of 0 gives -90.
        layout->setRotation(static_cast<float>(angle - 90.0));
    }
}

void SkillPreviewNode::beginPreview(double angle)
{
    if (engine::Node* view = _view.get()) {
        view->setVisible(true);
    }
    turn(angle);
}

void SkillPreviewNode::updatePreview(double angle) { turn(angle); }

void SkillPreviewNode::endPreview()
{
    if (engine::Node* view = _view.get()) {
        view->setVisible(false);
    }
}

void SkillPreviewNode::recycle()
{
    engine::Node* view = _view.get();
    // Takes the view back before the owner can destroy it with its own children. This does not
    // hide it: that is endPreview's part, and a view left visible would show as soon as it is
    // attached again.
    if (view != nullptr && view->getParent() != _holder.get()) {
        (void)view->moveToParent(_holder.get());
    }
}

std::optional<engine::Vec2> SkillPreviewNode::getWorldPosition() const
{
    const engine::Node* view = _view.get();
    // Under _holder the view has no place on the map, so there is no position; the casts below
    // then fall back to (0, 0).
    if (view == nullptr || view->getParent() == nullptr || view->getParent() == _holder.get()) {
        return std::nullopt;
    }
    return view->getParent()->convertToWorldSpace(view->getPosition());
}

BlinkSkillNode::BlinkSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world)
    : SkillPreviewNode("BlinkSkillNode", res), _world(std::move(world))
{
    if (getLayout() != nullptr) {
        // The base constructor has already loaded the layout, so it can be checked here. The scale
        // goes on the view, not the layout: a length of 450 gives 1.5.
        getView()->setScale(length / kDrawnLength);
    }
}

float BlinkSkillNode::segmentCast(std::optional<engine::Vec2>, engine::Vec2 direction, float length, float footRadius,
                                  std::uint32_t categories)
{
    // The unnamed start is ignored. An unset callback counts as no world or no map size, and
    // asking on each call follows a change of map.
    return SegmentCast::blinkCast(_world.physicsWorld ? _world.physicsWorld() : nullptr,
                                  _world.mapSize ? _world.mapSize() : std::nullopt,
                                  getWorldPosition().value_or(engine::Vec2{}), direction, length, footRadius, categories);
}

JumpAttackSkillNode::JumpAttackSkillNode(const std::optional<std::string>& res, SkillNodeWorld world)
    : SkillPreviewNode("JumpAttackSkillNode", res), _world(std::move(world))
{
}

float JumpAttackSkillNode::segmentCast(std::optional<engine::Vec2>, engine::Vec2 direction, float length,
                                       float footRadius, std::uint32_t categories)
{
    // The same inputs as the blink, but the jump keeps a bottom margin of 100 on the map.
    return SegmentCast::jumpCast(_world.physicsWorld ? _world.physicsWorld() : nullptr,
                                 _world.mapSize ? _world.mapSize() : std::nullopt,
                                 getWorldPosition().value_or(engine::Vec2{}), direction, length, footRadius, categories);
}

RushSkillNode::RushSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world)
    : SkillPreviewNode("RushSkillNode", res, Template::still), _world(std::move(world))
{
    if (engine::Node* layout = getLayout()) {
        // A layout without an "img" child leaves _img empty, and the preview then neither resizes
        // nor turns anything.
        _img = layout->getChildByName("img");
    }
    if (engine::Node* img = _img.get()) {
        img->setGlobalZOrder(static_cast<float>(DEFINE::renderOder::skill));
        // The bar is resized rather than scaled, so its height stays as drawn.
        img->setContentSize(engine::Size{length, img->getContentSize().height});
    }
}

// Replaces the base turn, so the layout around the bar keeps its rotation.
void RushSkillNode::turn(double angle)
{
    if (engine::Node* img = _img.get()) {
        img->setRotation(static_cast<float>(angle - 90.0));
    }
}

float RushSkillNode::segmentCast(std::optional<engine::Vec2>, engine::Vec2 direction, float length, float footRadius,
                                 std::uint32_t categories)
{
    engine::PhysicsWorld* world = _world.physicsWorld ? _world.physicsWorld() : nullptr;
    return SegmentCast::rushCast(world, getWorldPosition().value_or(engine::Vec2{}), direction, length, footRadius,
                                 categories);
}

SwardWildSkillNode::SwardWildSkillNode(const std::string& res, float length) : SkillPreviewNode("SwardWildSkillNode", res)
{
    if (engine::Node* layout = getLayout()) {
        layout->setScale(length / kDrawnLength);
    }
}

TurnOverSkillNode::TurnOverSkillNode(const std::optional<std::string>& res, float length, SkillNodeWorld world)
    : SkillPreviewNode("TurnOverSkillNode", res), _world(std::move(world))
{
    if (engine::Node* layout = getLayout()) {
        layout->setScale(length / kDrawnLength);
    }
}

float TurnOverSkillNode::segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length,
                                     float footRadius, std::uint32_t categories)
{
    engine::PhysicsWorld* world = _world.physicsWorld ? _world.physicsWorld() : nullptr;
    // A given start wins over the owner's position, so this cast also works while the preview is
    // detached.
    const engine::Vec2 origin = start ? *start : getWorldPosition().value_or(engine::Vec2{});
    return SegmentCast::rushCast(world, origin, direction, length, footRadius, categories);
}

// Names match exactly, including case, as in "addBulletTypeSkillNode". An unknown kind gives
// nullptr, which the caller must handle.
std::unique_ptr<ISkillNode> makeSkillNode(const std::string& kind, const std::string& previewRes, float length,
                                          const SkillNodeWorld& world)
{
    const std::optional<std::string> res = previewRes.empty() ? std::nullopt : std::optional<std::string>(previewRes);
    using Maker = std::function<std::unique_ptr<ISkillNode>()>;
    // The makers capture the parameters and res by reference, so the table must stay local to the
    // call; making it static would leave those references dangling.
    const std::pair<const char*, Maker> makers[] = {
        {"AddBuffSkillNode", [&] { return std::make_unique<AddBuffSkillNode>(res); }},
        {"addBulletTypeSkillNode", [&] { return std::make_unique<addBulletTypeSkillNode>(res); }},
        {"AimDamageSkillNode", [&] { return std::make_unique<AimDamageSkillNode>(res); }},
        {"BlinkSkillNode", [&] { return std::make_unique<BlinkSkillNode>(res, length, world); }},
        {"CircleSkillNode", [&] { return std::make_unique<CircleSkillNode>(); }},
        {"GroupEffectSkillNode", [&] { return std::make_unique<GroupEffectSkillNode>(res); }},
        {"JumpAttackSkillNode", [&] { return std::make_unique<JumpAttackSkillNode>(res, world); }},
        {"RectSkillNode", [&] { return std::make_unique<RectSkillNode>(res); }},
        {"RushSkillNode", [&] { return std::make_unique<RushSkillNode>(res, length, world); }},
        {"SectorAttackSkillNode", [&] { return std::make_unique<SectorAttackSkillNode>(res); }},
        {"SectorRectSkillNode", [&] { return std::make_unique<SectorRectSkillNode>(res); }},
        {"SectorSkillNode", [&] { return std::make_unique<SectorSkillNode>(res); }},
        {"TurnOverSkillNode", [&] { return std::make_unique<TurnOverSkillNode>(res, length, world); }},
    };
    for (const auto& [name, make] : makers) {
        if (kind == name) {
            return make();
        }
    }
    // Kept out of the table because its constructor takes a plain string: without a resource name
    // the result is nullptr, whereas the kinds above are still made without a layout.
    if (kind == "SwardWildSkillNode" && res) {
        return std::make_unique<SwardWildSkillNode>(*res, length);
    }
    return nullptr;
}

SkillNodeMaker skillNodeMaker(SkillNodeWorld world)
{
    // The returned maker holds its own copy of the callbacks, so it may outlive the caller's world
    // object. Whatever the callbacks capture must live as long as the maker and the nodes that
    // copy them.
    return [world = std::move(world)](const std::string& kind, const std::string& previewRes, float length) {
        return makeSkillNode(kind, previewRes, length, world);
    };
}
