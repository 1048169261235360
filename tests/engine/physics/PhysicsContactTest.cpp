#include "engine/physics/PhysicsWorld.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/physics/IPhysicsCarrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::uint32_t kRole = 1;
constexpr std::uint32_t kMonster = 2;
constexpr std::uint32_t kBullet = 8;
constexpr std::uint32_t kWall = 64;

struct Recorded {
    std::string kind;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    PhysicsContact contact;
    std::optional<PhysicsVec2> normal;
    std::optional<PhysicsVec2> point;
};

// A carrier standing in for a node: the test moves it, the world follows before each step.
class TestCarrier final : public IPhysicsCarrier {
public:
    PhysicsPose physicsPose() const override { return pose; }
    PhysicsPose pose;
};

class PhysicsContactTest : public ::testing::Test {
protected:
    void SetUp() override { listen(); }

    void listen(bool beginAnswer = true)
    {
        PhysicsContactListener listener;
        listener.onBegin = [this, beginAnswer](const PhysicsContactEvent& e) {
            record("begin", e);
            if (onBegin) {
                onBegin(e);
            }
            return beginAnswer;
        };
        listener.onPreSolve = [this](const PhysicsContactEvent& e) {
            record("presolve", e);
            return true;
        };
        listener.onPostSolve = [this](const PhysicsContactEvent& e) { record("postsolve", e); };
        listener.onSeparate = [this](const PhysicsContactEvent& e) { record("separate", e); };
        world.setContactListener(std::move(listener));
    }

    void record(const char* kind, const PhysicsContactEvent& e)
    {
        events.push_back({kind, e.shapeA, e.shapeB, e.contact, e.contact.normal(), e.contact.point()});
    }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const Recorded& r : events) {
            result.push_back(r.kind);
        }
        return result;
    }

    std::size_t count(const std::string& kind) const
    {
        std::size_t n = 0;
        for (const Recorded& r : events) {
            n += r.kind == kind ? 1 : 0;
        }
        return n;
    }

    PhysicsBody* boxBody(PhysicsVec2 at, PhysicsVec2 size, PhysicsShapeFilter filter = {}, bool isStatic = false)
    {
        PhysicsBodyDef def;
        def.pose.position = at;
        def.isStatic = isStatic;
        PhysicsBody* body = world.createBody(def);
        body->addBox(size, {}, filter);
        return body;
    }

    PhysicsWorld world;
    std::vector<Recorded> events;
    std::function<void(const PhysicsContactEvent&)> onBegin;
};

