/*
 * Checks how nodes map points between their own space and the world, first alone, then through
 * parents, cached reads and changes of parent. The tests set up small trees, read positions and
 * compare them with values worked out by hand. Y points up and positive rotation is clockwise, in
 * degrees, so (x, y) turned by 90 becomes (y, -x). The last test checks the matrix product and
 * inverse directly, without nodes.
 */
#include "engine/core/Node.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// Turning by 90 or 180 degrees in floats leaves tiny remainders where the exact result is 0, so
// points are compared within this margin.
constexpr float kTolerance = 1e-3F;

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// An aggregate filled by position: the cases rely on this member order, and may leave out the
// trailing scale and rotation to get an unscaled, unturned node.
struct NodeSetup {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    float rotation = 0.0F;
};

void apply(Node& node, const NodeSetup& setup)
{
    node.setPosition(setup.position);
    node.setAnchorPoint(setup.anchor);
    node.setContentSize(setup.size);
    node.setScale(setup.scaleX, setup.scaleY);
    node.setRotation(setup.rotation);
}

// The local and world points are the same spot seen from both spaces. Each case is checked in both
// directions, so a setup needs non-zero scales to be invertible.
struct ConversionCase {
    const char* name;
    NodeSetup setup;
    Vec2 local;
    Vec2 world;
};

// A lone node: its parent space is world space.
TEST(NodeTransform, ConvertsNodePointsToWorldWithAnchorScaleAndClockwiseRotation)
{
    // World = position + rotate(scale(local - anchor * size)). For the first case the anchor is
    // (20, 10) inside the node and lands on (100, 50), so local (0, 0) is at (80, 40). For the
    // scale case (10, 10) is (5, 5) away from the anchor, which 2 and 3 stretch to (10, 15). In
    // the last case (5, 0) first doubles to (10, 0), then turns to (0, -10).
    const std::vector<ConversionCase> cases = {
        {"anchor centre", {{100, 50}, {0.5F, 0.5F}, {40, 20}}, {0, 0}, {80, 40}},
        {"anchor centre, far corner", {{100, 50}, {0.5F, 0.5F}, {40, 20}}, {40, 20}, {120, 60}},
        {"anchor bottom-left is the position", {{7, 9}, {0, 0}, {40, 20}}, {0, 0}, {7, 9}},
        {"anchor top-right", {{0, 0}, {1, 1}, {40, 20}}, {0, 0}, {-40, -20}},
        {"scale about the anchor", {{0, 0}, {0.5F, 0.5F}, {10, 10}, 2, 3}, {10, 10}, {10, 15}},
        {"mirrored x", {{0, 0}, {0, 0}, {10, 10}, -1, 1}, {10, 0}, {-10, 0}},
        {"90 clockwise turns +x to -y", {{0, 0}, {0, 0}, {10, 10}, 1, 1, 90}, {10, 0}, {0, -10}},
        {"90 clockwise turns +y to +x", {{0, 0}, {0, 0}, {10, 10}, 1, 1, 90}, {0, 10}, {10, 0}},
        {"-90 is counter-clockwise", {{0, 0}, {0, 0}, {10, 10}, 1, 1, -90}, {10, 0}, {0, 10}},
        {"rotation about the anchor", {{50, 50}, {0.5F, 0.5F}, {20, 20}, 1, 1, 180}, {0, 0}, {60, 60}},
        {"scale then rotate", {{0, 0}, {0, 0}, {10, 10}, 2, 1, 90}, {5, 0}, {0, -10}},
    };
    for (const auto& c : cases) {
        // The checks fail inside expectNear, so without the trace a failure would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.name);
        Node node;
        apply(node, c.setup);
        expectNear(node.convertToWorldSpace(c.local), c.world);
        expectNear(node.convertToNodeSpace(c.world), c.local);
    }
}

TEST(NodeTransform, ComposesThroughParents)
{
    Node root;
    auto* parent = root.addChild(Node::create());
    apply(*parent, {{100, 100}, {0, 0}, {0, 0}, 2, 2, 90});
    auto* child = parent->addChild(Node::create());
    child->setPosition(10, 0);
    // (10, 0) scaled by 2, turned 90 degrees clockwise, moved by (100, 100).
    expectNear(child->convertToWorldSpace({0, 0}), {100, 80});
    expectNear(child->getWorldPosition(), {100, 80});
    // The child has no rotation of its own; the 90 degrees come from the parent.
    EXPECT_NEAR(child->getWorldRotation(), 90.0F, kTolerance);
    expectNear(child->convertToNodeSpace({100, 80}), {0, 0});
}

TEST(NodeTransform, AnchorRelativeConversions)
{
    Node parent;
    // The anchor puts the parent's lower left corner at (150, 75), so the child at (10, 20) inside
    // it has its anchor at world (160, 95).
    apply(parent, {{200, 100}, {0.5F, 0.5F}, {100, 50}});
    auto* child = parent.addChild(Node::create());
    apply(*child, {{10, 20}, {0.5F, 0.5F}, {30, 30}});
    // The child's anchor sits at its position in the parent's node space.
    expectNear(child->convertToWorldSpaceAR({0, 0}), parent.convertToWorldSpace({10, 20}));
    expectNear(child->convertToNodeSpaceAR(child->getWorldPosition()), {0, 0});
    // Measured from the parent's anchor, the child's position is (10 - 50, 20 - 25).
    expectNear(parent.convertToNodeSpaceAR(child->getWorldPosition()), {-40, -5});
}

