/*
 * Writes small tile maps to disk, loads them through the fixture and checks both results of a
 * load: the plain data model and the node tree with its physics bodies. One full map feeds most
 * tests, and a bare map and unusable paths cover the rest. Object groups become layers keyed by
 * draw order, into which roles, monsters and doors are then placed, while bullets go onto the map
 * node itself. Slot numbers passed to the map count from 1.
 */
#include "app/UI/Game/Map/MapNode.h"

#include "../../../GameManager/Map/MapFixture.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/IScript.h"
#include "app/UI/Game/Map/GpsNode.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using map_test::GroupSpec;
using map_test::MapFixture;
using map_test::MapSpec;
using map_test::ObjectSpec;
using map_test::wallRect;

// The smallest view an actor can have: a plain node with empty update hooks, so that whatever
// position and order a test reads were set by the map.
class ActorView : public engine::Node, public MyNode {
    KIND_CLASS(ActorView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
};
KIND_DEFINE_NODE(ActorView, "Node", MyNode)

class Actor : public IScript {
    KIND_CLASS(Actor)
public:
    // The node is bound at construction, because the map's add methods position and attach it.
    Actor() { bindNode(std::make_unique<ActorView>()); }
};
KIND_DEFINE(Actor, IScript)

ObjectSpec point(double x, double y) { return {x, y, 0, 0, {}, {}}; }

// A map with every kind of object the battle reads.
MapSpec fullMap()
{
    MapSpec spec;
    // One tile layer with a numeric order, one without any and one whose order is not a number, to
    // cover the three ways an order is settled.
    spec.tileLayerZOrders = {std::string("-5"), std::nullopt, std::string("high")};
    spec.groups = {
        {"player", std::string("3"), {point(100, 200), point(300, 400)}},
        {"monster", std::string("3"), {point(10, 20), point(30, 40), point(50, 60)}},
        {"boss", std::nullopt, {point(500, 500)}},
        {"nextmission", std::string("2"), {point(600, 100), point(20, 600)}},
        {"wallBlock", std::nullopt,
         {
             wallRect(0, 0, 64, 64, "true", "true"),     // wall
             wallRect(100, 0, 64, 64, "false", "true"),  // water
             wallRect(200, 0, 64, 64, "true", "false"),  // nothing
             wallRect(300, 0, 64, 64, "false", "false"), // nothing
             wallRect(400, 0, 64, 64, nullptr, nullptr), // nothing
             wallRect(500, 0, 64, 64, "true", nullptr),  // nothing
         }},
        {"GPS", std::nullopt, {point(1, 1)}},
        {"effect", std::nullopt, {point(2, 2)}},
    };
    // Polygon points are relative to the object's position. The line has just two points, so it
    // cannot enclose an area and must be refused.
    ObjectSpec triangle{320, 320, 0, 0, {{0, 0}, {64, 0}, {0, 64}}, {{"bullet", "true"}, {"role", "true"}}};
    ObjectSpec line{400, 400, 0, 0, {{0, 0}, {64, 10}}, {{"bullet", "true"}, {"role", "true"}}};
    // A second group under a name already used: its polygons have to be read in addition to the
    // first group's rectangles.
    spec.groups.push_back({"wallBlock", std::nullopt, {triangle, line}});
    // Each decoration names its own layer through its zOrder property, 3 for the tree and 7 for
    // the rock, apart from the group's order 9. The third object has no name and is there to be
    // skipped.
    ObjectSpec tree{100, 100, 40, 80, {}, {{"name", "tree"}, {"path", "/chapter1"}, {"zOrder", "3"}, {"flip", "true"}}};
    ObjectSpec rock{200, 150, 20, 20, {}, {{"name", "rock"}, {"path", "/chapter1"}, {"zOrder", "7"}}};
    ObjectSpec noName{0, 0, 10, 10, {}, {{"path", "/chapter1"}}};
    spec.groups.push_back({"mask", std::string("9"), {tree, rock, noName}});
    return spec;
}

TEST(MapNode, ReadsEveryObjectGroupIntoTheModel)
{
    MapFixture fixture;
    const std::string path = fixture.writeMap("full", fullMap());
    // Capturing starts before the map is opened, since the refusal is logged during the load.
    engine::LogCapture log;
    auto map = fixture.open(path);
    ASSERT_TRUE(map);
    const GameMapData& data = map->getMapData();
    EXPECT_EQ(data.getRoleBornPosList(), (std::vector<MapPos>{{100, 200}, {300, 400}}));
    EXPECT_EQ(data.getMonstorBornPosList().size(), 3U);
    EXPECT_EQ(data.getBossBornPosList(), (std::vector<MapPos>{{500, 500}}));
    EXPECT_EQ(map->getNextMissionPosCount(), 2);
    // Slot 1 is the first object of the group.
    EXPECT_EQ(map->getNextMissionPos(1), engine::Vec2(600, 100));

    // Only bullet+role = wall and no-bullet+role = water make shapes.
    ASSERT_EQ(data.getWallBlockRects().size(), 2U);
    EXPECT_EQ(data.getWallBlockRects()[0], (WallBlockRect{0, 0, 64, 64, DEFINE::coliderFlag::wall}));
    EXPECT_EQ(data.getWallBlockRects()[1], (WallBlockRect{100, 0, 64, 64, DEFINE::coliderFlag::water}));
    // The polygon's y is negated; the two-point one is refused with its line.
    ASSERT_EQ(data.getWallBlockPolygon().size(), 1U);
    const WallBlockPolygon& triangle = data.getWallBlockPolygon()[0];
    EXPECT_EQ(triangle.x, 320);
    EXPECT_EQ(triangle.y, 320);
    // The third point (0, 64) turns into (0, -64); the object's own position is not negated.
    EXPECT_EQ(triangle.points, (std::vector<MapPos>{{0, 0}, {64, 0}, {0, -64}}));
    EXPECT_TRUE(log.contains("GameMapData:addWallBlockPolygon points is must greater than 3,but it is 2"));

    EXPECT_EQ(map->getObjectLayerData("player"), 3);
    EXPECT_EQ(map->getObjectLayerData("nextmission"), 2);
    // The group carries no order, which reads as 0.
    EXPECT_EQ(map->getObjectLayerData("boss"), 0);
    ASSERT_TRUE(map->getSize());
    EXPECT_EQ(map->getSize()->width, 640);
    EXPECT_EQ(map->getSize()->height, 640);
}

TEST(MapNode, LayersShareDrawOrdersAndTileLayersTakeTheirOwn)
{
    MapFixture fixture;
    auto map = fixture.open(fixture.writeMap("full", fullMap()));
    ASSERT_TRUE(map);
    MapNode* view = map->getMapNode();
    engine::TiledMapNode* tiled = view->getTiledMap();
    ASSERT_NE(tiled, nullptr);
    const auto& layers = tiled->getLayers();
    ASSERT_EQ(layers.size(), 3U);
    EXPECT_EQ(layers[0]->getLocalZOrder(), -5);
    EXPECT_EQ(layers[1]->getLocalZOrder(), 1);  // the loader's own order
    EXPECT_EQ(layers[2]->getLocalZOrder(), 0);  // not a number
    EXPECT_TRUE(layers[0]->isAntiAlias());
    // "player" and "monster" share order 3, which the tree decoration also uses.
    engine::Node* actors = view->getObjectLayer("player");
    ASSERT_NE(actors, nullptr);
    EXPECT_EQ(actors, view->getObjectLayer("monster"));
    EXPECT_EQ(actors, view->getObjectLayerByZOrder(3));
    // Object layers hang under the tile map's node, next to the tile layers, so the draw orders of
    // both are compared with each other.
    EXPECT_EQ(actors->getParent(), tiled);
    EXPECT_EQ(actors->getLocalZOrder(), 3);
    // 2 comes from "nextmission", 3 from the actors, 7 from the rock and 9 from the "mask" group
    // itself. Asking for an order nobody used, such as 4, gives null and creates nothing.
    for (int order : {2, 3, 7, 9}) {
        EXPECT_NE(view->getObjectLayerByZOrder(order), nullptr) << order;
    }
    EXPECT_EQ(view->getObjectLayerByZOrder(4), nullptr);
}

TEST(MapNode, DecorationsStandByTheirLowerEdge)
{
    MapFixture fixture;
    engine::LogCapture log;
    auto map = fixture.open(fixture.writeMap("full", fullMap()));
    ASSERT_TRUE(map);
    MapNode* view = map->getMapNode();
    const auto treeLayer = view->getObjectLayerByZOrder(3)->getChildren();
    ASSERT_EQ(treeLayer.size(), 1U);
    auto* tree = dynamic_cast<engine::Sprite*>(treeLayer[0]);
    ASSERT_NE(tree, nullptr);
    // x = 100 + 40 / 2 = 120 and y = 100 + 1.5 * 80 = 220. The draw order uses another height, y +
    // h = 180, negated, which puts the tree in the same scale as actors sorted by minus their y.
    EXPECT_EQ(tree->getPosition(), engine::Vec2(120, 220));  // (x + w / 2, y + 1.5 h)
    EXPECT_EQ(tree->getLocalZOrder(), -180);
    EXPECT_EQ(tree->getContentSize().width, 40);
    EXPECT_TRUE(tree->isFlippedX());
    const auto rockLayer = view->getObjectLayerByZOrder(7)->getChildren();
    ASSERT_EQ(rockLayer.size(), 1U);
    EXPECT_FALSE(dynamic_cast<engine::Sprite*>(rockLayer[0])->isFlippedX());
    EXPECT_TRUE(log.contains("MapNode:addDecoration object"));
}

TEST(MapNode, WallShapesCarryTheirCategoriesAndMasks)
{
    // The wall shapes must come out the same whether or not the GPS body is made; its presence is
    // the one thing expected to differ.
    for (int createGps : {0, 1}) {
        MapFixture fixture;
        auto map = fixture.open(fixture.writeMap("full", fullMap()), fixture.settings(createGps));
        ASSERT_TRUE(map);
        const auto shapes = map->getMapNode()->getBody()->body()->shapes();
        ASSERT_EQ(shapes.size(), 3U) << createGps;
        EXPECT_EQ(shapes[0]->category(), 64U);
        // 159 and 135 differ by 24, that is by the bits 16 and 8: walls make contact with two
        // categories that water lets pass.
        EXPECT_EQ(shapes[0]->contactMask(), 159U);
        EXPECT_EQ(shapes[1]->category(), 32U);
        EXPECT_EQ(shapes[1]->contactMask(), 135U);
        EXPECT_EQ(shapes[2]->kind(), engine::PhysicsShapeKind::Polygon);
        EXPECT_EQ(shapes[0]->tag(), 0);
        // A box centred on its rectangle.
        EXPECT_EQ(shapes[1]->offset(), (engine::PhysicsVec2{132, 32}));
        GpsNode* gpsView = map->getGps()->getGpsNode();
        ASSERT_NE(gpsView, nullptr);
        EXPECT_EQ(gpsView->getParent(), map->getMapNode());
        EXPECT_EQ(gpsView->getGrowBody() != nullptr, createGps == 1);
        if (createGps == 1) {
            EXPECT_EQ(gpsView->getGrowBody()->body()->shapes().size(), 3U);
            const engine::PhysicsShape* line = gpsView->findTestLine(1);
            ASSERT_NE(line, nullptr);
            // 96 = 64 + 32, the wall and water categories checked above, so the line meets both.
            EXPECT_EQ(line->contactMask(), 96U);
        }
    }
}

TEST(MapNode, ActorsStandInThePlayerLayerByTheirHeight)
{
    MapFixture fixture;
    auto map = fixture.open(fixture.writeMap("full", fullMap()));
    ASSERT_TRUE(map);
    MapNode* view = map->getMapNode();
    engine::Node* actors = view->getObjectLayer("player");

    Actor hero;
    ASSERT_TRUE(view->addRole(hero, 2));
    EXPECT_EQ(hero.getNode()->getParent(), actors);
    EXPECT_EQ(hero.getNode()->getPosition(), engine::Vec2(300, 400));
    // The order is minus y, so an actor with a smaller y gets a higher order: the monster at y =
    // 60 below gets -60 and ranks above this hero at -400.
    EXPECT_EQ(hero.getNode()->getLocalZOrder(), -400);

    Actor lost;
    // The map has two player points. A slot past them still adds the actor and returns true,
    // unlike a door, which is refused when its slot does not exist.
    ASSERT_TRUE(view->addRole(lost, 3));  // out of range: the origin
    EXPECT_EQ(lost.getNode()->getPosition(), engine::Vec2(0, 0));

    Actor drawn;
    // An empty place makes the map draw a slot at random; the queued 3 picks the third monster
    // point, (50, 60).
    fixture.random().queueInt(3);
    bool bornBeforeAdded = false;
    ASSERT_TRUE(view->addMonstor(drawn, MapNode::MonstorPlace{}, [&] {
        // The callback has to run between placing and attaching: the position is already set, but
        // there is no parent yet.
        bornBeforeAdded = drawn.getNode()->getParent() == nullptr && drawn.getNode()->getPosition() == engine::Vec2(50, 60);
    }));
    EXPECT_TRUE(bornBeforeAdded);
    EXPECT_EQ(drawn.getNode()->getLocalZOrder(), -60);

    Actor placed;
    ASSERT_TRUE(view->addMonstor(placed, engine::Vec2(7, 8)));
    EXPECT_EQ(placed.getNode()->getPosition(), engine::Vec2(7, 8));

    Actor door;
    ASSERT_TRUE(view->addDoor(door, 2));
    EXPECT_EQ(door.getNode()->getPosition(), engine::Vec2(20, 600));
    // Doors get a fixed order and do not sort by height as actors do.
    EXPECT_EQ(door.getNode()->getLocalZOrder(), MapNode::kDoorOrder);
    Actor noSlot;
    EXPECT_FALSE(view->addDoor(noSlot, 3));

    Actor bullet;
    view->addBullet(bullet, {15, 25});
    // A bullet's parent is the map node and not the actors' layer.
    EXPECT_EQ(bullet.getNode()->getParent(), view);
    EXPECT_EQ(bullet.getNode()->getPosition(), engine::Vec2(15, 25));
}

TEST(MapNode, WithoutAPlayerLayerActorsGoToADefaultLayerWithOneLogLine)
{
    MapFixture fixture;
    MapSpec spec;
    spec.groups = {{"monster", std::nullopt, {point(10, 20)}}};
    auto map = fixture.open(fixture.writeMap("bare", spec));
    ASSERT_TRUE(map);
    MapNode* view = map->getMapNode();
    ASSERT_EQ(view->getObjectLayer("player"), nullptr);
    // Started after the load, so the count at the end covers just the two actors added below.
    engine::LogCapture log;
    Actor hero;
    // The missing layer is made on this first use, at order 0, and stays registered under
    // "player", so the next lookup finds it.
    EXPECT_TRUE(view->addRole(hero));
    engine::Node* layer = view->getObjectLayer("player");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(hero.getNode()->getParent(), layer);
    EXPECT_EQ(hero.getNode()->getPosition(), engine::Vec2(0, 0));  // no "player" objects
    Actor monster;
    EXPECT_TRUE(view->addMonstor(monster, 1));
    EXPECT_EQ(monster.getNode()->getParent(), layer);
    EXPECT_EQ(monster.getNode()->getPosition(), engine::Vec2(10, 20));
    // Two actors were added but one error is logged, because the monster finds the layer that the
    // hero's call created.
    ASSERT_EQ(log.errors().size(), 1U);
    EXPECT_NE(log.errors()[0].find("no object layer for group \"player\""), std::string::npos);
}

TEST(MapNode, MapPathsStayUnderTheResourceRoot)
{
    MapFixture fixture;
    (void)fixture.writeMap("full", fullMap());
    // The third path goes down two folders and up three, so it ends above the root although it
    // starts inside. The last one stays inside but names a file that was not written.
    for (const std::string path : {"../full.tmx", "/etc/passwd", "map/1/../../../x.tmx", "map/1/none.tmx"}) {
        engine::LogCapture log;
        // Built directly and not through the fixture's open, so that the map can still be examined
        // after a failed load.
        Map map(Map::Context{&fixture.world(), &fixture.random(), fixture.settings()});
        EXPECT_FALSE(map.synLoadMap(path)) << path;
        EXPECT_FALSE(log.errors().empty()) << path;
        // A refused load must leave the model empty, with nothing half read.
        EXPECT_EQ(map.getMapData().getRoleBornPosList().size(), 0U);
    }
}

} // namespace
