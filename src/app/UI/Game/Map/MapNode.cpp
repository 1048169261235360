/*
 * Builds the view of a battle map from a tiled map file and places actors, bullets and drops in
 * it. loadData attaches the tiled map first, then walks the object groups and hands positions,
 * blocking shapes and layer orders to the bound Map, while decorations are drawn here at once.
 * Object layers are created on demand, one per draw order, and both decorations and actors go
 * through that same table. Wall and water shapes all sit on one static body. Placing actors relies
 * on loadData having run, since a layer can only be created under a loaded tiled map.
 */
#include "app/UI/Game/Map/MapNode.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/Map/Gps.h"
#include "app/GameManager/Map/Map.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/ResourceProvider.h"
#include "engine/tiled/TiledMapNode.h"

#include <cmath>
#include <vector>

KIND_DEFINE_NODE(MapNode, "Node", MyNode, ICollision, IEffectOwner)

namespace mapData = DEFINE::mapData;

namespace {

// A property's numeric value, 0 when it is not a number; nothing when it is absent.
std::optional<int> zOrderOf(const engine::TmxProperties& properties)
{
    const engine::TmxProperty* property = engine::findProperty(properties, mapData::Property::zOrder);
    if (property == nullptr) {
        return std::nullopt;
    }
    const auto number = property->asNumber();
    // The cast truncates toward zero, so 3.7 gives 3. NaN and infinity are caught first because
    // converting them to int is undefined.
    return number && std::isfinite(*number) ? static_cast<int>(*number) : 0;
}

// An absent property reads as an empty string, which blockFlag matches to neither "true" nor
// "false".
std::string textOf(const engine::TmxProperties& properties, const char* name)
{
    const engine::TmxProperty* property = engine::findProperty(properties, name);
    return property != nullptr ? property->value : std::string();
}

// Wall for "bullet" true and "role" true, water for "bullet" false and "role" true, nothing else.
std::optional<int> blockFlag(const engine::TmxObject& object)
{
    const std::string bullet = textOf(object.properties, mapData::Property::coliderBullet);
    const std::string role = textOf(object.properties, mapData::Property::coliderRole);
    if (role != "true") {
        return std::nullopt;
    }
    if (bullet == "true") {
        return DEFINE::coliderFlag::wall;
    }
    if (bullet == "false") {
        return DEFINE::coliderFlag::water;
    }
    return std::nullopt;
}

// The mask follows from the rule for this flag under the given createGps; a flag without a rule
// gets mask 0.
engine::PhysicsShapeFilter wallFilter(int flag, int createGps)
{
    engine::PhysicsShapeFilter filter;
    filter.category = static_cast<std::uint32_t>(flag);
    filter.contactMask = static_cast<std::uint32_t>(DEFINE::coliderFlag::checkRule(flag, createGps).value_or(0));
    filter.tag = 0;
    return filter;
}

} // namespace

MapNode::MapNode(engine::PhysicsWorld* world, int createGps)
    : engine::Node("MapNode"), _world(world), _createGps(createGps)
{
    // Without a world _body stays null, and the shape methods below then return null or do
    // nothing.
    if (_world != nullptr) {
        engine::PhysicsBodyDef def;
        def.isStatic = true;
        _body = std::make_unique<engine::PhysicsBodyComponent>(*_world, *this, def);
    }
}

// Defined here, where PhysicsBodyComponent is a complete type, because the unique_ptr in _body
// needs that to delete it.
MapNode::~MapNode() = default;

// Null while no script is bound or when the bound script is not a Map, so callers check it on each
// use.
Map* MapNode::model() const { return dynamic_cast<Map*>(getScript()); }

engine::TiledMapNode* MapNode::getTiledMap() const { return _tiledMap.get(); }

