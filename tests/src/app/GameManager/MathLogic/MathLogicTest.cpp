/*
 * Checks the cone of directions that walls leave open to a moving body. Each normal points from
 * the body towards a wall, and getCanMoveDir narrows the cone by one normal at a time, with an
 * empty optional standing for no wall so far. It answers false when no direction is left.
 * fitToCone then bends a wanted direction into the finished cone, and snapCone removes small
 * rounding errors from its edges.
 */
#include "app/GameManager/MathLogic/MathLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::Vec2;

TEST(MathLogicCone, OneWallBelowOpensTheUpperHalf)
{
    std::optional<MathLogic::Cone> cone;
    ASSERT_TRUE(MathLogic::getCanMoveDir({0, -1}, cone));
    ASSERT_TRUE(cone.has_value());
    // The first normal sets both edges at right angles to itself: (0, -1) gives left and right,
    // with up between them.
    EXPECT_EQ(cone->edge1, Vec2(-1, 0));
    EXPECT_EQ(cone->edge2, Vec2(1, 0));
}

TEST(MathLogicCone, TwoOppositeNormalsLeaveNothing)
{
    std::optional<MathLogic::Cone> cone;
    ASSERT_TRUE(MathLogic::getCanMoveDir({0, -1}, cone));
    // The ceiling closes the cone. Callers must look at the result, because the cone itself still
    // holds the floor's edges.
    EXPECT_FALSE(MathLogic::getCanMoveDir({0, 1}, cone));
    EXPECT_EQ(cone->edge1, Vec2(-1, 0)); // unchanged
    EXPECT_EQ(cone->edge2, Vec2(1, 0));
}

TEST(MathLogicCone, TheSameWallTwiceKeepsTheCone)
{
    std::optional<MathLogic::Cone> cone;
    const std::vector<Vec2> normals = {{0, -1}, {0, -1}};
    EXPECT_TRUE(MathLogic::foldNormals(normals, cone));
    EXPECT_EQ(cone->edge1, Vec2(-1, 0));
    EXPECT_EQ(cone->edge2, Vec2(1, 0));
}

TEST(MathLogicCone, ACornerNarrowsToAQuarterAndAThirdWallCloses)
{
    // Floor below, wall to the right: only up and left remain.
    std::optional<MathLogic::Cone> cone;
    ASSERT_TRUE(MathLogic::getCanMoveDir({0, -1}, cone));
    ASSERT_TRUE(MathLogic::getCanMoveDir({1, 0}, cone));
    EXPECT_EQ(cone->edge1, Vec2(-1, 0));
    // The right-hand wall replaces the edge that ran into it, (1, 0), with (0, 1) and leaves the
    // left edge alone.
    EXPECT_EQ(cone->edge2, Vec2(0, 1));
    EXPECT_FALSE(MathLogic::isOutsideCone(*cone, Vec2(-1, 1).normalized()));
    EXPECT_TRUE(MathLogic::isOutsideCone(*cone, Vec2(1, 1).normalized()));

    // A wall to the upper left: c1 > 0 and c2 < 0, nothing is allowed.
    const Vec2 upperLeft = Vec2(-1, 1).normalized();
    // Left and up both have a dot product of about 0.71 with this normal, so the whole quarter
    // leads into the wall.
    EXPECT_FALSE(MathLogic::getCanMoveDir(upperLeft, cone));
}

TEST(MathLogicCone, FittingADirectionMonsterAgainstHero)
{
    // Straight down has a dot product of 0 with both edges. That is the one case in the table
    // where the inclusive flag changes the result.
    const MathLogic::Cone floor{{-1, 0}, {1, 0}};
    struct Case {
        const char* name;
        Vec2 dir;
        bool inclusive;
        std::optional<Vec2> expected;
    };
    const Vec2 downRight = Vec2(1, -1).normalized();
    const std::vector<Case> cases = {
        {"down-right slides right (monster)", downRight, false, Vec2(1, 0)},
        {"down-right slides right (hero)", downRight, true, Vec2(1, 0)},
        {"up is unchanged", {0, 1}, false, Vec2(0, 1)},
        {"straight down is dropped by the monster", {0, -1}, false, std::nullopt},
        {"straight down slides along edge1 for the hero", {0, -1}, true, Vec2(-1, 0)},
        {"along the floor is inside", {1, 0}, false, Vec2(1, 0)},
    };
    for (const Case& c : cases) {
        const auto got = MathLogic::fitToCone(floor, c.dir, c.inclusive);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.name;
        }
    }
}

TEST(MathLogicCone, SnappingOnlyTouchesValuesNextToZeroAndOne)
{
    // -0.9999995 and -1.0000001 become -1 and 0.0000004 becomes 0, while 0.5 stays as it is.
    const MathLogic::Cone raw{{-0.9999995F, 0.0000004F}, {0.5F, -1.0000001F}};
    const MathLogic::Cone snapped = MathLogic::snapCone(raw);
    EXPECT_EQ(snapped.edge1, Vec2(-1, 0));
    EXPECT_EQ(snapped.edge2, Vec2(0.5F, -1));
}

TEST(MathLogicCone, TouchingTheHeroStops)
{
    const auto [dir, speed] = MathLogic::getVelocityMonstor2ByRole();
    EXPECT_EQ(dir, Vec2(0, 0));
    EXPECT_EQ(speed, 0.0F);
}

} // namespace
