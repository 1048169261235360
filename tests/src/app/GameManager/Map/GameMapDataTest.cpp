/*
 * Exercises the store a map fills while loading: born points, wall shapes, door positions and
 * layer orders. The lists are addressed from 1, and an index outside them gives the origin or an
 * empty optional instead of failing. Invalid shapes and points are logged and left out, which the
 * tests observe through a log capture.
 */
#include "app/GameManager/Map/GameMapData.h"

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GameMapData, BornPointsByIndexRandomOrOrigin)
{
    GameMapData data;
    engine::Random random;
    // With no points stored, both a random pick and an index give the origin.
    EXPECT_EQ(data.getRoleBornPos(std::nullopt, random), (MapPos{0, 0}));
    EXPECT_EQ(data.getRoleBornPos(1, random), (MapPos{0, 0}));
    data.addMonstorBornPos(std::vector<MapPos>{{1, 2}, {3, 4}, {5, 6}});
    struct Case {
        std::optional<int> index;
        MapPos expected;
    };
    // Of three points, 1 and 3 are the first and last; 0, 4 and -1 fall outside and give the
    // origin. The 99 only labels a failure message.
    for (const Case& c : {Case{1, {1, 2}}, Case{3, {5, 6}}, Case{0, {0, 0}}, Case{4, {0, 0}}, Case{-1, {0, 0}}}) {
        EXPECT_EQ(data.getMonstorBornPos(c.index, random), c.expected) << c.index.value_or(99);
    }
    // The queued value replaces the next random draw: 2 picks the second point, and the empty
    // queue afterwards proves that the draw took place.
    random.queueInt(2);
    EXPECT_EQ(data.getMonstorBornPos(std::nullopt, random), (MapPos{3, 4}));
    EXPECT_EQ(random.queuedCount(), 0U);
    // An index never draws.
    random.queueInt(3);
    (void)data.getMonstorBornPos(1, random);
    EXPECT_EQ(random.queuedCount(), 1U);
}

TEST(GameMapData, InvalidEntriesAreLoggedAndSkipped)
{
    engine::LogCapture log;
    GameMapData data;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    data.addBossBornPos(std::vector<MapPos>{{1, 1}, {nan, 0}, {2, 2}});
    // The NaN entry is dropped, but the valid one behind it is still added.
    EXPECT_EQ(data.getBossBornPosList().size(), 2U);
    EXPECT_TRUE(log.contains("GameMapData:addBossBornPos"));
    data.addWallBlockRect(std::vector<WallBlockRect>{{0, 0, 10, 10, 0}, {0, 0, 0, 10, 0}}, 64);
    ASSERT_EQ(data.getWallBlockRects().size(), 1U);
    // The stored flag is the 64 passed to the call, not the 0 in the entry.
    EXPECT_EQ(data.getWallBlockRects()[0].flag, 64);
    EXPECT_TRUE(log.contains("GameMapData:addWallBlockRect"));
    EXPECT_EQ(log.errors().size(), 2U);
}

TEST(GameMapData, PolygonNeedsThreeVertices)
{
    engine::LogCapture log;
    GameMapData data;
    EXPECT_FALSE(data.addWallBlockPolygon({5, 5, {{0, 0}, {10, 0}}, 0}, 64));
    EXPECT_TRUE(data.getWallBlockPolygon().empty());
    ASSERT_EQ(log.errors().size(), 1U);
    EXPECT_EQ(log.errors()[0], "GameMapData:addWallBlockPolygon points is must greater than 3,but it is 2");
    // Three vertices are enough, and here too the flag argument replaces the polygon's own 0.
    EXPECT_TRUE(data.addWallBlockPolygon({5, 5, {{0, 0}, {10, 0}, {0, 10}}, 0}, 32));
    ASSERT_EQ(data.getWallBlockPolygon().size(), 1U);
    EXPECT_EQ(data.getWallBlockPolygon()[0].flag, 32);
}

TEST(GameMapData, DoorSlotsAndLayerOrders)
{
    GameMapData data;
    data.addNextMissionPos({10, 20});
    data.addNextMissionPos({30, 40});
    EXPECT_EQ(data.getNextMissionPosCount(), 2);
    EXPECT_EQ(data.getNextMissionPos(2), (MapPos{30, 40}));
    EXPECT_FALSE(data.getNextMissionPos(0));
    EXPECT_FALSE(data.getNextMissionPos(3));
    data.setObjectLayerData("player", 5);
    EXPECT_EQ(data.getObjectLayerData("player"), 5);
    // An unknown layer reads as 0, so it cannot be told apart from one stored with order 0.
    EXPECT_EQ(data.getObjectLayerData("never"), 0);
}

} // namespace
