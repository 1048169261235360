/*
 * Stores a fighter's damage values, turning rates from ten-thousandths into fractions, and works
 * out what a hit costs the defender. The attacker's tuple from getDmgParam is passed to the
 * defender's calculateDmg, which applies the defender's own evasion, reductions and defence.
 */
#include "app/GameManager/IDamage.h"

#include "engine/platform/Random.h"

#include <algorithm>

namespace {

// A reduction of 2500 lets 0.75 of the damage through; above 10000 the share turns negative.
double receivedShare(double reduction) { return 1 - reduction / 10000; }

} // namespace

void IDamage::setCrashDmg(double value, double reduction)
{
    _crashDmg = value;
    _crashDmgSub = receivedShare(reduction);
}

void IDamage::setAttackDmg(double value, double reduction)
{
    _attackDmg = value;
    _attackDmgSub = receivedShare(reduction);
}

void IDamage::setBulletDmg(double value, double reduction)
{
    _bulletDmg = value;
    _bulletDmgSub = receivedShare(reduction);
}

void IDamage::setCrit(double bonus, double chance)
{
    _critDmg = bonus / 10000;
    _crit = chance / 10000;
}

void IDamage::setShit(double evade) { _evade = evade / 10000; }

IDamage::DmgParam IDamage::getDmgParam() const { return {_crashDmg, _attackDmg, _bulletDmg, _critDmg, _crit}; }

IDamage::DmgParam IDamage::getCrashParam() const { return {_crashDmg, 0, 0, _critDmg, _crit}; }

IDamage::DmgResult IDamage::calculateDmg(double crash, double attack, double bullet, double critBonus, double critChance)
{
    // An evaded hit uses one draw and any other hit two, so changing this order changes the
    // results of a seeded source.
    if (draw() < _evade) {
        return {EVADE, std::nullopt};
    }
    const double sum = reducedSum(crash, attack, bullet);
    if (draw() < critChance) {
        // Defence comes off after the bonus: sum 100, bonus 0.5 and defence 30 give 120. This
        // amount has no floor, unlike the normal hit's.
        return {CRIT, sum * (1 + critBonus) - _def};
    }
    return {NORMAL, std::max(sum - _def, 0.0)};
}

IDamage::DmgResult IDamage::calculateDmg(const DmgParam& param)
{
    return calculateDmg(param.crash, param.attack, param.bullet, param.critBonus, param.critChance);
}

// Makes no draws, so it can be neither evaded nor critical; the amount is negative when defence
// exceeds the sum.
IDamage::DmgResult IDamage::calculateBuffDmg(double crash, double attack, double bullet) const
{
    return {NORMAL, reducedSum(crash, attack, bullet) - _def};
}

double IDamage::reducedSum(double crash, double attack, double bullet) const
{
    return crash * _crashDmgSub + attack * _attackDmgSub + bullet * _bulletDmgSub;
}

double IDamage::draw() { return (_random != nullptr ? *_random : engine::Random::getInstance()).nextReal(); }
