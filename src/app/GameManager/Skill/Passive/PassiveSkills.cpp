/*
 * Gives each passive skill its effect through the hooks onPerform, addLvParamList, onUpdatePerform
 * and onEndPerform. The property skills add amounts to the owner and several remember the sum, so
 * that the end takes back what was added. The tick skills run a clock and hurt the owner at
 * intervals. The observer skills register with the owner under their object id, and their effect
 * happens later in notify(), when the owner reports a shot, a hit, a kill or a death. Parameters
 * are numbered from 1, and their meaning differs from class to class.
 */
#include "app/GameManager/Skill/Passive/PassiveSkills.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Component/IComponent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/Skill/SkillWorld.h"
#include "app/GameManager/SkillMgr/IPassiveSkillOwner.h"
#include "engine/base/Log.h"

#include <cmath>
#include <vector>

namespace cp = DEFINE::constProp;

namespace {

// Rates are stored in ten-thousandths: 2500 becomes 0.25. The cast comes first so that the
// division keeps its fraction.
double rate(std::int64_t tenThousandths) { return static_cast<double>(tenThousandths) / 10000.0; }

// Null when there is no skill manager or it has no world, so callers have to test the result.
SkillWorld* worldOf(BattleContext& ctx)
{
    SkillMgr* mgr = ctx.getGameMgr().getSkillMgr();
    return mgr != nullptr ? mgr->getWorld() : nullptr;
}

EventArgs answer(bool value) { return EventArgs{value}; }

} // namespace

// 0, 1 -----------------------------------------------------------------------------------

void AddBulletSkill::onPerform() { _owner->addBulletByPercent({rate(param(1))}); }

void AddHpSkill::onPerform()
{
    // A flat part plus a share of base hp: with parameters 50 and 1000 and a base of 500, this
    // adds 50 + 0.1 * 500 = 100.
    _owner->addProp(cp::hp_cur, static_cast<double>(param(1)) + rate(param(2)) * baseProp(cp::hp));
}

// 2, 19, 25, 26 ----------------------------------------------------------------------------

FixedPropSkill::FixedPropSkill(BattleContext& ctx, PassiveSkillData data, const char* key1, const char* key2)
    : PassiveSkill(ctx, std::move(data)), _key1(key1), _key2(key2)
{
}

// _raised makes perform and end a matched pair: a second perform adds nothing more, and an end
// without a perform takes nothing away.
void FixedPropSkill::onPerform()
{
    if (_owner == nullptr || _raised) {
        return;
    }
    _raised = true;
    _owner->addProp(_key1, static_cast<double>(param(1)));
    if (_key2 != nullptr) {
        _owner->addProp(_key2, static_cast<double>(param(2)));
    }
}

void FixedPropSkill::onEndPerform()
{
    if (_owner == nullptr || !_raised) {
        return;
    }
    _raised = false;
    // The amounts are read from the parameters again rather than remembered, so the parameters
    // must be the same as at the perform.
    _owner->subProp(_key1, static_cast<double>(param(1)));
    if (_key2 != nullptr) {
        _owner->subProp(_key2, static_cast<double>(param(2)));
    }
}

ChangeAspdSkill::ChangeAspdSkill(BattleContext& ctx, PassiveSkillData data)
    : FixedPropSkill(ctx, std::move(data), cp::aspd_p, nullptr)
{
}
AddAckDisSkill::AddAckDisSkill(BattleContext& ctx, PassiveSkillData data)
    : FixedPropSkill(ctx, std::move(data), cp::ar_fix_bymax, cp::ar_fix)
{
}
StrongPassiveTimeSkill::StrongPassiveTimeSkill(BattleContext& ctx, PassiveSkillData data)
    : FixedPropSkill(ctx, std::move(data), cp::passive_skill_duration_fix_bymax, nullptr)
{
}
// The first parameter goes to ar_fix and the second to trigger_ar_fix; the order of the keys
// decides which parameter each one gets.
AddTriggerSkill::AddTriggerSkill(BattleContext& ctx, PassiveSkillData data)
    : FixedPropSkill(ctx, std::move(data), cp::ar_fix, cp::trigger_ar_fix)
{
}

// 3 --------------------------------------------------------------------------------------

void AddDmgSkill::onPerform()
{
    const char* keys[3] = {cp::cdmg, cp::admg, cp::rdmg};
    for (int i = 0; i < 3; ++i) {
        // Each key owns a pair of parameters, flat then rate: i = 0 reads 1 and 2, i = 1 reads 3
        // and 4, i = 2 reads 5 and 6.
        _amount[i] = static_cast<double>(param(2 * i + 1)) + rate(param(2 * i + 2)) * baseProp(keys[i]);
    }
    raise();
}

