/*
 * Builds shapes on bodies and checks what they give back: corners, winding, filters, ids, and
 * refusal of degenerate input. The later tests let bodies follow a carrier, whose pose reaches the
 * body when it is created, when it is switched back on, and at each step while it is on. They
 * change the carrier's pose and compare the body before and after a step to tell these moments
 * apart.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/IPhysicsCarrier.h"

#include <gtest/gtest.h>

#include <utility>

#include <vector>

namespace engine {
namespace {

// The pose is a public field, so a test moves the carrier by assigning to it; nothing tells the
// world, which has to read it again.
class FixedCarrier final : public IPhysicsCarrier {
public:
    PhysicsPose physicsPose() const override { return pose; }
    PhysicsPose pose;
};

TEST(PhysicsShapeTest, BoxGivesCategoryAndCornersCounterClockwise)
{
    PhysicsWorld world;
    PhysicsBodyDef def;
    def.pose.position = {100, 50};
    PhysicsBody* body = world.createBody(def);
    // The size is full width and height and the second argument shifts the box: x runs from 5 - 10
    // = -5 to 5 + 10 = 15, y from -5 to 5. The body's {100, 50} is then added for the world
    // corners. The braces hold category, contact mask and tag, in that order.
    PhysicsShape* box = body->addBox({20, 10}, {5, 0}, {256, 1, 4});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind(), PhysicsShapeKind::Box);
    EXPECT_EQ(box->category(), 256u);
    EXPECT_EQ(box->contactMask(), 1u);
    EXPECT_EQ(box->tag(), 4);
    EXPECT_EQ(box->localPoints(),
              (std::vector<PhysicsVec2>{{-5, -5}, {15, -5}, {15, 5}, {-5, 5}}));
    EXPECT_EQ(box->worldPoints(),
              (std::vector<PhysicsVec2>{{95, 45}, {115, 45}, {115, 55}, {95, 55}}));
    // A positive signed area means counter-clockwise with y pointing up.
    EXPECT_GT(signedArea(box->worldPoints()), 0.0f);
}

TEST(PhysicsShapeTest, ClockwisePolygonIsGivenBackCounterClockwise)
{
    PhysicsWorld world;
    PhysicsBody* body = world.createBody({});
    // Map polygons arrive with y negated, which turns their winding round.
    const PhysicsVec2 clockwise[] = {{0, 0}, {0, 40}, {40, 40}, {40, 0}};
    // The offset moves the 40 px square to 10..50 on both axes. That is why {30, 30} is inside
    // while {5, 5}, inside the outline as given, is not.
    PhysicsShape* polygon = body->addPolygon(clockwise, {10, 10});
    ASSERT_NE(polygon, nullptr);
    const std::vector<PhysicsVec2> corners = polygon->localPoints();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_GT(signedArea(corners), 0.0f);
    // Turning the winding round must keep the size: 40 * 40 = 1600.
    EXPECT_NEAR(signedArea(corners), 1600.0f, 1e-3f);
    EXPECT_TRUE(polygon->containsPoint({30, 30}));
    EXPECT_FALSE(polygon->containsPoint({5, 5}));
}

TEST(PhysicsShapeTest, DegenerateShapesAreRefusedWithOneErrorLine)
{
    PhysicsWorld world;
    PhysicsBody* body = world.createBody({});
    const PhysicsVec2 twoCorners[] = {{0, 0}, {10, 0}};
    // Three corners on one line: enough corners, but no area.
    const PhysicsVec2 flat[] = {{0, 0}, {10, 0}, {20, 0}};
    struct Case {
        const char* name;
        // Wraps the call so that it runs inside the loop, while that case's log capture is
        // listening.
        std::function<PhysicsShape*()> add;
        const char* line;
    };
    const Case cases[] = {
        {"empty box", [&] { return body->addBox({0, 10}); }, "PhysicsBody:addBox"},
        {"negative circle", [&] { return body->addCircle(-1); }, "PhysicsBody:addCircle"},
        {"two corners", [&] { return body->addPolygon(twoCorners); }, "PhysicsBody:addPolygon"},
        {"flat polygon", [&] { return body->addPolygon(flat); }, "PhysicsBody:addPolygon"},
        {"point edge", [&] { return body->addEdge({3, 3}, {3, 3}); }, "PhysicsBody:addEdge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one error does not include lines from the
        // cases before.
        LogCapture capture;
        EXPECT_EQ(c.add(), nullptr);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_TRUE(capture.contains(c.line));
    }
    // A refused shape must leave nothing behind on the body.
    EXPECT_EQ(body->shapeCount(), 0u);
}

TEST(PhysicsShapeTest, RemovedShapesAndBodiesAreNoLongerFound)
{
    PhysicsWorld world;
    PhysicsBody* body = world.createBody({});
    PhysicsShape* a = body->addCircle(5);
    PhysicsShape* b = body->addBox({4, 4});
    PhysicsShape* c = body->addEdge({0, 0}, {10, 0});
    // The ids are read now because the shapes are gone by the time they are looked up again.
    const std::uint64_t idA = a->id();
    const std::uint64_t idB = b->id();
    EXPECT_NE(idA, idB);
    EXPECT_EQ(world.findShape(idA), a);

    body->removeShape(a);
    EXPECT_EQ(world.findShape(idA), nullptr);
    // Removing the first shape keeps the others in the order they were added.
    EXPECT_EQ(body->shapes(), (std::vector<PhysicsShape*>{b, c}));

    body->removeAllShapes();
    EXPECT_EQ(body->shapeCount(), 0u);
    EXPECT_EQ(world.findShape(idB), nullptr);

    // Ids are not reused by later shapes.
    PhysicsShape* d = body->addCircle(5);
    EXPECT_NE(d->id(), idA);
    const std::uint64_t bodyId = body->id();
    world.destroyBody(body);
    EXPECT_EQ(world.findBody(bodyId), nullptr);
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST(PhysicsShapeTest, BodyMaskGoesOnEveryShapeItHolds)
{
    PhysicsWorld world;
    PhysicsBody* body = world.createBody({});
    PhysicsShape* foot = body->addCircle(5, {}, {2, 107, 3});
    PhysicsShape* hitBox = body->addBox({10, 20}, {0, 10}, {2, 107, 4});
    // Replaces the mask 107 on both shapes; categories and tags stay as they were.
    body->setContactMask(97);
    EXPECT_EQ(foot->contactMask(), 97u);
    EXPECT_EQ(hitBox->contactMask(), 97u);
    EXPECT_EQ(foot->category(), 2u);
    EXPECT_EQ(foot->tag(), 3);
    // A shape added later keeps its own mask.
    PhysicsShape* later = body->addCircle(5, {}, {2, 107, 3});
    EXPECT_EQ(later->contactMask(), 107u);
}

TEST(PhysicsShapeTest, BodyFollowsItsCarrierAtEachStep)
{
    PhysicsWorld world;
    FixedCarrier carrier;
    carrier.pose = {{10, 20}, 0};
    int owner = 0;
    PhysicsBodyDef def;
    def.carrier = &carrier;
    def.userData = &owner;
    PhysicsBody* body = world.createBody(def);
    PhysicsShape* box = body->addBox({10, 10});
    EXPECT_EQ(body->userData(), &owner);
    // Creating the body already took the carrier's pose; no step has run yet.
    EXPECT_EQ(body->pose().position, (PhysicsVec2{10, 20}));

    carrier.pose = {{200, 100}, 0};
    EXPECT_TRUE(world.queryPoint({200, 100}).empty()); // not before the step
    world.step();
    EXPECT_EQ(world.queryPoint({200, 100}), (std::vector<PhysicsShape*>{box}));

    // A switched-off body does not follow; switching on takes the carrier's pose at once.
    body->setEnabled(false);
    carrier.pose = {{-50, -50}, 0};
    world.step();
    // Still the pose from the last step made while the body was on.
    EXPECT_EQ(body->pose().position, (PhysicsVec2{200, 100}));
    body->setEnabled(true);
    EXPECT_EQ(body->pose().position, (PhysicsVec2{-50, -50}));
    EXPECT_EQ(world.queryPoint({-50, -50}), (std::vector<PhysicsShape*>{box}));
}

// The step moves exactly the bodies that are switched on and carried, while bodies come and
// go (their table slots serving again), switch and change carriers, also inside a pose read.
TEST(PhysicsShapeTest, StepFollowsOnlyCarriedBodiesThatAreOn)
{
    PhysicsWorld world;
    FixedCarrier carrier;
    carrier.pose = {{0, 0}, 0};
    PhysicsBodyDef def;
    def.carrier = &carrier;
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 6; ++i) {
        bodies.push_back(world.createBody(def));
    }
    bodies[1]->setEnabled(false);
    // Without a carrier the body keeps the pose it has, here the origin.
    bodies[2]->setCarrier(nullptr);
    world.destroyBody(bodies[3]);
    world.destroyBody(bodies[4]);
    // New bodies take the freed slots: one off from the start, one carried only later.
    PhysicsBodyDef offDef = def;
    offDef.enabled = false;
    PhysicsBody* bornOff = world.createBody(offDef);
    PhysicsBody* carriedLater = world.createBody({});
    carriedLater->setCarrier(&carrier);
    // Changed only after all the switching above, so a body at {30, 40} was moved by the step and
    // one at {0, 0} was left out of it.
    carrier.pose = {{30, 40}, 0};
    world.step();
    struct Case {
        PhysicsBody* body;
        PhysicsVec2 expected;
    };
    const Case cases[] = {{bodies[0], {30, 40}}, {bodies[1], {0, 0}},  {bodies[2], {0, 0}},
                          {bodies[5], {30, 40}}, {bornOff, {0, 0}},    {carriedLater, {30, 40}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.body->pose().position, c.expected) << "body " << c.body->id();
    }

    // Switching back on and carrying again join the next step.
    bodies[1]->setEnabled(true);
    bodies[2]->setCarrier(&carrier);
    bornOff->setEnabled(true);
    // Switching on takes the carrier's pose at once, which was still {30, 40}. Changing it
    // afterwards means only the step can bring the bodies to {-5, 5}.
    carrier.pose = {{-5, 5}, 0};
    world.step();
    // The bodies at indices 3 and 4 were destroyed, so their pointers must not be used here.
    for (PhysicsBody* body : {bodies[0], bodies[1], bodies[2], bodies[5], bornOff, carriedLater}) {
        EXPECT_EQ(body->pose().position, (PhysicsVec2{-5, 5})) << "body " << body->id();
    }

    // A carrier that destroys one later body and switches another off while poses are read.
    struct Wrecker final : IPhysicsCarrier {
        PhysicsWorld* world = nullptr;
        PhysicsBody* victim = nullptr;
        PhysicsBody* later = nullptr;
        PhysicsPose physicsPose() const override
        {
            if (victim != nullptr) {
                // The exchange clears victim before destroyBody runs, so the wrecking happens once
                // and later reads just return the pose. The cast is needed because physicsPose is
                // const; it is allowed since the wrecker object itself is not const.
                world->destroyBody(std::exchange(const_cast<Wrecker*>(this)->victim, nullptr));
                later->setEnabled(false);
            }
            return {{7, 7}, 0};
        }
    } wrecker;
    wrecker.world = &world;
    wrecker.victim = carriedLater;
    wrecker.later = bornOff;
    // Only this body reads from the wrecker; the others stay on the shared carrier, so {7, 7} and
    // {9, 9} show which carrier each one followed.
    bodies[5]->setCarrier(&wrecker);
    carrier.pose = {{9, 9}, 0};
    world.step();
    EXPECT_EQ(bodies[0]->pose().position, (PhysicsVec2{9, 9}));
    EXPECT_EQ(bodies[5]->pose().position, (PhysicsVec2{7, 7}));
    // Switched off during the step before its own pose was taken, so it stays where the previous
    // step put it.
    EXPECT_EQ(bornOff->pose().position, (PhysicsVec2{-5, 5}));
    // Eight bodies were made, six in the loop and two after it; two were destroyed at the start
    // and one by the wrecker, which leaves five.
    EXPECT_EQ(world.bodyCount(), 5u);
}

TEST(PhysicsShapeTest, CarrierRotationIsClockwiseDegrees)
{
    PhysicsWorld world;
    FixedCarrier carrier;
    carrier.pose = {{0, 0}, 90};
    PhysicsBodyDef def;
    def.carrier = &carrier;
    PhysicsBody* body = world.createBody(def);
    // An edge pointing right, turned 90 degrees clockwise, points down.
    PhysicsShape* edge = body->addEdge({0, 0}, {100, 0});
    const std::vector<PhysicsVec2> ends = edge->worldPoints();
    EXPECT_NEAR(ends[1].x, 0.0f, 1e-3f);
    EXPECT_NEAR(ends[1].y, -100.0f, 1e-3f);

    PhysicsBodyDef wallDef;
    wallDef.isStatic = true;
    // The offset puts the box at x -10 to 10 and y -90 to -70, across the turned edge, which runs
    // down x 0 from y 0 to -100.
    PhysicsShape* below = world.createBody(wallDef)->addBox({20, 20}, {0, -80});
    std::vector<PhysicsShape*> hits;
    world.step();
    world.rayCast({-50, -80}, {50, -80}, [&](const PhysicsRayHit& hit) {
        hits.push_back(hit.shape);
        return true;
    });
    // At y -80 the ray meets the box's left face at x -10 first and the edge at x 0 after it. Had
    // the edge turned the other way, it would lie above the ray and be missed.
    EXPECT_EQ(hits, (std::vector<PhysicsShape*>{below, edge}));
}

} // namespace
} // namespace engine
