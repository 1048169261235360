#include "app/UI/Game/Skill/SegmentCast.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/Skill/SkillPreviewNodes.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace cf = DEFINE::coliderFlag;
constexpr std::uint32_t kWallWater = cf::wall | cf::water;

// Fixture walls in a real physics world, and an owner view the previews hang under.
class SegmentCastTest : public ::testing::Test {
protected:
    engine::PhysicsShape* wall(engine::Vec2 centre, engine::Vec2 size, std::uint32_t category = cf::wall,
                               float rotation = 0.0F)
    {
        engine::PhysicsBodyDef def;
        def.isStatic = true;
        def.pose.position = {centre.x, centre.y};
        def.pose.rotation = rotation;
        engine::PhysicsBody* body = world.createBody(def);
        engine::PhysicsShapeFilter filter;
        filter.category = category;
        return body->addBox({size.x, size.y}, {}, filter);
    }
    float blink(engine::Vec2 from, engine::Vec2 dir, float len = 300, float radius = 20, engine::Size map = {2000, 2000})
    {
        return SegmentCast::blinkCast(&world, map, from, dir, len, radius, kWallWater);
    }
    float rush(engine::Vec2 from, engine::Vec2 dir, float len = 400, float radius = 20,
               std::uint32_t categories = kWallWater)
    {
        return SegmentCast::rushCast(&world, from, dir, len, radius, categories);
    }

    engine::PhysicsWorld world;
};

