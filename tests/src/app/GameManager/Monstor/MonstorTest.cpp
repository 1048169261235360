/*
 * Follows single monsters through their life in a running battle: birth, states, damage, death,
 * reuse, shooting, chasing and the arrow for those off screen. Most cases spawn a monster at a
 * chosen point, which already runs one frame, and then count frames of 1/64 s against the 0.5 s
 * animations of the fixture skeleton. Effects on other parts of the game are seen by listening to
 * events, and listeners that capture local variables are removed before those go out of scope.
 * Cases about touching or sight ask for a battle with physics.
 */
#include "MonstorRig.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Drop/DropMgr.h"
#include "app/GameManager/Monstor/MonstorShareData.h"
#include "app/UI/Game/Actor/MonstorNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "app/GameManager/Notify/IVisitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using monstor_test::Battle;
namespace cp = DEFINE::constProp;
namespace E = MyEvent;

// 2000: kind 0 AI, 600 blood, speed 180, contact interval 0.5 s. 2001: a bullet act.
constexpr std::int64_t kWalker = 2000;
constexpr std::int64_t kShooter = 2001;
constexpr std::int64_t kBoss = 3040;

// Counts its calls and replies with one flag. The damage observers' reply matters, since false
// stops the hit; for the death observer just the count is checked.
class CountingObserver final : public IVisitor {
public:
    EventArgs notify(const EventArgs&) override
    {
        ++calls;
        return {answer};
    }
    int calls = 0;
    bool answer = true;
};

TEST(MonstorStates, BornThenWalksAndBansHoldTheirGround)
{
    Battle b;
    // The birth ends with the end of its effect, so holding the effect back keeps the monster in
    // the BORN state until the test runs the callback.
    b.world.effectsEndAtOnce = false;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getCurState(), ILogic::BORN);
    ASSERT_EQ(b.world.pendingEffects.size(), 1U);
    b.world.pendingEffects.front()();
    EXPECT_EQ(m->getCurState(), ILogic::WALK);

    // Bans do not add up: two bans are lifted by one resume.
    m->banAction();
    m->banAction();
    EXPECT_EQ(m->getCurState(), ILogic::BANACT);
    m->resumeAction();
    EXPECT_EQ(m->getCurState(), ILogic::IDLE);

    m->banAnimation();
    // Both requests are dropped, not kept for later: after the resume the monster is idle, and it
    // takes a new walk() to make it walk.
    m->walk();
    m->attack(20011, "action1");
    EXPECT_EQ(m->getCurState(), ILogic::BANANIMATION);
    m->resumeAnimation();
    EXPECT_EQ(m->getCurState(), ILogic::IDLE);
    m->walk();
    EXPECT_EQ(m->getCurState(), ILogic::WALK);
}

// Blood runs 600, 500 after the hit, then 600 again, as the heal of 250 would reach 750 and is cut
// at the maximum. The next hit takes exactly what is left, so the kill must happen at 0 and not
// first below it.
TEST(MonstorLife, ExactlyZeroBloodKillsOnceAndHealsStopAtTheMaximum)
{
    Battle b;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    CountingObserver dead;
    m->addDeadObserver(1, &dead);

    auto hit = m->subBlood(IDamage::NORMAL, 100);
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->isDead);
    EXPECT_DOUBLE_EQ(*m->getProp(cp::hp_cur), 500);
    m->subBlood(std::nullopt, -250); // heal above the maximum
    EXPECT_DOUBLE_EQ(*m->getProp(cp::hp_cur), 600);
    EXPECT_DOUBLE_EQ(m->getView()->getHPPercent().value_or(-1), 100);

    hit = m->subBlood(IDamage::NORMAL, 600);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDead);
    EXPECT_DOUBLE_EQ(*m->getProp(cp::hp_cur), 0);
    EXPECT_TRUE(m->isDead());
    EXPECT_EQ(dead.calls, 1);
    // A second hit at 0 blood is no second kill.
    EXPECT_FALSE(m->subBlood(IDamage::NORMAL, 5));
    // The count is still 1, so a reward or a wave count hanging on the death observers is not
    // handed out twice.
    EXPECT_EQ(dead.calls, 1);
}

