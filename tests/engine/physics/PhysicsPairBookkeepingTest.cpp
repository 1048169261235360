#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Circles on a 10-pixel grid with radii whose sums stay well off every grid distance, so
// whether two touch is plain arithmetic.
constexpr float kGrid = 10.0f;
constexpr int kCells = 16;
constexpr float kRadii[] = {6.0f, 9.0f, 13.0f};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

PairKey keyOf(const PhysicsShape& a, const PhysicsShape& b) { return std::minmax(a.id(), b.id()); }

bool refused(const PhysicsShape& a, const PhysicsShape& b) { return (a.id() + b.id()) % 5 == 0; }
bool classRefused(int tagA, int tagB) { return (tagA + tagB) % 3 == 1; }

// The world's touching contacts (as its begin and separate events tell them, and as it counts
// them) must be exactly the pairs that touch, through every kind of change the step's pair
// bookkeeping keeps up with: small moves inside the fat boxes, jumps, bodies switched off and
// on, masks and tags changed (a class rule reads the tags), shapes swapped, bodies destroyed
// and born into freed slots, and bodies moved by a begin handler between two steps.
TEST(PhysicsPairBookkeepingTest, TouchingContactsAreTheTouchingPairsThroughEveryChange)
{
    PhysicsWorld world;
    world.setPairFilter([](const PhysicsShape& a, const PhysicsShape& b) { return !refused(a, b); });
    world.setPairClassFilter([](std::uint32_t, int tagA, std::uint32_t, int tagB) { return !classRefused(tagA, tagB); });
    std::mt19937 random(11);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto gridPoint = [&] {
        return PhysicsVec2{kGrid * static_cast<float>(pick(kCells)), kGrid * static_cast<float>(pick(kCells))};
    };
    const auto filter = [&] {
        return PhysicsShapeFilter{1u << pick(3), 1u + static_cast<std::uint32_t>(pick(7)), pick(3)};
    };

    std::vector<PhysicsBody*> bodies;
    const auto born = [&](bool isStatic) {
        PhysicsBodyDef def;
        def.isStatic = isStatic;
        def.pose.position = gridPoint();
        PhysicsBody* body = world.createBody(def);
        body->addCircle(kRadii[pick(3)], {}, filter());
        bodies.push_back(body);
    };
    for (int i = 0; i < 40; ++i) {
        born(i < 5);
    }

    std::set<PairKey> touching;
    int begins = 0;
    PhysicsContactListener listener;
    listener.onBegin = [&](const PhysicsContactEvent& e) {
        EXPECT_TRUE(touching.insert(keyOf(*e.shapeA, *e.shapeB)).second);
        // Now and then the handler moves a body a cell: the next step must see it.
        PhysicsBody* moved = e.shapeA->body();
        if (++begins % 7 == 0 && !moved->isStatic()) {
            moved->setPose({moved->pose().position + PhysicsVec2{kGrid, 0}, 0});
        }
        return true;
    };
    listener.onSeparate = [&](const PhysicsContactEvent& e) {
        EXPECT_EQ(touching.erase(keyOf(*e.shapeA, *e.shapeB)), 1u);
    };
    world.setContactListener(std::move(listener));

    const auto forget = [&](std::uint64_t shape) {
        // A destroyed body's contacts end without separates.
        std::erase_if(touching, [&](const PairKey& key) { return key.first == shape || key.second == shape; });
    };
    // Shapes removed from a body since the last step: their separates wait for the step, and
    // go unheard when the body is destroyed first.
    std::map<PhysicsBody*, std::vector<std::uint64_t>> removedSinceStep;

    for (int step = 0; step < 400; ++step) {
        for (int change = 0; change < 6; ++change) {
            PhysicsBody* body = bodies[static_cast<std::size_t>(pick(static_cast<int>(bodies.size())))];
            if (body->isStatic()) {
                continue;
            }
            switch (pick(8)) {
            case 0:
            case 1: { // a cell or two: mostly inside the fat box
                const PhysicsVec2 nudge{kGrid * static_cast<float>(pick(3) - 1), kGrid * static_cast<float>(pick(3) - 1)};
                body->setPose({body->pose().position + nudge, 0});
                break;
            }
            case 2: body->setPose({gridPoint(), 0}); break;
            case 3: body->setEnabled(!body->isEnabled()); break;
            case 4: body->shapes().front()->setContactMask(1u + static_cast<std::uint32_t>(pick(7))); break;
            case 5: {
                PhysicsShape* old = body->shapes().front();
                removedSinceStep[body].push_back(old->id());
                body->removeShape(old);
                body->addCircle(kRadii[pick(3)], {}, filter());
                break;
            }
            case 7: body->shapes().front()->setTag(pick(3)); break;
            case 6: {
                forget(body->shapes().front()->id());
                for (const std::uint64_t removed : removedSinceStep[body]) {
                    forget(removed);
                }
                removedSinceStep.erase(body);
                std::erase(bodies, body);
                world.destroyBody(body);
                born(false);
                break;
            }
            }
        }

        // The poses and switches the step's pair pass sees.
        std::map<PhysicsBody*, std::pair<PhysicsVec2, bool>> seen;
        for (PhysicsBody* body : bodies) {
            seen[body] = {body->pose().position, body->isEnabled()};
        }
        world.step();
        removedSinceStep.clear();

        std::set<PairKey> expected;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                PhysicsBody* p = bodies[i];
                PhysicsBody* q = bodies[j];
                const PhysicsShape& a = *p->shapes().front();
                const PhysicsShape& b = *q->shapes().front();
                const PhysicsVec2 gap = seen[p].first - seen[q].first;
                const bool meets = seen[p].second && seen[q].second && !(p->isStatic() && q->isStatic()) &&
                                   (a.category() & b.contactMask()) != 0 && (b.category() & a.contactMask()) != 0 &&
                                   !refused(a, b) && !classRefused(a.tag(), b.tag());
                if (meets && gap.length() <= a.radius() + b.radius()) {
                    expected.insert(keyOf(a, b));
                }
            }
        }
        ASSERT_EQ(touching, expected) << "step " << step;
        ASSERT_EQ(world.contactCount(), expected.size()) << "step " << step;
    }
}

} // namespace
} // namespace engine
