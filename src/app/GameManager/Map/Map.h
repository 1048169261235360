#pragma once

#include "app/GameManager/Effect/IEffect.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Map/GameMapData.h"
#include "app/GameManager/Map/Gps.h"
#include "app/GameManager/Map/GpsSettings.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {
class PhysicsWorld;
class Random;
} // namespace engine

class MapNode;

// The map of the current gate: what its view read from the map file (born points, door
// slots, blocking shapes, object-layer orders), its wall colliders and its path network.
class Map : public IScript, public IEffect {
    KIND_CLASS(Map)
public:
    struct Context {
        // Walls, water and test lines live here; without a world the map has no shapes.
        engine::PhysicsWorld* world = nullptr;
        // Draws the random born points; required.
        engine::Random* random = nullptr;
        GpsSettings gps;
    };

    explicit Map(Context context);
    ~Map() override;

    // Makes the view, reads the map file through it and makes the path network's model and
    // view. False (with the reader's error line) when the file cannot be read.
    bool synLoadMap(const std::string& path);
    // A box per blocking rectangle, then a polygon per blocking polygon; in the generator mode
    // each shape's grown copy goes to the network's view too.
    void initWallCollider();
    void initGpsLine();

    // Called by the view while it reads the file.
    void addRoleBornPos(const MapPos& pos) { _mapData.addRoleBornPos(pos); }
    void addBossBornPos(const MapPos& pos) { _mapData.addBossBornPos(pos); }
    void addMonstorBornPos(const MapPos& pos) { _mapData.addMonstorBornPos(pos); }
    void addNextMissionPos(const MapPos& pos) { _mapData.addNextMissionPos(pos); }
    void addNextMissionPos(engine::Vec2 position) { _mapData.addNextMissionPos({position.x, position.y}); }
    void addWallBlockRect(const WallBlockRect& rect, int flag) { _mapData.addWallBlockRect(rect, flag); }
    bool addWallBlockPolygon(const WallBlockPolygon& polygon, int flag)
    {
        return _mapData.addWallBlockPolygon(polygon, flag);
    }
    // Records the group's draw order and has the view make that object layer.
    void setObjectLayerData(const std::string& groupName, int drawOrder);

    // Born points: no index draws a random one; an index outside 1..count, or none
    // recorded, gives (0, 0).
    engine::Vec2 getRoleBornPos(std::optional<int> index = std::nullopt) const;
    engine::Vec2 getBossBornPos(std::optional<int> index = std::nullopt) const;
    engine::Vec2 getMonstorBornPos(std::optional<int> index = std::nullopt) const;
    // Door slots are 1-based; none outside 1..count.
    std::optional<engine::Vec2> getNextMissionPos(int slot) const;
    int getNextMissionPosCount() const { return _mapData.getNextMissionPosCount(); }
    const std::vector<WallBlockRect>& getWallBlockRects() const { return _mapData.getWallBlockRects(); }
    const std::vector<WallBlockPolygon>& getWallBlockPolygon() const { return _mapData.getWallBlockPolygon(); }
    int getObjectLayerData(const std::string& groupName) const { return _mapData.getObjectLayerData(groupName); }
    // Map size in pixels, or nothing once the view is gone.
    std::optional<engine::Size> getSize() const;

    // Path queries, answered by the network (a map without one answers detached points and
    // no paths).
    GpsPoint getGpsPoint(const engine::Vec2& pos) const;
    std::array<GpsPoint, 4> getGpsPoints(const engine::Vec2& pos) const;
    std::optional<GpsShortLine> getGpsShortestLine(const GpsPoint& from, const GpsPoint& to) const;
    std::optional<GpsShortLine> getGpsShortestLineBy4Point(std::span<const GpsPoint> candidates, const GpsPoint& target,
                                                           const engine::Vec2& ownPos) const;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    // Removes the view, exits the network and drops view and data.
    void exit() override;

    const GameMapData& getMapData() const { return _mapData; }
    const std::string& getMapPath() const { return _mapPath; }
    MapNode* getMapNode() const;
    Gps* getGps() const { return _gps.get(); }
    // Where the map's shapes live; none without a world.
    engine::PhysicsWorld* getPhysicsWorld() const { return _context.world; }
    engine::Random& getRandom() const { return *_context.random; }

    // Wall and water contacts: the other side decides.
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

private:
    Context _context;
    std::string _mapPath;
    GameMapData _mapData;
    std::unique_ptr<Gps> _gps;
};