TEST(MonstorLife, DamageObserversVetoAndEvadesShowTheMark)
{
    Battle b;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    CountingObserver guard;
    // The refusal stops the hit before any blood is lost, which is why the blood still reads 600
    // below.
    guard.answer = false;
    m->addDamgeObserver(9, &guard);
    EXPECT_FALSE(m->subBlood(IDamage::NORMAL, 50));
    EXPECT_DOUBLE_EQ(*m->getProp(cp::hp_cur), 600);
    m->removeDamgeObserver(9);
    // An evaded hit returns no result, just like a refused one, but it leaves a mark on the view.
    EXPECT_FALSE(m->subBlood(IDamage::EVADE, 0));
    ASSERT_NE(m->getView()->getBloodNode(), nullptr);
    EXPECT_EQ(m->getView()->getBloodNode()->getChildrenCount(), 1U); // the evade mark
    // Crash tuple, multipliers in ten-thousandths: 100 x 5000 / 10000 = 50, no defence.
    const auto hit = m->onDamage({100, 0, 0, 0, 0}, std::vector<std::optional<double>>{5000.0});
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->amount, 50);
}

// The bar event carries a percentage: 12000 less 1200 leaves 10800, which is 90.
TEST(MonstorLife, BossBarWithAZeroMaximumShowsZero)
{
    Battle b;
    std::vector<double> bars;
    b.events.registerEventByID(
        E::GAME_BLOOD_EVENT::BOSS,
        [&](const EventTarget&, const EventArgs& args) { bars.push_back(args.at(0).get<double>()); }, &bars);
    Monstor* m = b.spawn(kBoss, {300, 300});
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isBoss());
    m->subBlood(IDamage::NORMAL, 1200); // 12000 max
    ASSERT_EQ(bars.size(), 1U);
    EXPECT_DOUBLE_EQ(bars[0], 90);
    // Takes the maximum down to nothing, so the share of blood has no valid divisor. The listener
    // must then get 0, not infinity or a value that is no number.
    m->subProp(cp::hp, 1e9);
    m->subBlood(IDamage::NORMAL, 1);
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_DOUBLE_EQ(bars[1], 0);
    b.events.unregisterEventByID(E::GAME_BLOOD_EVENT::BOSS, &bars);
}

// Skills play their hit and cast effects on the monster they reach: at the point they name,
// else where the monster stands; effect 0 shows nothing.
TEST(MonstorLife, SkillEffectsPlayAtTheirPointOrWhereTheMonstorStands)
{
    Battle b;
    Monstor* m = b.spawn(kBoss, {300, 300});
    ASSERT_NE(m, nullptr);
    const engine::Vec2 standing = m->getMonstorWorldPosition().value_or(engine::Vec2{});
    // A birth can play an effect through the same world call, so the notes are emptied before
    // counting.
    b.world.playedEffects.clear();
    m->addEffect(7001, 1, std::string(), engine::Vec2{40, 50}, 0.0F);
    m->addEffect(7002, 1, std::string(), std::nullopt, 0.0F);
    m->addEffect(0, 1, std::string(), std::nullopt, 0.0F);
    ASSERT_EQ(b.world.playedEffects.size(), 2U);
    EXPECT_EQ(b.world.playedEffects[0].first, 7001);
    EXPECT_FLOAT_EQ(b.world.playedEffects[0].second.x, 40);
    EXPECT_FLOAT_EQ(b.world.playedEffects[0].second.y, 50);
    EXPECT_EQ(b.world.playedEffects[1].first, 7002);
    EXPECT_FLOAT_EQ(b.world.playedEffects[1].second.x, standing.x);
    EXPECT_FLOAT_EQ(b.world.playedEffects[1].second.y, standing.y);
}