TEST_F(PhysicsContactTest, ShapesApartMakeNoContactUntilOneMovesOnto)
{
    TestCarrier carrier;
    carrier.pose.position = {0, 0};
    PhysicsBodyDef def;
    def.carrier = &carrier;
    PhysicsBody* mover = world.createBody(def);
    PhysicsShape* moving = mover->addCircle(10, {}, {kRole, kWall, 0});
    PhysicsShape* wall = boxBody({100, 0}, {20, 100}, {kWall, kRole, 0}, true)->shapes().front();

    world.step();
    world.step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world.contactCount(), 0u);

    // The circle's right edge now reaches 5 px into the wall's left face at x = 90.
    carrier.pose.position = {85, 0};
    world.step();
    ASSERT_GE(events.size(), 1u);
    const Recorded begin = events.front(); // a copy: later events grow the list
    EXPECT_EQ(begin.kind, "begin");
    ASSERT_TRUE((begin.a == moving && begin.b == wall) || (begin.a == wall && begin.b == moving));
    ASSERT_TRUE(begin.normal.has_value());
    ASSERT_TRUE(begin.point.has_value());
    EXPECT_NEAR(begin.normal->length(), 1.0f, 1e-4f);
    // The normal points from A to B; with the begin's +1 for A and -1 for B, each side
    // turns it toward the other shape.
    const float signOfMover = begin.a == moving ? +1.0f : -1.0f;
    EXPECT_NEAR(begin.normal->x * signOfMover, 1.0f, 1e-4f);
    EXPECT_NEAR(begin.normal->y, 0.0f, 1e-4f);
    // The first point lies in the overlap, between the wall's face and the circle's edge.
    EXPECT_GE(begin.point->x, 89.0f);
    EXPECT_LE(begin.point->x, 96.0f);
    EXPECT_NEAR(begin.point->y, 0.0f, 1.0f);
    EXPECT_TRUE(begin.contact.isTouching());

    // Contacts are never solved: the mover stays exactly where its carrier put it.
    world.step();
    EXPECT_EQ(mover->pose().position, (PhysicsVec2{85, 0}));
    EXPECT_EQ(count("begin"), 1u);
    EXPECT_GE(count("presolve"), 2u);
    EXPECT_EQ(count("presolve"), count("postsolve"));

    carrier.pose.position = {0, 0};
    world.step();
    EXPECT_EQ(events.back().kind, "separate");
    EXPECT_EQ(events.back().contact, begin.contact);
    EXPECT_FALSE(begin.contact.isTouching());
    EXPECT_FALSE(begin.contact.normal().has_value());
    EXPECT_FALSE(begin.contact.point().has_value());
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsContactTest, ContactHandleRereadsTheCurrentNormal)
{
    TestCarrier carrier;
    PhysicsBodyDef def;
    def.carrier = &carrier;
    carrier.pose.position = {85, 0};
    PhysicsBody* mover = world.createBody(def);
    PhysicsShape* circle = mover->addCircle(10);
    PhysicsBody* other = world.createBody({});
    other->addCircle(10, {100, 0});
    world.step();
    ASSERT_EQ(count("begin"), 1u);
    const PhysicsContact contact = events.front().contact;
    const float sign = events.front().a == circle ? 1.0f : -1.0f;
    EXPECT_NEAR(contact.normal()->x * sign, 1.0f, 1e-4f);

    // Slide round the other circle to stand below it: the same handle now points up.
    carrier.pose.position = {100, -15};
    world.step();
    ASSERT_TRUE(contact.isTouching());
    EXPECT_NEAR(contact.normal()->x, 0.0f, 1e-3f);
    EXPECT_NEAR(contact.normal()->y * sign, 1.0f, 1e-3f);
}

TEST_F(PhysicsContactTest, BodiesThatNeverMoveStillMeet)
{
    boxBody({0, 0}, {40, 40}, {kMonster, kBullet, 0});
    boxBody({10, 10}, {8, 8}, {kBullet, kMonster, 0});
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    world.step();
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    EXPECT_EQ(count("separate"), 0u);
    EXPECT_EQ(world.contactCount(), 1u);
}

