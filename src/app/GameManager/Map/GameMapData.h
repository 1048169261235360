#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

// A position on the map in map pixels (origin bottom-left, y up).
struct MapPos {
    double x = 0;
    double y = 0;

    friend bool operator==(const MapPos&, const MapPos&) = default;
};

// A blocking rectangle: lower-left corner, size and its collision category (wall or water).
struct WallBlockRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    int flag = 0;

    friend bool operator==(const WallBlockRect&, const WallBlockRect&) = default;
};

// A blocking polygon: its origin and at least 3 vertices relative to it (y up).
struct WallBlockPolygon {
    double x = 0;
    double y = 0;
    std::vector<MapPos> points;
    int flag = 0;

    friend bool operator==(const WallBlockPolygon&, const WallBlockPolygon&) = default;
};

// What a map view reports of its file: born points, door slots, blocking shapes and the draw
// orders of the object layers, each list in the order it was reported.
class GameMapData {
public:
    void addRoleBornPos(const MapPos& pos);
    void addRoleBornPos(const std::vector<MapPos>& list);
    void addBossBornPos(const MapPos& pos);
    void addBossBornPos(const std::vector<MapPos>& list);
    void addMonstorBornPos(const MapPos& pos);
    void addMonstorBornPos(const std::vector<MapPos>& list);
    void addNextMissionPos(const MapPos& pos);
    void addWallBlockRect(const WallBlockRect& rect, int flag);
    void addWallBlockRect(const std::vector<WallBlockRect>& list, int flag);
    // Refused, with its log line, below 3 vertices.
    bool addWallBlockPolygon(const WallBlockPolygon& polygon, int flag);
    void setObjectLayerData(const std::string& groupName, int drawOrder);

    // With no index a random recorded point; index 1..count that point; anything else, or no
    // point recorded, (0, 0).
    MapPos getRoleBornPos(std::optional<int> index, engine::Random& random) const;
    MapPos getBossBornPos(std::optional<int> index, engine::Random& random) const;
    MapPos getMonstorBornPos(std::optional<int> index, engine::Random& random) const;
    // Door slot 1..count, or nothing.
    std::optional<MapPos> getNextMissionPos(int slot) const;
    int getNextMissionPosCount() const { return static_cast<int>(_nextGatePosList.size()); }

    const std::vector<MapPos>& getRoleBornPosList() const { return _bornRolePos; }
    const std::vector<MapPos>& getBossBornPosList() const { return _bornBossPos; }
    const std::vector<MapPos>& getMonstorBornPosList() const { return _bornMonstorPos; }
    const std::vector<MapPos>& getNextMissionPosList() const { return _nextGatePosList; }
    const std::vector<WallBlockRect>& getWallBlockRects() const { return _wallBlockRects; }
    const std::vector<WallBlockPolygon>& getWallBlockPolygon() const { return _wallBlockPolygon; }
    const std::vector<WallBlockRect>& getBulletWallBlockRects() const { return _bulletWallBlockRects; }
    // 0 for a group never recorded.
    int getObjectLayerData(const std::string& groupName) const;
    const std::map<std::string, int>& getObjectLayers() const { return _objectLayerData; }

private:
    static void addPos(std::vector<MapPos>& list, const MapPos& pos, const char* operation);
    static MapPos pick(const std::vector<MapPos>& list, std::optional<int> index, engine::Random& random);

    std::vector<MapPos> _bornRolePos;
    std::vector<MapPos> _bornBossPos;
    std::vector<MapPos> _bornMonstorPos;
    std::vector<MapPos> _nextGatePosList;
    std::vector<WallBlockRect> _wallBlockRects;
    std::vector<WallBlockPolygon> _wallBlockPolygon;
    std::vector<WallBlockRect> _bulletWallBlockRects;
    std::map<std::string, int> _objectLayerData;
};
