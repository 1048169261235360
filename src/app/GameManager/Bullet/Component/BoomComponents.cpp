/*
 * Turns one bullet contact, or the end of its range, into effects, damage, a class action and a
 * pierce count. perform drives the steps in a fixed order, and the subclasses replace single steps
 * rather than the sequence. Direct hits go through hitActor and area hits through blast; both take
 * their values from the bullet's damage list and tell the shooter through report. The pierce count
 * in through_limit_count is shared state: the bounce class reads it for its damage before the same
 * contact raises it.
 */
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Bullet/Component/IBoomComponent.h"
#include "app/GameManager/Bullet/IBulletShooter.h"
#include "app/GameManager/IActor.h"
#include "engine/platform/Random.h"

#include <cmath>

namespace {

// Buffs receive the damage values by position, so this order is part of the contract with
// addPassiveSkill.
EventArgs valuesArgs(const IDamage::DmgParam& v) { return {v.crash, v.attack, v.bullet, v.critBonus, v.critChance}; }

IDamage::DmgParam scaled(IDamage::DmgParam v, double share)
{
    v.crash *= share;
    v.attack *= share;
    v.bullet *= share;
    return v;
}

bool isActorKind(int kind) { return kind == IBoomComponent::monstor || kind == IBoomComponent::role; }

} // namespace

// ---------------------------------------------------------------------------------------------
// The steps every class shares

void IBoomComponent::perform(int kind, std::optional<std::int64_t> effectId, IScript* target,
                             std::optional<engine::Vec2> position, float angle)
{
    // A bullet that has already burst ignores further contacts, so one that meets several bodies
    // deals nothing after its end.
    if (_bullet == nullptr || _bullet->isBoomed()) {
        return;
    }
    onPlayEffect(kind, effectId, target, position, angle);
    // For a wall or the end of the range the actor stays null, which makes the base countDamage
    // return without a hit.
    IActor* actor = isActorKind(kind) ? dynamic_cast<IActor*>(target) : nullptr;
    countDamage(kind, actor);
    if (!isActorKind(kind)) {
        // Without an actor, the class action runs only for classes that ask for it. It comes
        // before onBoom because it may still read the bullet's position and direction. The pierce
        // count is left alone here: a wall bursts the bullet whatever its limit, while kind none
        // leaves the burst to the caller.
        if (isMustGetEffect()) {
            onPerfrom(kind, effectId, target, position, angle);
        }
        if (kind == wall) {
            _bullet->onBoom();
        }
        return;
    }
    onPerfrom(kind, effectId, target, position, angle);
    countThroughTime();
}

void IBoomComponent::onPlayEffect(int kind, std::optional<std::int64_t> effectId, IScript* target,
                                  std::optional<engine::Vec2> position, float angle)
{
    const Bullet::SoundRes& sound = _bullet->getSoundRes();
    if (isEffectInMap()) {
        // The contact point wins, and the target's own position is the fallback. With neither, the
        // effect is skipped but the sound still plays; this branch uses the clickMonstor sound for
        // walls and range ends too.
        std::optional<engine::Vec2> at = position;
        if (!at && target != nullptr) {
            at = target->getWorldPosition();
        }
        if (effectId && at) {
            _world.playEffectInMap(*effectId, *at, angle);
        }
        if (sound.clickMonstor) {
            _world.playSound(*sound.clickMonstor);
        }
        return;
    }
    // Wall effects are placed at the contact point, while actor effects are given no point. Kind
    // none matches neither branch, so it shows and plays nothing.
    if (kind == wall) {
        if (effectId && target != nullptr) {
            _world.playEffectOn(*target, *effectId, position, angle);
        }
        if (sound.clickWall) {
            _world.playSound(*sound.clickWall);
        }
    } else if (isActorKind(kind)) {
        if (effectId && target != nullptr) {
            _world.playEffectOn(*target, *effectId, std::nullopt, angle);
        }
        if (sound.clickMonstor) {
            _world.playSound(*sound.clickMonstor);
        }
    }
}

void IBoomComponent::countDamage(int kind, IActor* actor)
{
    const auto values = _bullet->getDmgParamList();
    if (!values || actor == nullptr) {
        return;
    }
    hitActor(*actor, *values);
}

void IBoomComponent::hitActor(IActor& actor, const IDamage::DmgParam& values)
{
    // Buffs go on before the damage, so they are added even when this hit kills the actor.
    for (std::int64_t buff : _bullet->getBuffID()) {
        actor.addPassiveSkill(static_cast<int>(buff), 0, valuesArgs(values));
    }
    const auto result = actor.onDamage(values);
    // Only monsters are reported, so a hit on the hero ends with onDamage. An empty result also
    // means no report and no kill.
    if (static_cast<const IPassiveSkillOwner&>(actor).isMonstor() && result) {
        report(actor, result->state, result->amount, false);
        if (result->isDead) {
            if (auto* shooter = _bullet->getShooter()) {
                shooter->onKillMonostor(actor.getProp(DEFINE::constProp::hp).value_or(0));
            }
        }
    }
}