bool MapNode::loadData(const std::string& mapPath)
{
    // Both checks come before any child is added, so a failed load leaves the view as it was.
    Map* map = model();
    if (map == nullptr) {
        engine::logError("MapNode:loadData %s has no map model bound", mapPath.c_str());
        return false;
    }
    auto tiled = engine::TiledMapNode::create(mapPath);
    if (!tiled) {
        engine::logError("MapNode:loadData cannot load map %s", mapPath.c_str());
        return false;
    }
    tiled->setAnchorPoint({0, 0});
    tiled->setPosition(0, 0);
    // _tiledMap has to be set before the object groups are read, because addDecoration puts its
    // layers under it through addObjectLayer.
    _tiledMap = addChild(std::move(tiled));
    engine::TiledMapNode* node = _tiledMap.get();
    const engine::TmxMap& data = node->getMap();
    _size = {static_cast<float>(data.pixelWidth()), static_cast<float>(data.pixelHeight())};
    setContentSize(_size);

    for (engine::TileLayerNode* layer : node->getLayers()) {
        layer->setAntiAlias(true);
        // A tile layer without the property keeps the order it already has; one with an unreadable
        // value moves to 0.
        if (const auto order = zOrderOf(layer->getLayer().properties)) {
            layer->setLocalZOrder(*order);
        }
    }
    for (const engine::TmxLayerRef& ref : data.layerOrder) {
        if (ref.kind == engine::TmxLayerKind::Objects) {
            readObjectGroup(*map, data.objectGroups[ref.index]);
        }
    }
    return true;
}

void MapNode::readObjectGroup(Map& map, const engine::TmxObjectGroup& group)
{
    // Registered before the objects are read, and only when the group has the property.
    // getObjectLayer later finds the group's layer by this order.
    if (const auto order = zOrderOf(group.properties)) {
        map.setObjectLayerData(group.name, *order);
    }
    const std::string& name = group.name;
    for (const engine::TmxObject& object : group.objects) {
        const MapPos pos{object.x, object.y};
        if (name == mapData::object::role) {
            map.addRoleBornPos(pos);
        } else if (name == mapData::object::boss) {
            map.addBossBornPos(pos);
        } else if (name == mapData::object::monstor) {
            map.addMonstorBornPos(pos);
        } else if (name == mapData::object::nextmission) {
            map.addNextMissionPos(pos);
        } else if (name == mapData::object::wallBlock) {
            const auto flag = blockFlag(object);
            // An object whose two properties give neither wall nor water blocks nothing and is
            // left out.
            if (!flag) {
                continue;
            }
            if (!object.points.empty()) {
                WallBlockPolygon polygon{object.x, object.y, {}, *flag};
                for (const engine::TmxPoint& point : object.points) {
                    // Polygon points are offsets from the object's position, and their y is
                    // negated to fit the map's upward axis: a point (10, 20) is stored as (10,
                    // -20).
                    polygon.points.push_back({point.x, -point.y});
                }
                (void)map.addWallBlockPolygon(polygon, *flag);
            } else {
                map.addWallBlockRect({object.x, object.y, object.width, object.height, *flag}, *flag);
            }
        } else if (name == mapData::object::mask) {
            addDecoration(object);
        }
        // "effect", "GPS" and any other group: nothing to build.
    }
}

void MapNode::addDecoration(const engine::TmxObject& object)
{
    const std::string name = textOf(object.properties, mapData::Property::name);
    const std::string path = textOf(object.properties, mapData::Property::path);
    if (name.empty() || path.empty()) {
        engine::logError("MapNode:addDecoration object %d at (%g, %g) has no \"name\" or \"path\"", object.id,
                         object.x, object.y);
        return;
    }
    // The order is read from the object itself, not from its group, so decorations of one group
    // can end up in different layers.
    const int order = zOrderOf(object.properties).value_or(0);
    engine::Node* layer = addObjectLayer(order);
    if (layer == nullptr) {
        return;
    }
    const std::string sheet = std::string(mapData::res::rootPath) + path + mapData::res::plistEnd;
    (void)engine::ResourceProvider::instance().spriteFrames().addSpriteFramesWithFile(sheet);
    auto image = engine::Sprite::createWithSpriteFrameName(name + mapData::res::pngEnd);
    image->setContentSize({static_cast<float>(object.width), static_cast<float>(object.height)});
    image->setAnchorPoint({0.5F, 0.5F});
    // The image is centred 1.5 heights above object.y, so its lower edge lies at y + height. With
    // y 100 and height 40 the centre is 160, the lower edge 140 and the local order below -140.
    // That order follows the lower edge, as the actors' order follows their y, so whatever stands
    // lower on the map gets the higher order.
    image->setPosition(static_cast<float>(object.x + object.width / 2), static_cast<float>(object.y + 1.5 * object.height));
    image->setFlippedX(textOf(object.properties, mapData::Property::flip) == "true");
    layer->addChild(std::move(image), static_cast<int>(-(object.y + object.height)));
}