// Asking is not free of effect: a ready answer starts the pause, so the second call in the same
// frame is refused. Code that just wants to know the state has to use isCrashReady().
TEST(MonstorLife, ContactDamageCoolsDownForAspdSeconds)
{
    Battle b;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    auto [ready, tuple] = m->checkCrashDmg();
    EXPECT_TRUE(ready);
    EXPECT_DOUBLE_EQ(tuple.crash, 60);
    EXPECT_DOUBLE_EQ(tuple.attack, 0);
    EXPECT_FALSE(m->checkCrashDmg().first);
    // A frame of 1/64 s is exact in binary, so the sums carry no rounding: 31 frames give 0.484375
    // s and the 32nd gives exactly 0.5 s, when contact hurts again.
    for (int i = 0; i < 31; ++i) { // 31/64 s < 0.5 s
        b.frame();
    }
    EXPECT_FALSE(m->isCrashReady());
    b.frame();
    EXPECT_TRUE(m->isCrashReady());
}

TEST(MonstorLife, DeathDropsAndTheLastOfAWaveDropsTheWaveList)
{
    Battle b;
    std::vector<std::size_t> drops;
    // The drop manager answers the drops first; the test listens in its place.
    b.events.unregisterEventByID(E::GAME_DROP_EVENT::DROP, b.game.getDropMgr());
    b.events.registerEventByID(
        E::GAME_DROP_EVENT::DROP,
        [&](const EventTarget&, const EventArgs& args) {
            drops.push_back(args.at(0).get<std::vector<DropEntry>>().size());
        },
        &drops);
    // All three records point to the same object, so the deaths count down one shared number. The
    // wave's own list has two entries and the first monster's bag one, which lets the sizes tell
    // the drops apart.
    auto share = std::make_shared<MonstorShareData>();
    share->setWaveMonstorNums(3);
    share->setWaveDropList({DropEntry{3, 3001, 2}, DropEntry{1, 9, 1}});
    std::vector<Monstor*> wave;
    for (int i = 0; i < 3; ++i) {
        MonstorServerData r = b.record(kWalker, true, 3, 0.0, engine::Vec2{300.0F + i * 50, 300});
        r.setShareData(share);
        r.setWaveID(77);
        if (i == 0) {
            r.setBagData({DropEntry{2, 5, 1}});
        }
        b.fireBorn(r);
    }
    b.frame();
    for (const auto& [id, m] : b.mgr().getBornMonstorList()) {
        wave.push_back(m);
    }
    ASSERT_EQ(wave.size(), 3U);
    // The list is in birth order, so the first entry is the monster with the bag.
    wave[0]->dead();
    EXPECT_EQ(share->getWaveMonstorNums(), 2);
    EXPECT_EQ(drops, std::vector<std::size_t>{1}); // its own drop only
    // This monster has no bag and is not the last, so no drop is sent at all.
    wave[1]->dead();
    EXPECT_EQ(share->getWaveMonstorNums(), 1);
    // The last death finds the number at 1, sends the wave list and leaves the number there; it
    // does not reach 0.
    wave[2]->dead();
    EXPECT_EQ(share->getWaveMonstorNums(), 1);
    EXPECT_EQ(drops, (std::vector<std::size_t>{1, 2}));
    b.events.unregisterEventByID(E::GAME_DROP_EVENT::DROP, &drops);
}

TEST(MonstorLife, DeadMonstorStaysListedUntilDeadLastThenIsCounted)
{
    Battle b;
    std::vector<std::int64_t> counts;
    b.events.registerEventByID(
        E::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
        [&](const EventTarget&, const EventArgs& args) { counts.push_back(args.at(0).get<std::int64_t>()); }, &counts);
    // The wave id is what makes a death count. The second monster has none, so two deaths give a
    // dead number of 1 and a single update event.
    MonstorServerData waveRecord = b.record(kWalker, true, 3, 0.0, engine::Vec2{300, 300});
    waveRecord.setWaveID(55);
    b.fireBorn(waveRecord);
    b.fireBorn(b.record(kWalker, true, 3, 0.0, engine::Vec2{400, 300}));
    b.frame();
    ASSERT_EQ(b.mgr().getBornMonstorList().size(), 2U);
    for (const auto& [id, m] : b.mgr().getBornMonstorList()) {
        m->dead();
    }
    EXPECT_EQ(b.mgr().getBornMonstorList().size(), 2U);
    // Both still in the list while their dead animations play, but out of area queries.
    EXPECT_TRUE(b.mgr().getMonstorListByArea(IActor::Area::circle({350, 300}, 500)).empty());
    // The dead animation lasts 0.5 s, or 32 frames, and its last event takes the monster off the
    // list; 40 frames leave some room.
    for (int i = 0; i < 40; ++i) {
        b.frame();
    }
    EXPECT_TRUE(b.mgr().getBornMonstorList().empty());
    EXPECT_EQ(b.mgr().getDeadMonstorNum(), 1); // the summoned one is not counted
    EXPECT_EQ(counts, std::vector<std::int64_t>{1});
    EXPECT_TRUE(b.mgr().isDeadInWave(kWalker, 55));
    // Counted or not, both monsters return to the pool.
    EXPECT_EQ(b.mgr().getFactory().getIdleNum(kWalker), 2U);
    b.events.unregisterEventByID(E::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, &counts);
}

