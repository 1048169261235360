#pragma once

#include "app/GameManager/Effect/IEffectOwner.h"
#include "app/GameManager/Map/GameMapData.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/tiled/TiledMapNode.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <variant>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

class Gps;
class IScript;
class Map;

// The view of a battle map: the tiled map with its tile layers ordered, the object layers in
// which actors, doors and decorations are drawn, and one body holding the wall and water
// shapes. While it reads the map file it reports born points, door points, blocking shapes
// and layer orders to its bound Map.
class MapNode : public engine::Node, public MyNode, public ICollision, public IEffectOwner {
    KIND_CLASS(MapNode)
public:
    // Without a world the view holds no shapes. `createGps` picks the contact masks.
    MapNode(engine::PhysicsWorld* world, int createGps);
    ~MapNode() override;

    // Reads the map file (a resource path) and reports it to the bound Map. False, with the
    // reader's error line, when the file cannot be read.
    bool loadData(const std::string& mapPath);
    engine::TiledMapNode* getTiledMap() const;
    // Map size in pixels (tiles x tile size); zero before a map is loaded.
    engine::Size getSize() const { return _size; }

    // One empty layer per draw order inside the tiled map.
    engine::Node* addObjectLayer(int drawOrder);
    engine::Node* getObjectLayerByZOrder(int drawOrder) const;
    // The layer of the draw order the model keeps for the group.
    engine::Node* getObjectLayer(const std::string& groupName) const;

    void addGps(Gps& gps);
    // Effects of the map play at a map position.
    bool isStaticNode() const override { return true; }
    void addEffectToStaticNode(Effect& effect, std::optional<engine::Vec2> offset,
                               std::optional<float> rotation) override;
    engine::PhysicsShape* addWallCloider(const WallBlockRect& rect);
    engine::PhysicsShape* addWallCloiderPolygon(const WallBlockPolygon& polygon);
    void addBulletWallCloider() {}
    void removeShape(engine::PhysicsShape* shape);
    engine::PhysicsBodyComponent* getBody() const { return _body.get(); }

    // Actor views, placed in the layer of group "player" at local order -y. Each answers
    // false when there is no such layer: the view is then positioned but not added.
    bool addRole(IScript& hero, std::optional<int> bornIndex = std::nullopt);
    // A born index, nothing (a random born point) or a map position. `born` runs after the
    // view is positioned and before it is added.
    using MonstorPlace = std::variant<std::monostate, int, engine::Vec2>;
    bool addMonstor(IScript& monstor, const MonstorPlace& place, const std::function<void()>& born = {});
    bool addDoor(IScript& door, int slot);
    // Bullets and drops go directly under the map view, at a scene position.
    void addBullet(IScript& bullet, const engine::Vec2& scenePos);
    void addDrop(IScript& drop, const engine::Vec2& scenePos);

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

    // Local draw order of doors in the actor layer.
    static constexpr int kDoorOrder = -10000;

private:
    Map* model() const;
    void readObjectGroup(Map& model, const engine::TmxObjectGroup& group);
    void addDecoration(const engine::TmxObject& object);
    bool placeActor(IScript& actor, const engine::Vec2& pos, int order, const std::function<void()>& before = {});

    engine::PhysicsWorld* _world;
    int _createGps;
    engine::NodeRef<engine::TiledMapNode> _tiledMap;
    engine::Size _size;
    std::map<int, engine::NodeRef<engine::Node>> _objectLayers;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
};