TEST_F(SegmentCastTest, BlinkAndJumpEndsStayInsideTheMapAlongTheAim)
{
    struct Case {
        const char* what;
        bool jump;
        engine::Vec2 from;
        engine::Vec2 dir;
        float len, radius;
        float expected;
    };
    const Case cases[] = {
        {"open ground", false, {1000, 1000}, {0, 1}, 300, 20, 320},
        {"up from (200, 200)", false, {200, 200}, {0, 1}, 300, 20, 320},
        {"right from (200, 200)", false, {200, 200}, {1, 0}, 300, 20, 320},
        {"up to the top margin", false, {200, 850}, {0, 1}, 300, 20, 50},
        {"left from inside the margin", false, {30, 500}, {-1, 0}, 300, 20, 0},
        {"jump down to y 100", true, {500, 120}, {0, -1}, 300, 0, 20},
        {"blink down to y 0", false, {500, 120}, {0, -1}, 300, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Size map = std::string(c.what) == "open ground" ? engine::Size{2000, 2000} : engine::Size{1000, 1000};
        const float got = c.jump ? SegmentCast::jumpCast(&world, map, c.from, c.dir, c.len, c.radius, kWallWater)
                                 : SegmentCast::blinkCast(&world, map, c.from, c.dir, c.len, c.radius, kWallWater);
        EXPECT_NEAR(got, c.expected, 1e-3);
    }
    // A diagonal bounded on one axis comes back onto the aim.
    const engine::Vec2 end = SegmentCast::getEndPos({0.6F, 0.8F}, 300, 20, {500, 800}, engine::Size{1000, 1000}, 0);
    EXPECT_NEAR(end.y, 900, 1e-3);
    EXPECT_NEAR(end.x, 500 + 0.6F * 125, 1e-3);
}

TEST_F(SegmentCastTest, ABlinkPassesOverAWallAndStepsOutOfOneItWouldLandIn)
{
    wall({1000, 1150}, {400, 40}); // across the aim, 150 above the start
    // Over the wall into open ground: the radius counts once, whatever the direction.
    EXPECT_NEAR(blink({1000, 1000}, {0.6F, 0.8F}), 320, 1e-3);
    wall({1000, 850}, {400, 40});
    EXPECT_NEAR(blink({1000, 1000}, {-0.6F, -0.8F}), 320, 1e-3);

    // The end lies inside a thick wall: back to where the aim enters it, less the radius.
    wall({1500, 1300}, {100, 100}); // spans y 1250..1350
    EXPECT_NEAR(blink({1500, 1000}, {0, 1}), 250 - 20, 1e-2);
    // Two overlapping blocks: followed through to the first entry.
    wall({1800, 1260}, {100, 60});  // y 1230..1290
    wall({1800, 1310}, {100, 60});  // y 1280..1340, holds the end 1320
    EXPECT_NEAR(blink({1800, 1000}, {0, 1}), 230 - 20, 1e-2);

    // Other categories are passed through.
    wall({300, 1300}, {100, 100}, cf::monstor);
    EXPECT_NEAR(blink({300, 1000}, {0, 1}), 320, 1e-3);
}

TEST_F(SegmentCastTest, TheStepOutEndsWhenTwoEntriesLieInEachOthersObstacle)
{
    const std::vector<engine::Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(SegmentCast::isInShape({5, 5}, square));
    EXPECT_TRUE(SegmentCast::isInShape({10, 5}, square)) << "on an edge";
    EXPECT_FALSE(SegmentCast::isInShape({11, 5}, square));
    EXPECT_TRUE(SegmentCast::isInShape({99, 99}, {})) << "no corners holds every point";

    engine::PhysicsShape* a = wall({100, 100}, {40, 40});
    engine::PhysicsShape* b = wall({100, 100}, {40, 40});
    // Each entry point lies in the other's block: the walk must end.
    const std::vector<SegmentCast::Hit> hits{{a, {100, 90}, {}}, {b, {100, 95}, {}}};
    const engine::Vec2 out = SegmentCast::findEndPos(hits, {100, 100});
    EXPECT_TRUE(out == engine::Vec2(100, 90) || out == engine::Vec2(100, 95));
}

TEST_F(SegmentCastTest, DashesStopTheirFootRadiusBeforeTheFirstSurface)
{
    wall({300 + 20, 1000}, {40, 400}); // face at x 300
    EXPECT_NEAR(rush({0, 1000}, {1, 0}), 280, 1e-2) << "head-on";
    wall({5000, 5000}, {40, 400}); // a far wall off the aim
    EXPECT_NEAR(rush({0, 0}, {1, 0}), 400, 1e-3) << "nothing hit";

    // Met at 45 degrees 300 away: 300 - 20 / 0.7071.
    engine::PhysicsWorld angled;
    engine::PhysicsBodyDef def;
    def.isStatic = true;
    // A 20 px thick wall at 45 degrees whose near face crosses the aim at x 300.
    def.pose.position = {400 + 10 * std::sqrt(2.0F), 100};
    def.pose.rotation = -45.0F; // degrees clockwise: the wall rises to the right
    engine::PhysicsShapeFilter filter;
    filter.category = cf::wall;
    angled.createBody(def)->addBox({400 * std::sqrt(2.0F), 20}, {0, 0}, filter);
    const float got = SegmentCast::rushCast(&angled, {0, 0}, {1, 0}, 400, 20, kWallWater);
    EXPECT_NEAR(got, 300 - 20 / 0.70710678F, 0.05);

    engine::PhysicsWorld near;
    def.pose = {{10 + 20, 0}, 0};
    near.createBody(def)->addBox({40, 400}, {}, filter);
    EXPECT_NEAR(SegmentCast::rushCast(&near, {0, 0}, {1, 0}, 400, 20, kWallWater), -10, 1e-2) << "nearer than the margin";
    EXPECT_NEAR(SegmentCast::rushCast(nullptr, {0, 0}, {1, 0}, 400, 20, kWallWater), 400, 0) << "no world";

    // A door stops only the roll.
    wall({1000 + 20, 3000}, {40, 400}, cf::door);
    EXPECT_NEAR(rush({700, 3000}, {1, 0}), 400, 1e-3);
    EXPECT_NEAR(rush({700, 3000}, {1, 0}, 400, 20, kWallWater | cf::door), 280, 1e-2);
}

} // namespace