// A level adds the amounts worked out at the perform once more, without reading the base again. An
// amount of 10 stands at 30 after the perform and two levels.
void AddDmgSkill::addLvParamList() { raise(); }

void AddDmgSkill::raise()
{
    if (_owner == nullptr) {
        return;
    }
    // The order must match the one in onPerform(), because _amount and _total are indexed by it;
    // onEndPerform() relies on it too.
    const char* keys[3] = {cp::cdmg, cp::admg, cp::rdmg};
    for (int i = 0; i < 3; ++i) {
        _owner->addProp(keys[i], _amount[i]);
        _total[i] += _amount[i];
    }
}

void AddDmgSkill::onEndPerform()
{
    if (_owner == nullptr) {
        return;
    }
    _owner->subProp(cp::admg, _total[1]);
    _owner->subProp(cp::cdmg, _total[0]);
    _owner->subProp(cp::rdmg, _total[2]);
    // Cleared so that another end subtracts nothing and a new perform starts from zero.
    _total[0] = _total[1] = _total[2] = 0;
}

// 4 --------------------------------------------------------------------------------------

AddPropSkill::AddPropSkill(BattleContext& ctx, PassiveSkillData data) : PassiveSkill(ctx, std::move(data))
{
    // The property is chosen by id in the constructor. An unknown id leaves _key empty, and then
    // raise() and onEndPerform() leave the owner untouched.
    if (const std::optional<std::string_view> key = DEFINE::constPropByID(static_cast<int>(param(1)))) {
        _key = std::string(*key);
    } else {
        engine::logError("AddPropSkill: passive %lld names no property (%lld)", static_cast<long long>(getSkillID()),
                         static_cast<long long>(param(1)));
    }
}

void AddPropSkill::raise(double flat, double rateValue)
{
    if (_owner == nullptr || !_key) {
        return;
    }
    // A property without a base value counts as 0, which leaves just the flat part.
    const double amount = flat + rateValue * _owner->getBaseProp(*_key).value_or(0.0);
    _owner->addProp(*_key, amount);
    _total += amount;
}

void AddPropSkill::onPerform() { raise(static_cast<double>(param(2)), rate(param(3))); }
// Levels have their own pair of parameters. With a base of 200, a perform of 10 and 500 adds 10 +
// 0.05 * 200 = 20, a level of 5 and 1000 adds 25, and the end takes back 45.
void AddPropSkill::addLvParamList() { raise(static_cast<double>(param(4)), rate(param(5))); }

void AddPropSkill::onEndPerform()
{
    if (_owner != nullptr && _key) {
        _owner->subProp(*_key, _total);
    }
    _total = 0;
}

// 24 -------------------------------------------------------------------------------------

void AddThroughLimitSkill::onPerform()
{
    _owner->addProp(cp::through_limit_fix, static_cast<double>(param(1)));
    // The perform adds parameter 1 and each level adds parameter 2; the running sum lets the end
    // undo both without counting levels.
    _total += static_cast<double>(param(1));
}

void AddThroughLimitSkill::addLvParamList()
{
    if (_owner == nullptr) {
        return;
    }
    _owner->addProp(cp::through_limit_fix, static_cast<double>(param(2)));
    _total += static_cast<double>(param(2));
}

void AddThroughLimitSkill::onEndPerform()
{
    if (_owner != nullptr) {
        _owner->subProp(cp::through_limit_fix, _total);
    }
    _total = 0;
}

// 7 --------------------------------------------------------------------------------------

void AddMaxHPSkill::onPerform()
{
    // The result is a whole number. The added 0.1 keeps a sum that rounding left just under an
    // integer, such as 29.9999999, from being floored to 29, while 123.4 still gives 123.
    _owner->addProp(cp::hp, std::floor(static_cast<double>(param(1)) + rate(param(2)) * baseProp(cp::hp) + 0.1));
}

void AddMaxHPSkill::addLvParamList()
{
    if (_owner != nullptr) {
        // Same formula as the perform, but with the level's own flat and rate parameters, 3 and 4.
        _owner->addProp(cp::hp, std::floor(static_cast<double>(param(3)) + rate(param(4)) * baseProp(cp::hp) + 0.1));
    }
}

// 8, 13, 14 --------------------------------------------------------------------------------

void InvisibleSkill::apply()
{
    if (_owner != nullptr) {
        // Invisibility follows what the owner is doing: it holds while the owner is idle or moving
        // and is dropped at the next update in which it is neither.
        _owner->setInvisible(_owner->isIdle() || _owner->isMove());
    }
}

