#include "engine/physics/PhysicsBodyComponent.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace engine {
namespace {

TEST(PhysicsBodyComponentTest, BodyFollowsTheNodesWorldPose)
{
    PhysicsWorld world;
    auto parent = Node::create();
    parent->setPosition(100, 50);
    Node* view = parent->addChild(Node::create());
    view->setPosition(20, 0);
    PhysicsBodyComponent component(world, *view);
    PhysicsBody* body = component.body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->userData(), view);
    EXPECT_EQ(body->pose().position, (PhysicsVec2{120, 50}));
    PhysicsShape* edge = body->addEdge({0, 0}, {10, 0});

    parent->setRotation(90); // clockwise: the child swings below the parent
    world.step();
    EXPECT_NEAR(body->pose().position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(body->pose().position.y, 30.0f, 1e-3f);
    EXPECT_NEAR(body->pose().rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(edge->worldPoints()[1].y, 20.0f, 1e-3f);
}

// The rotation is taken again whenever the node's turn changes, also back to a turn seen
// before; a move alone keeps it.
TEST(PhysicsBodyComponentTest, RotationFollowsEveryTurnOfTheNode)
{
    PhysicsWorld world;
    auto node = Node::create();
    PhysicsBodyComponent component(world, *node);
    PhysicsBody* body = component.body();
    struct Case {
        float rotation;
        Vec2 position;
    };
    const Case cases[] = {{0, {0, 0}},  {30, {0, 0}},  {30, {12, -4}}, {0, {12, -4}},
                          {30, {1, 2}}, {-90, {1, 2}}, {180, {3, 3}},  {0, {3, 3}}};
    for (const Case& c : cases) {
        node->setRotation(c.rotation);
        node->setPosition(c.position.x, c.position.y);
        world.step();
        EXPECT_EQ(body->pose().rotation, node->getWorldRotation()) << c.rotation;
        const Vec2 expected = node->getWorldPosition();
        EXPECT_EQ(body->pose().position, (PhysicsVec2{expected.x, expected.y})) << c.rotation;
    }
}

TEST(PhysicsBodyComponentTest, GoesWithItsBodyAndOutlivesEitherSide)
{
    std::optional<PhysicsWorld> world(std::in_place);
    auto node = Node::create();
    node->setPosition(5, 5);
    auto component = std::make_unique<PhysicsBodyComponent>(*world, *node);
    const std::uint64_t id = component->body()->id();
    component.reset();
    EXPECT_EQ(world->findBody(id), nullptr);

    // Node first: the body stays where the node last was.
    component = std::make_unique<PhysicsBodyComponent>(*world, *node);
    // Contact handlers find the view through the body's carrier.
    EXPECT_EQ(component->body()->carrier()->carrierNode(), node.get());
    node.reset();
    EXPECT_EQ(component->node(), nullptr);
    EXPECT_EQ(component->body()->carrier()->carrierNode(), nullptr);
    world->step();
    EXPECT_EQ(component->body()->pose().position, (PhysicsVec2{5, 5}));

    // World first: the component lets go without touching it.
    world.reset();
    EXPECT_EQ(component->body(), nullptr);
    component.reset();
}

} // namespace
} // namespace engine
