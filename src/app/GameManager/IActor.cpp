/*
 * Carries each hit from its multipliers through the damage draw and the observers' veto to the
 * actor kind's applyBlood, and keeps the attribute table that feeds those damage values. Health
 * changes made through addProp join the same route at subBlood, so they meet the same
 * invincibility and veto. Observers and passive skills are held as weak handles; those that have
 * expired are dropped or skipped when the lists are walked. Callbacks run over a copied list,
 * because they may change the maps behind it.
 */
#include "app/GameManager/IActor.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Notify/IVisitor.h"
#include "app/GameManager/SkillMgr/IPassiveSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIND_DEFINE(IActor, IScript)

namespace cp = DEFINE::constProp;

// The shared pointer is this actor's life sign: handles from getActorHandle are weak copies of it
// and expire once the actor is destroyed.
IActor::IActor() : _self(std::make_shared<IActor*>(this)) {}

IActor::~IActor() = default;

void IActor::setBattleServices(EventMgr* eventMgr, engine::Random* random)
{
    _eventMgr = eventMgr;
    _random = random;
    // IDamage keeps a random pointer of its own, so the source has to be handed on for the evade
    // and critical draws to use it; with null they fall back to the game's source.
    setRandom(random);
}

std::optional<IActor::HitResult> IActor::onDamage(const DmgParam& params, std::span<const std::optional<double>> mults)
{
    // A missing or empty factor counts as 10000, which leaves the value as it is. An attack of 200
    // with factor 15000 becomes 300.
    auto factor = [&](std::size_t i) {
        return i < mults.size() && mults[i].has_value() ? *mults[i] : 10000.0;
    };
    DmgParam scaled = params;
    scaled.crash = factor(0) * params.crash / 10000;
    scaled.attack = factor(1) * params.attack / 10000;
    scaled.bullet = factor(2) * params.bullet / 10000;
    scaled.critBonus = factor(3) * params.critBonus / 10000;
    scaled.critChance = factor(4) * params.critChance / 10000;
    const DmgResult hit = calculateDmg(scaled);
    if (hit.state == EVADE || !hit.amount.has_value()) {
        return subBlood(EVADE, 0);
    }
    // Defence can bring the amount to 0 or, on a critical hit, below it. The floor of 1 keeps such
    // a hit as damage, since subBlood reads a negative amount as healing.
    return subBlood(hit.state, std::max(1.0, *hit.amount));
}

// Healing and zero amounts skip both invincibility and the veto and go straight to applyBlood. An
// empty result means that nothing was applied, or that the actor kind had nothing to report.
std::optional<IActor::HitResult> IActor::subBlood(std::optional<STATE> state, double amount)
{
    if (state == EVADE) {
        showEvade();
        return std::nullopt;
    }
    if (amount > 0) {
        if (_invincible) {
            return std::nullopt;
        }
        // Every observer hears of the hit, then any false answer cancels it.
        bool vetoed = false;
        for (IVisitor* observer : liveObservers(_damageObservers)) {
            const EventArgs answer = observer->notify(EventArgs{static_cast<int>(DAMAGE), amount});
            if (!answer.empty() && answer.at(0).is<bool>() && !answer.at(0).get<bool>()) {
                vetoed = true;
            }
        }
        if (vetoed) {
            return std::nullopt;
        }
    }
    return applyBlood(state, amount);
}

std::optional<double> IActor::addProp(std::string_view key, double x)
{
    // The sign turns because subBlood counts damage as positive: adding 30 health calls it with
    // -30, a heal, while adding -30 is damage that can be vetoed.
    if (key == cp::hp_cur) {
        subBlood(std::nullopt, -x);
        return std::nullopt;
    }
    auto it = _curProp.find(key);
    if (it != _curProp.end()) {
        it->second += x;
        onPropChanged(key, true);
    }
    return addPropAnswer(x);
}

// Answers how much was really taken, so a caller can give back exactly that. With 30 left and x =
// 50 the value drops to 0 and the answer is 30. An unfloored key may go negative and answers the
// full x; an absent key answers 0 without calling onPropChanged.
double IActor::subProp(std::string_view key, double x)
{
    auto it = _curProp.find(key);
    if (it == _curProp.end()) {
        return 0;
    }
    double taken = x;
    if (isUnflooredProp(key)) {
        it->second -= x;
    } else {
        const double old = it->second;
        it->second = std::max(old - x, 0.0);
        taken = std::min(old, x);
    }
    onPropChanged(key, false);
    return taken;
}

