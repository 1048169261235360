/*
 * Fires bullets from rows built in memory at fake actors and compares hit points, effects, sounds,
 * buffs and the live list with worked-out numbers. A test makes a Battle, puts in its rows before
 * the shot that needs them, fires, and then either calls the boom component directly through hit
 * or steps frames so that flight and contacts lead there. The direct way needs no travel and no
 * physics, so most cases check one bullet type on its own. The later tests step the manager to
 * check when bullets join the walks, leave them and return to their pools.
 */
#include "BulletRig.h"

#include "app/GameManager/Bullet/Component/IBoomComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using namespace bullet_test;

// The row shared by these tests: a single shot (typeGun 1) with range 400 and speed 640, which is
// 10 px in a frame of 1/64 s. typeBullet and argB choose what happens on a hit. The 10000 in
// damage is a share out of ten thousand, so the hero's 100 bullet damage arrives as 100. The limit
// is the number of hits before the bullet bursts, unless the owner or the bullet type changes it.
BulletRow hitRow(std::int64_t id, int typeBullet, std::vector<double> argB, int limit = 1)
{
    BulletRow r;
    r.id = id;
    r.res = "5001";
    r.effectHit = 50011;
    r.hitWall = 50012;
    r.hitSound = "hit";
    r.hitWallSound = "wall";
    r.damage = {0, 0, 10000};
    r.typeGun = 1;
    r.argumentG = {400, 640};
    r.typeBullet = typeBullet;
    r.argumentB = std::move(argB);
    r.throughLimit = limit;
    return r;
}

// Fires the row from the hero toward (500, 100) and starts the bullet.
Bullet* shoot(Battle& battle, std::int64_t id, IActor* owner = nullptr, std::int64_t skillId = 0)
{
    // Angle 180 points along +x. No start point is passed, so the shot starts from its owner.
    battle.mgr().fireByAngle(id, owner != nullptr ? owner : battle.hero.get(), 180, {}, {}, std::nullopt, {}, false,
                             skillId, {});
    // The last entry is the newest bullet only while no pooled bullet has been taken again,
    // because a reused one returns to its old place in the list. shootNew handles that case.
    auto live = battle.mgr().getLiveBullets();
    return live.empty() ? nullptr : live.back();
}

// Reports a monster contact straight to the boom component, wherever the bullet is at that moment.
// No contact point is given, and the bullet's own angle is passed on. The same actor can be hit
// repeatedly this way, which the pierce test relies on.
void hit(Bullet* b, IActor& actor)
{
    b->getBoomComponent()->perform(IBoomComponent::monstor, 50011, &actor, std::nullopt, b->getAngle());
}

