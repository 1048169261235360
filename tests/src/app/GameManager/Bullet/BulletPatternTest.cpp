/*
 * Checks how a gun row turns one request into a volley, with its angles, delays and start offsets,
 * and how single bullets then fly, end and return to their pools. Each test puts rows into a
 * Battle, fires at a target with fire or along a given angle with fireByAngle, and reads the
 * bullets back from the live list in firing order. Pattern tests look at the bullets before a
 * frame has run, while flight tests step frames of 1/64 s. Angles here put 180 along +x, 90
 * straight up and 0 along -x.
 */
#include "BulletRig.h"

#include "app/GameManager/Bullet/BulletType/IBulletType.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bullet_test {
// Belongs in a single source file: BulletRig.h declares the class and is included by more than one
// test file, so a second copy of this definition would clash.
KIND_DEFINE_NODE(ActorView, "Node", MyNode, ICollision)
} // namespace bullet_test

namespace {

using namespace bullet_test;

// typeGun picks the pattern and args feeds it: for most types range, speed and then the pattern's
// own values, for 100 and 101 the count first. The bullet type stays at the row's default, since
// these tests look at the flight and not at hits.
BulletRow gunRow(std::int64_t id, int typeGun, std::vector<double> args, int limit = 1)
{
    BulletRow r;
    r.id = id;
    r.res = "5001";
    r.damage = {0, 0, 10000};
    r.typeGun = typeGun;
    r.argumentG = std::move(args);
    r.throughLimit = limit;
    return r;
}

// Rounds to three decimals so that whole lists can be compared exactly in spite of float error,
// and keeps the order of the live list.
std::vector<float> anglesOf(const std::vector<Bullet*>& bullets)
{
    std::vector<float> angles;
    for (Bullet* b : bullets) {
        angles.push_back(std::round(b->getAngle() * 1000) / 1000);
    }
    return angles;
}

// Delays are in seconds, while the rows give milliseconds: 27 becomes 0.027. Three decimals keep
// whole milliseconds.
std::vector<double> delaysOf(const std::vector<Bullet*>& bullets)
{
    std::vector<double> delays;
    for (Bullet* b : bullets) {
        delays.push_back(std::round(b->getDelayTime() * 1000) / 1000);
    }
    return delays;
}

TEST(BulletAngle, DirectionsAndBearings)
{
    // The angle is 180 minus the usual counterclockwise one: up is 180 - 90 = 90, and down comes
    // out as -90, not 270. The last case is +x with a trace of negative y, which must stay at 180
    // and not flip to -180.
    struct Case {
        engine::Vec2 dir;
        float angle;
    } cases[] = {{{1, 0}, 180}, {{0, 1}, 90}, {{-1, 0}, 0}, {{0, -1}, -90}, {{1, -1e-7F}, 180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Bullet::angleOf(c.dir), c.angle, 1e-3) << c.dir.x << "," << c.dir.y;
    }
    // A bearing of the controls (clockwise from up) gives bearing + 90: bearing 0 points up.
    const engine::Vec2 up = Bullet::dirOf(0 + 90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 1, 1e-6);
    const engine::Vec2 right = Bullet::dirOf(180);
    EXPECT_NEAR(right.x, 1, 1e-6);
}

// The volley of each pattern fired by angle 90 (up) from the hero.
TEST(BulletPatterns, AnglesAndDelaysByType)
{
    // An odd fan keeps the base and steps outward: 30 degrees over 3 bullets gives 90, 105, 75. An
    // even one straddles it by half steps: over 4 bullets the step is 10, so 95, 85, 105, 75. A
    // full circle divides by the count, 360 / 4 = 90, so that first and last don't coincide, and
    // 360 is not wrapped to 0. Type 4 sweeps from one side, 100 ms apart; type 5 repeats its fan
    // after 150 ms; type 7 repeats one angle. A count of 0 fires nothing.
    struct Case {
        int typeGun;
        std::vector<double> args;
        std::vector<float> angles;
        std::vector<double> delays;
    } cases[] = {
        {1, {400, 1200}, {90}, {0}},
        {3, {400, 1200, 30, 3}, {90, 105, 75}, {0, 0, 0}},
        {3, {400, 1200, 30, 4}, {95, 85, 105, 75}, {0, 0, 0, 0}},
        {3, {400, 1200, 360, 4}, {90, 270, 180, 360}, {0, 0, 0, 0}},
        {4, {400, 1200, 30, 4, 100}, {75, 85, 95, 105}, {0, 0.1, 0.2, 0.3}},
        {5, {400, 1200, 20, 3, 150, 2}, {90, 100, 80, 90, 100, 80}, {0, 0, 0, 0.15, 0.15, 0.15}},
        {7, {400, 1200, 27, 3}, {90, 90, 90}, {0, 0.027, 0.054}},
        {3, {400, 1200, 0, 0}, {}, {}},
    };
    int id = 900000;
    for (const Case& c : cases) {
        Battle battle;
        battle.row(gunRow(++id, c.typeGun, c.args));
        // A fixed start point is passed here, so the angles and delays are tested without any fire
        // point of the hero.
        battle.mgr().fireByAngle(id, battle.hero.get(), 90, {}, {}, engine::Vec2{100, 100}, {}, false, 0, std::nullopt);
        const auto bullets = battle.mgr().getLiveBullets();
        EXPECT_EQ(anglesOf(bullets), c.angles) << "type " << c.typeGun << " args " << c.args.size();
        EXPECT_EQ(delaysOf(bullets), c.delays) << "type " << c.typeGun;
    }
}

TEST(BulletPatterns, LateralOffsetsOfRowsAndSides)
{
    // Three in a row with spacing 20 sit at 0, +20 and -20 from the aim line; four sit at half
    // steps, 10 and 30 to each side. For type 100 the count is per side, so 2 gives four bullets,
    // at 6 and 18 px ahead of and behind the hero with spacing 12.
    struct Case {
        int typeGun;
        std::vector<double> args;
        std::vector<float> xs; // starts across an aim straight up
        std::vector<float> ys;
        std::vector<float> angles;
    } cases[] = {
        {2, {400, 1200, 3, 20}, {100, 120, 80}, {100, 100, 100}, {90, 90, 90}},
        {2, {400, 1200, 4, 20}, {110, 90, 130, 70}, {100, 100, 100, 100}, {90, 90, 90, 90}},
        // Back: the row flies away from the target, so right of the flight is -x.
        {101, {3, 400, 1200, 20}, {100, 80, 120}, {100, 100, 100}, {-90, -90, -90}},
        // Both sides: left of the aim placed ahead, right of it placed behind.
        {100, {2, 400, 1200, 12}, {100, 100, 100, 100}, {106, 94, 118, 82}, {0, 180, 0, 180}},
    };
    int id = 910000;
    for (const Case& c : cases) {
        Battle battle;
        battle.row(gunRow(++id, c.typeGun, c.args));
        // Straight above the hero, so the aim is 90 and sideways offsets show up in x alone. The
        // target isn't entered in the world's monster list; it only serves as something to aim at.
        FakeActor target(*battle.world.map, {100, 500}, true);
        battle.mgr().fire(id, battle.hero.get(), &target, {}, {}, {}, false);
        const auto bullets = battle.mgr().getLiveBullets();
        std::vector<float> xs;
        std::vector<float> ys;
        for (Bullet* b : bullets) {
            // Rounded to hundredths for the same exact comparison of lists.
            xs.push_back(std::round(b->getBeginPos().x * 100) / 100);
            ys.push_back(std::round(b->getBeginPos().y * 100) / 100);
        }
        EXPECT_EQ(xs, c.xs) << "type " << c.typeGun;
        EXPECT_EQ(ys, c.ys) << "type " << c.typeGun;
        EXPECT_EQ(anglesOf(bullets), c.angles) << "type " << c.typeGun;
    }
}

TEST(BulletPatterns, RandomFanSpreadsEvenlyAroundTheBase)
{
    Battle battle;
    // The value 30 reaches to each side of the base, so the spread runs from 60 to 120 around 90,
    // and the last value delays each bullet 27 ms after the one before.
    battle.row(gunRow(920001, 6, {400, 1200, 30, 3, 27}));
    // Odd count: the aiming bullet stays (delay 0); the two others draw 0 and just below 1.
    battle.world.random.queueReal(0.0);
    // A draw of 0 gives the lower end, 90 - 30 = 60, and one just below 1 gives almost 90 + 30 =
    // 120.
    battle.world.random.queueReal(0.999999);
    battle.mgr().fireByAngle(920001, battle.hero.get(), 90, {}, {}, engine::Vec2{0, 0}, {}, false, 0, 7);
    const auto bullets = battle.mgr().getLiveBullets();
    ASSERT_EQ(bullets.size(), 3U);
    EXPECT_NEAR(bullets[0]->getAngle(), 90, 1e-4);
    EXPECT_NEAR(bullets[1]->getAngle(), 60, 1e-3);
    EXPECT_NEAR(bullets[2]->getAngle(), 120, 1e-3);
    EXPECT_EQ(delaysOf(bullets), (std::vector<double>{0, 0.027, 0.054}));
    // The slot number passed to the call is handed on to the bullets of the volley.
    EXPECT_EQ(bullets[1]->getFireSlot(), 7);
    // With the queued draws used up, 200 more volleys take ordinary draws from the seeded
    // generator, and the loop below checks that no angle leaves the spread.
    for (int i = 0; i < 200; ++i) {
        battle.mgr().fireByAngle(920001, battle.hero.get(), 90, {}, {}, engine::Vec2{0, 0}, {}, false, 0, 7);
    }
    for (Bullet* b : battle.mgr().getLiveBullets()) {
        EXPECT_GE(b->getAngle(), 60 - 1e-3);
        EXPECT_LT(b->getAngle(), 120 + 1e-3);
    }
}

TEST(BulletPatterns, AimingBulletGoesBackAndPoolsGrowOneAtATime)
{
    Battle battle;
    battle.row(gunRow(930001, 7, {400, 1200, 27, 3}));
    battle.row(gunRow(930002, 3, {400, 1200, 30, 3}));
    BulletFactory& factory = battle.mgr().getFactory();
    // Line: the aiming bullet is made, given back and taken again by the first of three.
    battle.mgr().fireByAngle(930001, battle.hero.get(), 90, {}, {}, engine::Vec2{0, 0}, {}, false, 0, std::nullopt);
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 3U);
    // A total of three shows that the aiming bullet was used again; had it been left aside, the
    // factory would hold a fourth.
    EXPECT_EQ(factory.getBulletNum(), 3U);
    EXPECT_EQ(factory.getIdleNum(930001), 0U);
    // Fan of three on an empty pool: three bullets built, the aiming one kept.
    battle.mgr().fireByAngle(930002, battle.hero.get(), 90, {}, {}, engine::Vec2{0, 0}, {}, false, 0, std::nullopt);
    // The count covers both rows, 3 + 3. With no idle bullet left over, the pool built just what
    // the fan needed.
    EXPECT_EQ(factory.getBulletNum(), 6U);
    EXPECT_EQ(factory.getIdleNum(930002), 0U);
}

