/*
 * Follows a map's path network from generation to use. In generating mode, wall shapes are grown,
 * key points are set around their corners and a test line joins every pair of points; lines
 * blocked by a grown shape are dropped and the rest written to a file after a few frames. In
 * normal mode that file is loaded into a graph that answers nearest points and shortest paths. The
 * fixture builds maps and networks in its own root folder, and frames must be run by hand for the
 * generator to advance.
 */
#include "MapFixture.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Map/GpsShapes.h"
#include "app/UI/Game/Map/GpsNode.h"
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using map_test::GroupSpec;
using map_test::MapFixture;
using map_test::MapSpec;
using map_test::ObjectSpec;

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The wall spans x 200 to 300 and y 360 to 400; the expected coordinates in the tests that open
// this map derive from it.
MapSpec oneRect()
{
    MapSpec spec;
    spec.groups.push_back({"wallBlock", std::nullopt, {map_test::wallRect(200, 360, 100, 40)}});
    return spec;
}

// Each side of the wall moves out by 64: x from 200 - 64 = 136 to 300 + 64 = 364, y from 360 - 64
// = 296 to 400 + 64 = 464. The four edges follow the order of the point pairs (1,2), (1,4), (2,3)
// and (3,4).
const char* const kOneRectNetwork = "local line = { }\n"
                                    "line[#line + 1] = { {x = 136, y = 296},{ x = 136, y = 464} }\n"
                                    "line[#line + 1] = { {x = 136, y = 296},{ x = 364, y = 296} }\n"
                                    "line[#line + 1] = { {x = 136, y = 464},{ x = 364, y = 464} }\n"
                                    "line[#line + 1] = { {x = 364, y = 464},{ x = 364, y = 296} }\n"
                                    "return line";

TEST(GpsGenerator, OneRectangleGivesItsFourSidesInPairOrder)
{
    MapFixture fixture;
    const std::string path = fixture.writeMap("onerect", oneRect());
    std::filesystem::create_directories(fixture.root() / "out");
    // Passing 1 selects generation; the tests that load a network use 0 or the default settings.
    auto map = fixture.open(path, fixture.settings(1));
    ASSERT_TRUE(map);
    Gps* gps = map->getGps();
    ASSERT_EQ(gps->getKeyPoints().size(), 4U);
    EXPECT_EQ(gps->getKeyPoints()[0], (MapPos{136, 296}));
    EXPECT_EQ(gps->getKeyPoints()[1], (MapPos{136, 464}));
    EXPECT_EQ(gps->getKeyPoints()[2], (MapPos{364, 464}));
    EXPECT_EQ(gps->getKeyPoints()[3], (MapPos{364, 296}));
    // Four points give 4 * 3 / 2 = 6 pairs.
    ASSERT_EQ(gps->getTestLines().size(), 6U);
    EXPECT_EQ(gps->getBeginCreate(), 0);
    EXPECT_EQ(gps->getGpsNode()->getTestLineCount(), 6U);

    const auto file = fixture.root() / "out" / "onerect.gps";
    fixture.runFrames(*map, 3);
    // Nothing may be written in the first three frames; the file appears with the fourth.
    EXPECT_FALSE(std::filesystem::exists(file));
    fixture.runFrames(*map, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readAll(file), kOneRectNetwork);
    // The diagonals (pairs (1,3) and (2,4)) were blocked.
    EXPECT_TRUE(gps->getTestLines()[1].blocked);
    // Pairs are listed as (1,2), (1,3), (1,4), (2,3), (2,4), (3,4), so the diagonals sit at
    // indexes 1 and 4.
    EXPECT_TRUE(gps->getTestLines()[4].blocked);
    // The blocked lines leave the view at the 6th late update.
    fixture.runFrames(*map, 1);
    EXPECT_EQ(gps->getGpsNode()->getTestLineCount(), 6U);
    fixture.runFrames(*map, 1);
    EXPECT_EQ(gps->getGpsNode()->getTestLineCount(), 4U);
    // Lines are looked up by a number counted from 1, so 2 is the blocked pair (1,3) and 1 the
    // open pair (1,2).
    EXPECT_EQ(gps->getGpsNode()->findTestLine(2), nullptr);
    EXPECT_NE(gps->getGpsNode()->findTestLine(1), nullptr);
}

