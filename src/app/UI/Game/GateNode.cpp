/*
 * Assembles the world view of a gate from views owned by script models and keeps the world
 * camera's mask on them. The constructor needs a camera view; without one the map root stays
 * empty, ready() is false and the add methods turn into no-ops. Actors, doors, bullets and drops
 * are handed on to the map view, while effects hang directly under the gate. After an add the mask
 * is applied at once, and the pre-update repeats it for nodes that joined later.
 */
#include "app/UI/Game/GateNode.h"

#include "app/GameManager/IScript.h"
#include "app/UI/Game/CameraNode.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/GameManager/IBattleScenes.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

KIND_DEFINE_NODE(GateNode, "Node", MyNode)

namespace {

const std::string kDebugKey = "GateNode.debugPhysics";
// Shapes, joints and contacts.
constexpr std::uint32_t kDebugDrawAll = 7;

} // namespace

GateNode::GateNode(IScript* camera, IScript* map) : engine::Node("GateNode")
{
    auto* cameraView = camera != nullptr ? dynamic_cast<CameraNode*>(camera->getNode()) : nullptr;
    if (cameraView == nullptr) {
        engine::logError("GateNode:ctor unfind camera");
        return;
    }
    // Has to exist before addMapNode is called, since ready() tests this reference.
    _mapRoot = engine::NodeRef<engine::Node>(addChild(engine::Node::create(), kMapRootOrder, std::string("mapRoot")));
    if (map != nullptr) {
        addMapNode(*map);
    }
    camera->addTo(this);
    // The parent is checked because addTo reports nothing: only a view that really landed here
    // gets its order changed.
    if (engine::Node* view = camera->getNode(); view != nullptr && view->getParent() == this) {
        view->setLocalZOrder(kCameraOrder);
    }
    // The map was added while this field was still 0, so the updateCameraMask call that closes the
    // constructor is what gives the map its real mask.
    _cameraMask = cameraView->getMask();
    if (StartupConfig::get().DEBUG_PHYSICS == 1) {
        schedule(
            [](double) {
                // Looked up on each tick, as the running scene can change and need not be a battle
                // scene or have a physics world.
                auto* scene = dynamic_cast<IBattleScene*>(engine::Director::getInstance().getRunningScene());
                if (scene != nullptr && scene->getPhysicsWorld() != nullptr) {
                    scene->getPhysicsWorld()->setDebugDrawMask(kDebugDrawAll);
                }
            },
            0.0, kDebugKey);
        _debugScheduled = true;
    }
    updateCameraMask();
}

GateNode::~GateNode() = default;

void GateNode::updateCameraMask()
{
    if (ready()) {
        setCameraMask(_cameraMask, true);
    }
}

// Null when no map view was added, when it is gone, or when the view is not a MapNode; the add
// methods treat these cases alike.
MapNode* GateNode::getMapNode() const { return dynamic_cast<MapNode*>(_mapView.get()); }

void GateNode::addMapNode(IScript& map)
{
    if (!ready() || map.getNode() == nullptr) {
        return;
    }
    map.addTo(_mapRoot.get());
    // The view is remembered only if it sits under the map root, so a refused add keeps the
    // earlier map view.
    if (engine::Node* view = map.getNode(); view != nullptr && view->getParent() == _mapRoot.get()) {
        _mapView = engine::NodeRef<engine::Node>(view);
    }
    updateCameraMask();
}

bool GateNode::addRoleNode(IScript& hero, std::optional<int> bornIndex)
{
    MapNode* map = ready() && hero.getNode() != nullptr ? getMapNode() : nullptr;
    if (map == nullptr) {
        return false;
    }
    // The mask is refreshed whatever the result, and the caller gets the map's own answer.
    const bool added = map->addRole(hero, bornIndex);
    updateCameraMask();
    return added;
}

bool GateNode::addMonstorNode(IScript& monstor, const MonstorPlace& place)
{
    MapNode* map = ready() && monstor.getNode() != nullptr ? getMapNode() : nullptr;
    if (map == nullptr) {
        return false;
    }
    const bool added = map->addMonstor(monstor, place);
    updateCameraMask();
    return added;
}

bool GateNode::addDoorNode(IScript& door, int slot)
{
    MapNode* map = ready() && door.getNode() != nullptr ? getMapNode() : nullptr;
    if (map == nullptr) {
        return false;
    }
    const bool added = map->addDoor(door, slot);
    // At once rather than at the next pre-update: a view drawn by the default camera for one
    // frame would show above the HUD.
    if (engine::Node* view = door.getNode()) {
        view->setCameraMask(_cameraMask, true);
    }
    return added;
}

void GateNode::addBulletNode(IScript& bullet, engine::Vec2 worldPos)
{
    MapNode* map = ready() && bullet.getNode() != nullptr ? getMapNode() : nullptr;
    if (map == nullptr) {
        return;
    }
    map->addBullet(bullet, worldPos);
    updateCameraMask();
}

void GateNode::addDropNode(IScript& drop, engine::Vec2 worldPos)
{
    MapNode* map = ready() && drop.getNode() != nullptr ? getMapNode() : nullptr;
    if (map == nullptr) {
        return;
    }
    map->addDrop(drop, worldPos);
    // Masks just the new view and its children instead of walking the whole gate again.
    if (engine::Node* view = drop.getNode()) {
        view->setCameraMask(_cameraMask, true);
    }
}

void GateNode::addEffectNode(IScript& effect, int localZOrder)
{
    if (!ready() || effect.getNode() == nullptr) {
        return;
    }
    effect.addTo(this);
    if (engine::Node* view = effect.getNode(); view != nullptr && view->getParent() == this) {
        // The order is relative to the gate's own children, so a value above kMapRootOrder draws
        // the effect after the map.
        view->setLocalZOrder(localZOrder);
        view->setCameraMask(_cameraMask, true);
    }
}

void GateNode::onPreUpdate(double) { updateCameraMask(); }

void GateNode::onExit()
{
    if (_debugScheduled) {
        unschedule(kDebugKey);
        _debugScheduled = false;
    }
}