// A refused request returns an empty result and must also leave no bullet behind, not even the
// aiming one. Type 8 fires nothing even with a target. Types 2 and 100 fire at a target in the
// offsets test above, but not along a bare angle.
TEST(BulletPatterns, UnfireableRequestsFireNothing)
{
    Battle battle;
    battle.row(gunRow(940001, 8, {400, 1200}));
    battle.row(gunRow(940002, 2, {400, 1200, 3, 20}));
    battle.row(gunRow(940003, 100, {2, 400, 1200, 12}));
    battle.row(gunRow(940004, 1, {400, 1200}));
    FakeActor target(*battle.world.map, {100, 500}, true);
    EXPECT_FALSE(battle.mgr().fire(940001, battle.hero.get(), &target, {}, {}, {}, false));
    EXPECT_FALSE(battle.mgr().fireByAngle(940002, battle.hero.get(), 90, {}, {}, std::nullopt, {}, false, 0, {}));
    EXPECT_FALSE(battle.mgr().fireByAngle(940003, battle.hero.get(), 90, {}, {}, std::nullopt, {}, false, 0, {}));
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 0U);
    // Closed last, so that the refusals above can't be due to a missing gate. Row 940004 is a
    // plain single shot, which leaves the gate as the reason here.
    battle.world.gate = false;
    EXPECT_FALSE(battle.mgr().fire(940004, battle.hero.get(), &target, {}, {}, {}, false));
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 0U);
}