TEST(MonstorLife, OnlyTheFirstFrameEventMayChangeTheBoxesAndItsIntegerIsTheFlag)
{
    Battle b(true);
    // The walk says "changebox" 2 (body off) first, then "changebox" 0, which comes too late.
    std::string skeleton = monstor_test::monstorSkeleton();
    const std::string walk = R"({"name": "Walk", "duration": 10, "playTimes": 0})";
    // The searched text must match the fixture's walk line to the letter. If that line changes,
    // find() gives npos and replace() throws.
    skeleton.replace(skeleton.find(walk), walk.size(),
                     R"({"name": "Walk", "duration": 10, "playTimes": 0, "events": [)"
                     R"({"t": 1, "name": "changebox", "int": 2}, {"t": 5, "name": "changebox", "int": 0}]})");
    // Clearing drops what the factory has already read, so that the changed skeleton is used. The
    // reader holds its own copy of the text, since it stays in the shared factory until the
    // battle's art fixture removes it.
    engine::ArmatureFactory::shared().clear();
    engine::ArmatureFactory::shared().setFileReader([skeleton](const std::string& path) -> std::optional<std::string> {
        if (path.find("_ske.json") != std::string::npos) {
            return skeleton;
        }
        if (path.find("_tex.json") != std::string::npos) {
            return std::string(R"({"image": "monstor.png", "regions": {}})");
        }
        return std::nullopt;
    });
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getView(), nullptr);
    ASSERT_NE(m->getView()->getBody(), nullptr);
    EXPECT_TRUE(m->getView()->getBody()->isEnabled());
    // 40 frames are 0.625 s. At 20 animation frames a second the two events come at 0.05 s and
    // 0.25 s, so both have been heard.
    for (int i = 0; i < 40; ++i) {
        b.frame();
    }
    EXPECT_EQ(m->getCurState(), ILogic::WALK);
    EXPECT_FALSE(m->getView()->getBody()->isEnabled()) << "the first event's 2 switches the body off, the later 0 is ignored";
}

