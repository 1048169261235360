/*
 * Pins down the damage calculation with scripted random draws, so that each outcome is known in
 * advance. Setters take rates in ten-thousandths, while the hit tuple carries its critical bonus
 * and chance as fractions. A hit first draws for evasion, then for a critical, then scales each
 * kind of damage by the defender's reduction and subtracts defence. The remaining tests cover the
 * attacker's tuples, contact damage, buff damage and the values of an untouched fighter.
 */
#include "app/GameManager/IDamage.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The defender's own values as the actors set them (rates in ten-thousandths).
struct Defender {
    double cdr = 0;
    double adr = 0;
    double rdr = 0;
    double def = 0;
    double eva = 0;
};

struct HitCase {
    const char* name;
    Defender defender;
    IDamage::DmgParam hit;
    std::vector<double> draws; // scripted reals, in draw order
    IDamage::STATE state;
    // Empty for an evaded hit, which differs from a hit that deals 0.
    std::optional<double> amount;
    // Values still queued after the hit, which shows how many draws were made. The default says
    // that all were used.
    std::size_t drawsLeft = 0;
};

IDamage makeDefender(const Defender& d)
{
    IDamage damage;
    // The first argument is the damage this fighter would deal, the second its reduction against
    // that kind. The reductions must be set even when they are 0, because an untouched fighter
    // takes no damage at all.
    damage.setCrashDmg(0, d.cdr);
    damage.setAttackDmg(0, d.adr);
    damage.setBulletDmg(0, d.rdr);
    damage.setDef(d.def);
    damage.setShit(d.eva);
    return damage;
}