// One hit takes 100 of 1000 hit points, leaving 900, and the bullet bursts because its limit is 1.
// The second call on the burst bullet must leave the 900 as it is.
TEST(BulletHitDefault, OneHitThenBurstAndNothingMore)
{
    Battle battle;
    battle.row(hitRow(800001, 0, {0}));
    FakeActor& m = battle.monstor({300, 100});
    Bullet* b = shoot(battle, 800001);
    ASSERT_NE(b, nullptr);
    // The buff travels with the bullet and reaches the target on the hit, so it is enough that the
    // recorder is listening before hit is called.
    b->addBuffID(23001);
    std::vector<std::int64_t> buffs;
    battle.recordBuffs(buffs);
    hit(b, m);
    EXPECT_DOUBLE_EQ(m.hp(), 900);
    EXPECT_EQ(buffs, (std::vector<std::int64_t>{23001}));
    ASSERT_EQ(battle.world.effects.size(), 1U);
    EXPECT_EQ(battle.world.effects[0].id, 50011);
    EXPECT_FALSE(battle.world.effects[0].inMap);
    EXPECT_EQ(battle.world.sounds, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(battle.hero->reports, (std::vector<std::string>{"hurt 100"}));
    EXPECT_TRUE(b->isBoomed());
    // A burst bullet no longer holds damage parameters.
    EXPECT_FALSE(b->getDmgParamList());
    hit(b, m);
    EXPECT_DOUBLE_EQ(m.hp(), 900);
    // Range end without a hit: no effect, no sound.
    Bullet* other = shoot(battle, 800001);
    // The first bullet left one effect and one sound in the world's records; without clearing them
    // the checks below would see those.
    battle.world.effects.clear();
    battle.world.sounds.clear();
    other->boom();
    EXPECT_TRUE(battle.world.effects.empty());
    EXPECT_TRUE(battle.world.sounds.empty());
}

TEST(BulletHitDefault, PierceLimitsAndTheOwnersFix)
{
    // The owner's extra is added to the row's limit: 1 + 2 gives a burst on the third hit. With
    // ignoreThrough set the extra is left out and the same row bursts on the first.
    struct Case {
        int limit;
        double fix;
        bool ignoreThrough;
        int burstsOn;
    } cases[] = {{1, 0, false, 1}, {99, 0, false, 99}, {1, 2, false, 3}, {1, 2, true, 1}};
    for (const Case& c : cases) {
        Battle battle;
        battle.row(hitRow(800010, 0, {0}, c.limit));
        battle.hero->setThroughLimitFix(c.fix);
        // Enough hit points for the longest case: 99 hits of 100 take 9900, so the target never
        // dies part way through the count.
        FakeActor& m = battle.monstor({300, 100}, 1e9);
        battle.mgr().fireByAngle(800010, battle.hero.get(), 180, {}, {}, std::nullopt, {}, c.ignoreThrough, 0, {});
        Bullet* b = battle.mgr().getLiveBullets().at(0);
        int hits = 0;
        // The cap of 200 turns a bullet that never bursts into a failed comparison instead of an
        // endless loop.
        while (!b->isBoomed() && hits < 200) {
            hit(b, m);
            ++hits;
        }
        EXPECT_EQ(hits, c.burstsOn) << c.limit << " " << c.fix;
    }
}

// The blast takes 485 out of ten thousand of the 10000 bullet damage, so 485, from monsters within
// 80 px of the bullet, which is still at the hero's (100, 100). The touched monster loses the same
// 485 and no direct damage on top. The one at (180, 100) is exactly 80 px away and keeps its 1000,
// so the edge itself is outside.
TEST(BulletHitBlast, ShareInsideTheCircleOnlyAndStarCounts)
{
    Battle battle;
    battle.row(hitRow(800020, 2, {80, 485, 16}));
    battle.hero->setBulletDmg(10000, 0);
    FakeActor& touched = battle.monstor({110, 100});
    FakeActor& inside = battle.monstor({100, 150});
    FakeActor& onEdge = battle.monstor({180, 100});
    std::vector<std::string> stars;
    // Keeps argument 1 of the event, the number of monsters struck. The vector's address serves as
    // the listener's key.
    battle.events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_SKILL_ATTACK_MONSTOR,
        [&](const EventTarget&, const EventArgs& a) { stars.push_back("attack " + std::to_string(a.get<std::int64_t>(1))); },
        &stars);
    Bullet* b = shoot(battle, 800020);
    hit(b, touched);
    EXPECT_DOUBLE_EQ(touched.hp(), 1000 - 485);
    EXPECT_DOUBLE_EQ(inside.hp(), 1000 - 485);
    EXPECT_DOUBLE_EQ(onEdge.hp(), 1000);
    EXPECT_TRUE(battle.world.effects.at(0).inMap);
    EXPECT_TRUE(stars.empty()); // a weapon's blast counts no star
    // The skill id 7 is what makes this blast count. Both monsters in the circle still have 515
    // hit points, so they are alive to be struck again, and the event reports 2. Here boom is
    // called without a contact, and the blast still happens.
    Bullet* fromSkill = shoot(battle, 800020, nullptr, 7);
    fromSkill->boom();
    EXPECT_EQ(stars, (std::vector<std::string>{"attack 2"}));
}