TEST_F(PhysicsContactTest, ContactNeedsEachCategoryInTheOthersMask)
{
    struct Case {
        const char* name;
        PhysicsShapeFilter first;
        PhysicsShapeFilter second;
        bool meets;
    };
    const Case cases[] = {
        {"both accept", {kBullet, kMonster | kWall, 0}, {kMonster, kBullet, 0}, true},
        {"only the first accepts", {kBullet, kMonster, 0}, {kMonster, kRole, 0}, false},
        {"only the second accepts", {kBullet, kWall, 0}, {kMonster, kBullet, 0}, false},
        {"neither accepts", {kBullet, kWall, 0}, {kMonster, kRole, 0}, false},
        // A through-wall bullet: the wall names bullets, the bullet no longer names walls.
        {"wall names the bullet only", {kBullet, kMonster, 0}, {kWall, kBullet | kRole, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld local;
        int begins = 0;
        PhysicsContactListener listener;
        listener.onBegin = [&](const PhysicsContactEvent&) {
            ++begins;
            return false;
        };
        local.setContactListener(listener);
        PhysicsBody* a = local.createBody({});
        a->addBox({20, 20}, {}, c.first);
        PhysicsBody* b = local.createBody({});
        b->addBox({20, 20}, {5, 5}, c.second);
        local.step();
        local.step();
        EXPECT_EQ(begins, c.meets ? 1 : 0);
    }
}

TEST_F(PhysicsContactTest, PairFilterLeavesOutOnlyThePairsItRefuses)
{
    // Shapes tagged 1 refuse each other; every other pair the masks allow still meets.
    world.setPairFilter([](const PhysicsShape& a, const PhysicsShape& b) { return !(a.tag() == 1 && b.tag() == 1); });
    PhysicsShape* first = boxBody({0, 0}, {20, 20}, {kMonster, kMonster, 1})->shapes().front();
    PhysicsShape* second = boxBody({5, 0}, {20, 20}, {kMonster, kMonster, 1})->shapes().front();
    PhysicsShape* third = boxBody({0, 5}, {20, 20}, {kMonster, kMonster, 2})->shapes().front();
    // The filter is asked after the masks: a pair the masks refuse stays apart whatever it says.
    boxBody({5, 5}, {20, 20}, {kRole, kWall, 1});
    world.step();
    world.step();
    EXPECT_EQ(count("begin"), 2u);
    EXPECT_EQ(world.contactCount(), 2u);
    for (const Recorded& r : events) {
        if (r.kind == "begin") {
            EXPECT_TRUE(r.a == third || r.b == third);
            EXPECT_FALSE((r.a == first && r.b == second) || (r.a == second && r.b == first));
        }
    }
}

TEST_F(PhysicsContactTest, ClassFilterLeavesOutTheClassesItRefusesAndFollowsTheirChanges)
{
    // Monsters tagged 1 refuse each other, and nothing tagged 3 meets a wall; the pair filter
    // still has its say over what the class rule lets meet.
    PhysicsShape* first = boxBody({0, 0}, {20, 20}, {kMonster, kMonster | kWall, 1})->shapes().front();
    PhysicsShape* second = boxBody({5, 0}, {20, 20}, {kMonster, kMonster | kWall, 1})->shapes().front();
    PhysicsShape* third = boxBody({0, 5}, {20, 20}, {kMonster, kMonster | kWall, 2})->shapes().front();
    PhysicsShape* wall = boxBody({10, 10}, {40, 40}, {kWall, kMonster, 3}, true)->shapes().front();
    // Set after the shapes were added: they are sorted into their classes at once.
    world.setPairClassFilter([](std::uint32_t categoryA, int tagA, std::uint32_t categoryB, int tagB) {
        const bool monsters = categoryA == kMonster && categoryB == kMonster;
        const bool wallTagged3 = (categoryA == kWall && tagB == 3) || (categoryB == kWall && tagA == 3);
        return !(monsters && tagA == 1 && tagB == 1) && !wallTagged3;
    });
    world.setPairFilter([third](const PhysicsShape& a, const PhysicsShape& b) {
        return !((&a == third && b.tag() == 3) || (&b == third && a.tag() == 3));
    });
    using Pairs = std::vector<std::pair<const PhysicsShape*, const PhysicsShape*>>;
    const auto keyOf = [](const PhysicsShape* a, const PhysicsShape* b) {
        return a < b ? std::pair(a, b) : std::pair(b, a);
    };
    const auto touchingPairs = [&] {
        Pairs live;
        for (const Recorded& r : events) {
            const auto key = keyOf(r.a, r.b);
            if (r.kind == "begin") {
                live.push_back(key);
            } else if (r.kind == "separate") {
                std::erase(live, key);
            }
        }
        std::sort(live.begin(), live.end());
        return live;
    };
    const auto sorted = [&](Pairs pairs) {
        for (auto& pair : pairs) {
            pair = keyOf(pair.first, pair.second);
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    world.step();
    EXPECT_EQ(touchingPairs(), sorted({{first, third}, {second, third}, {first, wall}, {second, wall}}));

    // A new tag moves a shape to another class: its refused pairs end, its allowed ones begin.
    second->setTag(2);
    third->setTag(3);
    world.step();
    EXPECT_EQ(touchingPairs(),
              sorted({{first, second}, {first, third}, {second, third}, {first, wall}, {second, wall}}));
    first->setTag(3);
    world.step();
    EXPECT_EQ(touchingPairs(), sorted({{first, second}, {second, third}, {second, wall}}));
    EXPECT_EQ(world.contactCount(), 3u);
}

TEST_F(PhysicsContactTest, ChangingAMaskStartsAndEndsContacts)
{
    PhysicsBody* bullet = boxBody({0, 0}, {10, 10}, {kBullet, 0, 0});
    boxBody({5, 0}, {10, 10}, {kWall, kBullet, 0}, true);
    world.step();
    EXPECT_EQ(count("begin"), 0u);

    bullet->setContactMask(kWall);
    world.step();
    EXPECT_EQ(count("begin"), 1u);

    bullet->setContactMask(0);
    world.step();
    EXPECT_EQ(count("separate"), 1u);
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsContactTest, RejectedBeginGetsNoSolveEventsButStillSeparates)
{
    listen(false);
    PhysicsBody* a = boxBody({0, 0}, {10, 10});
    boxBody({5, 0}, {10, 10});
    world.step();
    world.step();
    world.step();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"begin"}));
    a->setPose({{100, 0}, 0});
    world.step();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"begin", "separate"}));
}

