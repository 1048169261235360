#include "engine/physics/Broadphase.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace engine::physics_detail {
namespace {

// A piece's box from its kept reach must be Box2D's own box to the bit: the pair pass compares
// boxes and the tree takes them, so one rounding apart would change which pairs meet.
TEST(PhysicsPieceBoxTest, KeptReachGivesBox2dsBoxToTheBit)
{
    b2CircleShape offCentre;
    offCentre.m_p.Set(0.3f, -0.55f);
    offCentre.m_radius = 0.5625f;
    b2CircleShape centred;
    centred.m_radius = 0.25f;
    b2PolygonShape box;
    box.SetAsBox(0.8f, 0.3f, b2Vec2(0.1f, 0.7f), 0.0f);
    b2PolygonShape octagon;
    std::vector<b2Vec2> corners;
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785398f * static_cast<float>(i) + 0.1f;
        corners.emplace_back(1.7f * std::cos(a) + 0.33f, 0.9f * std::sin(a) - 0.21f);
    }
    octagon.Set(corners.data(), static_cast<int32>(corners.size()));
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-3.1f, 0.2f), b2Vec2(4.7f, -1.3f));
    const b2Shape* const shapes[] = {&offCentre, &centred, &box, &octagon, &edge};

    // Turns held for a few moves, then changed, some coming back (the kept reach is reused and
    // taken again); zero turns of both signs, positions on zero and far out.
    const std::vector<float> angles = {0.0f, -0.0f, 1.5707964f, 0.4f, 0.0f, -2.9f, 3.1415927f, 0.4f, 1e-7f};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-120.0f, 120.0f);
    for (const b2Shape* shape : shapes) {
        Piece piece;
        piece.geometry = shape;
        piece.skin = shape->m_radius;
        for (std::size_t k = 0; k < angles.size() * 4; ++k) {
            b2Vec2 position(coordinate(random), coordinate(random));
            if (k % 4 == 1) {
                position.Set(-0.0f, 0.0f);
            } else if (k % 4 == 2) {
                position.Set(position.x * 100.0f, -1e-6f);
            }
            b2Transform xf(position, b2Rot(angles[k / 4]));
            turnReach(piece, xf.q);
            const b2AABB ours = placedBox(piece, xf.p);
            b2AABB theirs;
            shape->ComputeAABB(&theirs, xf, 0);
            EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
                << "shape type " << shape->GetType() << " angle " << angles[k / 4] << " at " << position.x << ", "
                << position.y << ": " << ours.lowerBound.x << " " << ours.lowerBound.y << " " << ours.upperBound.x
                << " " << ours.upperBound.y << " against " << theirs.lowerBound.x << " " << theirs.lowerBound.y
                << " " << theirs.upperBound.x << " " << theirs.upperBound.y;
        }
    }
}

} // namespace
} // namespace engine::physics_detail