// A monster's blast looks for the hero instead of other monsters. The share of 5000 out of ten
// thousand of 100 damage is 50, so the hero drops to 950.
TEST(BulletHitBlast, MonstorBlastHurtsTheHeroWithinTheRadius)
{
    Battle battle;
    battle.row(hitRow(800021, 2, {80, 5000, 16}));
    FakeActor& shooter = battle.monstor({500, 500});
    // A FakeActor starts with zero bullet damage; without this line the share would be 50 % of
    // nothing.
    shooter.setBulletDmg(100, 0);
    Bullet* b = shoot(battle, 800021, &shooter);
    b->getNode()->setPosition(150, 100); // 50 px from the hero
    b->boom();
    EXPECT_DOUBLE_EQ(battle.hero->hp(), 1000 - 50);
}

// The touched monster pays twice: 100 for the direct hit, then the circle's share of 5000 out of
// ten thousand, 50 more, which leaves 850. The other one, 50 px from the bullet and inside the
// radius of 80, pays just the 50.
TEST(BulletHitGroup, DirectHitThenShareAndBuffForTheCircle)
{
    Battle battle;
    battle.row(hitRow(800030, 6, {80, 23003, 20, 5000}));
    FakeActor& touched = battle.monstor({110, 100});
    FakeActor& inside = battle.monstor({100, 150});
    std::vector<std::int64_t> buffs;
    battle.recordBuffs(buffs);
    Bullet* b = shoot(battle, 800030);
    hit(b, touched);
    EXPECT_DOUBLE_EQ(touched.hp(), 1000 - 100 - 50);
    EXPECT_DOUBLE_EQ(inside.hp(), 1000 - 50);
    // One buff for each monster in the circle; the direct hit adds no third one.
    EXPECT_EQ(buffs, (std::vector<std::int64_t>{23003, 23003}));
}

// The buff id comes from the bullet type's argument, not from addBuffID, and the ordinary damage
// of 100 is dealt as well.
TEST(BulletHitSwim, BuffAfterTheOrdinaryHit)
{
    Battle battle;
    battle.row(hitRow(800040, 3, {23002}));
    FakeActor& m = battle.monstor({300, 100});
    std::vector<std::int64_t> buffs;
    battle.recordBuffs(buffs);
    hit(shoot(battle, 800040), m);
    EXPECT_DOUBLE_EQ(m.hp(), 900);
    EXPECT_EQ(buffs, (std::vector<std::int64_t>{23002}));
}

// Each further hit loses 2000 out of ten thousand: shares of 10000, 8000 and 6000 take 100, 80 and
// 60. The limit of 3 comes from the type's own arguments, since the row's limit of 1 would have
// ended the bullet at the first monster. The three stand within 200 px of each other, so there is
// a next target after the first two hits.
TEST(BulletHitCatapult, BouncesWithADecayingShareUpToItsLimit)
{
    Battle battle;
    battle.row(hitRow(800050, 7, {200, 3, 10000, 2000}));
    FakeActor& a = battle.monstor({300, 100});
    FakeActor& b2 = battle.monstor({350, 100});
    FakeActor& c = battle.monstor({300, 150});
    Bullet* b = shoot(battle, 800050);
    hit(b, a);
    // The test picks the order of targets itself; it doesn't depend on where the bullet has
    // turned.
    hit(b, b2);
    EXPECT_FALSE(b->isBoomed());
    hit(b, c);
    EXPECT_TRUE(b->isBoomed());
    EXPECT_DOUBLE_EQ(a.hp(), 900);
    EXPECT_DOUBLE_EQ(b2.hp(), 920);
    EXPECT_DOUBLE_EQ(c.hp(), 940);
}

