// The shipped path networks: one per map a stage pool names, each readable as the battle reads
// it, well formed, and joining every monster's born point to the hero's.
#include "app/Define/DEFINE.h"
#include "app/GameManager/Map/Gps.h"
#include "app/GameManager/Map/Map.h"
#include "app/mapgpsdata/GpsDataFile.h"
#include "app/mapgpsdata/GpsDataLoader.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "support/FrameHarness.h"

#include "ShippedPools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using shipped::PoolMap;
using shipped::poolMaps;
using shipped::readText;

// The shipped resources as the battle's resource root for the length of a test.
class ShippedRoot {
public:
    // The initializer saves the old root before the body replaces it; swapping the two would save
    // the shipped path instead.
    ShippedRoot() : _previous(engine::FileUtils::getInstance().getResourceRoot())
    {
        engine::FileUtils::getInstance().setResourceRoot(PROJECT_RES_DIR);
    }
    // Runs even when a failed ASSERT returns early from the test, so the next test does not
    // inherit the shipped root.
    ~ShippedRoot() { engine::FileUtils::getInstance().setResourceRoot(_previous); }

private:
    fs::path _previous;
};

TEST(ShippedNetworksTest, OneNetworkPerPoolMapAndNoOther)
{
    // A set folds a map pooled by several stages into one expected file, since the network is
    // keyed by map name alone.
    std::set<std::string> expected;
    for (const auto& m : poolMaps()) {
        expected.insert(m.name + ".gps");
    }
    std::set<std::string> shipped;
    // Every directory entry counts, whatever its extension, so a stray file fails the comparison
    // just as a missing network does.
    for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_RES_DIR) / "mapgpsdata")) {
        shipped.insert(entry.path().filename().string());
    }
    EXPECT_EQ(shipped, expected);
}

TEST(ShippedNetworksTest, EveryEdgeJoinsTwoDistinctPoints)
{
    const GpsDataLoader loader({fs::path(PROJECT_RES_DIR)});
    for (const auto& m : poolMaps()) {
        SCOPED_TRACE(m.name);
        engine::LogCapture log;
        const auto edges = loader.load(m.name);
        ASSERT_TRUE(edges.has_value());
        EXPECT_TRUE(log.errors().empty());
        EXPECT_GE(edges->size(), 20u);
        for (const GpsEdge& e : *edges) {
            // Points within one unit of each other on both axes count as the same point: 10,10 to
            // 11,11 fails, while 10,10 to 12,10 passes.
            EXPECT_TRUE(std::abs(e.x1 - e.x2) > 1 || std::abs(e.y1 - e.y2) > 1)
                << "an edge from " << e.x1 << "," << e.y1 << " to itself";
        }
        // The text is the writer's own: reading and writing it again gives the same bytes.
        const std::string text = readText(fs::path(PROJECT_RES_DIR) / GpsDataLoader::relativePath(m.name));
        EXPECT_EQ(GpsDataFile::format(*edges), text);
    }
}

TEST(ShippedNetworksTest, EveryMapOpensWithItsNetworkJoiningEveryBornPointToTheHero)
{
    testing_support::FrameHarness harness;
    ShippedRoot root;
    for (const auto& m : poolMaps()) {
        SCOPED_TRACE(m.path);
        engine::PhysicsWorld world;
        // A fixed seed gives every map the same random sequence on each run.
        engine::Random random(7);
        GpsSettings settings;
        settings.dataRoots = {fs::path(PROJECT_RES_DIR)};
        Map map({&world, &random, settings});
        // Capturing starts before the load, so messages from all three opening steps are seen.
        // Only lines containing "Gps" fail the test; other errors are let through.
        engine::LogCapture log;
        ASSERT_TRUE(map.synLoadMap(m.path));
        map.initWallCollider();
        map.initGpsLine();
        for (const std::string& line : log.errors()) {
            EXPECT_EQ(line.find("Gps"), std::string::npos) << line;
        }
        ASSERT_NE(map.getGps(), nullptr);
        const MapGps& network = map.getGps()->getMapGps();
        ASSERT_GT(network.getPointCount(), 0u) << "the map opened with an empty network";

        // As a chasing monster asks: from its four nearest points to the hero's nearest.
        const GpsPoint hero = map.getGpsPoint(map.getRoleBornPos());
        // Every path below ends at this point, so a detached one stops the test here.
        ASSERT_FALSE(hero.isDetached());
        const std::vector<MapPos>& born = map.getMapData().getMonstorBornPosList();
        // A short list would let the loop below pass while checking little or nothing.
        ASSERT_GE(born.size(), 8u);
        for (const MapPos& pos : born) {
            const engine::Vec2 at{static_cast<float>(pos.x), static_cast<float>(pos.y)};
            const std::array<GpsPoint, 4> near = map.getGpsPoints(at);
            // A monster whose four nearest points already include the hero's has arrived as far as
            // the network goes, so no path is asked for; the || below skips the search.
            const bool atHero = std::any_of(near.begin(), near.end(),
                                            [&](const GpsPoint& p) { return p.getIndex() == hero.getIndex(); });
            EXPECT_TRUE(atHero || map.getGpsShortestLineBy4Point(near, hero, at).has_value())
                << "no path from the monster point " << pos.x << "," << pos.y;
        }
        // The map is left while the world and random source it was given by address still exist;
        // both are declared before it and so outlive it.
        map.exit();
    }
}

} // namespace