TEST(GpsGenerator, WrittenNetworkLoadsBackIntoTheSameGraph)
{
    MapFixture fixture;
    const std::string path = fixture.writeMap("onerect", oneRect());
    fixture.writeNetwork("onerect", kOneRectNetwork);
    auto map = fixture.open(path);
    ASSERT_TRUE(map);
    const MapGps& network = map->getGps()->getMapGps();
    EXPECT_EQ(network.getPointCount(), 4U);
    // Each of the four stored edges counts once per direction.
    EXPECT_EQ(network.getLineCount(), 8U);
    // Round the rectangle: from lower-left to upper-right by either side.
    const auto from = map->getGpsPoint({130, 290});
    const auto to = map->getGpsPoint({370, 470});
    const auto path2 = map->getGpsShortestLine(from, to);
    ASSERT_TRUE(path2);
    // Start corner, one corner between, end corner. Both ways round cost the same, so the test
    // does not fix which one is taken.
    EXPECT_EQ(path2->size(), 3U);
    // The cost adds squared lengths: the sides are 464 - 296 = 168 and 364 - 136 = 228 long, which
    // makes 28224 + 51984 = 80208.
    EXPECT_EQ(path2->getRoadCost(), 168.0 * 168 + 228.0 * 228);
}

TEST(GpsGenerator, GrownShapesAndKeyPointsOfPolygons)
{
    MapFixture fixture;
    MapSpec spec;
    ObjectSpec rect = map_test::wallRect(200, 360, 100, 40);
    // A square with an extra corner in the middle of its lower side (file y down: the lower
    // side is y = 0 after negation).
    ObjectSpec square{100, 100, 0, 0, {{0, 0}, {50, 0}, {100, 0}, {100, -100}, {0, -100}}, {}};
    // These properties make the second shape water instead of wall, as its category shows below.
    square.properties = {{"bullet", "false"}, {"role", "true"}};
    spec.groups.push_back({"wallBlock", std::nullopt, {rect, square}});
    const std::string path = fixture.writeMap("shapes", spec);
    auto map = fixture.open(path, fixture.settings(1));
    ASSERT_TRUE(map);
    GpsNode* view = map->getGps()->getGpsNode();
    ASSERT_NE(view, nullptr);
    const auto shapes = view->getGrowBody()->body()->shapes();
    ASSERT_EQ(shapes.size(), 2U);
    // A 100 x 40 rectangle grows to 224 x 164 around the same centre.
    float minX = 1e9F, maxX = -1e9F, minY = 1e9F, maxY = -1e9F;
    for (const auto& p : shapes[0]->localPoints()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The shape grows by 62 on each side, 100 + 2 * 62 = 224, while key points are pushed out by
    // 64. The gap of 2 keeps lines along a side clear of the grown shape.
    EXPECT_FLOAT_EQ(maxX - minX, 224);
    EXPECT_FLOAT_EQ(maxY - minY, 164);
    EXPECT_FLOAT_EQ((maxX + minX) / 2, 250);
    EXPECT_FLOAT_EQ((maxY + minY) / 2, 380);
    EXPECT_EQ(shapes[0]->category(), static_cast<std::uint32_t>(DEFINE::coliderFlag::wall));
    // The middle corner between parallel edges adds nothing: 4 grown corners, water.
    EXPECT_EQ(shapes[1]->localPoints().size(), 4U);
    EXPECT_EQ(shapes[1]->category(), static_cast<std::uint32_t>(DEFINE::coliderFlag::water));
    // Key points: 4 of the rectangle, then 4 of the square pushed 64 out diagonally.
    const auto& keys = map->getGps()->getKeyPoints();
    ASSERT_EQ(keys.size(), 8U);
    // The square's corner at (100, 100) moves by 64 on both axes, to (36, 36).
    EXPECT_NEAR(keys[4].x, 100 - 64, 1e-9);
    EXPECT_NEAR(keys[4].y, 100 - 64, 1e-9);
    // Points of both shapes are paired with one another: 8 * 7 / 2 = 28.
    EXPECT_EQ(map->getGps()->getTestLines().size(), 28U);
}

TEST(GpsGenerator, PushedCornersLieOnTheBisector)
{
    // A right angle: pushed by d along the bisector, the corner is d from both edges.
    const auto pushed = GpsShapes::pushCorners({{0, 0}, {100, 0}, {0, 100}}, 60);
    ASSERT_EQ(pushed.size(), 3U);
    // Moving 60 on each axis is a step of about 84.9 along the bisector, which leaves the corner
    // 60 away from both edges.
    EXPECT_NEAR(pushed[0].x, -60, 1e-9);
    EXPECT_NEAR(pushed[0].y, -60, 1e-9);
    // Points on one line enclose nothing, so no corners come back.
    EXPECT_TRUE(GpsShapes::pushCorners({{0, 0}, {50, 0}, {100, 0}}, 60).empty());
}

TEST(GpsGenerator, WritesNowhereWithoutAnOutputFolderOrAValidName)
{
    MapFixture fixture;
    const std::string path = fixture.writeMap("onerect", oneRect());
    GpsSettings settings = fixture.settings(1);
    settings.outputFolder.clear();
    auto map = fixture.open(path, settings);
    ASSERT_TRUE(map);
    engine::LogCapture log;
    // Four frames are what the generator needs to reach its write, so the refusal is seen at the
    // usual moment.
    fixture.runFrames(*map, 4);
    EXPECT_FALSE(map->getGps()->isWritten());
    EXPECT_TRUE(log.contains("Gps:writeGpsDataFile no output folder for onerect"));

    // The space is allowed in a map file's name but not in a network name, so the map opens and
    // only the write is refused.
    const std::string oddPath = fixture.writeMap("odd name", oneRect());
    auto odd = fixture.open(oddPath, fixture.settings(1));
    ASSERT_TRUE(odd);
    engine::LogCapture oddLog;
    // Called directly, without running the frames that would lead up to the write.
    EXPECT_FALSE(odd->getGps()->writeGpsDataFile());
    EXPECT_TRUE(oddLog.contains("has no valid network name"));
    // Neither refusal may leave an output folder behind.
    EXPECT_FALSE(std::filesystem::exists(fixture.root() / "out"));
}

TEST(GpsNetwork, MapWithoutUsableNetworkOpensEmptyAndLogs)
{
    MapFixture fixture;
    const std::string missing = fixture.writeMap("nonet", oneRect());
    const std::string bad = fixture.writeMap("badnet", oneRect());
    // The edge line holds a call in place of two points, so the parser refuses the whole file.
    fixture.writeNetwork("badnet", "local line = { }\nline[#line + 1] = loadstring('x')\nreturn line");
    for (const std::string& path : {missing, bad}) {
        engine::LogCapture log;
        auto map = fixture.open(path);
        ASSERT_TRUE(map) << path;
        EXPECT_EQ(map->getGps()->getMapGps().getPointCount(), 0U);
        EXPECT_TRUE(log.contains("Gps:initGpsLine map " + path + " opens with an empty path network")) << path;
        // One error comes from loading the network and one from Gps, which names the map it opens
        // without paths.
        EXPECT_EQ(log.errors().size(), 2U) << path;
        // Queries answer detached points and no paths.
        const auto point = map->getGpsPoint({5, 6});
        // With no points in the graph, a query still returns a point object, marked as detached,
        // and a path request gives an empty result.
        EXPECT_TRUE(point.isDetached());
        EXPECT_FALSE(map->getGpsShortestLine(point, point));
    }
}

TEST(GpsNetwork, DebugDrawingAddsLoadedEdgesAsTestLines)
{
    MapFixture fixture;
    const std::string path = fixture.writeMap("onerect", oneRect());
    fixture.writeNetwork("onerect", kOneRectNetwork);
    GpsSettings settings = fixture.settings(0);
    settings.debugLines = true;
    auto map = fixture.open(path, settings);
    ASSERT_TRUE(map);
    GpsNode* view = map->getGps()->getGpsNode();
    // One line per stored edge, although the graph counts each edge in both directions.
    EXPECT_EQ(view->getTestLineCount(), 4U);
    const engine::PhysicsShape* line = view->findTestLine(DEFINE::coliderFlag::tag::gps);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->category(), static_cast<std::uint32_t>(DEFINE::coliderFlag::testLine));
    EXPECT_EQ(line->contactMask(), 97U);
    // Lines touching walls in normal mode change nothing.
    engine::LogCapture log;
    // Loaded lines may touch walls as the physics runs; in this mode that must log no error.
    fixture.runFrames(*map, 2);
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