void IBoomComponent::report(IActor&, IDamage::STATE state, double amount, bool critFirst)
{
    auto* shooter = _bullet->getShooter();
    if (shooter == nullptr) {
        return;
    }
    // A critical hit is reported both as a hurt and as a crit, so an observer of onHurtMonstor
    // sees each amount once whichever state it had. States other than NORMAL and CRIT report
    // nothing.
    if (state == IDamage::NORMAL) {
        shooter->onHurtMonstor(amount);
    } else if (state == IDamage::CRIT) {
        if (critFirst) {
            shooter->onCritHurtMonstor(amount);
            shooter->onHurtMonstor(amount);
        } else {
            shooter->onHurtMonstor(amount);
            shooter->onCritHurtMonstor(amount);
        }
    }
}

void IBoomComponent::countThroughTime()
{
    // The count rises before the comparison, so a limit of 3 bursts the bullet on its third actor,
    // and a limit of 0 or 1 on its first.
    ++through_limit_count;
    if (_bullet->getLimits() <= through_limit_count) {
        _bullet->onBoom();
    }
}

// Needs both a position and damage values, otherwise nobody is hit and no event goes out. A
// missing buffId means damage only.
void IBoomComponent::blast(float radius, double share, std::optional<std::int64_t> buffId, bool critFirst)
{
    const auto centre = _bullet->getWorldPosition();
    const auto values = _bullet->getDmgParamList();
    if (!centre || !values) {
        return;
    }
    const IDamage::DmgParam part = scaled(*values, share);
    if (_bullet->isMonstorBullet()) {
        IActor* hero = _world.getCurRole();
        const auto distance = _world.getRoleDisWithPoint(*centre);
        // The hero branch makes no shooter reports and fires no skill events.
        if (hero != nullptr && distance && *distance <= radius) {
            hero->onDamage(part);
            if (buffId) {
                hero->addPassiveSkill(static_cast<int>(*buffId), 0, valuesArgs(part));
            }
        }
        return;
    }
    auto* shooter = _bullet->getShooter();
    int attacked = 0;
    int killed = 0;
    for (IActor* victim : _world.getMonstorListByArea(IActor::Area::circle(*centre, radius))) {
        const auto result = victim->onDamage(part);
        // Every listed monster counts as attacked, even when onDamage returns no result; killed
        // needs a result marked dead.
        ++attacked;
        if (result) {
            report(*victim, result->state, result->amount, critFirst);
            if (result->isDead) {
                ++killed;
                if (shooter != nullptr) {
                    shooter->onKillMonostor(victim->getProp(DEFINE::constProp::hp).value_or(0));
                }
            }
        }
        // Here the buff follows the damage, the reverse of hitActor, and it carries the scaled
        // values rather than the bullet's full ones.
        if (buffId) {
            victim->addPassiveSkill(static_cast<int>(*buffId), 0, valuesArgs(part));
        }
    }
    // Bullets with a positive skill id send both totals once per blast, including totals of 0.
    if (_bullet->getSkillID() > 0) {
        EventMgr& events = _world.getEventMgr();
        events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_SKILL_ATTACK_MONSTOR,
                                             {_bullet->getSkillID(), attacked});
        events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_SKILL_KILL_MONSTOR,
                                             {_bullet->getSkillID(), killed});
    }
}

// ---------------------------------------------------------------------------------------------
// Split

void SplitBulletComponent::setCompoentData(const BulletData& data)
{
    _childID = static_cast<std::int64_t>(data.argB(1));
}

// Runs for each actor hit as well as for walls and the range end, so a piercing bullet spawns
// children at every hit. Without a world position nothing is spawned.
void SplitBulletComponent::onPerfrom(int kind, std::optional<std::int64_t>, IScript* target,
                                     std::optional<engine::Vec2>, float angle)
{
    auto spawn = _bullet->getWorldPosition();
    if (!spawn) {
        return;
    }
    if (kind == wall) {
        // Steps back against the flight direction so that children do not start in the wall: a
        // bullet stopped at x = 300 while flying along (1, 0) spawns them at x = 250.
        const engine::Vec2 dir = _bullet->getDir();
        spawn->x -= dir.x * kWallBack;
        spawn->y -= dir.y * kWallBack;
    }
    // Holds the id of the actor just hit and stays empty for a wall or the range end.
    EventArgs ignore;
    if (isActorKind(kind) && target != nullptr) {
        ignore.push(target->getObjID());
    }
    IActor* shooter = _bullet->getOwner();
    EventArgs buffs;
    // An owner that is not an IBulletShooter leaves the list empty, but the event is still fired.
    if (auto* asShooter = _bullet->getShooter()) {
        buffs = asShooter->getBulletBuffList();
    }
    _world.getEventMgr().fireEventByIDWithoutTarget(
        MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE,
        {_childID, shooter, static_cast<double>(angle), buffs, EventArgs{}, *spawn, ignore});
}

// ---------------------------------------------------------------------------------------------
// Blast

