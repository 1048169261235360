/*
 * Checks splitIntoConvexPieces on hand-written and generated outlines. The parameterized test asks
 * for convex, counter-clockwise pieces of 3 to 8 corners, then proves the cover in two ways: the
 * piece areas must add up to the outline's area, and a grid of sample points must find no overlap
 * and nothing outside. Two plain tests cover outlines without area and the corner limit itself.
 */
#include "engine/physics/ConvexSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

using Outline = std::vector<PhysicsVec2>;

// Even corners lie on the outer radius and odd ones on the inner, so star(7, 60, 20) has 14
// corners, seven of them reflex.
Outline star(int spikes, float outer, float inner)
{
    Outline points;
    for (int i = 0; i < spikes * 2; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(spikes);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

Outline regular(int corners, float radius)
{
    Outline points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

// Even-odd test; the grid below never falls on an edge.
bool inside(const Outline& polygon, PhysicsVec2 p)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PhysicsVec2 a = polygon[i];
        const PhysicsVec2 b = polygon[j];
        // The first half holds only when the edge's ends lie on different sides of p.y, so a.y and
        // b.y differ and the division cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

bool strictlyInsideConvex(const Outline& piece, PhysicsVec2 p)
{
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const PhysicsVec2 a = piece[i];
        const PhysicsVec2 b = piece[(i + 1) % piece.size()];
        // The cross product is edge length times distance from the edge, positive on the left, so
        // this works only for counter-clockwise pieces. A point on an edge counts as outside.
        if (cross(b - a, p - a) <= 1e-3f) {
            return false;
        }
    }
    return true;
}

struct SplitCase {
    std::string name;
    Outline outline;
    // A lower bound, not the exact count. A piece of 8 corners covers 6 triangles and a 20-corner
    // disc needs 18, hence 3 for that case.
    std::size_t minPieces;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class ConvexSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvexSplitTest, PiecesAreConvexSmallAndCoverTheOutlineOnce)
{
    const SplitCase& c = GetParam();
    const auto pieces = splitIntoConvexPieces(c.outline, 8);
    ASSERT_GE(pieces.size(), c.minPieces);

    float total = 0.0f;
    for (const Outline& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(isConvexPolygon(piece));
        EXPECT_GT(signedArea(piece), 0.0f) << "pieces run counter-clockwise";
        total += signedArea(piece);
    }
    // The outline may run clockwise and have a negative area, while the pieces' areas are
    // positive. The tolerance scales with size: 0.36 for the L-shape's 3600.
    EXPECT_NEAR(total, std::fabs(signedArea(c.outline)), std::fabs(signedArea(c.outline)) * 1e-4f);

    // Every sample inside the outline lies in exactly one piece (none outside lies in any).
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const PhysicsVec2 p : c.outline) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    int checked = 0;
    for (float y = minY + 0.37f; y < maxY; y += 1.913f) {
        for (float x = minX + 0.29f; x < maxX; x += 1.877f) {
            const PhysicsVec2 p{x, y};
            int holders = 0;
            for (const Outline& piece : pieces) {
                holders += strictlyInsideConvex(piece, p) ? 1 : 0;
            }
            if (inside(c.outline, p)) {
                // A sample on a seam is strictly inside neither neighbour, so zero holders is
                // accepted here; a real gap shows up in the area sum above.
                EXPECT_LE(holders, 1) << "overlap at " << x << ", " << y;
                ++checked;
            } else {
                EXPECT_EQ(holders, 0) << "outside at " << x << ", " << y;
            }
        }
    }
    // Keeps the grid check from passing with hardly any samples; the 40 by 40 square alone gives
    // 22 by 21.
    EXPECT_GT(checked, 50);
}

Outline reversed(Outline outline)
{
    std::reverse(outline.begin(), outline.end());
    return outline;
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplitTest,
    ::testing::Values(
        SplitCase{"square", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 1},
        SplitCase{"l_shape", {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}, 2},
        SplitCase{"l_shape_clockwise", reversed({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}), 2},
        SplitCase{"twenty_corner_disc", regular(20, 50), 3},
        SplitCase{"star", star(7, 60, 20), 7},
        SplitCase{"comb",
                  {{0, 0}, {100, 0}, {100, 60}, {90, 60}, {90, 20}, {70, 20}, {70, 60}, {60, 60}, {60, 20},
                   {40, 20}, {40, 60}, {30, 60}, {30, 20}, {10, 20}, {10, 60}, {0, 60}},
                  4},
        SplitCase{"collinear_and_repeated", {{0, 0}, {20, 0}, {20, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

TEST(ConvexSplitEdgeTest, DegenerateOutlinesGiveNothing)
{
    EXPECT_TRUE(splitIntoConvexPieces(Outline{}).empty());
    EXPECT_TRUE(splitIntoConvexPieces(Outline{{0, 0}, {10, 10}}).empty());
    EXPECT_TRUE(splitIntoConvexPieces(Outline{{0, 0}, {10, 10}, {20, 20}}).empty());
    EXPECT_TRUE(splitIntoConvexPieces(Outline{{5, 5}, {5, 5}, {5, 5}, {5, 5}}).empty());
}

TEST(ConvexSplitEdgeTest, ConvexOutlineUpToTheLimitStaysWhole)
{
    const auto pieces = splitIntoConvexPieces(regular(8, 30), 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 8u);
    // Nine corners make 7 triangles, one more than a single 8-corner piece can hold.
    EXPECT_EQ(splitIntoConvexPieces(regular(9, 30), 8).size(), 2u);
}

} // namespace
} // namespace engine
