#pragma once

#include "app/GameManager/IScript.h"
#include "app/GameManager/Map/GameMapData.h"
#include "app/GameManager/Map/GpsSettings.h"
#include "app/GameManager/Map/MapGps.h"
#include "app/mapgpsdata/GpsDataFile.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class PhysicsWorld;
}

class GpsNode;

// The path network of the current map. Normally it loads the map's network file and computes
// all shortest paths; in the generator mode it makes key points around the blocking shapes,
// tests every pair of them as a physics line against the grown shapes and, at its 4th late
// update, writes the pairs nothing blocked as the map's network file.
class Gps : public IScript {
    KIND_CLASS(Gps)
public:
    // A candidate edge of the generator: key points i and j (0-based), blocked once a wall or
    // water shape touched its test line.
    struct TestLine {
        int i = 0;
        int j = 0;
        bool blocked = false;
    };

    // `world` may be null: the network works without test lines then.
    Gps(std::string mapPath, GpsSettings settings, engine::PhysicsWorld* world);
    ~Gps() override;

    GpsNode* getGpsNode() const;
    const std::string& getMapPath() const { return _mapPath; }
    const GpsSettings& getSettings() const { return _settings; }

    // Loads (or, in the generator mode, starts generating) the network of the map. A map
    // without a usable network file gets an empty network and one log line.
    void initGpsLine(const GameMapData& data);
    // Adds edges in order and computes the shortest paths; false (network left empty, one
    // log line) when the edges hold more points than a network may have.
    bool loadEdges(const std::vector<GpsEdge>& edges);

    void onLateUpdate(double dt) override;
    void exit() override;

    // The generator's state.
    const std::vector<MapPos>& getKeyPoints() const { return _gpsKeyPoint; }
    const std::vector<TestLine>& getTestLines() const { return _gpsTestLine; }
    int getBeginCreate() const { return _beginCreate; }
    bool isWritten() const { return _written; }
    // The candidates nothing blocked, in index order.
    std::vector<GpsEdge> getKeptEdges() const;
    // Writes the kept edges as the map's network file into the output folder; false with one
    // log line when there is no folder, the map name is not valid, or the write fails.
    bool writeGpsDataFile();

    const MapGps& getMapGps() const { return _mapGps; }
    GpsPoint getShortestPoint(const engine::Vec2& pos) const { return _mapGps.getShortestPoint(pos); }
    std::array<GpsPoint, 4> getShortestPoints(const engine::Vec2& pos) const { return _mapGps.getShortestPoints(pos); }
    std::optional<GpsShortLine> getGpsShortestLine(const GpsPoint& from, const GpsPoint& to) const
    {
        return _mapGps.getGpsShortestLine(from, to);
    }
    std::optional<GpsShortLine> getGpsShortestLineBy4Point(std::span<const GpsPoint> candidates, const GpsPoint& target,
                                                           const engine::Vec2& ownPos) const
    {
        return _mapGps.getGpsShortestLineBy4Point(candidates, target, ownPos);
    }

    // A test line touched a wall or water shape: its candidate is blocked.
    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                        int sign) override;
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

private:
    void generate(const GameMapData& data);
    void removeBlockedLines();

    std::string _mapPath;
    GpsSettings _settings;
    MapGps _mapGps;
    std::vector<MapPos> _gpsKeyPoint;
    std::vector<TestLine> _gpsTestLine;
    int _beginCreate = -1;
    bool _written = false;
};