void InvisibleSkill::onPerform() { apply(); }

bool InvisibleSkill::onUpdatePerform(double)
{
    apply();
    return false;
}

void InvisibleSkill::onEndPerform()
{
    if (_owner != nullptr) {
        _owner->setInvisible(false);
    }
}

void InvincibleSkill::onPerform() { _owner->setInvincible(true); }

void InvincibleSkill::onEndPerform()
{
    if (_owner != nullptr) {
        _owner->setInvincible(false);
    }
}

void BanMoveAndAckSkill::onPerform() { _owner->banAction(); }

bool BanMoveAndAckSkill::onUpdatePerform(double)
{
    // The ban is issued again at each update, in addition to the one made at the perform; a single
    // resumeAction() at the end lifts it.
    _owner->banAction();
    return true;
}

void BanMoveAndAckSkill::onEndPerform()
{
    if (_owner != nullptr) {
        _owner->resumeAction();
    }
}

// 15 -------------------------------------------------------------------------------------

void SubSpeedSkill::onPerform()
{
    // The move speed the actors read is spd.
    const double amount = rate(param(1)) * baseProp(cp::spd);
    // Keeps what subProp() reports, not the amount asked for, so the end gives back that figure
    // even when the two differ.
    _taken = _owner->subProp(cp::spd, amount);
}

void SubSpeedSkill::onEndPerform()
{
    if (_owner != nullptr && _taken != 0) {
        _owner->addProp(cp::spd, _taken);
    }
    _taken = 0;
}

// 16, 17 -----------------------------------------------------------------------------------

IActor* TickDamageSkill::ownerActor() const { return dynamic_cast<IActor*>(_owner); }

// The first tick falls at the perform itself, not one interval later.
void TickDamageSkill::onPerform()
{
    _clock = 0;
    tick();
}

bool TickDamageSkill::onUpdatePerform(double dt)
{
    _clock += dt;
    // The interval is parameter 1 in milliseconds. At 500 with updates of 0.2 s, the clock reads
    // 0.2, 0.4, 0.6 and ticks at 0.6; it restarts from 0, so the extra 0.1 is not carried over.
    if (_clock >= static_cast<double>(param(1)) / 1000.0) {
        _clock = 0;
        tick();
        return false;
    }
    return true;
}

void DragAttackSkill::onPerform()
{
    TickDamageSkill::onPerform();
    // The extra time counts from this perform on (the remaining time is already set).
    const double extra = static_cast<double>(param(3)) / 1000.0;
    // Skills without a time limit have nothing to extend. With 5 s remaining and a parameter of
    // 2000, the remaining time and the period both become 7 s.
    if (isTimed() && extra != 0) {
        _addTime += extra;
        _remainTime += extra;
        _periodTime = _remainTime;
    }
}

void DragAttackSkill::tick()
{
    if (IActor* actor = ownerActor()) {
        // The share is taken of cp::hp, not of cp::hp_cur: a rate of 200 on 1000 costs 20 per
        // tick.
        actor->subBlood(IDamage::NORMAL, rate(param(2)) * curProp(cp::hp));
    }
}

void BurnDamgeSkill::onRcvData(const EventArgs& data)
{
    // The first complete set of values is kept; later ones, and sets of fewer than five, are
    // ignored. It has to arrive before the perform, which otherwise logs an error and does no
    // damage.
    if (_dmg || data.size() < 5) {
        return;
    }
    IDamage::DmgParam dmg;
    // The sender must pack the values in this order. One that is not held as a double is taken as
    // 0.
    double* fields[5] = {&dmg.crash, &dmg.attack, &dmg.bullet, &dmg.critBonus, &dmg.critChance};
    for (std::size_t i = 0; i < 5; ++i) {
        const EventValue& value = data.at(i);
        *fields[i] = value.is<double>() ? value.get<double>() : 0.0;
    }
    _dmg = dmg;
}

void BurnDamgeSkill::onPerform()
{
    if (!_dmg) {
        engine::logError("BurnDamgeSkill: passive %lld was given no damage values; it burns nothing",
                         static_cast<long long>(getSkillID()));
        return;
    }
    // The three damage parts are scaled and the crit values stay as given: at 5000, an attack of
    // 80 becomes 40. This has to come before the base perform, which ticks at once with these
    // numbers.
    _dmg->crash *= rate(param(2));
    _dmg->attack *= rate(param(2));
    _dmg->bullet *= rate(param(2));
    TickDamageSkill::onPerform();
}

void BurnDamgeSkill::tick()
{
    IActor* actor = ownerActor();
    if (actor != nullptr && _dmg) {
        actor->onDamage(*_dmg);
    }
}

