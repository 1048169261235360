/*
 * Casts rays, asks which shapes hold a point and records debug drawing over small scenes whose
 * answers follow from box centres and sizes. Each test gets its own world from the fixture;
 * wallBox fills it with static boxes, and castAll gathers hits in the order the ray callback
 * receives them. Only the drawing test steps the world, so in the others creating, switching off
 * and destroying bodies must show in the queries without a step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/RecordingDebugDraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    // The centre goes into the body's pose and the box sits at the body's origin. The size is the
    // full width and height: {40, 40} at x 100 spans x 80 to 120. The mask has all bits set, so
    // only the category tells these walls apart.
    PhysicsShape* wallBox(PhysicsVec2 centre, PhysicsVec2 size, std::uint32_t category = 64)
    {
        PhysicsBodyDef def;
        def.isStatic = true;
        def.pose.position = centre;
        return world.createBody(def)->addBox(size, {}, {category, 0xFFFFFFFFu, 0});
    }

    std::vector<PhysicsRayHit> castAll(PhysicsVec2 from, PhysicsVec2 to)
    {
        std::vector<PhysicsRayHit> hits;
        world.rayCast(from, to, [&](const PhysicsRayHit& hit) {
            // Returning true keeps the ray going, so hits beyond the first are gathered too.
            hits.push_back(hit);
            return true;
        });
        return hits;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsQueryTest, RayCrossesTwoBoxesInOrderWithNormals)
{
    // Created far one first, so the order cannot come from creation.
    PhysicsShape* far = wallBox({300, 0}, {40, 40});
    PhysicsShape* near = wallBox({100, 0}, {40, 40}, 32);
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "left to right" : "right to left");
        const PhysicsVec2 from = forward ? PhysicsVec2{0, 0} : PhysicsVec2{400, 0};
        const PhysicsVec2 to = forward ? PhysicsVec2{400, 0} : PhysicsVec2{0, 0};
        const std::vector<PhysicsRayHit> hits = castAll(from, to);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].shape, forward ? near : far);
        EXPECT_EQ(hits[1].shape, forward ? far : near);
        // Half of the 40 px width is 20, so going right the ray enters at 100 - 20 = 80 and 300 -
        // 20 = 280. Going left it enters through the right-hand faces, at 300 + 20 = 320 and then
        // 100 + 20 = 120.
        const float faceNear = forward ? 80.0f : 320.0f;
        const float faceFar = forward ? 280.0f : 120.0f;
        EXPECT_NEAR(hits[0].point.x, faceNear, 0.5f);
        EXPECT_NEAR(hits[1].point.x, faceFar, 0.5f);
        EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-3f);
        for (const PhysicsRayHit& hit : hits) {
            // The normal points back towards where the ray came from, so its sign turns with the
            // direction.
            EXPECT_NEAR(hit.normal.x, forward ? -1.0f : 1.0f, 1e-4f);
            EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);
        }
        EXPECT_LT(hits[0].fraction, hits[1].fraction);
    }
    EXPECT_EQ(far->category(), 64u);
    EXPECT_EQ(near->category(), 32u);
}

TEST_F(PhysicsQueryTest, RayLooksOnlyAtTheCategoriesItIsGiven)
{
    PhysicsShape* water = wallBox({100, 0}, {40, 40}, 32);
    // Stands between the other two with category 8, which none of the casts below asks for, so a
    // filtered ray must pass through it.
    wallBox({200, 0}, {40, 40}, 8);
    // Two category bits: one shared bit is enough for a hit, so both 32 | 64 and 1 find this wall.
    PhysicsShape* wall = wallBox({300, 0}, {40, 40}, 64 | 1);
    const auto cast = [&](std::uint32_t categories) {
        std::vector<PhysicsShape*> shapes;
        world.rayCast(
            {0, 0}, {400, 0},
            [&](const PhysicsRayHit& hit) {
                shapes.push_back(hit.shape);
                return true;
            },
            categories);
        return shapes;
    };
    EXPECT_EQ(cast(32 | 64), (std::vector<PhysicsShape*>{water, wall}));
    EXPECT_EQ(cast(1), std::vector<PhysicsShape*>{wall});
    EXPECT_TRUE(cast(2).empty());
    // Without a category argument the ray reports all three boxes.
    EXPECT_EQ(castAll({0, 0}, {400, 0}).size(), 3u);
}

TEST_F(PhysicsQueryTest, RayStopsWhenTheCallbackSaysSo)
{
    wallBox({100, 0}, {40, 40});
    wallBox({300, 0}, {40, 40});
    int calls = 0;
    world.rayCast({0, 0}, {400, 0}, [&](const PhysicsRayHit&) {
        ++calls;
        // False ends the cast at the nearest box, so the one at x 300 is never reported.
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsQueryTest, RayMissesWhatItDoesNotReachAndSwitchedOffBodies)
{
    PhysicsShape* box = wallBox({100, 0}, {40, 40});
    // The box starts at x 80, so a ray ending at 50 falls 30 px short; the next one passes at y
    // 100, above the box's top at 20.
    EXPECT_TRUE(castAll({0, 0}, {50, 0}).empty());
    EXPECT_TRUE(castAll({0, 100}, {400, 100}).empty());
    // A ray of no length is accepted and gives no hits.
    EXPECT_TRUE(castAll({10, 10}, {10, 10}).empty());
    box->body()->setEnabled(false);
    // This ray would cross the box at x 80 if its body were on.
    EXPECT_TRUE(castAll({0, 0}, {400, 0}).empty());
}

TEST_F(PhysicsQueryTest, RayEntersASplitPolygonOnce)
{
    // An L is concave, so it is held as several convex pieces. The ray may cross more than one of
    // them, yet must report the shape once, where it first enters at x 0.
    const PhysicsVec2 outline[] = {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};
    PhysicsShape* wall = world.createBody({})->addPolygon(outline);
    ASSERT_NE(wall, nullptr);
    // Along the lower arm, across the inner edges between its pieces.
    const std::vector<PhysicsRayHit> hits = castAll({-50, 10}, {150, 10});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, wall);
    EXPECT_NEAR(hits[0].point.x, 0.0f, 0.5f);
}

TEST_F(PhysicsQueryTest, PointQueryFindsShapesThatHoldThePoint)
{
    PhysicsShape* big = wallBox({0, 0}, {100, 100});
    PhysicsBodyDef def;
    def.pose.position = {10, 0};
    PhysicsBody* mover = world.createBody(def);
    PhysicsShape* circle = mover->addCircle(20);
    // With the body at x 10 this edge runs along y 0 from x -490 to 510, right through the point
    // {200, 0} asked about below.
    mover->addEdge({-500, 0}, {500, 0});

    // {10, 5} is 5 px from the circle's centre and within the box's 50 px half size; {-40, 40} is
    // still in the box but far outside the circle's radius of 20.
    EXPECT_EQ(world.queryPoint({10, 5}), (std::vector<PhysicsShape*>{big, circle}));
    EXPECT_EQ(world.queryPoint({-40, 40}), (std::vector<PhysicsShape*>{big}));
    EXPECT_TRUE(world.queryPoint({200, 0}).empty()); // on the edge only: edges hold nothing
    EXPECT_TRUE(world.queryPoint({0, 300}).empty());
    EXPECT_TRUE(big->containsPoint({49, 49}));
    EXPECT_FALSE(big->containsPoint({51, 0}));

    mover->setEnabled(false);
    EXPECT_EQ(world.queryPoint({10, 5}), (std::vector<PhysicsShape*>{big}));
}

TEST_F(PhysicsQueryTest, RayCallbackMayRemoveALaterHit)
{
    PhysicsShape* near = wallBox({100, 0}, {40, 40});
    PhysicsShape* far = wallBox({300, 0}, {40, 40});
    std::vector<PhysicsShape*> seen;
    world.rayCast({0, 0}, {400, 0}, [&](const PhysicsRayHit& hit) {
        seen.push_back(hit.shape);
        if (hit.shape == near) {
            // The far box was on the ray's path, but once destroyed it must not be handed to the
            // callback, which would get a dead shape.
            world.destroyBody(far->body());
        }
        return true;
    });
    EXPECT_EQ(seen, (std::vector<PhysicsShape*>{near}));
}

TEST_F(PhysicsQueryTest, DebugDrawingFollowsTheMask)
{
    wallBox({0, 0}, {20, 20});
    PhysicsBody* body = world.createBody({});
    body->addCircle(5, {3, 0});
    body->addEdge({0, 0}, {10, 0});
    RecordingDebugDraw draw;
    world.drawDebug(draw);
    EXPECT_TRUE(draw.items().empty());

    world.setDebugDrawMask(kPhysicsDebugAll);
    // Contacts are found by the step, and the point count below is compared with them.
    world.step();
    world.drawDebug(draw);
    EXPECT_EQ(draw.count(RecordingDebugDraw::Kind::Polygon), 1u);
    EXPECT_EQ(draw.count(RecordingDebugDraw::Kind::Circle), 1u);
    EXPECT_EQ(draw.count(RecordingDebugDraw::Kind::Segment), 1u);
    EXPECT_EQ(draw.count(RecordingDebugDraw::Kind::Point), world.contactCount());
    EXPECT_GE(world.contactCount(), 1u);
    for (const auto& item : draw.items()) {
        if (item.kind == RecordingDebugDraw::Kind::Circle) {
            // The body stands at the origin, so the circle's offset is also its place in the
            // world.
            EXPECT_EQ(item.points.front(), (PhysicsVec2{3, 0}));
            EXPECT_EQ(item.radius, 5.0f);
        }
        if (item.kind == RecordingDebugDraw::Kind::Polygon) {
            EXPECT_EQ(item.points.size(), 4u);
        }
    }
}

} // namespace
} // namespace engine