std::optional<double> IActor::getProp(std::string_view key) const
{
    auto it = _curProp.find(key);
    if (it == _curProp.end()) {
        return std::nullopt;
    }
    return it->second;
}

double IActor::prop(std::string_view key) const { return getProp(key).value_or(0); }

// IDamage works on its own copies, so a change in _curProp has no effect on damage dealt or taken
// until this has run.
void IActor::refreshDamageValues()
{
    setAttackDmg(prop(cp::admg), prop(cp::adr));
    setBulletDmg(prop(cp::rdmg), prop(cp::rdr));
    setCrashDmg(prop(cp::cdmg), prop(cp::cdr));
    setCrit(prop(cp::chd), prop(cp::cri));
    setDef(prop(cp::def));
    setShit(prop(cp::eva));
    setArFix(prop(cp::ar_fix));
    setArFixBymax(prop(cp::ar_fix_bymax));
    setThroughLimitFix(prop(cp::through_limit_fix));
}

// Erases entries whose observer is gone and copies the rest in order of object id. The copy lets
// an observer add or remove entries while it is being notified. The raw pointers are meant for
// immediate use, not for keeping.
std::vector<IVisitor*> IActor::liveObservers(ObserverList& list)
{
    std::vector<IVisitor*> live;
    for (auto it = list.begin(); it != list.end();) {
        if (auto handle = it->second.lock()) {
            live.push_back(*handle);
            ++it;
        } else {
            it = list.erase(it);
        }
    }
    return live;
}

void IActor::addDeadObserver(std::int64_t objId, IVisitor* observer)
{
    // A second observer under the same object id replaces the first.
    if (observer != nullptr) {
        _deadObservers[objId] = observer->getVisitorHandle();
    }
}

void IActor::removeDeadObserver(std::int64_t objId) { _deadObservers.erase(objId); }

void IActor::addDamgeObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _damageObservers[objId] = observer->getVisitorHandle();
    }
}

void IActor::removeDamgeObserver(std::int64_t objId) { _damageObservers.erase(objId); }

void IActor::notifyDeadObservers()
{
    for (IVisitor* observer : liveObservers(_deadObservers)) {
        observer->notify(EventArgs{static_cast<int>(DEAD)});
    }
}

void IActor::clearObservers()
{
    _deadObservers.clear();
    _damageObservers.clear();
}

void IActor::addBuffEffect(int effectId, bool keep)
{
    // A one-shot effect is played once and not counted, so it needs no matching removeBuffEffect.
    if (!keep) {
        playBuffEffect(effectId, 1, 0);
        return;
    }
    // Only the first holder starts the effect and only the last removal stops it: after two adds,
    // one remove leaves the count at 1 and the effect running.
    if (++_buffEffects[effectId] == 1) {
        playBuffEffect(effectId, -1, 0);
    }
}

void IActor::removeBuffEffect(int effectId)
{
    auto it = _buffEffects.find(effectId);
    if (it == _buffEffects.end()) {
        return;
    }
    if (--it->second <= 0) {
        _buffEffects.erase(it);
        stopBuffEffect(effectId);
    }
}

int IActor::getBuffEffectCount(int effectId) const
{
    auto it = _buffEffects.find(effectId);
    return it == _buffEffects.end() ? 0 : it->second;
}