TEST(MonstorPool, AReusedMonstorStartsWithoutItsLastAct)
{
    Battle b;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    b.frame(); // its decision: chase
    ASSERT_EQ(m->getAct(), ILogic::CHASE);
    m->dead();
    // Sent by hand, so the monster is recycled without waiting for its dead animation.
    b.events.fireEventByIDWithoutTarget(E::GAME_MONSTOR_EVENT::RECYCLE, {m->getObjID()});
    b.frame();
    ASSERT_EQ(b.mgr().getFactory().getIdleNum(kWalker), 1U);
    Monstor* again = b.spawn(kWalker, {500, 500});
    // The same object comes back, so anything the last life left in it would show in the checks
    // that follow: the act, the direction, the death mark or the blood.
    ASSERT_EQ(again, m);
    EXPECT_EQ(again->getAct(), ILogic::NONE);
    EXPECT_EQ(again->getMoveDir(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(again->isDead());
    EXPECT_DOUBLE_EQ(*again->getProp(cp::hp_cur), 600);
}

// The bullet does not leave when the attack is decided but when the animation says so. That joins
// three things: the act names "action1", the animation data ties it to Attack1, and the skeleton
// sends "bullet1" during it.
TEST(MonstorShooter, BulletActPlaysItsActionAndFiresOnTheFrameEvent)
{
    Battle b;
    std::vector<std::int64_t> fired;
    // The test listens in the bullet manager's place (only the first listener hears a birth).
    b.events.unregisterEventByID(E::GAME_BULLET_EVENT::BORN, b.game.getBulletMgr());
    b.events.registerEventByID(
        E::GAME_BULLET_EVENT::BORN,
        [&](const EventTarget&, const EventArgs& args) { fired.push_back(args.at(0).get<std::int64_t>()); }, &fired);
    b.world.hero.moveTo({600, 300});
    Monstor* m = b.spawn(kShooter, {300, 300});
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getActions().count("action1"), 1U);
    // The fixture's Attack1 says "bullet1" at 0.1 s.
    b.frame(); // decision in range: bullet
    EXPECT_EQ(m->getCurState(), ILogic::ATTACK);
    // 10 frames are about 0.156 s, past the event at 0.1 s. Comparing the whole list also shows
    // that it fired just once.
    for (int i = 0; i < 10; ++i) {
        b.frame();
    }
    EXPECT_EQ(fired, std::vector<std::int64_t>{20011});
    // Together with the 10 frames before, this makes 0.625 s, longer than the 0.5 s of the
    // animation.
    for (int i = 0; i < 30; ++i) {
        b.frame();
    }
    EXPECT_NE(m->getCurState(), ILogic::ATTACK); // the action ended
    b.events.unregisterEventByID(E::GAME_BULLET_EVENT::BORN, &fired);
}

TEST(MonstorChase, WalksAtItsSpeedTowardTheSeenHero)
{
    Battle b;
    b.world.hero.moveTo({600, 300});
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    b.frame(); // decision
    b.frame();
    // The step is 180 / 64 = 2.8125 px a frame, so two frames bring x from 300 to 305.625. The
    // hero is at the same height, so y must not change.
    const engine::Vec2 p = *m->getWorldPosition();
    // Two late updates of walking at 180 px/s.
    EXPECT_NEAR(p.x, 300 + 2 * 180.0 / 64, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-4);
    EXPECT_EQ(m->getView()->getDir(), -1); // faces right
}

// Answers every path with one point and counts the questions.
class CountingNetwork final : public IPathNetwork {
public:
    std::optional<std::vector<engine::Vec2>> findPath(engine::Vec2, const PathMapPoint& target) const override
    {
        ++asked;
        return std::vector<engine::Vec2>{target.pos};
    }
    // Mutable because the path question is a const method.
    mutable int asked = 0;
};

TEST(MonstorChase, AnUnseenHeroIsFollowedThroughTheCurrentGatesNetwork)
{
    Battle b(true);
    b.world.hero.moveTo({600, 300});
    // The box spans x 440 to 460 and y 100 to 500, so it cuts the straight line between monster
    // and hero. That needs the battle with physics.
    b.world.addWall({450, 300}, {20, 400}); // hides the hero
    CountingNetwork first;
    CountingNetwork second;
    b.world.network = &first;
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 4; ++i) {
        b.frame();
    }
    EXPECT_GT(first.asked, 0);
    // The next gate's network replaces the first (which goes with its gate).
    b.world.network = &second;
    // Makes the monster ask for a path again. The question must go to the network the world gives
    // at that moment, so a monster may not hold on to the one it asked before.
    m->getPathLogic().missLKPoint();
    const int before = first.asked;
    for (int i = 0; i < 4; ++i) {
        b.frame();
    }
    EXPECT_EQ(first.asked, before) << "a network of a gate that is gone was asked";
    EXPECT_GT(second.asked, 0);
}

TEST(MonstorLife, AnInvisibleMonstorThatTurnsStaysUnhittable)
{
    namespace cf = DEFINE::coliderFlag;
    Battle b(true);
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    // Reads the shapes anew on each call, because turning replaces them and earlier shape pointers
    // would no longer hold.
    const auto masks = [m] {
        std::vector<std::uint32_t> all;
        for (const engine::PhysicsShape* shape : m->getView()->getBody()->shapes()) {
            all.push_back(shape->contactMask());
        }
        return all;
    };
    const auto invisible = static_cast<std::uint32_t>(cf::createCustormCheckRule_rule({cf::wall, cf::water, cf::role}));
    const auto visible = static_cast<std::uint32_t>(*cf::getCheckRule_func(cf::monstor));
    m->setInvisible(true);
    m->getView()->setDir(1); // turns left, as the model does on a move: the shapes are built again
    // One shape for each of the three boxes in the skeleton: foot, attack and body.
    ASSERT_EQ(masks().size(), 3U);
    // New shapes have to take over the invisible state and must not start with the normal mask.
    EXPECT_EQ(masks(), std::vector<std::uint32_t>(3, invisible)) << "bullets would hit it";
    // The way back is checked with a turn as well: the rebuilt shapes must have the normal mask
    // once the monster is visible.
    m->setInvisible(false);
    m->getView()->setDir(-1);
    EXPECT_EQ(masks(), std::vector<std::uint32_t>(3, visible));
}