TEST_F(PhysicsContactTest, SwitchingABodyOffSeparatesAndOnMeetsAgain)
{
    PhysicsBody* bullet = boxBody({0, 0}, {10, 10}, {kBullet, kMonster, 0});
    boxBody({0, 0}, {30, 30}, {kMonster, kBullet, 0});
    world.step();
    ASSERT_EQ(count("begin"), 1u);
    const PhysicsContact contact = events.front().contact;

    bullet->setEnabled(false);
    // The handle knows at once; the separate event comes with the next dispatch.
    EXPECT_FALSE(contact.isTouching());
    EXPECT_EQ(count("separate"), 0u);
    world.step();
    EXPECT_EQ(count("separate"), 1u);
    EXPECT_TRUE(world.queryPoint({0, 0}).size() == 1u);

    world.step();
    EXPECT_EQ(count("begin"), 1u);
    bullet->setEnabled(true);
    world.step();
    EXPECT_EQ(count("begin"), 2u);
}

TEST_F(PhysicsContactTest, HandlerMayDestroyBodiesDuringTheDispatch)
{
    // One bullet over two monsters: the first begin destroys the bullet, so its second
    // begin (already collected) must not reach anyone, and nothing else breaks.
    PhysicsBody* bullet = boxBody({0, 0}, {10, 10}, {kBullet, kMonster, 0});
    PhysicsBody* monsterA = boxBody({-4, 0}, {10, 10}, {kMonster, kBullet, 0});
    PhysicsBody* monsterB = boxBody({4, 0}, {10, 10}, {kMonster, kBullet, 0});
    const std::uint64_t bulletId = bullet->id();
    PhysicsBody* spawned = nullptr;
    onBegin = [&](const PhysicsContactEvent& e) {
        if (PhysicsBody* b = world.findBody(bulletId)) {
            // The shapes of this event stay readable even though the body goes now.
            world.destroyBody(b);
            EXPECT_FALSE(e.shapeA->isAlive() && e.shapeB->isAlive());
            EXPECT_FALSE(e.contact.isTouching());
            spawned = boxBody({200, 0}, {10, 10}, {kBullet, kMonster, 0});
        }
    };
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    EXPECT_EQ(count("separate"), 0u);
    EXPECT_EQ(world.findBody(bulletId), nullptr);
    ASSERT_NE(spawned, nullptr);

    // The world goes on: the spawned bullet hits monster B once moved onto it.
    events.clear();
    onBegin = nullptr;
    spawned->setPose({{10, 0}, 0});
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    (void)monsterA;
    (void)monsterB;
}

TEST_F(PhysicsContactTest, RemovedShapeSeparatesWhileItsBodyLives)
{
    // The hero rebuilds its foot while a monster stands on it: the monster must hear that
    // the old foot is gone, or it would keep the hero in reach for ever.
    PhysicsBody* hero = world.createBody({});
    PhysicsShape* foot = hero->addCircle(10, {}, {kRole, kMonster, 3});
    const std::uint64_t footId = foot->id();
    boxBody({5, 0}, {10, 10}, {kMonster, kRole, 0});
    world.step();
    ASSERT_EQ(count("begin"), 1u);
    const PhysicsContact contact = events.front().contact;

    hero->removeShape(foot);
    EXPECT_FALSE(contact.isTouching());
    EXPECT_EQ(world.findShape(footId), nullptr);
    bool checked = false;
    PhysicsContactListener listener;
    listener.onSeparate = [&](const PhysicsContactEvent& e) {
        PhysicsShape* gone = e.shapeA->id() == footId ? e.shapeA : e.shapeB;
        ASSERT_EQ(gone->id(), footId);
        EXPECT_FALSE(gone->isAlive());
        EXPECT_EQ(gone->body(), hero);
        EXPECT_EQ(gone->tag(), 3);
        checked = true;
    };
    world.setContactListener(listener);
    world.step();
    EXPECT_TRUE(checked);
}