engine::Node* MapNode::addObjectLayer(int drawOrder)
{
    // Reusing the layer keeps groups of equal order together. An entry whose reference is empty
    // counts as missing, and the new layer replaces it in the table.
    if (engine::Node* existing = getObjectLayerByZOrder(drawOrder); existing != nullptr) {
        return existing;
    }
    engine::TiledMapNode* tiled = _tiledMap.get();
    if (tiled == nullptr) {
        engine::logError("MapNode:addObjectLayer no map loaded for order %d", drawOrder);
        return nullptr;
    }
    // Layers become children of the tiled map, next to its tile layers, so both are sorted by the
    // same kind of local order.
    engine::Node* layer = tiled->addChild(engine::Node::create(), drawOrder);
    _objectLayers[drawOrder] = layer;
    return layer;
}

engine::Node* MapNode::getObjectLayerByZOrder(int drawOrder) const
{
    const auto it = _objectLayers.find(drawOrder);
    return it != _objectLayers.end() ? it->second.get() : nullptr;
}

// Looks the layer up by number, so two groups with the same order share one. Without a model the
// order 0 is tried.
engine::Node* MapNode::getObjectLayer(const std::string& groupName) const
{
    const Map* map = model();
    return getObjectLayerByZOrder(map != nullptr ? map->getObjectLayerData(groupName) : 0);
}

void MapNode::addGps(Gps& gps) { gps.addTo(this); }

void MapNode::addEffectToStaticNode(Effect& effect, std::optional<engine::Vec2> offset, std::optional<float> rotation)
{
    effect.addTo(this, 1.0F, 1.0F, offset, rotation);
}

engine::PhysicsShape* MapNode::addWallCloider(const WallBlockRect& rect)
{
    engine::PhysicsBody* body = _body ? _body->body() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    const engine::PhysicsVec2 size{static_cast<float>(rect.width), static_cast<float>(rect.height)};
    // The rectangle is stored by its lowest corner while addBox takes a centre: x 100, y 50, width
    // 40, height 20 gives (120, 60).
    const engine::PhysicsVec2 centre{static_cast<float>(rect.x + rect.width / 2),
                                     static_cast<float>(rect.y + rect.height / 2)};
    return body->addBox(size, centre, wallFilter(rect.flag, _createGps));
}

engine::PhysicsShape* MapNode::addWallCloiderPolygon(const WallBlockPolygon& polygon)
{
    engine::PhysicsBody* body = _body ? _body->body() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    // The points stay relative to the polygon's position, which is handed over separately as the
    // origin; adding it here would shift the shape twice.
    std::vector<engine::PhysicsVec2> points;
    points.reserve(polygon.points.size());
    for (const MapPos& point : polygon.points) {
        points.push_back({static_cast<float>(point.x), static_cast<float>(point.y)});
    }
    const engine::PhysicsVec2 origin{static_cast<float>(polygon.x), static_cast<float>(polygon.y)};
    return body->addPolygon(points, origin, wallFilter(polygon.flag, _createGps));
}

void MapNode::removeShape(engine::PhysicsShape* shape)
{
    engine::PhysicsBody* body = _body ? _body->body() : nullptr;
    // Only shapes of this view's own body are removed; null and shapes of another body are
    // ignored.
    if (body != nullptr && shape != nullptr && shape->body() == body) {
        body->removeShape(shape);
    }
}