// Observers --------------------------------------------------------------------------------

IActor* ObserverSkill::ownerActor() const { return dynamic_cast<IActor*>(_owner); }

void ObserverSkill::onPerform()
{
    if (_owner != nullptr && !_observing) {
        // The flag keeps registration and removal paired, so repeated performs register once and
        // the end called from onRecycle() does nothing if the skill has already ended.
        _observing = true;
        observe(*_owner);
    }
}

void ObserverSkill::onEndPerform()
{
    if (_owner != nullptr && _observing) {
        _observing = false;
        unobserve(*_owner);
    }
}

// Recycled without an end (the manager's exit): the owner must not keep a dead observer.
void ObserverSkill::onRecycle() { onEndPerform(); }

void AddBulletType::observe(IPassiveSkillOwner& owner) { owner.setBulletObserver(getObjID(), this); }
void AddBulletType::unobserve(IPassiveSkillOwner& owner) { owner.unsetBulletObserver(getObjID()); }

EventArgs AddBulletType::notify(const EventArgs& args)
{
    IActor* actor = ownerActor();
    if (actor == nullptr || args.empty() || args.opt<int>(0) != IPassiveSkillOwner::BULLET_FIRE) {
        return answer(false);
    }
    // Damage is read at the moment of the shot, so changes to the owner's properties since the
    // perform count. Parameter 2 scales the three damage parts, and the crit values go out
    // unscaled.
    const IDamage::DmgParam dmg = actor->getDmgParam();
    const double r = rate(param(2));
    _ctx.getEventMgr().fireEventByIDWithoutTarget(
        MyEvent::GAME_BULLET_EVENT::BORN,
        {param(1), args.at(1), args.at(2), args.at(3), dmg.crash * r, dmg.attack * r, dmg.bullet * r, dmg.critBonus,
         dmg.critChance});
    // The class decides through replacesShot() what the owner is told; the extra bullet has been
    // announced either way.
    return answer(replacesShot());
}

void FireAddBuffSkill::observe(IPassiveSkillOwner& owner) { owner.setBulletObserver(getObjID(), this); }
void FireAddBuffSkill::unobserve(IPassiveSkillOwner& owner) { owner.unsetBulletObserver(getObjID()); }

EventArgs FireAddBuffSkill::notify(const EventArgs&)
{
    if (chance(param(1))) {
        if (IActor* actor = ownerActor()) {
            actor->addPassiveSkill(static_cast<int>(param(2)), 0);
        }
    }
    // The same answer is given whether or not the roll succeeded, so the buff has no influence on
    // it.
    return answer(false);
}

void AddBulletBuffidSkill::observe(IPassiveSkillOwner& owner) { owner.setBulletBuffObserver(getObjID(), this); }
void AddBulletBuffidSkill::unobserve(IPassiveSkillOwner& owner) { owner.unsetBulletObserver(getObjID()); }

EventArgs AddBulletBuffidSkill::notify(const EventArgs&)
{
    if (_owner != nullptr && chance(param(1))) {
        _owner->addBulletBuff({param(2)});
    }
    return answer(false);
}

void DeadthBornMonstorSkill::observe(IPassiveSkillOwner& owner) { owner.addDeadObserver(getObjID(), this); }
void DeadthBornMonstorSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeDeadObserver(getObjID()); }

EventArgs DeadthBornMonstorSkill::notify(const EventArgs&)
{
    IActor* actor = ownerActor();
    const std::optional<engine::Vec2> at = actor != nullptr ? actor->getPosition() : std::nullopt;
    const MonstorServerDataProxy proxy(_ctx.getConfigMgr());
    for (std::int64_t i = 0; i < param(2); ++i) {
        // Parameter 3 is the monster, parameter 2 the number of them and parameter 1 the distance
        // value. A fresh record is asked for on each turn, so one monster's position and added
        // component do not carry over to the next.
        std::optional<MonstorServerData> record = proxy.getServerData(
            param(3), std::nullopt, BornPosRule::kRoundCenter, static_cast<double>(param(1)), at, true);
        if (!record) {
            engine::logError("DeadthBornMonstorSkill: monster %lld has no row", static_cast<long long>(param(3)));
            // Each turn asks for the same id, so one missing row ends the whole loop.
            return {};
        }
        // Parameter 4 is a lifetime in milliseconds: 3000 gives 3 seconds. At 0 or below, no
        // MAX_LIFE component is added.
        if (param(4) > 0) {
            record->addComponentData(IComponent::MAX_LIFE, static_cast<double>(param(4)) / 1000.0);
        }
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
    }
    return {};
}

