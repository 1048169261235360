#pragma once

#include <optional>

namespace engine {
class Random;
}

// Damage values of a fighter: what it deals as an attacker (handed to its bullets and skills
// as a tuple) and how it takes a hit as the defender. Rates arrive in ten-thousandths.
class IDamage {
public:
    enum STATE : int {
        NORMAL = 1,
        CRIT = 2,
        EVADE = 3,
    };

    // The attacker's tuple, in this order.
    struct DmgParam {
        double crash = 0;
        double attack = 0;
        double bullet = 0;
        double critBonus = 0;  // fraction
        double critChance = 0; // fraction
    };

    struct DmgResult {
        STATE state = NORMAL;
        std::optional<double> amount; // none when evaded
    };

    IDamage() = default;
    virtual ~IDamage() = default;

    // Damage dealt, and the reduction on that damage when received (multiplier 1 - r / 10000).
    void setCrashDmg(double value, double reduction);
    void setAttackDmg(double value, double reduction);
    void setBulletDmg(double value, double reduction);
    void setCrit(double bonus, double chance);
    void setShit(double evade);
    void setDef(double defence) { _def = defence; }

    void setArFix(double value) { _ar_fix = value; }
    double getArFix() const { return _ar_fix; }
    void setArFixBymax(double value) { _ar_fix_bymax = value; }
    double getArFixBymax() const { return _ar_fix_bymax; }
    void setThroughLimitFix(double value) { _limit_fix = value; }
    double getThroughLimitFix() const { return _limit_fix; }

    DmgParam getDmgParam() const;
    // On contact only the crash damage counts.
    DmgParam getCrashParam() const;

    // On the defender: the evade draw first, then the critical draw, from the game's random
    // source (or the one set for this fighter).
    DmgResult calculateDmg(double crash, double attack, double bullet, double critBonus, double critChance);
    DmgResult calculateDmg(const DmgParam& param);
    DmgResult calculateBuffDmg(double crash, double attack, double bullet) const;

    // Draws come from this source instead of the game's (nullptr: the game's again).
    void setRandom(engine::Random* random) { _random = random; }

private:
    double reducedSum(double crash, double attack, double bullet) const;
    double draw();

    double _crashDmg = 0;
    double _crashDmgSub = 0;
    double _attackDmg = 0;
    double _attackDmgSub = 0;
    double _bulletDmg = 0;
    double _bulletDmgSub = 0;
    double _critDmg = 0;
    double _crit = 0;
    double _evade = 0;
    double _def = 0;
    double _ar_fix = 0;
    double _ar_fix_bymax = 0;
    double _limit_fix = 0;
    engine::Random* _random = nullptr;
};