TEST(BulletPatterns, SingleShotAimsAtTheTargetWithRangeFixesAndDamage)
{
    Battle battle;
    battle.row(gunRow(950001, 1, {400, 1200}));
    // The range gets a flat 50 and a share of 5000 out of ten thousand of the row's 400, which is
    // 200, so 650 in total.
    battle.hero->setArFix(50);
    battle.hero->setArFixBymax(5000);
    // Both values are out of ten thousand: 5000 becomes a crit bonus of 0.5 and 2500 a chance of
    // 0.25.
    battle.hero->setCrit(5000, 2500);
    FakeActor target(*battle.world.map, {400, 100}, true);
    // The third optional value replaces the hero's own bullet damage of 100 with 40; the two empty
    // ones leave their values alone. The call returns the angle of the aim, here 180, as the
    // target lies along +x.
    const auto angle = battle.mgr().fire(950001, battle.hero.get(), &target, {23001}, {std::nullopt, std::nullopt, 40.0},
                                         {}, false);
    ASSERT_TRUE(angle);
    EXPECT_NEAR(*angle, 180, 1e-4);
    const auto bullets = battle.mgr().getLiveBullets();
    ASSERT_EQ(bullets.size(), 1U);
    EXPECT_FLOAT_EQ(bullets[0]->getMaxDis(), 400 + 50 + 200);
    EXPECT_FLOAT_EQ(bullets[0]->getSpeed(), 1200);
    const auto damage = bullets[0]->getDmgParamList();
    // The lines below read through the optional, so the test has to stop here when it is empty.
    ASSERT_TRUE(damage);
    EXPECT_DOUBLE_EQ(damage->bullet, 40);
    EXPECT_DOUBLE_EQ(damage->critBonus, 0.5);
    EXPECT_DOUBLE_EQ(damage->critChance, 0.25);
    EXPECT_EQ(bullets[0]->getBuffID(), (std::vector<std::int64_t>{23001}));
}

