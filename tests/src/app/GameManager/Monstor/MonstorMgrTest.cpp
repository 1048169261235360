/*
 * Drives the monster manager frame by frame in a small battle and checks births, decision turns
 * and area queries. A record is sent as a born event, waits in the manager and becomes a monster
 * during a frame, so the tests fire first, run a frame and then look. What was born and where is
 * read from the notes of the fake world, the rest from the manager itself.
 */
#include "MonstorRig.h"

#include "app/EventMgr/MyEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using monstor_test::Battle;
namespace E = MyEvent;

// These ids are looked up in the shipped tables when a record is built, so their rows must exist.
constexpr std::int64_t kWalker = 2000;
constexpr std::int64_t kShooter = 2001;

// Queued births are limited to two a frame, so five records need three frames. The fourth frame
// shows that the queue is really empty and that nothing is born twice.
TEST(MonstorMgrBirth, FiveQueuedRecordsAreBornTwoTwoOneInArrivalOrder)
{
    Battle b;
    const std::vector<std::int64_t> ids = {2000, 2001, 2002, 2003, 3000};
    for (std::int64_t id : ids) {
        b.fireBorn(b.record(id));
    }
    EXPECT_EQ(b.mgr().getPreBornMonstorNum(), 5U);
    std::vector<std::size_t> perFrame;
    for (int i = 0; i < 4; ++i) {
        const std::size_t before = b.world.bornIDs.size();
        b.frame();
        perFrame.push_back(b.world.bornIDs.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{2, 2, 1, 0}));
    EXPECT_EQ(b.world.bornIDs, ids);
    EXPECT_EQ(b.world.placed.front(), (engine::Vec2{100, 100})); // born point 1
}

// While there is no gate, even an immediate record waits. In the first frame with a gate the two
// queued walkers use up the limit and the shooter comes on top of it, which leaves one walker
// queued.
TEST(MonstorMgrBirth, ImmediateRecordsSkipTheLimitAndRecordsWaitForAGate)
{
    Battle b;
    b.world.gate = false;
    for (int i = 0; i < 3; ++i) {
        b.fireBorn(b.record(kWalker));
    }
    b.fireBorn(b.record(kShooter, true));
    b.frame();
    EXPECT_TRUE(b.world.bornIDs.empty());
    b.world.gate = true;
    b.frame();
    EXPECT_EQ(b.world.bornIDs, (std::vector<std::int64_t>{kWalker, kWalker, kShooter}));
    EXPECT_EQ(b.mgr().getPreBornMonstorNum(), 1U);
    // The live number includes the record still waiting: three born plus one queued.
    EXPECT_EQ(b.mgr().getLiveMonstorNum(), 4);
}

// Kind 2 puts the ring round the hero, kind 3 round the given centre. The angle is random, so the
// test measures just the distance to the centre, which must equal the radius.
TEST(MonstorMgrBirth, RingBirthsTryThreePointsThenTheDefaultPoint)
{
    struct Case {
        const char* name;
        int kind;
        double radius;
        std::optional<engine::Vec2> centre;
        engine::Vec2 hero;
        bool onRing;
    };
    const std::vector<Case> cases = {
        {"round the hero", 2, 100, std::nullopt, {1000, 1000}, true},
        {"round a centre", 3, 50, engine::Vec2{500, 500}, {1000, 1000}, true},
        // Every point of a 5000 px ring lies outside the 2000 x 2000 map.
        {"off the map", 2, 5000, std::nullopt, {1000, 1000}, false},
    };
    for (const Case& c : cases) {
        Battle b;
        b.world.hero.moveTo(c.hero);
        b.fireBorn(b.record(kWalker, false, c.kind, c.radius, c.centre));
        b.frame();
        ASSERT_EQ(b.world.placed.size(), 1U) << c.name;
        const engine::Vec2 p = b.world.placed[0];
        if (!c.onRing) {
            EXPECT_EQ(p, b.world.defaultPoint) << c.name;
            continue;
        }
        const engine::Vec2 centre = c.centre.value_or(c.hero);
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), c.radius, 1e-2) << c.name;
    }
}

TEST(MonstorMgrBirth, ARingPointInsideAShapeIsTriedAgain)
{
    Battle b(true);
    // The whole left half of the ring round (1000, 1000) is a wall, so a point is found on
    // the right, or the default point.
    b.world.addWall({800, 1000}, {400, 2000});
    // The wall covers x from 600 to 1000, so an accepted ring point lies right of 1000. One birth
    // could land there by luck; six make a missing shape check likely to show.
    for (int i = 0; i < 6; ++i) {
        b.fireBorn(b.record(kWalker, true, 3, 100.0, engine::Vec2{1000, 1000}));
    }
    b.frame();
    ASSERT_EQ(b.world.placed.size(), 6U);
    for (const engine::Vec2& p : b.world.placed) {
        EXPECT_TRUE(p == b.world.defaultPoint || p.x > 1000) << p.x << "," << p.y;
    }
}