TEST_F(PhysicsContactTest, DestroyedBodyPartsSilentlyEvenWithASeparatePending)
{
    PhysicsBody* hero = world.createBody({});
    PhysicsShape* foot = hero->addCircle(10, {}, {kRole, kMonster, 3});
    hero->addCircle(50, {}, {kRole, kMonster, 10});
    boxBody({5, 0}, {10, 10}, {kMonster, kRole, 0});
    world.step();
    ASSERT_EQ(count("begin"), 2u);
    // The foot's separate waits for the next dispatch; then the whole body goes.
    hero->removeShape(foot);
    world.destroyBody(hero);
    world.step();
    EXPECT_EQ(count("separate"), 0u);
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsContactTest, HandlerMayRemoveShapesAndSwitchBodiesOff)
{
    PhysicsBody* hero = world.createBody({});
    PhysicsShape* foot = hero->addCircle(10, {}, {kRole, kMonster, 3});
    hero->addCircle(50, {}, {kRole, kMonster, 10});
    PhysicsBody* monster = boxBody({5, 0}, {10, 10}, {kMonster, kRole, 0});
    onBegin = [&](const PhysicsContactEvent&) {
        hero->removeShape(foot);
        monster->setEnabled(false);
    };
    world.step();
    // Both touchings end inside the first begin's handler. Whatever began separates within
    // the same dispatch; a begin still waiting for the removed foot is dropped with its
    // separate.
    ASSERT_GE(count("begin"), 1u);
    EXPECT_EQ(count("separate"), count("begin"));
    EXPECT_EQ(events.back().kind, "separate");
    for (const Recorded& separate : events) {
        if (separate.kind != "separate") {
            continue;
        }
        const bool began = std::any_of(events.begin(), events.end(), [&](const Recorded& r) {
            return r.kind == "begin" && r.contact == separate.contact;
        });
        EXPECT_TRUE(began);
    }
    EXPECT_EQ(hero->shapeCount(), 1u);
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsContactTest, ThrowingHandlerIsReportedAndTheDispatchGoesOn)
{
    LogCapture capture;
    boxBody({0, 0}, {10, 10});
    boxBody({2, 0}, {10, 10});
    boxBody({200, 0}, {10, 10});
    boxBody({202, 0}, {10, 10});
    int calls = 0;
    onBegin = [&](const PhysicsContactEvent&) {
        if (++calls == 1) {
            fail("handler broke");
        }
    };
    world.step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(capture.contains("handler broke"));
}

TEST_F(PhysicsContactTest, StepInsideAHandlerIsRefused)
{
    LogCapture capture;
    boxBody({0, 0}, {10, 10});
    boxBody({2, 0}, {10, 10});
    onBegin = [&](const PhysicsContactEvent&) { world.step(); };
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    EXPECT_TRUE(capture.contains("PhysicsWorld:step refused inside a contact dispatch"));
}

TEST_F(PhysicsContactTest, SplitPolygonMeetsAsOneShape)
{
    // An L-shaped wall is two convex pieces in Box2D; a box over its inner corner touches
    // both, yet begins and separates once.
    const PhysicsVec2 outline[] = {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}};
    PhysicsBodyDef wallDef;
    wallDef.isStatic = true;
    PhysicsShape* wall = world.createBody(wallDef)->addPolygon(outline, {}, {kWall, kRole, 0});
    ASSERT_NE(wall, nullptr);
    PhysicsBody* hero = boxBody({15, 15}, {20, 20}, {kRole, kWall, 0});
    world.step();
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    hero->setPose({{300, 300}, 0});
    world.step();
    EXPECT_EQ(count("separate"), 1u);
}

TEST_F(PhysicsContactTest, RotationOffsetTurnsTheShapes)
{
    // A long thin bullet beside a small target: only when turned by 90 degrees does it reach.
    PhysicsBody* bullet = world.createBody({});
    PhysicsShape* box = bullet->addBox({60, 4}, {}, {kBullet, kMonster, 0});
    boxBody({0, 25}, {6, 6}, {kMonster, kBullet, 0});
    world.step();
    EXPECT_EQ(count("begin"), 0u);
    bullet->setRotationOffset(90);
    world.step();
    EXPECT_EQ(count("begin"), 1u);
    // Clockwise: the corner at (+30, -2) turns to (-2, -30).
    const std::vector<PhysicsVec2> corners = box->worldPoints();
    EXPECT_NEAR(corners[1].x, -2.0f, 1e-3f);
    EXPECT_NEAR(corners[1].y, -30.0f, 1e-3f);
}