// ---------------------------------------------------------------------------------------------
// Flight

TEST(BulletFlight, DelayZeroStartsAtTheNextPreUpdateAndFliesStraight)
{
    Battle battle;
    // Speed 640 covers 10 px in 1/64 s, so the range of 100 lasts exactly ten frames.
    battle.row(gunRow(960001, 1, {100, 640}));
    battle.mgr().fireByAngle(960001, battle.hero.get(), 180, {}, {}, engine::Vec2{100, 100}, {}, false, 0, {});
    Bullet* b = battle.mgr().getLiveBullets().at(0);
    EXPECT_EQ(b->getState(), Bullet::ready);
    EXPECT_FALSE(b->getNode()->isVisible());
    // The three phases are called one by one instead of through frame, to see the bullet between
    // them: the pre-update alone starts and shows it, and by the end of the late update it has
    // moved its first 10 px.
    battle.mgr().onPreUpdate(1.0 / 64);
    EXPECT_EQ(b->getState(), Bullet::play);
    EXPECT_TRUE(b->getNode()->isVisible());
    battle.mgr().onUpdate(1.0 / 64);
    battle.mgr().onLateUpdate(1.0 / 64);
    EXPECT_FLOAT_EQ(b->getWorldPosition()->x, 110);
    EXPECT_FLOAT_EQ(b->getWorldPosition()->y, 100);
    // Nine more steps of 10 px bring the distance to the full 100.
    for (int i = 0; i < 9; ++i) {
        battle.frame();
    }
    // 100 px flown: burst at the range end, back in the pool at the next late update.
    EXPECT_TRUE(b->isBoomed());
    EXPECT_FALSE(battle.mgr().isLive(b->getObjID()));
    // The burst bullet has left the live list but waits one more frame before its pool counts it
    // as idle.
    EXPECT_EQ(battle.mgr().getRecycleNum(), 1U);
    battle.frame();
    EXPECT_EQ(battle.mgr().getRecycleNum(), 0U);
    EXPECT_EQ(battle.mgr().getFactory().getIdleNum(960001), 1U);
}

