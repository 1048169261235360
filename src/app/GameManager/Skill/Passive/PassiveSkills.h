#pragma once

#include "app/GameManager/IDamage.h"
#include "app/GameManager/Notify/IVisitor.h"
#include "app/GameManager/Skill/PassiveSkill.h"

#include <optional>
#include <string>

class IActor;

// The buff types by the `type` of their row; p1, p2 ... are the row's arguments. Chances
// and rates are ten-thousandths, times milliseconds.

// 0: ammunition, p1 / 10000 of the main weapon's maximum.
class AddBulletSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
};

// 1: a heal of p1 + p2 x base hp / 10000.
class AddHpSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
};

// A fixed raise of one or two properties, taken back at the end (2, 19, 25, 26).
class FixedPropSkill : public PassiveSkill {
public:
    FixedPropSkill(BattleContext& ctx, PassiveSkillData data, const char* key1, const char* key2);

protected:
    void onPerform() override;
    void onEndPerform() override;

private:
    const char* _key1;
    const char* _key2;
    bool _raised = false;
};

class ChangeAspdSkill : public FixedPropSkill {
public:
    ChangeAspdSkill(BattleContext& ctx, PassiveSkillData data);
};
class AddAckDisSkill : public FixedPropSkill {
public:
    AddAckDisSkill(BattleContext& ctx, PassiveSkillData data);
};
class StrongPassiveTimeSkill : public FixedPropSkill {
public:
    StrongPassiveTimeSkill(BattleContext& ctx, PassiveSkillData data);
};
class AddTriggerSkill : public FixedPropSkill {
public:
    AddTriggerSkill(BattleContext& ctx, PassiveSkillData data);
};

// 3: raises cdmg, admg and rdmg by p1 + p2 x base, p3 + p4 x base, p5 + p6 x base; each
// taken stack adds the same amounts again; the end takes the totals off.
class AddDmgSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void addLvParamList() override;
    void onEndPerform() override;

private:
    void raise();
    double _amount[3] = {0, 0, 0};
    double _total[3] = {0, 0, 0};
};

// 4: the property at position p1 of the key list, raised by p2 + p3 x base at perform and
// p4 + p5 x base per taken stack; the end takes the total off.
class AddPropSkill : public PassiveSkill {
public:
    AddPropSkill(BattleContext& ctx, PassiveSkillData data);

protected:
    void onPerform() override;
    void addLvParamList() override;
    void onEndPerform() override;

private:
    void raise(double flat, double rate);
    std::optional<std::string> _key;
    double _total = 0;
};

// 24: through_limit_fix raised by p1 at perform and p2 per taken stack.
class AddThroughLimitSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void addLvParamList() override;
    void onEndPerform() override;

private:
    double _total = 0;
};

// 7: the maximum hp raised for good: floor(p1 + p2 x base / 10000 + 0.1), per stack by p3, p4.
class AddMaxHPSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void addLvParamList() override;
};

// 8: invisible while the owner stands or walks.
class InvisibleSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    bool onUpdatePerform(double dt) override;
    void onEndPerform() override;

private:
    void apply();
};

// 13: every hit misses.
class InvincibleSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void onEndPerform() override;
};

// 14: stun: no moving, firing or skills.
class BanMoveAndAckSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    bool onUpdatePerform(double dt) override;
    void onEndPerform() override;
};

// 15: slow: takes p1 / 10000 of the base move speed off it and gives back what was taken.
class SubSpeedSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void onEndPerform() override;

private:
    double _taken = 0;
};

// Damage over time: a tick at perform and every p1 ms (16, 17).
class TickDamageSkill : public PassiveSkill {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    bool onUpdatePerform(double dt) override;
    virtual void tick() = 0;
    IActor* ownerActor() const;

private:
    double _clock = 0;
};

// 16: p2 x the owner's maximum hp / 10000 per tick, past defence and evasion; p3 ms more time.
class DragAttackSkill : public TickDamageSkill {
public:
    using TickDamageSkill::TickDamageSkill;

protected:
    void onPerform() override;
    void tick() override;
};

// 17: burn: the five damage values handed as extra data, the first three scaled by p2 / 10000,
// through the owner's full damage rules per tick. Without them it does nothing.
class BurnDamgeSkill : public TickDamageSkill {
public:
    using TickDamageSkill::TickDamageSkill;

protected:
    void onRcvData(const EventArgs& data) override;
    void onPerform() override;
    void tick() override;

private:
    std::optional<IDamage::DmgParam> _dmg;
};

// Observers: registered with the owner between perform and end.
class ObserverSkill : public PassiveSkill, public IVisitor {
public:
    using PassiveSkill::PassiveSkill;

protected:
    void onPerform() override;
    void onEndPerform() override;
    void onRecycle() override;
    virtual void observe(IPassiveSkillOwner& owner) = 0;
    virtual void unobserve(IPassiveSkillOwner& owner) = 0;
    IActor* ownerActor() const;

private:
    bool _observing = false;
};

// Shot observers: 5 adds a bullet of p1 at p2 / 10000 damage to each shot, 6 replaces the shot.
class AddBulletType : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
    virtual bool replacesShot() const { return false; }
};
class ChangeBulletType : public AddBulletType {
public:
    using AddBulletType::AddBulletType;

protected:
    bool replacesShot() const override { return true; }
};

// 27: on a chance of p1 per shot, passive p2 on the owner.
class FireAddBuffSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
};

// 23: on a chance of p1 per shot, passive p2 on the shot's bullets.
class AddBulletBuffidSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
};

// 10: at the owner's death, p2 monsters of id p3 around it (distance p1, life p4 ms).
class DeadthBornMonstorSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
};

// 11: at the owner's death a blast of radius p1 on up to p2 enemies, damage by the rates
// p3..p5 of the owner's crash, attack and bullet values.
class DeadthBoomSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
};

// 18: shield: the first p1 hits are cancelled; the next one ends it and goes through.
class StandDamageSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    void onPerform() override;
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;

private:
    std::int64_t _count = 0;
};

// Heal observers: p1 / 1000 plus p2 / 10000 of a value per notification (20 kills, 21
// critical hits, 22 hits).
class HealObserverSkill : public ObserverSkill {
public:
    using ObserverSkill::ObserverSkill;
    EventArgs notify(const EventArgs& args) override;

protected:
    // The value the rate applies to.
    virtual double base(const EventArgs& args) const = 0;
};
class KillMonostorAddHpSkill : public HealObserverSkill {
public:
    using HealObserverSkill::HealObserverSkill;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
    double base(const EventArgs& args) const override;
};
class CritDamageAddHpSkill : public HealObserverSkill {
public:
    using HealObserverSkill::HealObserverSkill;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
    double base(const EventArgs& args) const override;
};
class DamageAddHpSkill : public HealObserverSkill {
public:
    using HealObserverSkill::HealObserverSkill;

protected:
    void observe(IPassiveSkillOwner& owner) override;
    void unobserve(IPassiveSkillOwner& owner) override;
    double base(const EventArgs& args) const override;
};