TEST(BulletHitCatapult, AloneItBurstsAndAKilledTargetLeavesItsNeighbour)
{
    Battle battle;
    battle.row(hitRow(800051, 7, {200, 3, 10000, 2000}));
    FakeActor& alone = battle.monstor({300, 100});
    Bullet* b = shoot(battle, 800051);
    // With no other monster within 200 px there is nowhere to bounce, so the first of three
    // possible hits is also the last.
    hit(b, alone);
    EXPECT_TRUE(b->isBoomed());

    // Both battles are alive at once here. The rig counts them, so setting up the second keeps the
    // textures the first one's views still use.
    Battle second;
    second.row(hitRow(800052, 7, {200, 3, 10000, 2000}));
    FakeActor& weak = second.monstor({300, 100}, 50);
    // Stands 100 px above the weak monster, inside the bounce range of 200.
    second.monstor({300, 200});
    Bullet* c = shoot(second, 800052);
    // The 100 damage kills the monster with 50 hit points, yet the bounce still starts from it:
    // the direction runs from (300, 100) to (300, 200). Measured from the bullet's start by the
    // hero it would slope to the right.
    hit(c, weak);
    EXPECT_TRUE(weak.isDead());
    EXPECT_FALSE(c->isBoomed());
    // Turned toward the neighbour straight above.
    EXPECT_NEAR(c->getDir().x, 0, 1e-5);
    EXPECT_NEAR(c->getDir().y, 1, 1e-5);
}

// The parent is put at (300, 100) and ended in three ways. On a monster or with no target the
// children start right there; on a wall they start 50 px back along the flight, at x 250. Only the
// monster case puts the struck actor on the children's ignore list.
TEST(BulletHitSplit, ChildrenWhereTheParentEnds)
{
    struct Case {
        int kind;
        float childX;
        bool ignoresActor;
    } cases[] = {{IBoomComponent::monstor, 300, true}, {IBoomComponent::wall, 250, false}, {IBoomComponent::none, 300, false}};
    for (const Case& c : cases) {
        Battle battle;
        battle.row(hitRow(800060, 1, {800061}, 1));
        BulletRow child = hitRow(800061, 0, {0});
        child.typeGun = 3;
        // A fan of three over 60 degrees with range 200 and speed 1400.
        child.argumentG = {200, 1400, 60, 3};
        battle.row(child);
        FakeActor& m = battle.monstor({300, 100});
        Bullet* b = shoot(battle, 800060);
        b->getNode()->setPosition(300, 100);
        // The wall case passes the monster too, so its empty ignore list shows that the kind of
        // contact decides, not the presence of a target.
        IScript* target = c.kind == IBoomComponent::none ? nullptr : &m;
        b->getBoomComponent()->perform(c.kind, 50011, target, std::nullopt, b->getAngle());
        std::vector<Bullet*> children;
        for (Bullet* x : battle.mgr().getLiveBullets()) {
            // Picking by row id keeps the parent out of the count.
            if (x->getData().getID() == 800061) {
                children.push_back(x);
            }
        }
        ASSERT_EQ(children.size(), 3U) << c.kind;
        for (Bullet* x : children) {
            EXPECT_FLOAT_EQ(x->getBeginPos().x, c.childX) << c.kind;
            EXPECT_EQ(x->getIgnoreList().size(), c.ignoresActor ? 1U : 0U);
        }
        // The first child of an odd fan keeps the parent's direction.
        EXPECT_NEAR(children[0]->getAngle(), 180, 1e-3);
    }
}