void DeadthBoomSkill::observe(IPassiveSkillOwner& owner) { owner.addDeadObserver(getObjID(), this); }
void DeadthBoomSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeDeadObserver(getObjID()); }

EventArgs DeadthBoomSkill::notify(const EventArgs&)
{
    IActor* actor = ownerActor();
    if (actor == nullptr) {
        return {};
    }
    const IDamage::DmgParam dmg = actor->getDmgParam();
    // Each damage part has its own rate. A crash of 100 at 5000 and an attack of 40 at 10000, with
    // no bullet damage, give 50 + 40 = 90.
    const double amount = dmg.crash * rate(param(3)) + dmg.attack * rate(param(4)) + dmg.bullet * rate(param(5));
    const std::optional<engine::Vec2> at = actor->getFootWorldPos();
    SkillWorld* world = worldOf(_ctx);
    if (!at || world == nullptr) {
        return {};
    }
    const auto radius = static_cast<float>(param(1));
    // The owner's side picks the victims: a monster's blast can hurt just the hero, any other
    // owner's blast hurts monsters.
    if (!_owner->isMonstor()) {
        // Up to p2 monsters of the blast.
        const std::vector<IActor*> hit = world->getMonstorListByArea(IActor::Area::circle(*at, radius));
        // A negative count is raised to 0 first, since casting -1 to an unsigned type would give a
        // huge cap.
        const auto cap = static_cast<std::size_t>(std::max<std::int64_t>(param(2), 0));
        for (std::size_t i = 0; i < hit.size() && i < cap; ++i) {
            hit[i]->subBlood(IDamage::NORMAL, amount);
        }
    } else if (IActor* hero = world->getHero()) {
        const std::optional<engine::Vec2> heroAt = hero->getFootWorldPos();
        // Measured from foot to foot; a hero exactly on the radius is still hit.
        if (heroAt && std::hypot(heroAt->x - at->x, heroAt->y - at->y) <= radius) {
            hero->subBlood(IDamage::NORMAL, amount);
        }
    }
    return {};
}

void StandDamageSkill::onPerform()
{
    // The count is cleared before registering, so each perform starts with the full number of
    // hits.
    _count = 0;
    ObserverSkill::onPerform();
}

void StandDamageSkill::observe(IPassiveSkillOwner& owner) { owner.addDamgeObserver(getObjID(), this); }
void StandDamageSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeDamgeObserver(getObjID()); }

EventArgs StandDamageSkill::notify(const EventArgs&)
{
    // With a parameter of 2, the first two notifications are counted and answered false; the third
    // ends the skill and is answered true.
    if (_count < param(1)) {
        ++_count;
        return answer(false);
    }
    // Runs inside the owner's notification, so whatever the end does to the owner happens while it
    // is still reporting the hit.
    endPerform();
    return answer(true);
}

EventArgs HealObserverSkill::notify(const EventArgs& args)
{
    if (_owner != nullptr) {
        // The subclasses differ in what base() returns. Parameter 1 is in thousandths here, unlike
        // in AddHpSkill: 5000 and a rate of 1000 on a base of 200 heal 5 + 20 = 25.
        _owner->addProp(cp::hp_cur, static_cast<double>(param(1)) / 1000.0 + rate(param(2)) * base(args));
    }
    return {};
}

namespace {
// Reads the first argument of the notification; anything not held as a double counts as 0, which
// leaves the flat part of the heal.
double valueOf(const EventArgs& args)
{
    const EventValue& value = args.at(0);
    return value.is<double>() ? value.get<double>() : 0.0;
}
} // namespace

void KillMonostorAddHpSkill::observe(IPassiveSkillOwner& owner) { owner.addKillObserver(getObjID(), this); }
void KillMonostorAddHpSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeKillObserver(getObjID()); }
double KillMonostorAddHpSkill::base(const EventArgs& args) const { return valueOf(args); }

void CritDamageAddHpSkill::observe(IPassiveSkillOwner& owner) { owner.addCritHurtObserver(getObjID(), this); }
void CritDamageAddHpSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeCritHurtObserver(getObjID()); }
double CritDamageAddHpSkill::base(const EventArgs& args) const { return valueOf(args); }

void DamageAddHpSkill::observe(IPassiveSkillOwner& owner) { owner.addHurtObserver(getObjID(), this); }
void DamageAddHpSkill::unobserve(IPassiveSkillOwner& owner) { owner.removeHurtObserver(getObjID()); }
// Ignores the reported value: the heal is a share of the owner's current cp::hp property, whatever
// the size of the hit.
double DamageAddHpSkill::base(const EventArgs&) const { return curProp(cp::hp); }
