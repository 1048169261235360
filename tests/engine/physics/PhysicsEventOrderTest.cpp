#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kRole = 1;
constexpr std::uint32_t kMonster = 2;
constexpr std::uint32_t kWall = 64;

using Event = std::tuple<std::string, std::uint64_t, std::uint64_t>;

struct Scene {
    static constexpr int kMonsters = 24;

    // The same bodies in the same order (so the same ids); `roundabout` brings the monsters to
    // their places through a scrambled walk instead, so their fat boxes, the trees' layout and
    // the order their pairs were found all differ.
    explicit Scene(bool roundabout)
    {
        PhysicsContactListener listener;
        listener.onBegin = [this](const PhysicsContactEvent& e) {
            events.emplace_back("begin", e.shapeA->id(), e.shapeB->id());
            return true;
        };
        listener.onSeparate = [this](const PhysicsContactEvent& e) {
            events.emplace_back("separate", e.shapeA->id(), e.shapeB->id());
        };
        world.setContactListener(std::move(listener));
        PhysicsBodyDef heroDef;
        heroDef.pose.position = {-400, 0};
        hero = world.createBody(heroDef);
        hero->addBox({70, 30}, {}, {kRole, kMonster | kWall, 0});
        for (int i = 0; i < kMonsters; ++i) {
            PhysicsBodyDef def;
            def.pose.position = roundabout ? PhysicsVec2{static_cast<float>((i * 7) % kMonsters) * 40.0f, 300} : home(i);
            monsters.push_back(world.createBody(def));
            monsters.back()->addCircle(8, {}, {kMonster, kRole, 0});
        }
        PhysicsBodyDef wallDef;
        wallDef.isStatic = true;
        wallDef.pose.position = {480, 0};
        world.createBody(wallDef)->addBox({20, 400}, {}, {kWall, kRole, 0});
        world.step();
        if (roundabout) {
            for (int leg = 0; leg < 12; ++leg) {
                for (int i = 0; i < kMonsters; ++i) {
                    const PhysicsVec2 at = monsters[static_cast<std::size_t>(i)]->pose().position;
                    const PhysicsVec2 to = home(i);
                    const float share = 1.0f / static_cast<float>(12 - leg);
                    monsters[static_cast<std::size_t>(i)]->setPose({at + (to - at) * share, 0});
                }
                world.step();
            }
        }
    }

    // Two rows of monsters along the x axis, 20 px apart.
    static PhysicsVec2 home(int i) { return {static_cast<float>(i / 2) * 20.0f, i % 2 == 0 ? 0.0f : 12.0f}; }

    PhysicsWorld world;
    PhysicsBody* hero = nullptr;
    std::vector<PhysicsBody*> monsters;
    std::vector<Event> events;
};

// Whatever way the broadphase met them, a step's events come out as separates, then begins,
// each by the shape ids of their contacts.
TEST(PhysicsEventOrderTest, AStepsEventsFollowTheirShapesNotTheBroadphase)
{
    std::vector<std::vector<Event>> seen;
    for (const bool roundabout : {false, true}) {
        Scene scene(roundabout);
        ASSERT_TRUE(scene.events.empty());
        // The hero lands on the row's first monsters, then slides along it and onto the wall.
        std::vector<Event> all;
        for (const float x : {30.0f, 90.0f, 250.0f, 460.0f}) {
            scene.hero->setPose({{x, 6}, 0});
            scene.events.clear();
            scene.world.step();
            const auto kindThenIds = [](const Event& a, const Event& b) {
                return std::tuple(std::get<0>(a) == "begin", std::get<1>(a), std::get<2>(a)) <
                       std::tuple(std::get<0>(b) == "begin", std::get<1>(b), std::get<2>(b));
            };
            EXPECT_TRUE(std::is_sorted(scene.events.begin(), scene.events.end(), kindThenIds)) << "at x " << x;
            all.insert(all.end(), scene.events.begin(), scene.events.end());
        }
        seen.push_back(all);
    }
    EXPECT_EQ(seen[0], seen[1]);
    const auto begins = std::count_if(seen[0].begin(), seen[0].end(), [](const Event& e) { return std::get<0>(e) == "begin"; });
    const auto separates = static_cast<std::ptrdiff_t>(seen[0].size()) - begins;
    EXPECT_GT(begins, 10);
    EXPECT_GT(separates, 10);
}

// One touching of two shapes, over however many of their pieces touch: a shape passing from
// one piece of a split polygon onto the other within one step goes on touching it.
TEST(PhysicsEventOrderTest, PassingBetweenPiecesOfOneShapeInOneStepKeepsTheTouching)
{
    PhysicsWorld world;
    std::vector<std::string> kinds;
    PhysicsContactListener listener;
    listener.onBegin = [&](const PhysicsContactEvent&) {
        kinds.push_back("begin");
        return true;
    };
    listener.onSeparate = [&](const PhysicsContactEvent&) { kinds.push_back("separate"); };
    world.setContactListener(std::move(listener));
    // An L: a foot along the x axis and a leg up the y axis, two convex pieces.
    const PhysicsVec2 outline[] = {{0, 0}, {200, 0}, {200, 20}, {20, 20}, {20, 200}, {0, 200}};
    PhysicsBodyDef wallDef;
    wallDef.isStatic = true;
    ASSERT_NE(world.createBody(wallDef)->addPolygon(outline, {}, {kWall, kRole, 0}), nullptr);
    PhysicsBodyDef heroDef;
    heroDef.pose.position = {150, 10};
    PhysicsBody* hero = world.createBody(heroDef);
    hero->addCircle(4, {}, {kRole, kWall, 0});
    world.step();
    EXPECT_EQ(kinds, std::vector<std::string>{"begin"});
    // From the far end of the foot to the top of the leg: only the other piece touches now.
    hero->setPose({{10, 150}, 0});
    world.step();
    EXPECT_EQ(kinds, std::vector<std::string>{"begin"});
    hero->setPose({{400, 400}, 0});
    world.step();
    EXPECT_EQ(kinds, (std::vector<std::string>{"begin", "separate"}));
}

} // namespace
} // namespace engine