TEST(MonstorMgrBirth, ABornRuleOfOneElementPlacesNothingAndGuideStagesHearOfEveryBirth)
{
    Battle b;
    b.world.stageType = 1;
    int guideBorn = 0;
    int noMonstor = 0;
    b.events.registerEventByID(E::NOVICE_GUIDE::BORN_MONSTOR, [&](const EventTarget&, const EventArgs&) { ++guideBorn; },
                               &guideBorn);
    b.events.registerEventByID(E::NOVICE_GUIDE::NO_MONSTOR, [&](const EventTarget&, const EventArgs&) { ++noMonstor; },
                               &noMonstor);
    MonstorServerData bad = b.record(kWalker, true);
    // A rule with a kind but no first value gives no place. The birth is still announced to the
    // guide, and the guide also hears that no monster is there.
    bad.setBornPosRule(1, std::nullopt);
    b.fireBorn(bad);
    b.frame();
    EXPECT_TRUE(b.world.placed.empty());
    EXPECT_EQ(guideBorn, 1);
    EXPECT_EQ(noMonstor, 1);
    b.fireBorn(b.record(kWalker, true));
    b.frame();
    EXPECT_EQ(guideBorn, 2);
    EXPECT_EQ(noMonstor, 1);
    // The counters die before the battle does, so their listeners must go first. The address of
    // each counter is the key under which its listener was registered.
    b.events.unregisterEventByID(E::NOVICE_GUIDE::BORN_MONSTOR, &guideBorn);
    b.events.unregisterEventByID(E::NOVICE_GUIDE::NO_MONSTOR, &noMonstor);
}

TEST(MonstorMgrTurns, OneDecisionPerFrameAndRecycledMonstorsLoseTheirTurn)
{
    Battle b;
    for (int i = 0; i < 3; ++i) {
        b.fireBorn(b.record(kWalker, true, 3, 0.0, engine::Vec2{300.0F + 100 * i, 300}));
    }
    b.frame(); // born in the late update
    std::vector<Monstor*> all;
    for (const auto& [id, m] : b.mgr().getBornMonstorList()) {
        all.push_back(m);
    }
    ASSERT_EQ(all.size(), 3U);
    b.frame(); // refill, the last entry decides
    // Three monsters owed a turn and one has decided, so two turns are left.
    EXPECT_EQ(b.mgr().getTurnListNum(), 2U);
    int chasing = 0;
    for (Monstor* m : all) {
        chasing += m->getAct() == ILogic::CHASE ? 1 : 0;
    }
    EXPECT_EQ(chasing, 1);
    // The next in turn leaves before its turn: the walk passes over it.
    Monstor* next = all[1];
    // The turns are taken from the end of the list, so after the last entry this middle one is
    // due. The pointer can still be read afterwards, because a recycled monster goes back to the
    // pool and is not destroyed.
    b.mgr().recycleMonstor(next->getObjID());
    b.frame();
    b.frame();
    EXPECT_EQ(next->getAct(), ILogic::NONE);
    EXPECT_EQ(b.mgr().getBornMonstorList().size(), 2U);
    // Clearing the pools with turns still owed leaves nothing behind to ask.
    b.mgr().reset();
    // The pointers gathered above must not be used from here on, since the reset empties the
    // factory. The extra frame proves that no turn still refers to one of those monsters.
    EXPECT_EQ(b.mgr().getTurnListNum(), 0U);
    b.frame();
    EXPECT_EQ(b.mgr().getFactory().getMonstorNum(), 0U);
}

TEST(MonstorMgrArea, AreaQueriesFindLivingMonstorsOnly)
{
    Battle b;
    b.fireBorn(b.record(kWalker, true, 3, 0.0, engine::Vec2{300, 300}));
    b.fireBorn(b.record(kWalker, true, 3, 0.0, engine::Vec2{600, 300}));
    b.frame();
    EXPECT_EQ(b.mgr().getMonstorListByArea(IActor::Area::rect({250, 250}, 100, 100)).size(), 1U);
    // Both monsters stand exactly 150 from the centre, so radius 150 finds neither and 151 finds
    // both.
    EXPECT_EQ(b.mgr().getMonstorListByArea(IActor::Area::circle({450, 300}, 150)).size(), 0U); // borders are out
    EXPECT_EQ(b.mgr().getMonstorListByArea(IActor::Area::circle({450, 300}, 151)).size(), 2U);
    // Sector pointing right (bearing 90) from (450, 300).
    EXPECT_EQ(b.mgr().getMonstorListByArea(IActor::Area::sector({450, 300}, 200, 90, 60)).size(), 1U);
    // An area of an unknown kind matches nothing.
    EXPECT_EQ(b.mgr().getMonstorListByArea(IActor::Area{7, {}, 0, 0, 0, 0, 0}).size(), 0U);
    // The answer follows departures and births at once, in object-id order.
    const IActor::Area both = IActor::Area::circle({450, 300}, 151);
    const std::vector<Monstor*> found = b.mgr().getMonstorListByArea(both);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_LT(found[0]->getObjID(), found[1]->getObjID());
    b.mgr().recycleMonstor(found[0]->getObjID());
    // No frame runs between the recycling and this query, so an answer kept from the last query
    // would fail here.
    EXPECT_EQ(b.mgr().getMonstorListByArea(both), (std::vector<Monstor*>{found[1]}));
    b.fireBorn(b.record(kWalker, true, 3, 0.0, engine::Vec2{450, 300}));
    b.frame();
    ASSERT_EQ(b.mgr().getBornMonstorList().size(), 2U);
    const std::vector<Monstor*> again = b.mgr().getMonstorListByArea(IActor::Area::circle({450, 300}, 5000));
    ASSERT_EQ(again.size(), 2U);
    EXPECT_LT(again[0]->getObjID(), again[1]->getObjID());
}

} // namespace