TEST_F(PhysicsContactTest, ShapesLeftOnABodyFollowItAfterOneIsRemoved)
{
    // The body places its pieces from its own list: removing the middle shape must leave
    // the others (a split polygon among them) moving with it.
    TestCarrier carrier;
    PhysicsBodyDef def;
    def.carrier = &carrier;
    PhysicsBody* hero = world.createBody(def);
    PhysicsShape* first = hero->addCircle(10, {-40, 0}, {kRole, kWall, 1});
    PhysicsShape* middle = hero->addBox({10, 10}, {}, {kRole, kWall, 2});
    const PhysicsVec2 ell[] = {{30, -10}, {50, -10}, {50, 10}, {40, 10}, {40, 0}, {30, 0}};
    PhysicsShape* last = hero->addPolygon(ell, {}, {kRole, kWall, 3});
    world.step();
    hero->removeShape(middle);

    // Walls far off, under each remaining shape's new place and under the removed one's.
    PhysicsShape* wallFirst = boxBody({960, 0}, {10, 10}, {kWall, kRole, 0}, true)->shapes().front();
    boxBody({1000, 0}, {4, 4}, {kWall, kRole, 0}, true);
    PhysicsShape* wallLast = boxBody({1045, -5}, {4, 4}, {kWall, kRole, 0}, true)->shapes().front();
    carrier.pose.position = {1000, 0};
    world.step();

    std::vector<PhysicsShape*> met;
    for (const Recorded& r : events) {
        if (r.kind == "begin") {
            met.push_back(r.a == wallFirst || r.a == wallLast ? r.b : r.a);
        }
    }
    std::sort(met.begin(), met.end(), [](const PhysicsShape* x, const PhysicsShape* y) { return x->id() < y->id(); });
    EXPECT_EQ(met, (std::vector<PhysicsShape*>{first, last}));
    EXPECT_EQ(world.contactCount(), 2u);
}

TEST_F(PhysicsContactTest, ManyPairsOnOneShapeComeGoAndComeBack)
{
    // One wide sweeper over hundreds of small bullets: the pair table grows past its first
    // size, empties and fills again, and every bullet meets it once per touching.
    constexpr int kCount = 700;
    TestCarrier carrier;
    PhysicsBodyDef def;
    def.carrier = &carrier;
    PhysicsShape* sweeper = world.createBody(def)->addBox({2000, 40}, {}, {kMonster, kBullet, 0});
    std::vector<PhysicsShape*> bullets;
    for (int i = 0; i < kCount; ++i) {
        bullets.push_back(boxBody({-980.0f + static_cast<float>(i) * 2.8f, 0}, {2, 2}, {kBullet, kMonster, 0})
                              ->shapes()
                              .front());
    }
    const auto meetings = [&](const std::string& kind) {
        std::vector<int> seen(kCount, 0);
        for (const Recorded& r : events) {
            if (r.kind != kind) {
                continue;
            }
            PhysicsShape* other = r.a == sweeper ? r.b : r.a;
            const auto it = std::find(bullets.begin(), bullets.end(), other);
            EXPECT_NE(it, bullets.end());
            if (it != bullets.end()) {
                ++seen[static_cast<std::size_t>(it - bullets.begin())];
            }
        }
        return seen;
    };

    for (int round = 0; round < 2; ++round) {
        events.clear();
        carrier.pose.position = {0, 0};
        world.step();
        EXPECT_EQ(meetings("begin"), std::vector<int>(kCount, 1)) << "round " << round;
        EXPECT_EQ(world.contactCount(), static_cast<std::size_t>(kCount));

        events.clear();
        carrier.pose.position = {0, 5000};
        world.step();
        EXPECT_EQ(meetings("separate"), std::vector<int>(kCount, 1)) << "round " << round;
        EXPECT_EQ(world.contactCount(), 0u);
    }
}

} // namespace
} // namespace engine