void BoomBulletComponent::setCompoentData(const BulletData& data)
{
    _radius = static_cast<float>(data.argB(1));
    // The row gives the share in ten-thousandths: 2500 becomes 0.25 of the bullet's damage.
    _share = data.argB(2) / 10000.0;
    _cap = static_cast<int>(data.argB(3));
}

void BoomBulletComponent::onPerfrom(int, std::optional<std::int64_t>, IScript*, std::optional<engine::Vec2>, float)
{
    blast(_radius, _share, std::nullopt, false);
}

// ---------------------------------------------------------------------------------------------
// Buff on the actor hit

void SwimBulletComponent::setCompoentData(const BulletData& data)
{
    _buffID = static_cast<std::int64_t>(data.argB(1));
}

// Runs after countDamage, so this buff lands once the ordinary hit is done. Walls and range ends
// do not get here, since the class keeps isMustGetEffect false.
void SwimBulletComponent::onPerfrom(int kind, std::optional<std::int64_t>, IScript* target,
                                    std::optional<engine::Vec2>, float)
{
    auto* actor = dynamic_cast<IActor*>(target);
    const auto values = _bullet->getDmgParamList();
    if (actor == nullptr || !values) {
        return;
    }
    actor->addPassiveSkill(static_cast<int>(_buffID), 0, valuesArgs(*values));
}

// ---------------------------------------------------------------------------------------------
// Area buff

void GroupEffectComponent::setCompoentData(const BulletData& data)
{
    // The positions differ from the blast class: the buff id sits second and the share fourth.
    _radius = static_cast<float>(data.argB(1));
    _buffID = static_cast<std::int64_t>(data.argB(2));
    _cap = static_cast<int>(data.argB(3));
    _share = data.argB(4) / 10000.0;
}

void GroupEffectComponent::onPerfrom(int, std::optional<std::int64_t>, IScript*, std::optional<engine::Vec2>, float)
{
    // An actor still inside the circle takes this share on top of the direct hit countDamage has
    // already dealt.
    blast(_radius, _share, _buffID, true);
}

// ---------------------------------------------------------------------------------------------
// Bounce

void CatapultComponent::setCompoentData(const BulletData& data)
{
    _radius = static_cast<float>(data.argB(1));
    _limit = static_cast<int>(data.argB(2));
    _firstShare = data.argB(3) / 10000.0;
    _loss = data.argB(4) / 10000.0;
}

void CatapultComponent::countDamage(int kind, IActor* actor)
{
    auto values = _bullet->getDmgParamList();
    if (!values || actor == nullptr) {
        return;
    }
    // Counts the hits before this one, because countThroughTime runs last. The loss is taken from
    // the base value and does not compound: with a first share of 1.0 and a loss of 0.2, an attack
    // of 100 deals 100, then 80, then 60.
    const double n = through_limit_count;
    auto share = [&](double v) { return v * _firstShare - v * _loss * n; };
    values->crash = share(values->crash);
    values->attack = share(values->attack);
    values->bullet = share(values->bullet);
    hitActor(*actor, *values);
}

IActor* CatapultComponent::getRandomMonstor(engine::Vec2 point, IActor* hit)
{
    std::vector<IActor*> others;
    for (IActor* candidate : _world.getMonstorListByArea(IActor::Area::circle(point, _radius))) {
        if (candidate != hit) {
            others.push_back(candidate);
        }
    }
    // The monster just hit may have died of it and left the list: the one neighbour left
    // is still a target.
    if (others.empty()) {
        return nullptr;
    }
    // The empty list has already returned, so this upper bound is at least 0 and stays a valid
    // index.
    const int last = static_cast<int>(others.size()) - 1;
    return others[static_cast<std::size_t>(_world.getRandom().nextInt(0, last))];
}

void CatapultComponent::onPerfrom(int, std::optional<std::int64_t>, IScript* target,
                                  std::optional<engine::Vec2> position, float)
{
    auto* actor = dynamic_cast<IActor*>(target);
    std::optional<engine::Vec2> point = position;
    if (!point && actor != nullptr) {
        point = actor->getWorldPosition();
    }
    IActor* next = point ? getRandomMonstor(*point, actor) : nullptr;
    const auto to = next != nullptr ? next->getWorldPosition() : std::nullopt;
    // The bullet ends here when there is no starting point, no other monster in reach, or a chosen
    // monster without a position.
    if (!to) {
        _bullet->onBoom();
        return;
    }
    engine::Vec2 d{to->x - point->x, to->y - point->y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Makes the direction a unit vector and avoids dividing by zero when both points coincide.
    // From (100, 100) to (130, 140) the offset (30, 40) has length 50 and gives (0.6, 0.8).
    if (len > 0) {
        d = {d.x / len, d.y / len};
    }
    _bullet->setDir(d);
}

// Uses the limit from the row instead of the bullet's getLimits: with a limit of 3 the third hit
// bursts the bullet, although onPerfrom has just turned it towards a new target.
void CatapultComponent::countThroughTime()
{
    ++through_limit_count;
    if (through_limit_count >= _limit) {
        _bullet->onBoom();
    }
}