// A bullet that leaves between walks leaves a gap in the live list: it is no longer live or
// counted at once, the walks pass over it, and the same bullet taken again from its pool is
// live once more, in its place.
TEST(BulletFlight, BulletLeavingBetweenWalksIsGoneAndComesBackOnce)
{
    Battle battle;
    // A range of 1000 keeps the three bullets in flight through the few frames of this test.
    battle.row(gunRow(960101, 1, {1000, 640}));
    for (float angle : {0.0F, 90.0F, 180.0F}) {
        battle.mgr().fireByAngle(960101, battle.hero.get(), angle, {}, {}, engine::Vec2{100, 100}, {}, false, 0, {});
    }
    battle.frame();
    const std::vector<Bullet*> fired = battle.mgr().getLiveBullets();
    ASSERT_EQ(fired.size(), 3U);
    Bullet* middle = fired[1];
    const std::int64_t id = middle->getObjID();
    // Called between frames, so no walk is running when the middle bullet leaves.
    battle.mgr().recycleBullet(id);
    EXPECT_FALSE(battle.mgr().isLive(id));
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 2U);
    EXPECT_EQ(battle.mgr().getLiveBullets(), (std::vector<Bullet*>{fired[0], fired[2]}));
    // The late update of this frame moves the bullet into its pool. Without it the next shot would
    // find the pool empty and build a new bullet with another id.
    battle.frame();
    EXPECT_EQ(battle.mgr().getFactory().getIdleNum(960101), 1U);
    battle.mgr().fireByAngle(960101, battle.hero.get(), 90, {}, {}, engine::Vec2{100, 100}, {}, false, 0, {});
    battle.frame();
    EXPECT_TRUE(battle.mgr().isLive(id));
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 3U);
    // Equal to the first list, pointer for pointer: the reused bullet fills its old middle place
    // and isn't appended.
    EXPECT_EQ(battle.mgr().getLiveBullets(), fired);
    EXPECT_EQ(battle.mgr().getFactory().getIdleNum(960101), 0U);
}