// Through the physics world: contacts come after the step, the ignore list and walls.
TEST(BulletContacts, IgnoredActorsPassAndWallsStopWithTheirEffect)
{
    // A battle with a physics world, so monsters get boxes and damage comes from real contacts.
    // The row allows two hits, and passing the ignored monster must not use one up, or the one at
    // x 400 would keep its 1000.
    Battle battle(true);
    battle.row(hitRow(800070, 0, {0}, 2));
    FakeActor& ignored = battle.monstor({200, 100});
    FakeActor& first = battle.monstor({300, 100});
    FakeActor& second = battle.monstor({400, 100});
    battle.mgr().fireByAngle(800070, battle.hero.get(), 180, {}, {}, std::nullopt, {ignored.getObjID()}, false, 0, {});
    Bullet* b = battle.mgr().getLiveBullets().at(0);
    // Sixty frames at 10 px cover 600 px, more than the range of 400, so the loop has room to
    // reach the end of the flight.
    for (int i = 0; i < 60 && !b->isBoomed(); ++i) {
        battle.frame();
    }
    EXPECT_DOUBLE_EQ(ignored.hp(), 1000);
    EXPECT_DOUBLE_EQ(first.hp(), 900);
    EXPECT_DOUBLE_EQ(second.hp(), 900);
    EXPECT_TRUE(b->isBoomed());

    Battle walled(true);
    // A limit of 5 leaves hits to spare, which shows that a wall ends the bullet regardless of it.
    walled.row(hitRow(800071, 0, {0}, 5));
    walled.world.addWall({300, 100}, {20, 200});
    walled.mgr().fireByAngle(800071, walled.hero.get(), 180, {}, {}, std::nullopt, {}, false, 0, {});
    Bullet* w = walled.mgr().getLiveBullets().at(0);
    for (int i = 0; i < 60 && !w->isBoomed(); ++i) {
        walled.frame();
    }
    ASSERT_TRUE(w->isBoomed());
    ASSERT_EQ(walled.world.effects.size(), 1U);
    EXPECT_EQ(walled.world.effects[0].id, 50012);
    ASSERT_TRUE(walled.world.effects[0].point);
    // The wall is 20 px wide around x 300, so its near face is at 290. The tolerance of 12 allows
    // for one step of 10 px.
    EXPECT_NEAR(walled.world.effects[0].point->x, 290, 12);
    EXPECT_EQ(walled.world.sounds, (std::vector<std::string>{"wall"}));
    // A burst only queues the bullet; the next late update puts it into its pool, where it counts
    // as idle.
    walled.frame();
    EXPECT_EQ(walled.mgr().getFactory().getIdleNum(800071), 1U);
}

TEST(BulletMgrWalk, BulletsBornDuringAWalkJoinAfterIt)
{
    Battle battle;
    battle.row(hitRow(800080, 1, {800081}, 1));
    BulletRow child = hitRow(800081, 0, {0});
    battle.row(child);
    BulletRow parent = hitRow(800080, 1, {800081}, 1);
    // Range 10 equals one frame's flight, 640 / 64, so the parent ends within the first frame.
    parent.argumentG = {10, 640};
    battle.row(parent);
    shoot(battle, 800080);
    battle.frame(); // flies 10 px: bursts at the range end in the late update walk, splitting
    // The parent has left and its one child is live. Being born in the late update, the child has
    // missed this frame's pre-update, so it stays ready until the next frame starts it.
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 1U);
    Bullet* c = battle.mgr().getLiveBullets().at(0);
    EXPECT_EQ(c->getData().getID(), 800081);
    EXPECT_EQ(c->getState(), Bullet::ready);
    battle.frame();
    EXPECT_EQ(c->getState(), Bullet::play);
}

// Logs the bullets a walk reaches; its first update bursts `victim`.
class WalkProbe final : public IComponent {
public:
    // The log and the bullet are held by reference and must outlive the updates. A null victim
    // makes a probe that just logs.
    WalkProbe(std::vector<std::int64_t>& log, const Bullet& self, Bullet* victim)
        : IComponent(90), _log(log), _self(self), _victim(victim)
    {}
    void update(double) override
    {
        _log.push_back(_self.getObjID());
        if (_victim != nullptr) {
            // The pointer is cleared before the burst, so the victim is burst once and later
            // updates only log.
            std::exchange(_victim, nullptr)->onBoom();
        }
    }

private:
    std::vector<std::int64_t>& _log;
    const Bullet& _self;
    Bullet* _victim;
};

// Finds the fired bullet by comparing the live list before and after, as a reused bullet need not
// be the last entry. Returns null when nothing was fired.
Bullet* shootNew(Battle& battle, std::int64_t id)
{
    const std::vector<Bullet*> before = battle.mgr().getLiveBullets();
    shoot(battle, id);
    for (Bullet* b : battle.mgr().getLiveBullets()) {
        if (std::find(before.begin(), before.end(), b) == before.end()) {
            return b;
        }
    }
    return nullptr;
}