// Each read stores a world transform that the next change must make stale, so the reads between
// the changes are part of the test and cannot be merged into one at the end.
TEST(NodeTransform, CachedWorldTransformFollowsAncestorChanges)
{
    Node root;
    auto* parent = root.addChild(Node::create());
    auto* child = parent->addChild(Node::create());
    child->setPosition(5, 5);
    expectNear(child->getWorldPosition(), {5, 5});

    root.setPosition(100, 0); // a grandparent change
    expectNear(child->getWorldPosition(), {105, 5});
    parent->setRotation(90);
    // The child's offset (5, 5) turns clockwise to (5, -5), then the root adds 100 to x.
    expectNear(child->getWorldPosition(), {105, -5});
    parent->setScale(2);
    // Scale applies to the offset only: (5, -5) becomes (10, -10), while the root's 100 stays as
    // it is.
    expectNear(child->getWorldPosition(), {110, -10});
    child->setPosition(0, 0);
    expectNear(child->getWorldPosition(), {100, 0});
}

// World transforms read once stand until any node changes; then each reader sees the change,
// also one whose sibling already brought the shared parent up to date.
TEST(NodeTransform, WorldTransformsReadBeforeAChangeSeeIt)
{
    Node root;
    auto* parent = root.addChild(Node::create());
    auto* first = parent->addChild(Node::create());
    auto* second = parent->addChild(Node::create());
    auto* elsewhere = root.addChild(Node::create());
    first->setPosition(1, 0);
    second->setPosition(0, 1);
    expectNear(first->getWorldPosition(), {1, 0});
    expectNear(second->getWorldPosition(), {0, 1});
    // Reads again with no change in between, which must give the same answer.
    expectNear(second->getWorldPosition(), {0, 1});

    // A change in another branch must not disturb the values already read here.
    elsewhere->setPosition(50, 50);
    expectNear(first->getWorldPosition(), {1, 0});
    root.setPosition(10, 0);
    expectNear(first->getWorldPosition(), {11, 0});
    expectNear(second->getWorldPosition(), {10, 1});
    // The anchor now lies at (10, 10) inside the parent and stays at world (10, 0), which shifts
    // the parent's origin to (0, -10) and both children with it.
    parent->setContentSize({20, 20});
    parent->setAnchorPoint({0.5F, 0.5F});
    expectNear(first->getWorldPosition(), {1, -10});
    expectNear(second->getWorldPosition(), {0, -9});
    // Ownership passes to the caller here. With no parent left, the node's world position is just
    // its own position (0, 1), whatever was read before.
    std::unique_ptr<Node> moved = second->detachFromParent();
    ASSERT_NE(moved, nullptr);
    expectNear(moved->getWorldPosition(), {0, 1});
    Node* again = elsewhere->addChild(std::move(moved));
    // Root (10, 0), elsewhere (50, 50) and the node's own (0, 1) add up to (60, 51).
    expectNear(again->getWorldPosition(), {60, 51});
}

TEST(NodeTransform, MovingToAnotherParentTakesItsTransform)
{
    testing_support::FrameHarness harness;
    Node root;
    auto* left = root.addChild(Node::create());
    auto* right = root.addChild(Node::create());
    right->setPosition(300, 0);
    auto* child = left->addChild(Node::create());
    child->setPosition(1, 2);
    expectNear(child->getWorldPosition(), {1, 2});
    // The move keeps the local position (1, 2), not the place in the world, so the child jumps by
    // the new parent's 300.
    ASSERT_TRUE(child->moveToParent(right));
    EXPECT_EQ(child->getParent(), right);
    expectNear(child->getWorldPosition(), {301, 2});
}

// The 40 by 20 box turns about its centre, which lies at the origin, so the box around it is 20
// wide and 40 high with its corner at (-10, -20).
TEST(NodeTransform, BoundingBoxInParentSpace)
{
    Node node;
    apply(node, {{0, 0}, {0.5F, 0.5F}, {40, 20}, 1, 1, 90});
    const engine::Rect box = node.getBoundingBox();
    EXPECT_NEAR(box.origin.x, -10, kTolerance);
    EXPECT_NEAR(box.origin.y, -20, kTolerance);
    EXPECT_NEAR(box.size.width, 20, kTolerance);
    EXPECT_NEAR(box.size.height, 40, kTolerance);
}

TEST(AffineTransform, ProductAppliesRightOperandFirstAndInverseUndoes)
{
    using engine::AffineTransform;
    const AffineTransform move = AffineTransform::translation(10, 0);
    const AffineTransform turn = AffineTransform::rotationClockwise(90);
    // Turning first takes (1, 0) to (0, -1), and the move then gives (10, -1). In the other order
    // (1, 0) moves to (11, 0) and turns to (0, -11).
    expectNear((move * turn).apply({1, 0}), {10, -1});
    expectNear((turn * move).apply({1, 0}), {0, -11});
    const AffineTransform both = move * turn * AffineTransform::scaling(2, 3);
    expectNear(both.inverse().apply(both.apply({3, 4})), {3, 4});
    // A singular map has no inverse; identity comes back instead of infinities.
    EXPECT_EQ(AffineTransform::scaling(0, 1).inverse(), AffineTransform::identity());
}

} // namespace
