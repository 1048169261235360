/*
 * Drives PathLogic through its setters and checks the direction that nextMoveDir returns together
 * with the last-known point it leaves behind. The inputs are an own point, a seen target position
 * or a target map point, a path network and a source of random draws. Queued draws replace chance,
 * so the distance at which a path point counts as passed is exact in the cases that depend on it.
 */
#include "app/GameManager/Monstor/PathLogic.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A fixture network: a fixed path of three points toward any target point.
class FixtureNetwork final : public IPathNetwork {
public:
    // Ignores both arguments and hands out a copy of path, so a test picks the route by assigning
    // path; nullopt stands for no route.
    std::optional<std::vector<engine::Vec2>> findPath(engine::Vec2, const PathMapPoint&) const override
    {
        ++asked;
        return path;
    }
    std::optional<std::vector<engine::Vec2>> path = std::vector<engine::Vec2>{{100, 5}, {200, 100}, {300, 300}};
    mutable int asked = 0;
};

void expectDir(engine::Vec2 got, engine::Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
}

TEST(PathLogic, SeenTargetGivesTheRawDifferenceAndIsRemembered)
{
    // Null collaborators are enough here because no target map point is set, so neither the
    // network nor the random source is needed.
    PathLogic path(nullptr, nullptr);
    path.setSelfPoint({10, 10});
    path.setOtherPoint(engine::Vec2{110, 10});
    path.setIsFindRole(true);
    expectDir(path.nextMoveDir(), {100, 0});
    ASSERT_TRUE(path.getLKPoint());
    // Lost sight: head for the last-known point, forgotten once within 4 px on both axes.
    path.setIsFindRole(false);
    path.setSelfPoint({50, 10});
    expectDir(path.nextMoveDir(), {1, 0});
    EXPECT_TRUE(path.getLKPoint());
    path.setSelfPoint({106, 14});
    // From (106, 14) to (110, 10) the difference is (4, -4), within 4 px on both axes. This call
    // still returns the unit direction, about (0.707, -0.707), and then drops the point.
    expectDir(path.nextMoveDir(), {4.0F / std::sqrt(32.0F), -4.0F / std::sqrt(32.0F)});
    EXPECT_FALSE(path.getLKPoint());
    // No last-known point and no target path point: no direction.
    expectDir(path.nextMoveDir(), {0, 0});
}

TEST(PathLogic, FollowsTheNetworkPassingPointsUnderfoot)
{
    struct Case {
        const char* name;
        std::vector<int> draws; // the 0..20 px draws, in order
        engine::Vec2 want;      // the chosen last-known point
    };
    // Own point (100, 0): the first path point is 5 px away.
    const std::vector<Case> cases = {
        {"a draw of 0 never passes", {0}, {100, 5}},
        {"5 px is not within 5", {5}, {100, 5}},
        {"6 px passes the first", {6, 0}, {200, 100}},
    };
    for (const Case& c : cases) {
        FixtureNetwork network;
        engine::Random random{1};
        for (int d : c.draws) {
            // One draw is used up per path point looked at: with 6 the first point, 5 px away, is
            // passed, and the following 0 keeps the second.
            random.queueInt(d);
        }
        PathLogic path(&network, &random);
        path.setSelfPoint({100, 0});
        path.setOtherMapPoint(PathMapPoint{{900, 900}, 3});
        const engine::Vec2 dir = path.nextMoveDir();
        ASSERT_TRUE(path.getLKPoint()) << c.name;
        EXPECT_EQ(*path.getLKPoint(), c.want) << c.name;
        expectDir(dir, (c.want - engine::Vec2{100, 0}).normalized());
    }
}

TEST(PathLogic, WithoutAPathOrWithEveryPointPassedItHeadsForTheTargetPoint)
{
    FixtureNetwork network;
    engine::Random random{1};
    network.path = std::nullopt;
    PathLogic path(&network, &random);
    path.setSelfPoint({0, 0});
    path.setOtherMapPoint(PathMapPoint{{0, 300}, 3});
    expectDir(path.nextMoveDir(), {0, 1});
    EXPECT_EQ(*path.getLKPoint(), (engine::Vec2{0, 300}));

    network.path = std::vector<engine::Vec2>{{1, 1}, {2, 2}};
    for (int i = 0; i < 2; ++i) {
        // The points lie about 1.4 and 2.8 px from (0, 0), so two draws of 20 pass them both and
        // only the target point is left.
        random.queueInt(20);
    }
    path.reset();
    path.setOtherMapPoint(PathMapPoint{{300, 0}, 3});
    expectDir(path.nextMoveDir(), {1, 0});
    EXPECT_EQ(*path.getLKPoint(), (engine::Vec2{300, 0}));
    EXPECT_FALSE(path.getIsFindRole());
}

} // namespace
