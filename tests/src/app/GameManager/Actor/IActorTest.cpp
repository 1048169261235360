/*
 * Exercises the shared actor logic through a minimal subclass that only records what the base
 * class asks of it. Damage goes from the hit values through multipliers, defence and queued random
 * draws to the veto of observers, and only then to the subclass, which lowers the blood. Further
 * tests cover property changes, counted effects, passive skills fetched over the event bus and the
 * geometry of hit areas. Random draws are queued before the call that uses them, since their order
 * decides what each one means.
 */
#include "app/GameManager/IActor.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Notify/IVisitor.h"
#include "app/GameManager/SkillMgr/IPassiveSkill.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace cp = DEFINE::constProp;

// The smallest actor: blood goes down by the amount and nothing else happens.
class PlainActor final : public IActor {
public:
    PlainActor()
    {
        // Adding to or subtracting from a key that is not in the table does nothing, so each
        // property the tests change must first exist, even at 0.
        for (const char* key : {cp::admg, cp::adr, cp::rdmg, cp::rdr, cp::cdmg, cp::cdr, cp::cri, cp::chd, cp::def,
                                cp::eva, cp::spd, cp::hp, cp::hp_cur, cp::aspd}) {
            _curProp[key] = 0;
        }
        _curProp[cp::hp] = 100;
        _curProp[cp::hp_cur] = 100;
        // There is no event bus by default. The passive skill tests call this again with a real
        // one.
        setBattleServices(nullptr, &random);
        refreshDamageValues();
    }

    bool isDead() const override { return false; }
    bool isMonstor() const override { return true; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return false; }
    bool isMove() const override { return false; }

    // Writes the table directly, so nothing is added to the changed list, and then refreshes the
    // cached damage values. Without the refresh a new defence or evasion would not reach the next
    // hit.
    void setProp(const char* key, double value)
    {
        _curProp[key] = value;
        refreshDamageValues();
    }

    engine::Random random{1};
    std::vector<std::string> changed;
    std::vector<std::pair<int, int>> played; // (effect, times)
    std::vector<int> stopped;
    int evades = 0;

protected:
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override
    {
        // A negative amount is a heal: subtracting -5 adds 5. There is no clamp at zero or at the
        // maximum here.
        _curProp[cp::hp_cur] -= amount;
        return HitResult{state.value_or(NORMAL), amount, false};
    }
    void onPropChanged(std::string_view key, bool) override { changed.emplace_back(key); }
    // Makes attack speed the one property that may fall below zero, so both branches of subProp
    // can be tested.
    bool isUnflooredProp(std::string_view key) const override { return key == cp::aspd; }
    void showEvade() override { ++evades; }
    void playBuffEffect(int effectId, int times, float) override { played.emplace_back(effectId, times); }
    void stopBuffEffect(int effectId) override { stopped.push_back(effectId); }
};

// An observer with a fixed answer that counts how often it was asked. Empty arguments stand for an
// observer that has no opinion.
class Answering final : public IVisitor {
public:
    explicit Answering(EventArgs answer) : _answer(std::move(answer)) {}
    EventArgs notify(const EventArgs& args) override
    {
        ++calls;
        return _answer;
    }
    int calls = 0;

private:
    EventArgs _answer;
};

// Draws for calculateDmg: evade draw, then critical draw.
void noEvadeNoCrit(PlainActor& actor)
{
    // The plain actor has evasion and critical chance 0, so 0.99 passes both checks without
    // effect. Queueing the draws keeps the result independent of the seed.
    actor.random.queueReal(0.99);
    actor.random.queueReal(0.99);
}