TEST(MonstorChase, TouchingTheHeroShadowStops)
{
    Battle b(true);
    b.world.hero.moveTo({600, 300});
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    // A hero shadow right under the monster's foot.
    engine::PhysicsBody* heroBody = b.world.physics->createBody();
    heroBody->setPose({{300, 300}, 0});
    const auto role = static_cast<std::uint32_t>(DEFINE::coliderFlag::role);
    // The shadow tag marks this circle as the hero's foot. The hero that is chased stands 300 px
    // away, so it is the touch and not the distance that stops the monster.
    heroBody->addCircle(10, {}, {role, 0xFFFFFFFFu, DEFINE::coliderFlag::tag::shadow});
    b.world.addWall({300, 240}, {400, 20});
    // This frame lets the physics step report the contact; the position is taken after it and must
    // then hold for two frames.
    b.frame();
    const engine::Vec2 before = *m->getWorldPosition();
    b.frame();
    b.frame();
    EXPECT_EQ(*m->getWorldPosition(), before);
}

TEST(MonstorChase, FootStillOnTheHeroShadowKeepsStoppingAfterTheDamageBoxLeavesIt)
{
    Battle b(true);
    b.world.hero.moveTo({600, 300});
    Monstor* m = b.spawn(kWalker, {300, 300});
    ASSERT_NE(m, nullptr);
    // A hero shadow under the monster's foot and inside its damage box (which starts at the foot).
    engine::PhysicsBody* heroBody = b.world.physics->createBody();
    heroBody->setPose({{300, 300}, 0});
    const auto role = static_cast<std::uint32_t>(DEFINE::coliderFlag::role);
    heroBody->addCircle(10, {}, {role, 0xFFFFFFFFu, DEFINE::coliderFlag::tag::shadow});
    b.frame();
    // Down 15 px: out of the damage box, still under the foot circle.
    heroBody->setPose({{300, 285}, 0});
    // The damage box begins at y 300 and the shadow now reaches up to 295, so that contact ends.
    // The foot circle of radius 18 is 15 px from the shadow's centre, less than 18 + 10, so it
    // still touches. The end of one contact must not cancel the stop that the other still calls
    // for.
    b.frame();
    const engine::Vec2 before = *m->getWorldPosition();
    b.frame();
    b.frame();
    EXPECT_EQ(*m->getWorldPosition(), before);
}

TEST(MonstorChase, WallsNarrowTheStepOrStopIt)
{
    struct Case {
        const char* name;
        std::vector<std::pair<engine::Vec2, engine::Vec2>> walls; // centre, size
        engine::Vec2 hero;
        bool moves;
        bool alongX;
    };
    const std::vector<Case> cases = {
        // Wall below, hero down-right: the step slides along the wall to the right.
        {"slides", {{{300, 280}, {400, 20}}}, {600, 0}, true, true},
        // Walls below and above touching the foot: nothing is left between opposite normals
        // except the sides, and the hero lies straight below.
        {"pinned", {{{300, 280}, {400, 20}}, {{300, 320}, {400, 20}}}, {300, 0}, false, false},
    };
    // The lower wall reaches up to y 290 and the foot circle down to 282, so they touch from the
    // start; the upper wall begins at 310, below the foot's top at 318. Touching walls take away
    // the directions that lead into them: for "slides" the part to the right is left, for "pinned"
    // nothing.
    for (const Case& c : cases) {
        Battle b(true);
        b.world.hero.moveTo(c.hero);
        for (const auto& [centre, size] : c.walls) {
            b.world.addWall(centre, size);
        }
        Monstor* m = b.spawn(kWalker, {300, 300});
        ASSERT_NE(m, nullptr) << c.name;
        // These frames let the decision and the first wall contacts settle, so that the one frame
        // measured after them shows the limited step.
        b.frame();
        b.frame();
        const engine::Vec2 before = *m->getWorldPosition();
        b.frame();
        const engine::Vec2 after = *m->getWorldPosition();
        if (!c.moves) {
            EXPECT_EQ(after, before) << c.name;
            continue;
        }
        EXPECT_GT(after.x, before.x) << c.name;
        if (c.alongX) {
            EXPECT_NEAR(after.y, before.y, 1e-4) << c.name;
        }
    }
}