TEST(BulletFlight, ArcsBulgeUpBothWaysAndEndAtTheAimDistance)
{
    // The aim distance is 320, so a flight from x 100 ends at 420 one way and at -220 the other. A
    // height of 0 must give a flat flight.
    struct Case {
        float angle;
        float height;
        float endX;
    } cases[] = {{180, 120, 420}, {0, 120, -220}, {180, 0, 420}};
    for (const Case& c : cases) {
        Battle battle;
        battle.row(gunRow(970001, 9, {320, 640, c.height}));
        battle.mgr().fireByAngle(970001, battle.hero.get(), c.angle, {}, {}, engine::Vec2{100, 100}, {}, false, 0, {});
        Bullet* b = battle.mgr().getLiveBullets().at(0);
        ASSERT_NE(dynamic_cast<ArcFlyComponent*>(b->getFlyComponent()), nullptr);
        // The range is raised from the row's 320 to 10000. A curved path is longer than the
        // straight distance, so a limit of 320 would cut it short.
        EXPECT_FLOAT_EQ(b->getMaxDis(), 10000);
        float top = 100;
        // The cap keeps a bullet that never lands from hanging the test; a straight flight of 320
        // px takes 32 frames.
        for (int i = 0; i < 200 && !b->isBoomed(); ++i) {
            battle.frame();
            top = std::max(top, b->getWorldPosition()->y);
        }
        ASSERT_TRUE(b->isBoomed());
        if (c.height > 0) {
            // Positions are sampled once a frame, about 10 px apart, so both the highest point and
            // the landing point can be off by a step; 12 allows for that.
            EXPECT_NEAR(top, 100 + c.height, 12) << c.angle;
        } else {
            // With no height the bullet never rises above its start, and the comparison can be
            // close.
            EXPECT_FLOAT_EQ(top, 100);
        }
        EXPECT_NEAR(b->getWorldPosition()->x, c.endX, 12) << c.angle;
        EXPECT_NEAR(b->getWorldPosition()->y, 100, 12) << c.angle;
    }
}

TEST(BulletFlight, FirePointIsReadAgainWhenADelayedBulletStarts)
{
    Battle battle;
    // Two bullets, the second 300 ms after the first.
    BulletRow r = gunRow(980001, 7, {400, 640, 300, 2});
    r.fire = "muzzle";
    battle.row(r);
    // Moves the muzzle to (110, 120) while the hero stands at (100, 100).
    battle.hero->slotOffset = {10, 20};
    battle.mgr().fireByAngle(980001, battle.hero.get(), 180, {}, {}, std::nullopt, {}, false, 0, {});
    auto bullets = battle.mgr().getLiveBullets();
    ASSERT_EQ(bullets.size(), 2U);
    EXPECT_FLOAT_EQ(bullets[1]->getBeginPos().x, 110);
    // The hero moves while the second bullet is still waiting, so the start point read at firing
    // is now out of date.
    battle.hero->moveTo({300, 300});
    // 300 ms are 19.2 frames, so the twentieth frame is the first in which the delayed bullet can
    // start.
    for (int i = 0; i < 20; ++i) {
        battle.frame();
    }
    EXPECT_EQ(bullets[1]->getState(), Bullet::play);
    // The new place plus the muzzle offset: 300 + 10 and 300 + 20.
    EXPECT_FLOAT_EQ(bullets[1]->getBeginPos().x, 310);
    EXPECT_FLOAT_EQ(bullets[1]->getBeginPos().y, 320);
}

TEST(BulletFlight, ABulletOfADeadOwnerBurstsWithoutEffectWhenItStarts)
{
    Battle battle;
    // The first bullet uses up its 10 px in one frame. The second waits 100 ms, about 6.4 frames,
    // long enough for its owner to die first.
    battle.row(gunRow(990001, 7, {10, 640, 100, 2}));
    FakeActor& m = battle.monstor({500, 500}, 10);
    battle.mgr().fireByAngle(990001, &m, 180, {}, {}, engine::Vec2{0, 0}, {}, false, 0, {});
    battle.frame();
    // More than the monster's 10 hit points, so it is dead before the second bullet starts.
    m.subBlood(IDamage::NORMAL, 100);
    // Ten frames go past the delay and also leave time for the burst bullet to leave the live
    // list.
    for (int i = 0; i < 10; ++i) {
        battle.frame();
    }
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 0U);
    EXPECT_TRUE(battle.world.effects.empty());
}

} // namespace