TEST(BulletMgrWalk, VisitsByObjectIdPooledOnesIncludedAndPassesOverOnesBurstEarlierInTheWalk)
{
    Battle battle;
    battle.row(hitRow(800085, 0, {0}));
    Bullet* first = shootNew(battle, 800085);
    Bullet* second = shootNew(battle, 800085);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    ASSERT_LT(first->getObjID(), second->getObjID());
    // Sends the lowest id through the pool, so that the next shot is the latest fired but has the
    // lowest id.
    first->onBoom();
    battle.frame(); // back in its pool
    Bullet* reused = shootNew(battle, 800085);
    ASSERT_EQ(reused, first); // the pooled object keeps its id, below the second's
    Bullet* third = shootNew(battle, 800085);
    ASSERT_TRUE(third != nullptr);
    std::vector<std::int64_t> log;
    // The probes are added in the order third, second, reused, so a log in id order can't come
    // from the order of adding.
    static_cast<IComponentOwner&>(*third).addComponent(std::make_unique<WalkProbe>(log, *third, nullptr));
    static_cast<IComponentOwner&>(*second).addComponent(std::make_unique<WalkProbe>(log, *second, nullptr));
    static_cast<IComponentOwner&>(*reused).addComponent(std::make_unique<WalkProbe>(log, *reused, second));
    battle.frame();
    // The walk reaches the reused bullet first, which bursts the second; the second is then passed
    // over and writes nothing, and the third is still visited.
    EXPECT_EQ(log, (std::vector<std::int64_t>{reused->getObjID(), third->getObjID()}));
    EXPECT_FALSE(battle.mgr().isLive(second->getObjID()));
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 2U);
    battle.frame();
    // Another walk adds the same two entries, 2 + 2.
    EXPECT_EQ(log.size(), 4U);
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 2U);
}

TEST(BulletMgrExit, EveryBulletBackInAPoolThenThePoolsGo)
{
    Battle battle;
    battle.row(hitRow(800090, 0, {0}));
    for (int i = 0; i < 5; ++i) {
        shoot(battle, 800090);
    }
    battle.frame();
    // One bullet now waits for its pool while four are live, so exit has both kinds to clear.
    battle.mgr().getLiveBullets().at(0)->onBoom();
    // The Battle destructor calls exit again, so a second call has to work on an already emptied
    // manager.
    battle.mgr().exit();
    EXPECT_EQ(battle.mgr().getLiveBulletNum(), 0U);
    EXPECT_EQ(battle.mgr().getRecycleNum(), 0U);
    EXPECT_EQ(battle.mgr().getFactory().getBulletNum(), 0U);
}

TEST(BulletMgrGuide, MonstorVolleysTellTheGuide)
{
    Battle battle;
    // Has to be set before the shots, as the rig's default is 0.
    battle.world.stageType = 1;
    battle.row(hitRow(800100, 0, {0}));
    int told = 0;
    battle.events.registerEventByID(MyEvent::NOVICE_GUIDE::FIRE_BULLET, [&](const EventTarget&, const EventArgs&) { ++told; },
                                    &told);
    FakeActor& m = battle.monstor({300, 300});
    // A shot of the hero made by a direct call leaves the guide untold.
    battle.mgr().fire(800100, battle.hero.get(), &m, {}, {}, {}, false);
    EXPECT_EQ(told, 0);
    // The same row requested through the event tells the guide once. The casts pass both actors as
    // IActor pointers rather than as their concrete type.
    battle.events.fireEventByIDWithoutTarget(MyEvent::GAME_BULLET_EVENT::BORN,
                                             {std::int64_t{800100}, static_cast<IActor*>(battle.hero.get()),
                                              static_cast<IActor*>(&m), EventArgs{}, EventArgs{}});
    EXPECT_EQ(told, 1);
}

} // namespace