// Positions the view, runs the callback, adds the actor to the actor layer and only then sets its
// order. True means the view really ended up in that layer. When the layer is missing a substitute
// is made, so this step fails only while no tiled map is loaded; the view is then positioned, the
// callback has run, but nothing was added.
bool MapNode::placeActor(IScript& actor, const engine::Vec2& pos, int order, const std::function<void()>& before)
{
    engine::Node* view = actor.getNode();
    if (view == nullptr) {
        engine::logError("MapNode:place %s has no view", actor.getName().c_str());
        return false;
    }
    view->setPosition(pos);
    if (before) {
        before();
    }
    engine::Node* layer = getObjectLayer(mapData::object::role);
    if (layer == nullptr) {
        // A battle whose hero and monsters are never drawn could not go on: draw them in a
        // layer of their group's order anyway and say what the map lacks.
        const Map* map = model();
        // This order belongs to the substitute layer and hides the parameter, which is the actor's
        // own order inside it. Later calls find the layer under the same number, so the message is
        // not repeated for every actor.
        const int order = map != nullptr ? map->getObjectLayerData(mapData::object::role) : 0;
        layer = addObjectLayer(order);
        if (layer == nullptr) {
            return false;
        }
        engine::logError("MapNode:place the map has no object layer for group \"%s\"; actors go to a default layer "
                         "at order %d",
                         mapData::object::role, order);
    }
    actor.addTo(layer);
    // The node is fetched again and its parent compared, because addTo reports nothing here about
    // whether the actor was added.
    if (engine::Node* added = actor.getNode(); added != nullptr && added->getParent() == layer) {
        added->setLocalZOrder(order);
        return true;
    }
    return false;
}

bool MapNode::addRole(IScript& hero, std::optional<int> bornIndex)
{
    const Map* map = model();
    const engine::Vec2 at = map != nullptr ? map->getRoleBornPos(bornIndex) : engine::Vec2{};
    // The order is the negated y cut to an int, so y 320.5 gives -320 and an actor further down is
    // ordered above one further up. Without a model the hero starts at (0, 0).
    return placeActor(hero, at, static_cast<int>(-at.y));
}

bool MapNode::addMonstor(IScript& monstor, const MonstorPlace& place, const std::function<void()>& born)
{
    engine::Vec2 at;
    if (const auto* given = std::get_if<engine::Vec2>(&place)) {
        at = *given;
    } else {
        const Map* map = model();
        // An int in the variant becomes a born index and the empty alternative becomes nullopt,
        // which leaves the choice of point to the model.
        const std::optional<int> index =
            std::holds_alternative<int>(place) ? std::optional<int>(std::get<int>(place)) : std::nullopt;
        at = map != nullptr ? map->getMonstorBornPos(index) : engine::Vec2{};
    }
    return placeActor(monstor, at, static_cast<int>(-at.y), born);
}

bool MapNode::addDoor(IScript& door, int slot)
{
    const Map* map = model();
    const auto pos = map != nullptr ? map->getNextMissionPos(slot) : std::nullopt;
    // Unlike hero and monsters, a door gets no default position: without a model or a matching
    // slot it is not placed.
    if (!pos) {
        engine::logError("MapNode:addDoor the map has no door slot %d", slot);
        return false;
    }
    return placeActor(door, *pos, kDoorOrder);
}

void MapNode::addBullet(IScript& bullet, const engine::Vec2& scenePos)
{
    if (engine::Node* view = bullet.getNode(); view != nullptr) {
        // The bullet becomes a child of this view, so the scene position is converted into this
        // view's space before it is added. A bullet without a view is skipped silently.
        view->setPosition(convertToNodeSpace(scenePos));
        bullet.addTo(this);
    }
}

void MapNode::addDrop(IScript& drop, const engine::Vec2& scenePos)
{
    if (engine::Node* view = drop.getNode(); view != nullptr) {
        // Same conversion as for bullets; no local order is set here either.
        view->setPosition(convertToNodeSpace(scenePos));
        drop.addTo(this);
    }
}