TEST(IDamage, HitsFollowTheEvadeThenCriticalRule)
{
    // Tuple: crash, attack, bullet, critical bonus (fraction), critical chance (fraction).
    const IDamage::DmgParam base{100, 50, 25, 0.5, 0.25};
    // The base tuple sums to 175. Less defence 10 that is 165, and as a critical 175 * 1.5 - 10 =
    // 252.5. A draw must be strictly below the chance to count, and both draws are made even at
    // chance 0. Only the normal hit stops at 0: with defence 1000 it gives 0, the critical one
    // 262.5 - 1000 = -737.5. A reduction of 20000 turns the factor into -1, so 25 bullet damage
    // takes 25 off the sum.
    const std::vector<HitCase> cases = {
        {"normal hit subtracts defence", {0, 0, 0, 10, 2500}, base, {0.5, 0.5}, IDamage::NORMAL, 165.0},
        {"critical hit scales before defence", {0, 0, 0, 10, 2500}, base, {0.5, 0.1}, IDamage::CRIT, 175 * 1.5 - 10},
        {"evaded hit has no amount and no critical draw", {0, 0, 0, 10, 2500}, base, {0.1, 0.0}, IDamage::EVADE,
         std::nullopt, 1},
        {"draw equal to the evade chance hits", {0, 0, 0, 0, 2500}, base, {0.25, 0.5}, IDamage::NORMAL, 175.0},
        {"draw equal to the critical chance is normal", {0, 0, 0, 0, 0}, base, {0.5, 0.25}, IDamage::NORMAL, 175.0},
        {"evade 0 never evades, even on a draw of 0", {0, 0, 0, 0, 0}, base, {0.0, 0.9}, IDamage::NORMAL, 175.0},
        {"evade 10000 evades the highest draw", {0, 0, 0, 0, 10000}, base, {0.999999}, IDamage::EVADE, std::nullopt},
        {"critical chance 0 never crits", {0, 0, 0, 0, 0}, {100, 50, 25, 0.5, 0}, {0.5, 0.0}, IDamage::NORMAL, 175.0},
        {"critical chance 1 crits on the highest draw", {0, 0, 0, 0, 0}, {100, 50, 25, 0.5, 1}, {0.5, 0.999999},
         IDamage::CRIT, 262.5},
        {"each reduction scales its own damage", {5000, 2500, 10000, 0, 0}, base, {0.5, 0.5}, IDamage::NORMAL,
         100 * 0.5 + 50 * 0.75},
        {"a reduction above 10000 lowers the sum", {0, 0, 20000, 0, 0}, base, {0.5, 0.5}, IDamage::NORMAL,
         100 + 50 - 25.0},
        {"negative reduction raises damage taken", {-10000, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {0.5, 0.5},
         IDamage::NORMAL, 200.0},
        {"defence above the sum gives 0 on a normal hit", {0, 0, 0, 1000, 0}, base, {0.5, 0.5}, IDamage::NORMAL, 0.0},
        {"defence above the sum goes negative on a critical hit", {0, 0, 0, 1000, 0}, base, {0.5, 0.1},
         IDamage::CRIT, 175 * 1.5 - 1000},
        {"defence equal to the sum gives 0", {0, 0, 0, 175, 0}, base, {0.5, 0.5}, IDamage::NORMAL, 0.0},
        {"amounts stay reals", {3333, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {0.5, 0.5}, IDamage::NORMAL,
         10 * (1 - 3333.0 / 10000)},
        {"a zero tuple deals 0", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0.5, 0.5}, IDamage::NORMAL, 0.0},
        {"critical bonus 0 crits for the plain sum", {0, 0, 0, 5, 0}, {100, 0, 0, 0, 1}, {0.5, 0.5}, IDamage::CRIT,
         95.0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case, so a draw left over from one cannot reach the next.
        engine::Random random;
        for (double value : c.draws) {
            random.queueReal(value);
        }
        IDamage defender = makeDefender(c.defender);
        defender.setRandom(&random);
        const IDamage::DmgResult result = defender.calculateDmg(c.hit);
        EXPECT_EQ(result.state, c.state);
        // Must stop the test on a mismatch, since the amount is dereferenced below.
        ASSERT_EQ(result.amount.has_value(), c.amount.has_value());
        if (c.amount) {
            EXPECT_DOUBLE_EQ(*result.amount, *c.amount);
        }
        // An evaded hit returns before the critical draw, so its second value is still queued.
        EXPECT_EQ(random.queuedCount(), c.drawsLeft);
    }
}

TEST(IDamage, CertainEvadeAndCertainCriticalHoldOverManyDraws)
{
    engine::Random random(12345);
    IDamage dodger = makeDefender({0, 0, 0, 0, 10000});
    dodger.setRandom(&random);
    IDamage target = makeDefender({0, 0, 0, 0, 0});
    target.setRandom(&random);
    for (int i = 0; i < 2000; ++i) {
        // The critical chance is 1 here as well, yet the hit is evaded: evasion is settled first.
        EXPECT_EQ(dodger.calculateDmg(10, 0, 0, 0, 1).state, IDamage::EVADE);
        EXPECT_EQ(target.calculateDmg(10, 0, 0, 0, 1).state, IDamage::CRIT);
        EXPECT_EQ(target.calculateDmg(10, 0, 0, 0, 0).state, IDamage::NORMAL);
    }
}

TEST(IDamage, DrawsFromTheGameRandomSourceByDefault)
{
    engine::Random& game = engine::Random::getInstance();
    // This source is shared by the whole process. It is emptied before and after, so that values
    // queued elsewhere do not disturb this test and its own do not leak out.
    game.clearQueued();
    game.queueReal(0.5);
    game.queueReal(0.0);
    IDamage defender = makeDefender({0, 0, 0, 0, 0});
    // No source was set on the defender. The draw 0.5 does not evade, 0.0 is below the chance 0.5,
    // and the bonus 1 doubles 40 to 80.
    const IDamage::DmgResult result = defender.calculateDmg(40, 0, 0, 1, 0.5);
    game.clearQueued();
    EXPECT_EQ(result.state, IDamage::CRIT);
    EXPECT_DOUBLE_EQ(*result.amount, 80.0);
}

TEST(IDamage, AttackerTuplesCarryItsOwnValues)
{
    IDamage attacker;
    attacker.setCrashDmg(30, 1000);
    attacker.setAttackDmg(40, 2000);
    attacker.setBulletDmg(50, 3000);
    attacker.setCrit(5000, 2000); // bonus first, then chance

    // Base damages pass through unchanged, and the fighter's own reductions do not appear. Bonus
    // and chance are divided by 10000: 5000 becomes 0.5 and 2000 becomes 0.2.
    const IDamage::DmgParam dmg = attacker.getDmgParam();
    EXPECT_DOUBLE_EQ(dmg.crash, 30);
    EXPECT_DOUBLE_EQ(dmg.attack, 40);
    EXPECT_DOUBLE_EQ(dmg.bullet, 50);
    EXPECT_DOUBLE_EQ(dmg.critBonus, 0.5);
    EXPECT_DOUBLE_EQ(dmg.critChance, 0.2);

    // Attack and bullet damage are zeroed, but the critical values are kept, so contact can also
    // be critical.
    const IDamage::DmgParam crash = attacker.getCrashParam();
    EXPECT_DOUBLE_EQ(crash.crash, 30);
    EXPECT_DOUBLE_EQ(crash.attack, 0);
    EXPECT_DOUBLE_EQ(crash.bullet, 0);
    EXPECT_DOUBLE_EQ(crash.critBonus, 0.5);
    EXPECT_DOUBLE_EQ(crash.critChance, 0.2);
}

TEST(IDamage, ContactDamageMeetsOnlyTheCrashReduction)
{
    IDamage monster;
    monster.setCrashDmg(80, 0);
    monster.setAttackDmg(1000, 0);
    monster.setBulletDmg(1000, 0);
    // A reduction of -100000 gives a factor of 11, so either 1000 leaking into the contact tuple
    // would add 11000. The expected 40 is 80 * 0.5 alone.
    IDamage hero = makeDefender({5000, -100000, -100000, 0, 0});
    engine::Random random;
    random.queueReal(0.5);
    random.queueReal(0.5);
    hero.setRandom(&random);
    const IDamage::DmgResult result = hero.calculateDmg(monster.getCrashParam());
    EXPECT_EQ(result.state, IDamage::NORMAL);
    EXPECT_DOUBLE_EQ(*result.amount, 40);
}

TEST(IDamage, FreshFighterHasZeroValuesAndTakesNothing)
{
    IDamage fresh;
    engine::Random random;
    random.queueReal(0.5);
    random.queueReal(0.5);
    fresh.setRandom(&random);
    const IDamage::DmgParam dmg = fresh.getDmgParam();
    EXPECT_EQ(dmg.crash + dmg.attack + dmg.bullet + dmg.critBonus + dmg.critChance, 0);
    EXPECT_EQ(fresh.getArFix(), 0);
    EXPECT_EQ(fresh.getArFixBymax(), 0);
    EXPECT_EQ(fresh.getThroughLimitFix(), 0);
    // Every received-damage multiplier is 0 until the actor sets its reductions.
    const IDamage::DmgResult result = fresh.calculateDmg(100, 100, 100, 0, 0);
    EXPECT_EQ(result.state, IDamage::NORMAL);
    EXPECT_DOUBLE_EQ(*result.amount, 0);
}

TEST(IDamage, BuffDamageIsNormalAndUnclamped)
{
    engine::Random random;
    // Evasion is certain for a normal hit at 10000, yet buff damage lands, so it does not go
    // through the evade rule.
    IDamage defender = makeDefender({0, 5000, 0, 100, 10000});
    defender.setRandom(&random);
    const IDamage::DmgResult low = defender.calculateBuffDmg(10, 20, 30);
    EXPECT_EQ(low.state, IDamage::NORMAL);
    // The reduction still applies, halving 20 to 10, and so does defence: 50 - 100 = -50, with no
    // stop at 0.
    EXPECT_DOUBLE_EQ(*low.amount, 10 + 10 + 30 - 100.0);
    const IDamage::DmgResult high = defender.calculateBuffDmg(100, 200, 300);
    EXPECT_DOUBLE_EQ(*high.amount, 100 + 100 + 300 - 100.0);
}

TEST(IDamage, RangeAndPierceFixesAreStoredAsGiven)
{
    IDamage fighter;
    // A negative value is kept, and 2500 is not turned into a fraction as the critical rates are.
    fighter.setArFix(-40.5);
    fighter.setArFixBymax(2500);
    fighter.setThroughLimitFix(3);
    EXPECT_DOUBLE_EQ(fighter.getArFix(), -40.5);
    EXPECT_DOUBLE_EQ(fighter.getArFixBymax(), 2500);
    EXPECT_DOUBLE_EQ(fighter.getThroughLimitFix(), 3);
}

} // namespace
