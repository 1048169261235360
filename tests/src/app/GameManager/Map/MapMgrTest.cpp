/*
 * Runs MapMgr against real map files and a real physics world, with a GameMgr supplying the battle
 * context. The manager owns one current map: createSynMapByIndex takes a JSON value, drops the
 * former map and answers the new one, or null after logging an error. The tests watch the world's
 * body count to see whether a dropped map took its shapes along. Frame phases go through the
 * manager, with the physics step made by the test between update and late update.
 */
#include "app/GameManager/Map/MapMgr.h"

#include "MapFixture.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using map_test::MapFixture;
using map_test::MapSpec;

// GameMgr is constructed from events and config, so both have to be declared before it.
struct Battle {
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
};

MapSpec roomWithPlayers()
{
    MapSpec spec;
    // A point object has zero size, so its y survives the flip into the file and back: 640 - 200 =
    // 440 in the file, 200 again once loaded.
    spec.groups = {{"player", std::string("1"), {{100, 200, 0, 0, {}, {}}, {300, 400, 0, 0, {}, {}}}},
                   {"nextmission", std::nullopt, {{50, 60, 0, 0, {}, {}}}},
                   {"wallBlock", std::nullopt, {map_test::wallRect(200, 360, 100, 40)}}};
    return spec;
}

class MapMgrTest : public testing::Test {
protected:
    MapMgrTest() : mgr(battle.game.getContext())
    {
        mgr.setWorldProvider([this] { return &fixture.world(); });
        mgr.setGpsSettings(fixture.settings());
    }

    // Members are destroyed in reverse order, so mgr and its map go first, while the fixture's
    // world still exists.
    MapFixture fixture;
    Battle battle;
    MapMgr mgr;
};

TEST_F(MapMgrTest, RefusesAPathThatIsNoText)
{
    engine::LogCapture log;
    EXPECT_EQ(mgr.createSynMapByIndex(nlohmann::json(12)), nullptr);
    EXPECT_EQ(mgr.createSynMapByIndex(nlohmann::json()), nullptr);
    // Each refusal logs one error that names the JSON type it received.
    ASSERT_EQ(log.errors().size(), 2U);
    EXPECT_EQ(log.errors()[0], "MapMgr:createSynMapByIndex map_path is number,excepted string");
    EXPECT_EQ(log.errors()[1], "MapMgr:createSynMapByIndex map_path is null,excepted string");
    EXPECT_EQ(mgr.getCurMap(), nullptr);
}

TEST_F(MapMgrTest, ANewMapReplacesTheCurrentOneAndItsShapes)
{
    const std::string first = fixture.writeMap("room1", roomWithPlayers());
    const std::string second = fixture.writeMap("room2", roomWithPlayers());
    Map* one = mgr.createSynMapByIndex(nlohmann::json(first));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(mgr.getCurMap(), one);
    EXPECT_EQ(one->getMapPath(), first);
    const std::size_t bodies = fixture.world().bodyCount();
    EXPECT_GT(bodies, 0U);
    Map* two = mgr.createSynMapByIndex(second);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(mgr.getCurMap(), two);
    // An equal count shows that the first room's bodies are gone; had they stayed, the world would
    // hold two rooms' worth.
    EXPECT_EQ(fixture.world().bodyCount(), bodies);
    EXPECT_EQ(two->getWallBlockRects().size(), 1U);

    // A map that cannot be read leaves no current map behind.
    engine::LogCapture log;
    EXPECT_EQ(mgr.createSynMapByIndex(std::string("map/1/missing.tmx")), nullptr);
    EXPECT_EQ(mgr.getCurMap(), nullptr);
    EXPECT_TRUE(log.contains("MapMgr:createSynMapByIndex cannot open map map/1/missing.tmx"));
    EXPECT_EQ(fixture.world().bodyCount(), 0U);
}

TEST_F(MapMgrTest, BornPointsDrawFromTheBattlesRandomSource)
{
    Map* map = mgr.createSynMapByIndex(fixture.writeMap("room", roomWithPlayers()));
    ASSERT_NE(map, nullptr);
    // Points count from 1, so the queued 2 selects the second player object. Index 0, tested
    // below, is out of range and gives (0, 0).
    battle.game.getContext().getRandom().queueInt(2);
    EXPECT_EQ(map->getRoleBornPos(), engine::Vec2(300, 400));
    EXPECT_EQ(map->getRoleBornPos(1), engine::Vec2(100, 200));
    EXPECT_EQ(map->getRoleBornPos(0), engine::Vec2(0, 0));
    EXPECT_EQ(map->getMonstorBornPos(), engine::Vec2(0, 0));  // no "monster" objects
}

TEST_F(MapMgrTest, FramePhasesReachTheNetworkAndExitDropsTheMap)
{
    // The settings name this folder without creating it, and the network file is to be written
    // there.
    std::filesystem::create_directories(fixture.root() / "out");
    mgr.setGpsSettings(fixture.settings(1));
    Map* map = mgr.createSynMapByIndex(fixture.writeMap("room", roomWithPlayers()));
    ASSERT_NE(map, nullptr);
    // Building the network is spread over frames, and four are enough for this small room.
    for (int i = 0; i < 4; ++i) {
        mgr.onPreUpdate(1.0 / 64);
        mgr.onUpdate(1.0 / 64);
        fixture.world().step();
        mgr.onLateUpdate(1.0 / 64);
    }
    EXPECT_TRUE(std::filesystem::exists(fixture.root() / "out" / "room.gps"));
    mgr.exit();
    EXPECT_EQ(mgr.getCurMap(), nullptr);
    EXPECT_EQ(mgr.getState(), GAME_STATE::exit);
}

TEST_F(MapMgrTest, AMapWithoutAFileHoldsWhatItIsGiven)
{
    Map* map = mgr.createMap();
    ASSERT_NE(map, nullptr);
    map->addNextMissionPos(engine::Vec2(5, 6));
    // The count starts at 1 after one addition and the index is 1-based too, so position 1 is the
    // one just added.
    EXPECT_EQ(map->getNextMissionPosCount(), 1);
    EXPECT_EQ(map->getNextMissionPos(1), engine::Vec2(5, 6));
    EXPECT_FALSE(map->getSize());
}

} // namespace
