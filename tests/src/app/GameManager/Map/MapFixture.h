#pragma once

#include "app/GameManager/Map/GpsSettings.h"
#include "app/GameManager/Map/Map.h"

#include "support/TempDir.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace map_test {

// One object of a fixture map. Positions are map pixels with y up (the fixture turns them
// into the file's y-down form); polygon points are written exactly as given (file form, y down).
struct ObjectSpec {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::vector<std::pair<double, double>> points;
    std::map<std::string, std::string> properties;
};

struct GroupSpec {
    std::string name;
    std::optional<std::string> zOrder;
    std::vector<ObjectSpec> objects;
};

struct MapSpec {
    int width = 10;  // tiles
    int height = 10; // tiles
    int tile = 64;
    std::vector<std::optional<std::string>> tileLayerZOrders{std::nullopt};
    std::vector<GroupSpec> groups;
};

std::string makeTmx(const MapSpec& spec);

ObjectSpec wallRect(double x, double y, double width, double height, const char* bullet = "true",
                    const char* role = "true");

// A resource root in a fresh folder (made the file services' resource root), a physics world
// whose contacts go to the views as in a battle, and a scripted random source.
class MapFixture {
public:
    MapFixture();
    ~MapFixture();

    const std::filesystem::path& root() const { return _root.path(); }
    // Writes map/1/NAME.tmx and answers its resource path.
    std::string writeMap(const std::string& name, const MapSpec& spec);
    std::string writeMapText(const std::string& name, const std::string& text);
    void writeNetwork(const std::string& name, const std::string& text);

    GpsSettings settings(int createGps = 0) const;
    // Loads the map as the map manager does: view, walls, network.
    std::unique_ptr<Map> open(const std::string& path, const GpsSettings& gps);
    std::unique_ptr<Map> open(const std::string& path) { return open(path, settings()); }
    // Frames as the battle scene runs them: update (physics step), then late update.
    void runFrames(Map& map, int frames);

    engine::PhysicsWorld& world() { return *_world; }
    engine::Random& random() { return _random; }

private:
    testing_support::TempDir _root;
    std::filesystem::path _previousRoot;
    std::unique_ptr<engine::PhysicsWorld> _world;
    engine::Random _random;
};

} // namespace map_test