TEST(MonstorTip, ArrowPlacesOnTheScreenEdge)
{
    struct Case {
        engine::Vec2 pos;
        std::optional<engine::Vec2> place;
        float rotation;
    };
    // Camera centre (640, 360), half sizes 640 x 360, border 30.
    const std::vector<Case> cases = {
        {{640, 360}, std::nullopt, 0},
        {{1280, 360}, std::nullopt, 0}, // on the border: still on screen
        {{2000, 360}, engine::Vec2{1250, 360}, 360},
        {{640, 1000}, engine::Vec2{640, 690}, 270},
        {{640, -500}, engine::Vec2{640, 30}, 90},
        {{-1000, 360}, engine::Vec2{30, 360}, 180},
    };
    // The arrow stands 30 inside the edge: the right edge is 640 + 640 = 1280, which gives 1250,
    // and the top is 720, which gives 690. The rotation grows clockwise from the right, so down is
    // 90, left 180 and up 270, while straight right comes out as 360 and not 0.
    for (const Case& c : cases) {
        const auto got = Monstor::tipPlace(c.pos, {640, 360}, 640, 360);
        ASSERT_EQ(got.has_value(), c.place.has_value()) << c.pos.x << "," << c.pos.y;
        if (got) {
            EXPECT_NEAR(got->position.x, c.place->x, 1e-3) << c.pos.x << "," << c.pos.y;
            EXPECT_NEAR(got->position.y, c.place->y, 1e-3) << c.pos.x << "," << c.pos.y;
            EXPECT_NEAR(got->rotation, c.rotation, 1e-3) << c.pos.x << "," << c.pos.y;
        }
    }
}

TEST(MonstorTip, ArrowIsAddedUpdatedAndRemoved)
{
    Battle b;
    // This camera shows x from 0 to 1280, so the monster at 1800 is off screen and gets an arrow.
    b.world.camera = MonstorWorld::CameraRect{{640, 360}, 640, 360};
    int added = 0;
    int updated = 0;
    int removed = 0;
    // This listener answers with a number for the new arrow, while the other two answer nothing.
    b.events.registerEventByID(
        E::GAME_TIP_EVENT::ADD, [&](const EventTarget&, const EventArgs&) { return EventArgs{++added}; }, &added);
    b.events.registerEventByID(E::GAME_TIP_EVENT::UPDATE, [&](const EventTarget&, const EventArgs&) { ++updated; },
                               &updated);
    b.events.registerEventByID(E::GAME_TIP_EVENT::RECYLE, [&](const EventTarget&, const EventArgs&) { ++removed; },
                               &removed);
    b.world.hero.moveTo({1900, 300});
    Monstor* m = b.spawn(kWalker, {1800, 300});
    ASSERT_NE(m, nullptr);
    b.frame();
    // Still 1 after the spawn frame and one more, so an existing arrow is moved by updates and not
    // added again.
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(m->hasTipArrow());
    b.frame();
    EXPECT_GE(updated, 1);
    // Puts the monster inside the camera's view, after which one frame must take the arrow away.
    m->getNode()->setPosition({600, 300});
    b.frame();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(m->hasTipArrow());
    b.events.unregisterEventByID(E::GAME_TIP_EVENT::ADD, &added);
    b.events.unregisterEventByID(E::GAME_TIP_EVENT::UPDATE, &updated);
    b.events.unregisterEventByID(E::GAME_TIP_EVENT::RECYLE, &removed);
}

} // namespace