bool IActor::addPassiveSkill(int skillId, double extraTime, const EventArgs& data)
{
    const double flatFix = prop(cp::passive_skill_duration_fix);
    const double shareFix = prop(cp::passive_skill_duration_fix_bymax);
    // The extra time is the flat part plus the rounded-down share of the skill's duration: with
    // flatFix 2, shareFix 1500 and duration 10 the share is 1.5, cut to 1, so the result is 3.
    auto fixOf = [&](const IPassiveSkill& skill) {
        return flatFix + std::floor(shareFix * skill.getDuration() / 10000);
    };
    for (auto it = _passiveSkills.begin(); it != _passiveSkills.end();) {
        auto handle = it->second.lock();
        if (!handle) {
            it = _passiveSkills.erase(it);
            continue;
        }
        IPassiveSkill* owned = *handle;
        // An owned skill is extended by the fixes alone and no second one is created; updateLv
        // decides whether the pick-up counts as taken.
        if (owned->getID() == skillId) {
            if (owned->isTimed()) {
                owned->addTime(fixOf(*owned));
            }
            return owned->updateLv();
        }
        ++it;
    }
    if (_eventMgr == nullptr) {
        return false;
    }
    // The new skill comes back as the first value of the event's answer. Its type is tested before
    // it is read, because an empty or different answer means that no skill was made.
    const EventArgs answer = _eventMgr->fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::PASSIVE::ADDSKILL, {skillId});
    if (answer.empty() || !answer.at(0).is<IPassiveSkill*>()) {
        return false;
    }
    IPassiveSkill* skill = answer.at(0).get<IPassiveSkill*>();
    if (skill == nullptr) {
        return false;
    }
    // Filed under the skill's object id, not its skill id, as recycleBuff erases by that key.
    _passiveSkills[skill->getSkillObjID()] = skill->getSkillHandle();
    if (skill->isTimed() && (flatFix > 0 || shareFix > 0)) {
        skill->addTime(extraTime + fixOf(*skill));
    }
    skill->setData(data);
    skill->setOwner(this);
    return true;
}

void IActor::recycleBuff(std::int64_t skillObjId) { _passiveSkills.erase(skillObjId); }

void IActor::endPassiveSkills()
{
    // Collected first, so that an endPerform which leads back to recycleBuff can erase its entry
    // without breaking the loop over the map.
    std::vector<IPassiveSkill*> live;
    for (auto& [id, weak] : _passiveSkills) {
        if (auto handle = weak.lock()) {
            live.push_back(*handle);
        }
    }
    for (IPassiveSkill* skill : live) {
        skill->endPerform();
    }
}

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct Dir {
    double x;
    double y;
};

Dir unitAt(double degrees)
{
    const double a = std::fmod(degrees, 360.0) * kDegree;
    return {std::cos(a), std::sin(a)};
}

bool inCircle(engine::Vec2 centre, double radius, engine::Vec2 p)
{
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    // The box test is a cheap first refusal. It also turns away a zero or negative radius, whose
    // sign would be lost in the square below.
    if (!(std::abs(dx) < radius && std::abs(dy) < radius)) {
        return false;
    }
    return dx * dx + dy * dy < radius * radius;
}

} // namespace

bool IActor::isInArea(const Area& area, engine::Vec2 p, SectorConvention convention)
{
    switch (area.kind) {
    case 1:
        return area.point.x < p.x && p.x < area.point.x + area.width && area.point.y < p.y &&
               p.y < area.point.y + area.height;
    case 2:
        return inCircle(area.point, area.radius, p);
    case 3: {
        if (!inCircle(area.point, area.radius, p)) {
            return false;
        }
        const double spread = area.spread;
        // Both conventions are brought to an angle counter-clockwise from +x: bearing 0 (up)
        // becomes 90, bearing 90 becomes 0.
        const double base = convention == SectorConvention::Bearing ? 90.0 - area.direction : area.direction;
        Dir e1 = unitAt(base - spread / 2);
        Dir e2 = unitAt(base + spread / 2);
        // Beyond 180 degrees the two edges are swapped to enclose the gap instead. With base 90
        // and spread 270 they lie at -45 and 225, and the gap runs from 225 to 315.
        if (spread > 180) {
            std::swap(e1, e2);
        }
        const double vx = static_cast<double>(p.x) - area.point.x;
        const double vy = static_cast<double>(p.y) - area.point.y;
        // Points on an edge land a rounding error either side of it; they count as on it.
        const double tolerance = 1e-9 * (std::abs(vx) + std::abs(vy));
        auto side = [&](double value) { return std::abs(value) <= tolerance ? 0.0 : value; };
        // Cross products: pSide is positive when the point lies counter-clockwise of e1, qSide
        // when it lies clockwise of e2. Both positive means between the edges.
        const double pSide = side(vx * -e1.y + vy * e1.x);
        const double qSide = side(vx * e2.y + vy * -e2.x);
        if (spread <= 180) {
            return pSide > 0 && qSide > 0;
        }
        // For a wide sector "between the edges" is the gap, so the test is negated. The centre
        // itself gives 0 on both sides and is therefore inside here, but outside a sector of up to
        // 180 degrees.
        return pSide <= 0 || qSide <= 0;
    }
    default:
        return false;
    }
}