TEST(IActorDamage, MultipliersScaleTheirOwnValueAndAbsentOnesCountWhole)
{
    struct Case {
        const char* name;
        IDamage::DmgParam hit;
        std::vector<std::optional<double>> mults;
        double def;
        double expected;
    };
    // Multipliers are in ten-thousandths and match the hit values by position. 5000 on the first
    // gives 50 + 20 + 30 = 100. An absent middle one counts as 10000, so the third case gives 100
    // + 20 + 60 = 180. Defence 50 against 10 would go below zero, but a hit that lands takes at
    // least 1.
    const std::vector<Case> cases = {
        {"no multipliers", {100, 20, 30, 0, 0}, {}, 0, 150},
        {"half crash only", {100, 20, 30, 0, 0}, {5000}, 0, 100},
        {"middle absent", {100, 20, 30, 0, 0}, {10000, std::nullopt, 20000}, 0, 180},
        {"zero after defence still one point", {10, 0, 0, 0, 0}, {}, 50, 1},
        {"all scaled to zero still one point", {10, 10, 10, 0, 0}, {0, 0, 0, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        // A new actor for each case, so that lost blood and leftover draws do not carry over.
        PlainActor actor;
        actor.setProp(cp::def, c.def);
        noEvadeNoCrit(actor);
        const auto result = actor.onDamage(c.hit, c.mults);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(result->amount, c.expected) << c.name;
        EXPECT_EQ(result->state, IDamage::NORMAL) << c.name;
    }
}

TEST(IActorDamage, CriticalChanceAndBonusAreScaledToo)
{
    PlainActor actor;
    actor.random.queueReal(0.99); // no evade
    actor.random.queueReal(0.4);  // below the chance 0.5 after halving 1.0
    // The last two entries scale the critical chance and the critical bonus. The bonus drops from
    // 1.0 to 0.5, so the hit does 100 x (1 + 0.5) = 150.
    const std::vector<std::optional<double>> mults = {10000, 10000, 10000, 5000, 5000};
    const auto result = actor.onDamage({100, 0, 0, 1.0, 1.0}, mults);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->state, IDamage::CRIT);
    EXPECT_DOUBLE_EQ(result->amount, 150);
}

TEST(IActorDamage, EvadedHitTakesNothingAndShowsTheMark)
{
    PlainActor actor;
    actor.setProp(cp::eva, 5000);
    // One draw is enough, because evasion is decided first and an evaded hit never reaches the
    // critical draw.
    actor.random.queueReal(0.1);
    EXPECT_FALSE(actor.onDamage({100, 0, 0, 0, 0}).has_value());
    EXPECT_EQ(actor.evades, 1);
    EXPECT_DOUBLE_EQ(*actor.getProp(cp::hp_cur), 100);
}

TEST(IActorDamage, DamageObserversAllHearAndAnyFalseVetoes)
{
    PlainActor actor;
    Answering yes(EventArgs{true});
    Answering silent{EventArgs{}};
    Answering no(EventArgs{false});
    // The refusing observer sits in the middle on purpose: the third must still be asked after the
    // veto, which the total of 3 calls proves.
    actor.addDamgeObserver(1, &yes);
    actor.addDamgeObserver(2, &no);
    actor.addDamgeObserver(3, &silent);
    EXPECT_FALSE(actor.subBlood(IDamage::NORMAL, 10).has_value());
    EXPECT_EQ(yes.calls + no.calls + silent.calls, 3);
    EXPECT_DOUBLE_EQ(*actor.getProp(cp::hp_cur), 100);

    // Heals are never asked.
    EXPECT_TRUE(actor.subBlood(std::nullopt, -5).has_value());
    EXPECT_EQ(no.calls, 1);

    actor.removeDamgeObserver(2);
    // With the refusing observer gone the hit lands, so an empty answer does not count as a veto.
    EXPECT_TRUE(actor.subBlood(IDamage::NORMAL, 10).has_value());
}

TEST(IActorDamage, AnObserverDestroyedWithoutLeavingIsSkipped)
{
    PlainActor actor;
    {
        // The inner block destroys the observer while it is still registered. The next hit must
        // neither call it nor be vetoed by it, and its entry must be gone from the count
        // afterwards.
        Answering no(EventArgs{false});
        actor.addDamgeObserver(7, &no);
    }
    EXPECT_TRUE(actor.subBlood(IDamage::NORMAL, 10).has_value());
    EXPECT_EQ(actor.getDamgeObserverNum(), 0U);
}

TEST(IActorDamage, InvincibleVetoesDamageButNotHeals)
{
    PlainActor actor;
    actor.setInvincible(true);
    EXPECT_FALSE(actor.subBlood(IDamage::NORMAL, 10).has_value());
    // Healing skips the invincible check, just as it skips the observers.
    EXPECT_TRUE(actor.subBlood(std::nullopt, -10).has_value());
    actor.setInvincible(false);
    EXPECT_TRUE(actor.subBlood(IDamage::NORMAL, 10).has_value());
}

TEST(IActorProps, SubPropFloorsAtZeroExceptTheUnflooredKey)
{
    struct Case {
        const char* key;
        double start;
        double x;
        double after;
        double answer;
    };
    // The return value is what was really taken, not what was asked for. Taking 500 from 300
    // leaves 0 and answers 300. The unfloored key goes from 0.5 to -1.5 and answers the full 2.
    const std::vector<Case> cases = {
        {cp::spd, 300, 500, 0, 300},
        {cp::spd, 300, 100, 200, 100},
        {cp::aspd, 0.5, 2, -1.5, 2},
        {cp::hp, 100, 150, 0, 100},
    };
    for (const Case& c : cases) {
        PlainActor actor;
        actor.setProp(c.key, c.start);
        EXPECT_DOUBLE_EQ(actor.subProp(c.key, c.x), c.answer) << c.key;
        EXPECT_DOUBLE_EQ(*actor.getProp(c.key), c.after) << c.key;
    }
    PlainActor actor;
    // This key is not in the table, so nothing is taken and no change is announced.
    EXPECT_DOUBLE_EQ(actor.subProp("aspd_p", 3), 0);
    EXPECT_TRUE(actor.changed.empty());
}

TEST(IActorProps, AddPropIgnoresAbsentKeysAndHealsThroughBlood)
{
    PlainActor actor;
    actor.setProp(cp::hp_cur, 50);
    // Current blood is changed as a heal: the call gives no value back, and 50 becomes 70 through
    // applyBlood.
    EXPECT_FALSE(actor.addProp(cp::hp_cur, 20).has_value());
    EXPECT_DOUBLE_EQ(*actor.getProp(cp::hp_cur), 70);

    EXPECT_FALSE(actor.addProp("trigger_ar_fix", 5).has_value());
    // The failed add must not create the key as a side effect.
    EXPECT_FALSE(actor.getProp("trigger_ar_fix").has_value());

    actor.addProp(cp::admg, 40);
    EXPECT_DOUBLE_EQ(*actor.getProp(cp::admg), 40);
    // Only the attack change is listed. The heal above went through applyBlood and left no entry
    // here.
    EXPECT_EQ(actor.changed, std::vector<std::string>{cp::admg});
    EXPECT_DOUBLE_EQ(actor.getDmgParam().attack, 0); // the subclass decides when to refresh
}

TEST(IActorEffects, KeptEffectsAreCountedAndOneShotsPlayOnce)
{
    PlainActor actor;
    actor.addBuffEffect(5, true);
    actor.addBuffEffect(5, true);
    actor.addBuffEffect(9, false);
    // The second kept request for effect 5 only raises its count, so it is played once, with -1
    // for endless. Effect 9 is not kept and is played with a count of 1.
    EXPECT_EQ(actor.played, (std::vector<std::pair<int, int>>{{5, -1}, {9, 1}}));
    EXPECT_EQ(actor.getBuffEffectCount(5), 2);
    // The count goes from 2 to 1 and the effect keeps running. The next removal reaches 0 and
    // stops it, and a third has nothing left to stop.
    actor.removeBuffEffect(5);
    EXPECT_TRUE(actor.stopped.empty());
    actor.removeBuffEffect(5);
    actor.removeBuffEffect(5);
    EXPECT_EQ(actor.stopped, std::vector<int>{5});
    EXPECT_EQ(actor.getBuffEffectCount(5), 0);
}

// A passive skill that keeps no time itself. It records the extra seconds, the level-ups and the
// owner it is given, so the test can see which path the actor took.
class TimedBuff final : public IPassiveSkill {
public:
    TimedBuff(int id, std::int64_t objId, bool timed) : _id(id), _objId(objId), _timed(timed) {}
    int getID() const override { return _id; }
    std::int64_t getSkillObjID() const override { return _objId; }
    bool isTimed() const override { return _timed; }
    double getDuration() const override { return 10; }
    void addTime(double seconds) override { added.push_back(seconds); }
    bool updateLv() override
    {
        ++levels;
        return true;
    }
    void setOwner(IPassiveSkillOwner* o) override { owner = o; }
    std::vector<double> added;
    int levels = 0;
    IPassiveSkillOwner* owner = nullptr;

private:
    int _id;
    std::int64_t _objId;
    bool _timed;
};

TEST(IActorPassive, NewBuffComesFromTheBusAndARepickRefreshesIt)
{
    EventMgr bus;
    PlainActor actor;
    actor.setBattleServices(&bus, &actor.random);
    TimedBuff buff(300, 41, true);
    int asked = 0;
    // Stands in for the skill manager: it answers the request with a skill that the test owns. The
    // counter tells a new pick, which asks the bus, from a repeated one, which does not.
    bus.registerEventByID(
        MyEvent::GAME_SKILL_EVENT::PASSIVE::ADDSKILL,
        [&](const EventTarget&, const EventArgs& args) {
            ++asked;
            EXPECT_EQ(args.get<int>(0), 300);
            return EventArgs{static_cast<IPassiveSkill*>(&buff)};
        },
        &bus);

    actor.addPassiveSkill(300, 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(buff.owner, &actor);
    EXPECT_TRUE(buff.added.empty()); // no fixes yet: no extra time

    actor.setProp(cp::passive_skill_duration_fix, 1);
    actor.setProp(cp::passive_skill_duration_fix_bymax, 5000);
    // The skill is already held, so the actor raises its level and extends its time instead of
    // asking for another.
    actor.addPassiveSkill(300, 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(buff.levels, 1);
    EXPECT_EQ(buff.added, std::vector<double>{6}); // 1 + floor(5000 x 10 / 10000)

    // Recycling goes by the object id 41, not by the skill id 300. Afterwards the actor no longer
    // holds the skill, so the next pick asks the bus again.
    actor.recycleBuff(41);
    actor.addPassiveSkill(300, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(buff.added, (std::vector<double>{6, 8}));
}

TEST(IActorPassive, NoSkillFromTheBusAddsNothing)
{
    EventMgr bus;
    PlainActor actor;
    actor.setBattleServices(&bus, &actor.random);
    // No handler is registered, so the bus has no skill to give, and the actor must not keep an
    // empty entry.
    actor.addPassiveSkill(1, 0);
    EXPECT_EQ(actor.getPassiveSkillNum(), 0U);
}

struct AreaCase {
    const char* name;
    IActor::Area area;
    engine::Vec2 point;
    IActor::SectorConvention convention;
    bool inside;
};

TEST(IActorArea, StrictBordersForEveryKind)
{
    using C = IActor::SectorConvention;
    using A = IActor::Area;
    // Spread is the full angle, half on each side of the direction. Bearing counts clockwise from
    // up, CounterClockwise counts from the right. The point (3.2, 3.9) has a bearing of about 39
    // degrees, inside the 45 that spread 90 allows. The circle refuses (8, 8) because 64 + 64 is
    // more than 100. Borders are outside, except the side edges of a sector wider than 180: at
    // spread 270 the edge at 135 degrees counts as inside.
    const std::vector<AreaCase> cases = {
        {"rect inside", A::rect({0, 0}, 10, 10), {5, 5}, C::Bearing, true},
        {"rect left border", A::rect({0, 0}, 10, 10), {0, 5}, C::Bearing, false},
        {"rect top border", A::rect({0, 0}, 10, 10), {5, 10}, C::Bearing, false},
        {"circle inside", A::circle({0, 0}, 10), {6, 7}, C::Bearing, true},
        {"circle on the rim", A::circle({0, 0}, 10), {10, 0}, C::Bearing, false},
        {"circle corner of the box", A::circle({0, 0}, 10), {8, 8}, C::Bearing, false},
        {"monster sector up, spread 90, straight up", A::sector({0, 0}, 10, 0, 90), {0, 5}, C::Bearing, true},
        {"monster sector up, bearing 40", A::sector({0, 0}, 10, 0, 90), {3.2F, 3.9F}, C::Bearing, true},
        {"monster sector up, right is outside", A::sector({0, 0}, 10, 0, 90), {5, 0}, C::Bearing, false},
        {"monster sector edge at 45 is outside", A::sector({0, 0}, 10, 0, 90), {4, 4}, C::Bearing, false},
        {"monster sector bearing 90 points right", A::sector({0, 0}, 10, 90, 60), {5, 0}, C::Bearing, true},
        {"hero sector 0 points right", A::sector({0, 0}, 10, 0, 90), {5, 0}, C::CounterClockwise, true},
        {"hero sector 0, up is outside", A::sector({0, 0}, 10, 0, 90), {0, 5}, C::CounterClockwise, false},
        {"hero sector edge at 45 is outside", A::sector({0, 0}, 10, 0, 90), {4, 4}, C::CounterClockwise, false},
        {"spread 180 edge is outside", A::sector({0, 0}, 10, 0, 180), {0, 5}, C::CounterClockwise, false},
        {"spread 270 edge at 135 is inside", A::sector({0, 0}, 10, 0, 270), {-4, 4}, C::CounterClockwise, true},
        {"spread 270 behind is outside", A::sector({0, 0}, 10, 0, 270), {-5, 0}, C::CounterClockwise, false},
        {"spread 270 side is inside", A::sector({0, 0}, 10, 0, 270), {0, -5}, C::CounterClockwise, true},
        {"sector beyond the radius", A::sector({0, 0}, 10, 0, 90), {12, 0}, C::CounterClockwise, false},
        {"unknown kind", IActor::Area{4, {0, 0}, 10, 10, 10, 0, 0}, {1, 1}, C::Bearing, false},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(IActor::isInArea(c.area, c.point, c.convention), c.inside) << c.name;
    }
}

} // namespace
