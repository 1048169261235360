// Every battle map the stage tables name: it parses without an error line, carries what the
// battle reads from it, keeps its born points and door slots on open floor, and draws with
// the chapter's generated tiles.
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/tiled/TiledMapNode.h"
#include "engine/tiled/TmxReader.h"

#include "ShippedPools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using shipped::PoolMap;
using shipped::poolMaps;
using shipped::readText;

struct Point {
    double x = 0, y = 0;
};

// A wall or water block in map coordinates (y up), as the battle builds it.
struct Block {
    // True for a wall, which stops bullets as well as the hero; false for water, which stops only
    // the hero.
    bool wall = true;
    // In outline order and not closed: the last corner joins the first.
    std::vector<Point> corners;
};

// Counts the edges to the right of the point; an odd count means inside. For a square from (0,0)
// to (10,10), the point (5,5) has only the edge at x = 10 to its right and is inside, while (12,5)
// has none and is outside.
bool insideBlock(const Block& block, Point p)
{
    // Crossing count: works for either winding and for concave outlines.
    bool inside = false;
    const auto& c = block.corners;
    // j trails i by one and starts at the last corner, which closes the outline. An empty outline
    // never enters the loop and gives false.
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        // An edge counts only if exactly one of its ends lies above the point. That skips
        // horizontal edges, so the division never meets a zero height, and counts a corner shared
        // by two edges correctly.
        if ((c[i].y > p.y) != (c[j].y > p.y) && p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

// A missing property reads as empty text, which matches neither "true" nor "false" in the block
// filter.
std::string propertyText(const engine::TmxObject& object, const char* name)
{
    const auto* property = engine::findProperty(object.properties, name);
    return property != nullptr ? property->value : std::string();
}

// Objects that do not stop the hero, or do not say plainly whether they stop bullets, are left out
// without a message. Comparing the result's size with the group's object count shows whether that
// happened.
std::vector<Block> blocksOf(const engine::TmxMap& map)
{
    std::vector<Block> blocks;
    const auto* group = map.findObjectGroup(DEFINE::mapData::object::wallBlock);
    if (group == nullptr) {
        return blocks;
    }
    for (const auto& object : group->objects) {
        const std::string bullet = propertyText(object, DEFINE::mapData::Property::coliderBullet);
        const std::string role = propertyText(object, DEFINE::mapData::Property::coliderRole);
        if (role != "true" || (bullet != "true" && bullet != "false")) {
            continue;
        }
        Block block{bullet == "true", {}};
        if (object.shape == engine::TmxObjectShape::Polygon) {
            for (const auto& p : object.points) {
                // Polygon points are offsets from the object with y pointing down, while the
                // object's own position has y up, hence the minus. An object at (100,200) with the
                // point (30,40) gives the corner (130,160).
                block.corners.push_back({object.x + p.x, object.y - p.y});
            }
        } else {
            // A rectangle grows up and to the right from its position: 50 by 20 at (100,200)
            // reaches (150,220).
            block.corners = {{object.x, object.y},
                             {object.x + object.width, object.y},
                             {object.x + object.width, object.y + object.height},
                             {object.x, object.y + object.height}};
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::optional<engine::TmxMap> readMap(const std::string& path, std::vector<std::string>* errors)
{
    // Must be in place before the read, so that error lines logged while parsing land in it.
    engine::LogCapture capture;
    engine::TmxReader reader(PROJECT_RES_DIR);
    auto map = reader.read(path);
    if (errors != nullptr) {
        *errors = capture.errors();
    }
    return map;
}

} // namespace

TEST(ShippedMapsTest, EveryPoolNamesItsOwnMapOnceAndAllExist)
{
    const auto& maps = poolMaps();
    ASSERT_EQ(maps.size(), 82u);
    // Sets drop duplicates, so a full count of 82 proves that no name and no path occurs twice.
    std::set<std::string> names, paths;
    for (const auto& m : maps) {
        names.insert(m.name);
        paths.insert(m.path);
        EXPECT_TRUE(fs::is_regular_file(fs::path(PROJECT_RES_DIR) / m.path)) << m.path;
    }
    EXPECT_EQ(names.size(), 82u);
    EXPECT_EQ(paths.size(), 82u);
    EXPECT_TRUE(names.count("mission6-6") && names.count("noviceguide-2"));
}

TEST(ShippedMapsTest, EveryMapLoadsWithWhatTheBattleReads)
{
    std::set<std::string> layouts;
    for (const auto& m : poolMaps()) {
        SCOPED_TRACE(m.path);
        std::vector<std::string> errors;
        const auto map = readMap(m.path, &errors);
        ASSERT_TRUE(map.has_value());
        // The message is evaluated only when the check fails, and then there is a first error to
        // show.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(map->orientation, "orthogonal");
        EXPECT_GE(map->pixelWidth(), 1280);
        EXPECT_GE(map->pixelHeight(), 720);

        // One chapter tileset whose picture resgen draws, and two tile layers with their order.
        ASSERT_EQ(map->tilesets.size(), 1u);
        const auto& tileset = map->tilesets.front();
        EXPECT_TRUE(fs::is_regular_file(fs::path(GENERATED_RES_DIR) / tileset.imagePath)) << tileset.imagePath;
        EXPECT_EQ(tileset.tileWidth, map->tileWidth);
        ASSERT_EQ(map->tileLayers.size(), 2u);
        bool anyBlockTile = false;
        for (const auto& layer : map->tileLayers) {
            const auto* z = engine::findProperty(layer.properties, DEFINE::mapData::Property::zOrder);
            ASSERT_NE(z, nullptr) << layer.name;
            EXPECT_TRUE(z->asNumber().has_value());
            for (const auto gid : layer.gids) {
                // The high bits of a TMX gid hold flip flags; without the mask a flipped tile
                // would look like a huge id.
                const auto id = gid & engine::kTmxGidMask;
                // The last valid id is firstGid + tileCount - 1: 40 for 40 tiles starting at 1. An
                // empty cell is 0 and passes.
                EXPECT_LE(id, static_cast<std::uint32_t>(tileset.firstGid + tileset.tileCount - 1));
                anyBlockTile = anyBlockTile || (layer.name == "blocks" && id != 0);
            }
        }
        EXPECT_TRUE(anyBlockTile);

        // The actors' layer exists: the hero's group has its draw order.
        const auto* player = map->findObjectGroup(DEFINE::mapData::object::role);
        ASSERT_NE(player, nullptr);
        EXPECT_NE(engine::findProperty(player->properties, DEFINE::mapData::Property::zOrder), nullptr);
        EXPECT_EQ(player->objects.size(), 1u);
        const auto* monsters = map->findObjectGroup(DEFINE::mapData::object::monstor);
        ASSERT_NE(monsters, nullptr);
        EXPECT_GE(monsters->objects.size(), 8u);
        const auto* doors = map->findObjectGroup(DEFINE::mapData::object::nextmission);
        ASSERT_NE(doors, nullptr);
        EXPECT_GE(doors->objects.size(), 1u);

        // Every block is a wall or water the battle understands; polygons have 3 corners or more.
        const auto* walls = map->findObjectGroup(DEFINE::mapData::object::wallBlock);
        ASSERT_NE(walls, nullptr);
        // Equal counts mean that the filter dropped no object, so each one is a wall or water.
        EXPECT_EQ(blocksOf(*map).size(), walls->objects.size());
        for (const auto& object : walls->objects) {
            if (object.shape == engine::TmxObjectShape::Polygon) {
                EXPECT_GE(object.points.size(), 3u);
            } else {
                EXPECT_EQ(object.shape, engine::TmxObjectShape::Rectangle);
            }
        }

        // Decorations name frames of their generated sheets.
        const auto* masks = map->findObjectGroup(DEFINE::mapData::object::mask);
        ASSERT_NE(masks, nullptr);
        EXPECT_FALSE(masks->objects.empty());
        for (const auto& object : masks->objects) {
            const std::string sheet = std::string(DEFINE::mapData::res::rootPath) +
                                      propertyText(object, DEFINE::mapData::Property::path) + DEFINE::mapData::res::plistEnd;
            const fs::path sheetFile = fs::path(GENERATED_RES_DIR) / sheet;
            ASSERT_TRUE(fs::is_regular_file(sheetFile)) << sheet;
            // A sheet without a frames entry yields an empty object, so the lookup below fails as
            // a check instead of throwing.
            const json frames = json::parse(readText(sheetFile)).value("frames", json::object());
            EXPECT_TRUE(frames.contains(propertyText(object, DEFINE::mapData::Property::name) + DEFINE::mapData::res::pngEnd));
            const auto* z = engine::findProperty(object.properties, DEFINE::mapData::Property::zOrder);
            EXPECT_TRUE(z != nullptr && z->asNumber().has_value());
        }
        // A fingerprint of the walls in file order, from position and width only; height and
        // polygon points do not take part. Two maps with equal fingerprints would leave the set
        // smaller than the pool list.
        std::string layout;
        for (const auto& object : walls->objects) {
            layout += std::to_string(object.x) + "," + std::to_string(object.y) + "," + std::to_string(object.width) + ";";
        }
        layouts.insert(layout);
    }
    // Each room has its own walls: no layout is shipped twice.
    EXPECT_EQ(layouts.size(), poolMaps().size());
}

TEST(ShippedMapsTest, BornPointsAndDoorSlotsStandOnOpenFloor)
{
    using namespace DEFINE::mapData::object;
    for (const auto& m : poolMaps()) {
        SCOPED_TRACE(m.path);
        const auto map = readMap(m.path, nullptr);
        ASSERT_TRUE(map.has_value());
        const auto blocks = blocksOf(*map);
        for (const char* groupName : {role, monstor, boss, nextmission}) {
            const auto* group = map->findObjectGroup(groupName);
            // A map need not have every group, for instance a boss; the role, monster and door
            // groups are required by the test above.
            if (group == nullptr) {
                continue;
            }
            for (const auto& object : group->objects) {
                // Object positions and block corners share the same y-up coordinates, so they
                // compare directly. Only the position is tested, not the object's extent.
                const Point p{object.x, object.y};
                EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < map->pixelWidth() && p.y < map->pixelHeight())
                    << groupName << " " << object.id;
                for (const auto& block : blocks) {
                    EXPECT_FALSE(insideBlock(block, p)) << groupName << " object " << object.id << " at " << p.x << ","
                                                        << p.y << " stands in a " << (block.wall ? "wall" : "water");
                }
            }
        }
    }
}

TEST(ShippedMapsTest, WallsAndWaterDrawInTheirOwnTones)
{
    render_test::OffscreenFrame frame;
    auto scene = engine::Scene::create();
    auto map = readMap("map/101/mission1-1.tmx", nullptr);
    ASSERT_TRUE(map.has_value());
    // Collected before the map is moved into the node below, after which it can no longer be read.
    const auto blocks = blocksOf(*map);
    scene->addChild(std::make_unique<engine::TiledMapNode>(std::move(*map)));
    frame.render(*scene, "mission1-1");
    // The bottom border is wall; find open floor in the row above it.
    const auto wall = frame.at(200, 20);
    // Steps right by 64 until the point lies in no block: with 96 and 160 covered, it stops at
    // 224. The bound at 1200 ends the search if the whole row is blocked.
    float x = 96;
    while (x < 1200 && std::any_of(blocks.begin(), blocks.end(), [&](const Block& b) { return insideBlock(b, {x, 160}); })) {
        x += 64;
    }
    const auto floor = frame.at(x, 160);
    // Adds the differences of the three channels, so a change of (30, 20, 15) makes 65 and passes,
    // while a sum of exactly 60 does not.
    EXPECT_GT(std::abs(wall.r - floor.r) + std::abs(wall.g - floor.g) + std::abs(wall.b - floor.b), 60);
}
