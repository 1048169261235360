#include "app/GameManager/Skill/Active/ActiveSkills.h"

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
#include "app/GameManager/SkillMgr/IActiveSkillOwner.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

namespace cf = DEFINE::coliderFlag;

// Degrees per radian, for the result of atan2.
constexpr double kDeg = 180.0 / std::numbers::pi;

// Exact comparison without a tolerance: (0, 0) is the mark for "no direction", while a very short
// vector still counts as an aim.
bool isZero(engine::Vec2 v) { return v.x == 0.0F && v.y == 0.0F; }

// Bearing in degrees clockwise from straight up; 0 for no direction.
double bearingOf(engine::Vec2 v) { return isZero(v) ? 0.0 : std::atan2(v.x, v.y) * kDeg; }

// Null when there is no skill manager or it has no world; the area skills then hit an empty list
// instead of searching.
SkillWorld* worldOf(BattleContext& ctx)
{
    SkillMgr* mgr = ctx.getGameMgr().getSkillMgr();
    return mgr != nullptr ? mgr->getWorld() : nullptr;
}

// A cross-cast from the owner interface to the actor behind it. It gives null for a null owner as
// well as for an owner that is no IActor, so a non-null result also proves the owner is set.
IActor* actorOf(IActiveSkillOwner* owner) { return dynamic_cast<IActor*>(owner); }

// Converts the row's whole numbers into the optional doubles onDamage takes. Every entry of the
// result holds a value, in the order of the list.
std::vector<std::optional<double>> multipliers(const std::vector<std::int64_t>& list)
{
    std::vector<std::optional<double>> out;
    for (std::int64_t v : list) {
        out.emplace_back(static_cast<double>(v));
    }
    return out;
}

// Up to `limit` of the list, picked at random without repeat when the list is longer.
std::vector<IActor*> pickAtRandom(std::vector<IActor*> list, std::int64_t limit, engine::Random& random)
{
    // A negative limit means no limit, and 0 gives an empty result for a non-empty list. Past this
    // test the list is longer than the limit, so the loop below can't run out of entries.
    if (limit < 0 || static_cast<std::int64_t>(list.size()) <= limit) {
        return list;
    }
    std::vector<IActor*> out;
    while (static_cast<std::int64_t>(out.size()) < limit) {
        // The range shrinks with the list: picking 2 of 5 draws an index from 0 to 4, then from 0
        // to 3. The list is a by-value copy, so the erase doesn't touch the caller's.
        const int i = random.nextInt(0, static_cast<int>(list.size()) - 1);
        out.push_back(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
    }
    return out;
}

} // namespace

// 0 --------------------------------------------------------------------------------------

bool ChangeWeaponSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _owner->changeWeapon();
    return true;
}

// 10, 1, 15, 17 ----------------------------------------------------------------------------

RushSkill::RushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : RushSkill(ctx, std::move(data), std::move(ani), false)
{
}

// The roll is told apart by a parameter because a virtual call made during this constructor would
// not reach the derived class. Arguments come from arg(), not from `data`, which has been moved
// into the base by then.
RushSkill::RushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani, bool roll)
    : ActiveSkill(ctx, std::move(data), std::move(ani))
{
    if (roll) {
        _length = static_cast<float>(arg(1));
        _speed = static_cast<float>(arg(2));
        makeNode("TurnOverSkillNode", _length);
    } else {
        // Speed has to be set first, since the second argument is a duration in milliseconds that
        // becomes a length: 600 px/s for 500 ms gives 0.5 * 600 = 300 px.
        _speed = static_cast<float>(arg(1));
        _length = static_cast<float>(arg(2)) / 1000.0F * _speed;
        makeNode("RushSkillNode", _length);
    }
}

// Casts from the node's default start, as no point is given, with the owner's foot radius as
// width. Without a node the full length counts as free.
float RushSkill::castFree(engine::Vec2 direction)
{
    IActor* actor = actorOf(_owner);
    const float radius = actor != nullptr ? actor->getFootRadius() : 0.0F;
    return _node ? _node->segmentCast(std::nullopt, direction, _length, radius, cf::wall | cf::water) : _length;
}

// The free length is measured once, here; the updates only spend it. Virtual castFree lets the
// derived dashes choose their own obstacles. The animation loops (-1) because the dash, not the
// animation, decides when the skill ends.
bool RushSkill::onPerform(engine::Vec2 direction, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _dir = direction;
    _moved = 0;
    // No direction: nowhere to go.
    _freeLength = isZero(direction) ? 0.0F : castFree(direction);
    // With a zero free length the rush still starts, and the first update ends it through
    // onRushEnd without a move, so the cast finishes along the usual path.
    _rushing = true;
    _owner->beginSkill({});
    _owner->banAction();
    _owner->playSkillAnimation(_strAni, -1);
    return true;
}

void RushSkill::onUpdatePerform(double dt)
{
    if (!_rushing || _owner == nullptr) {
        return;
    }
    float step = static_cast<float>(dt) * _speed;
    // The last step is cut to what is left. With 100 px free at 600 px/s and dt 0.1, the first
    // update moves 60 and the second only 40. The clamp to 0 keeps a free length below the
    // distance already moved from pushing the owner backwards.
    if (_moved + step >= _freeLength) {
        step = std::max(_freeLength - _moved, 0.0F);
        if (step > 0 && !isZero(_dir)) {
            _owner->moveByDir(_dir, step);
        }
        _moved += step;
        // Cleared before onRushEnd, which may end the skill or, in a series, start the wait for
        // the next rush.
        _rushing = false;
        onRushEnd();
        return;
    }
    _owner->moveByDir(_dir, step);
    _moved += step;
}

// Releases the action ban and the skill mark set in onPerform; without this the owner would stay
// banned after the dash.
void RushSkill::onDisable()
{
    _rushing = false;
    if (_owner != nullptr) {
        _owner->resumeAction();
        _owner->endSkill();
    }
}

TurnOverSkill::TurnOverSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : RushSkill(ctx, std::move(data), std::move(ani), true)
{
}

// Starts at the actor's foot position and counts doors as obstacles besides walls and water. A
// negative cast result becomes 0, so a blocked roll stays in place.
float TurnOverSkill::castFree(engine::Vec2 direction)
{
    IActor* actor = actorOf(_owner);
    const float radius = actor != nullptr ? actor->getFootRadius() : 0.0F;
    const std::optional<engine::Vec2> foot = actor != nullptr ? actor->getFootWorldPos() : std::nullopt;
    const float free =
        _node ? _node->segmentCast(foot, direction, _length, radius, cf::wall | cf::water | cf::door) : _length;
    return std::max(free, 0.0F);
}

SerieseRushSkill::SerieseRushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : RushSkill(ctx, std::move(data), std::move(ani))
{
}

// The counters are cleared before the base starts the first rush, so a series that was cut short
// leaves neither its count nor its wait behind.
bool SerieseRushSkill::onPerform(engine::Vec2 direction, double angle)
{
    _count = 0;
    _waiting = false;
    return RushSkill::onPerform(direction, angle);
}

// Counts the finished rush first: with argument 3 at 3, the first two ends start a pause and the
// third disables the skill. A value of 1 or less gives a single rush.
void SerieseRushSkill::onRushEnd()
{
    ++_count;
    if (_count >= arg(3)) {
        disable();
        return;
    }
    _waiting = true;
    _pause = 0;
}

// Alternates between two phases: while not waiting, the base moves the owner; while waiting, only
// the pause clock runs, until argument 4 in milliseconds has passed.
void SerieseRushSkill::onUpdatePerform(double dt)
{
    if (!_waiting) {
        RushSkill::onUpdatePerform(dt);
        return;
    }
    _pause += dt;
    if (_pause < static_cast<double>(arg(4)) / 1000.0) {
        return;
    }
    _waiting = false;
    IActor* actor = actorOf(_owner);
    // A dead owner starts no further rush: both flags are then false, and later updates return
    // early in the base.
    if (_owner == nullptr || (actor != nullptr && actor->isDead())) {
        return;
    }
    // Without a usable aim the previous direction is kept. The new rush makes its first step on
    // the next update, as this one only arms it.
    if (const auto aim = _owner->getSkillDir(); aim && !isZero(aim->first)) {
        _dir = aim->first;
    }
    _moved = 0;
    _rushing = true;
}

// Aims again before each step, then lets the base move. The total path is still bounded by the
// free length set at the cast, so a target that keeps away can't prolong the dash.
void AimRushSkill::onUpdatePerform(double dt)
{
    if (_owner != nullptr && _rushing) {
        const auto aim = _owner->getSkillDir();
        // The second value of the aim is the distance to the target; below 10 the dash stops at
        // once, without passing through onRushEnd. With no aim at all it carries on in the last
        // direction.
        if (aim && aim->second < 10.0F) {
            _rushing = false;
            disable();
            return;
        }
        if (aim && !isZero(aim->first)) {
            _dir = aim->first;
        }
    }
    RushSkill::onUpdatePerform(dt);
}

// 4 --------------------------------------------------------------------------------------

BlinkSkill::BlinkSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : ActiveSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("BlinkSkillNode", static_cast<float>(arg(1)));
}

// Direction and free length are fixed here, at the cast; turning during the delay doesn't change
// where the blink goes. No direction gives length 0, so the delay runs and the skill ends without
// a move.
bool BlinkSkill::onPerform(engine::Vec2 direction, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _dir = direction;
    IActor* actor = actorOf(_owner);
    const float radius = actor != nullptr ? actor->getFootRadius() : 0.0F;
    const auto length = static_cast<float>(arg(1));
    if (isZero(direction)) {
        _freeLength = 0;
    } else {
        _freeLength = _node ? _node->segmentCast(std::nullopt, direction, length, radius, cf::wall | cf::water) : length;
    }
    _elapsed = 0;
    _jumped = false;
    return true;
}

void BlinkSkill::onUpdatePerform(double dt)
{
    if (_jumped || _owner == nullptr) {
        return;
    }
    _elapsed += dt;
    // The jump comes on the first update past the delay, not on the one that exactly equals it.
    // With 250 ms and dt 0.125, the second update reaches 0.25 and waits, and the third jumps.
    if (_elapsed <= static_cast<double>(arg(2)) / 1000.0) {
        return;
    }
    // Set before the move and disable(), so later updates of the same cast return early. The
    // member also starts as true, which keeps updates before a first cast idle.
    _jumped = true;
    if (_freeLength > 0) {
        _owner->moveByDir(_dir, _freeLength);
    }
    disable();
}

// 3 --------------------------------------------------------------------------------------

AddBuffSkill::AddBuffSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : ActiveSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("AddBuffSkillNode", 0);
}

// Unlike the dashes, the ban set here outlasts the cast: onEnable lifts it, not the end of the
// skill. _banned records that this skill owes the owner that release.
bool AddBuffSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _owner->beginSkill({});
    _owner->banAction();
    _banned = true;
    if (!_strAni.empty()) {
        _owner->playSkillAnimation(_strAni, -1);
    }
    if (IActor* actor = actorOf(_owner)) {
        actor->addPassiveSkill(static_cast<int>(arg(1)), 0);
    }
    return true;
}

void AddBuffSkill::onEnable()
{
    // The cooldown of a cast is over: the owner acts again.
    if (_banned && _owner != nullptr) {
        // Clearing the flag makes the release happen once per cast; being enabled without a cast
        // before it must not end a ban that another skill has set.
        _banned = false;
        _owner->resumeAction();
        _owner->endSkill();
    }
}

// 20 -------------------------------------------------------------------------------------

AddBulletTypeSkill::AddBulletTypeSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : ActiveSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("addBulletTypeSkillNode", 0);
}

bool AddBulletTypeSkill::onPerform(engine::Vec2 direction, double)
{
    if (_owner == nullptr) {
        return false;
    }
    // A previewed angle wins over the direction passed in, which serves only when no preview has
    // been seen.
    const double bearing = _lastAngle.value_or(bearingOf(direction));
    _owner->beginSkill({});
    _owner->banAction();
    if (!_strAni.empty()) {
        _owner->playSkillAnimation(_strAni, -1);
    }
    IActor* actor = actorOf(_owner);
    const std::optional<engine::Vec2> at = actor != nullptr ? actor->getPosition() : std::nullopt;
    // The values are told apart by position, so an unknown place is sent as an empty EventValue
    // rather than left out; otherwise the entries behind it would shift.
    _ctx.getEventMgr().fireEventByIDWithoutTarget(
        MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE,
        {arg(1), actor, bearing + 90.0, nullptr, nullptr, at ? EventValue(*at) : EventValue(), nullptr, true,
         _data.getID(), getCastBone()});
    return true;
}

// Area attacks -------------------------------------------------------------------------------

IActor* AreaAttackSkill::ownerActor() const { return actorOf(_owner); }

// No value without an actor, so callers must test it before building an area.
std::optional<engine::Vec2> AreaAttackSkill::castPoint() const
{
    IActor* actor = ownerActor();
    return actor != nullptr ? actor->getSlotWolrdPos(getCastBone()) : std::nullopt;
}

// Uses _owner without a check: callers must have made sure of the owner, directly or through a
// non-null ownerActor(). An empty animation name skips the animation but not the ban.
void AreaAttackSkill::beginCast(bool loop)
{
    _owner->beginSkill({});
    _owner->banAction();
    if (!_strAni.empty()) {
        _owner->playSkillAnimation(_strAni, loop ? -1 : 1);
    }
}

// Every target takes the damage first, then the passive and the effect, even when the damage
// killed it. passiveTime is in seconds. Each pointer in the list must be non-null; an empty list
// is fine.
void AreaAttackSkill::hitTargets(const std::vector<IActor*>& targets, std::int64_t passiveID, double passiveTime)
{
    IActor* actor = ownerActor();
    if (actor == nullptr) {
        return;
    }
    const std::vector<std::optional<double>> mults = multipliers(_dmgList);
    int attacked = 0;
    int killed = 0;
    for (IActor* target : targets) {
        // The multipliers are built once and shared by the whole list. A target counts as attacked
        // whatever onDamage returns, but as killed only when a result comes back marked dead.
        const std::optional<IActor::HitResult> hit = target->onDamage(actor->getDmgParam(), mults);
        ++attacked;
        if (hit && hit->isDead) {
            ++killed;
        }
        if (passiveID > 0) {
            target->addPassiveSkill(static_cast<int>(passiveID), passiveTime);
        }
        if (_hitedEffect > 0) {
            target->addEffect(static_cast<int>(_hitedEffect), 1, std::string(), std::nullopt, 0.0F);
        }
    }
    // Only an owner that is no monster reports to the star rules, once per call and also with
    // zeros. Three targets of which one dies send 3 to the attack rule and 1 to the kill rule.
    if (!_owner->isMonstor()) {
        EventMgr& events = _ctx.getEventMgr();
        events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_SKILL_ATTACK_MONSTOR,
                                             {_data.getID(), attacked});
        events.fireAllEventByIDWithoutTarget(MyEvent::GAME_STAR_EVENT::RULE_SKILL_KILL_MONSTOR,
                                             {_data.getID(), killed});
    }
}

GroupEffectAttackSkill::GroupEffectAttackSkill(BattleContext& ctx, ActiveSkillData data,
                                               std::optional<std::string> ani)
    : AreaAttackSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("GroupEffectSkillNode", 0);
}

// Starts, hits and ends within one call. A hero's cast searches the monsters and applies the cap;
// a monster's cast can only hit the hero, so it tests that one position. Without a centre or world
// the list stays empty.
bool GroupEffectAttackSkill::onPerform(engine::Vec2, double)
{
    IActor* actor = ownerActor();
    if (actor == nullptr) {
        return false;
    }
    beginCast(false);
    const std::optional<engine::Vec2> centre = castPoint();
    const auto radius = static_cast<float>(arg(1));
    std::vector<IActor*> targets;
    SkillWorld* world = worldOf(_ctx);
    if (centre && world != nullptr) {
        if (!_owner->isMonstor()) {
            targets = world->getMonstorListByArea(IActor::Area::circle(*centre, radius));
            // A cap of N hits N monsters.
            const auto cap = static_cast<std::size_t>(std::max<std::int64_t>(arg(2), 0));
            if (targets.size() > cap) {
                // Keeps the first entries in the order the world returned them. A cap of 0 or less
                // leaves none, unlike _workLimit in pickAtRandom, where a negative value means no
                // limit.
                targets.resize(cap);
            }
        } else if (IActor* hero = world->getHero()) {
            const std::optional<engine::Vec2> at = hero->getWorldPosition();
            if (at && IActor::isInArea(IActor::Area::circle(*centre, radius), *at, IActor::SectorConvention::Bearing)) {
                targets.push_back(hero);
            }
        }
    }
    hitTargets(targets, arg(3), static_cast<double>(arg(4)) / 1000.0);
    disable();
    return true;
}

AimDamageSkill::AimDamageSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : AreaAttackSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("AimDamageSkillNode", 0);
}

// The owner supplies the target list, so no area or cast point is needed. There is no beginCast
// either: no ban, no animation, and thus nothing to release at the end.
bool AimDamageSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    std::vector<IActor*> targets = _owner->getEnemyByAttackRangeList();
    // The clamp comes before the cast to an unsigned type, where a negative argument would turn
    // into a huge cap.
    const auto cap = static_cast<std::size_t>(std::max<std::int64_t>(arg(1), 0));
    if (targets.size() > cap) {
        targets.resize(cap);
    }
    hitTargets(targets, 0, 0);
    disable();
    return true;
}

SectorAttackSkill::SectorAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : AreaAttackSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("SectorAttackSkillNode", 0);
}

bool SectorAttackSkill::onPerform(engine::Vec2 direction, double)
{
    IActor* actor = ownerActor();
    if (actor == nullptr) {
        return false;
    }
    // The aim as a bearing on the whole circle, so a cast to the left faces left.
    const double bearing = _previewBearing.value_or(bearingOf(direction));
    // The same aim in the other convention, counter-clockwise from +x: a cast to the right is
    // bearing 90 and angle 0, up is 0 and 90, left is -90 and 180.
    _aimAngle = 90.0 - bearing;
    _effectRotation = static_cast<float>(bearing);
    beginCast(false);
    const std::optional<engine::Vec2> centre = castPoint();
    const auto radius = static_cast<float>(arg(2));
    const auto spread = static_cast<float>(arg(1));
    std::vector<IActor*> targets;
    SkillWorld* world = worldOf(_ctx);
    if (centre && world != nullptr) {
        if (!_owner->isMonstor()) {
            // The monster search takes the counter-clockwise angle, while the test of the hero
            // below takes the bearing and says so by its convention. Swapping the two would turn
            // the sector away from the aim.
            targets = world->getMonstorListByArea(
                IActor::Area::sector(*centre, radius, static_cast<float>(*_aimAngle), spread));
        } else if (IActor* hero = world->getHero()) {
            const std::optional<engine::Vec2> at = hero->getWorldPosition();
            if (at && IActor::isInArea(IActor::Area::sector(*centre, radius, static_cast<float>(bearing), spread), *at,
                                       IActor::SectorConvention::Bearing)) {
                targets.push_back(hero);
            }
        }
    }
    hitTargets(targets, 0, 0);
    if (arg(3) > 0) {
        _owner->addEffect(static_cast<int>(arg(3)), 1, getCastBone(), std::nullopt, _effectRotation);
    }
    // With an animation the skill ends in playAnimationEndEvent; without one no such event would
    // match, so it has to end here.
    if (_strAni.empty()) {
        disable();
    }
    return true;
}

void SectorAttackSkill::playAnimationEndEvent(const std::string& aniName)
{
    // The state test ignores an end event that arrives when the skill is no longer running, and
    // the name test ignores other animations of the owner.
    if (aniName == _strAni && (_state == DOING || _state == READY2)) {
        disable();
    }
}

void SectorAttackSkill::onDisable()
{
    _aimAngle.reset();
    // Dropping the preview lets a later cast without one use its own direction instead of an old
    // angle.
    _previewBearing.reset();
}

CircleAttackSkill::CircleAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : AreaAttackSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("CircleSkillNode", 0);
}

// Both clocks start at 0, and a timer at 0 means "hit now", so the first update strikes without
// waiting for an interval.
bool CircleAttackSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    beginCast(true);
    _elapsed = 0;
    _timer = 0;
    return true;
}

void CircleAttackSkill::onUpdatePerform(double dt)
{
    if (_owner == nullptr) {
        return;
    }
    _elapsed += dt;
    // Tested before the hit, so the update that reaches the duration strikes no more.
    if (_elapsed >= static_cast<double>(arg(2)) / 1000.0) {
        disable();
        return;
    }
    // An update either hits or counts down, not both. With an interval of 500 ms, a duration of
    // 2000 ms and dt 0.25, hits fall on updates 1, 4 and 7, and update 8 ends the skill.
    if (_timer <= 0) {
        // The range list is asked for anew at each hit, so enemies who have come or gone since are
        // taken into account.
        hitTargets(pickAtRandom(_owner->getEnemyByAttackRangeList(), _workLimit, _ctx.getRandom()), 0, 0);
        _timer = static_cast<double>(arg(1)) / 1000.0;
    } else {
        _timer -= dt;
    }
}

void CircleAttackSkill::onDisable() {}

// 13, 14 -----------------------------------------------------------------------------------

JumpAttackSkill::JumpAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : AreaAttackSkill(ctx, std::move(data), std::move(ani))
{
    makeNode("JumpAttackSkillNode", 0);
}

// One jump; the owner must be set. The distance is the smaller of the target's distance and the
// range, then cut at walls and water, and covered in argument 1 milliseconds. Without an aim the
// owner jumps in place and _lastDir keeps its former value.
void JumpAttackSkill::jump()
{
    const auto aim = _owner->getSkillDir();
    if (aim && !isZero(aim->first)) {
        _lastDir = aim->first;
        float distance = std::min(aim->second, static_cast<float>(rangeArg()));
        IActor* actor = ownerActor();
        const float radius = actor != nullptr ? actor->getFootRadius() : 0.0F;
        if (_node) {
            distance = _node->segmentCast(std::nullopt, _lastDir, distance, radius, cf::wall | cf::water);
        }
        _owner->moveByDirOnTime(_lastDir, distance, static_cast<double>(arg(1)) / 1000.0);
    }
    _owner->beginSkill({});
    _owner->banAction();
    _owner->playSkillAnimation(_strAni, 1);
    // The hit is left to the next update, where onUpdatePerform consumes the flag, so each jump
    // strikes once.
    _hitPending = true;
}

bool JumpAttackSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _jumps = 0;
    _pausing = false;
    jump();
    return true;
}

void JumpAttackSkill::onUpdatePerform(double dt)
{
    if (_owner == nullptr) {
        return;
    }
    if (_hitPending) {
        _hitPending = false;
        hitTargets(pickAtRandom(_owner->getEnemyByAttackRangeList(), _workLimit, _ctx.getRandom()), 0, 0);
    }
    if (_pausing) {
        _pause += dt;
        if (_pause > static_cast<double>(arg(3)) / 1000.0) {
            _pausing = false;
            IActor* actor = ownerActor();
            // A dead owner doesn't jump again where retestsDeath() asks for the check. The pause
            // is already over then, so later updates won't try again.
            if (!retestsDeath() || actor == nullptr || !actor->isDead()) {
                jump();
            }
        }
    }
}

void JumpAttackSkill::playAnimationEndEvent(const std::string& aniName)
{
    if (aniName != _strAni || !(_state == DOING || _state == READY2)) {
        return;
    }
    // onLanded comes before the count and before disable(), so the last landing gets its effect
    // too. With argument 2 at 3, landings 1 and 2 start a pause and landing 3 ends the skill; at 1
    // or less there is one jump.
    onLanded();
    ++_jumps;
    if (_jumps < arg(2)) {
        _pausing = true;
        _pause = 0;
    } else {
        disable();
    }
}

// Ends a running pause, so no further jump starts from it.
void JumpAttackSkill::onDisable() { _pausing = false; }

// Fires along the direction of the jump just made. Argument 4 is used for the bullet, which is why
// rangeArg() takes the range from argument 5. Before any aim, _lastDir is (0, 1): bearing 0, sent
// as 90.
void JumpBulletSkill::onLanded()
{
    IActor* actor = ownerActor();
    const std::optional<engine::Vec2> at = actor != nullptr ? actor->getPosition() : std::nullopt;
    _ctx.getEventMgr().fireEventByIDWithoutTarget(
        MyEvent::GAME_BULLET_EVENT::BORN_BY_ANGLE,
        {arg(4), actor, bearingOf(_lastDir) + 90.0, nullptr, nullptr, at ? EventValue(*at) : EventValue()});
}

// 16 -------------------------------------------------------------------------------------

bool BornMonstorSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _owner->beginSkill({});
    _owner->banAction();
    _owner->playSkillAnimation(_strAni, 1);
    IActor* actor = actorOf(_owner);
    const std::optional<engine::Vec2> at = actor != nullptr ? actor->getPosition() : std::nullopt;
    const MonstorServerDataProxy proxy(_ctx.getConfigMgr());
    // Each round asks for its own record around the owner's position. A count of 0 or less summons
    // nothing, yet the cast still plays its animation and ends normally.
    for (std::int64_t i = 0; i < arg(1); ++i) {
        std::optional<MonstorServerData> record = proxy.getServerData(
            arg(2), std::nullopt, BornPosRule::kRoundCenter, static_cast<double>(arg(3)), at, true);
        if (!record) {
            engine::logError("BornMonstorSkill: monster %lld has no row", static_cast<long long>(arg(2)));
            // The id is the same in every round, so a missing row stops the loop and is logged
            // once instead of per monster.
            break;
        }
        if (arg(4) > 0) {
            // Optional lifetime in seconds: 5000 in the row becomes 5.0. At 0 or below the record
            // is left as it came.
            record->addComponentData(IComponent::MAX_LIFE, static_cast<double>(arg(4)) / 1000.0);
        }
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
    }
    disable();
    return true;
}

void BornMonstorSkill::onDisable()
{
    if (_owner != nullptr) {
        _owner->endSkill();
        _owner->resumeAction();
    }
}

// 18 -------------------------------------------------------------------------------------

bool BoomDeadthSkill::onPerform(engine::Vec2, double)
{
    if (_owner == nullptr) {
        return false;
    }
    _owner->beginSkill({});
    _owner->playSkillAnimation(_strAni, 1);
    _elapsed = 0;
    _armed = true;
    return true;
}

// Waits for the delay, then runs the blast once: _armed is cleared first, so later updates return
// early. The centre is read before dead() and serves both the hits and the effect.
void BoomDeadthSkill::onUpdatePerform(double dt)
{
    if (!_armed || _owner == nullptr) {
        return;
    }
    _elapsed += dt;
    if (_elapsed <= static_cast<double>(arg(1)) / 1000.0) {
        return;
    }
    _armed = false;
    disable();
    const std::optional<engine::Vec2> centre = castPoint();
    IActor* actor = ownerActor();
    SkillWorld* world = worldOf(_ctx);
    // The area search returns monsters, so only an owner that is not one deals this damage; the
    // death and the effect below happen either way.
    if (actor != nullptr && !_owner->isMonstor() && centre && world != nullptr) {
        hitTargets(world->getMonstorListByArea(IActor::Area::circle(*centre, static_cast<float>(arg(2)))), 0, 0);
    }
    _owner->endSkill();
    _owner->dead();
    if (arg(3) > 0) {
        _owner->addEffect(static_cast<int>(arg(3)), 1, std::string(), centre ? centre : engine::Vec2{0, 0}, 0.0F);
    }
}

// 6 --------------------------------------------------------------------------------------

RandomSkill::RandomSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : ActiveSkill(ctx, std::move(data), ani)
{
    // An empty list leaves no index to draw. _pick then stays empty, and the forwarding methods
    // answer with their fallbacks.
    if (_argList.empty()) {
        engine::logError("RandomSkill: skill %lld lists no skill to pick", static_cast<long long>(_data.getID()));
        return;
    }
    const int at = _ctx.getRandom().nextInt(0, static_cast<int>(_argList.size()) - 1);
    const EventArgs answer = _ctx.getEventMgr().fireEventByIDWithoutTarget(
        MyEvent::GAME_SKILL_EVENT::ACTIVE::ADDSKILL,
        {_argList[static_cast<std::size_t>(at)], ani ? EventValue(*ani) : EventValue()});
    // The event's answer carries the created skill as its first value. Only a weak handle is kept:
    // this object doesn't own the pick and must allow for its disappearance.
    if (!answer.empty() && answer.at(0).is<IActiveSkill*>()) {
        if (IActiveSkill* pick = answer.at(0).get<IActiveSkill*>()) {
            _pick = pick->getSkillHandle();
        }
    }
}

// Null when nothing was picked, the handle has expired or it holds a null pointer. Ask again for
// each use instead of storing the raw pointer.
IActiveSkill* RandomSkill::getPick() const
{
    auto handle = _pick.lock();
    return handle ? *handle : nullptr;
}

// Expands to complete return statements, so it must come last in a body. Void methods pass an
// empty fallback, which leaves a bare return; returning the pick's void call is valid there too.
#define FORWARD(call, fallback)                \
    if (IActiveSkill* pick = getPick()) {      \
        return pick->call;                     \
    }                                          \
    return fallback

std::int64_t RandomSkill::getSkillObjID() const { FORWARD(getSkillObjID(), getObjID()); }
void RandomSkill::setOwner(IActiveSkillOwner* owner)
{
    // The owner is also kept here, so this object knows it even when there is no pick.
    _owner = owner;
    FORWARD(setOwner(owner), );
}
void RandomSkill::perform(engine::Vec2 direction, double angle) { FORWARD(perform(direction, angle), ); }
bool RandomSkill::canPerform() const { FORWARD(canPerform(), false); }
bool RandomSkill::canPreperform() const { FORWARD(canPreperform(), false); }
bool RandomSkill::canSelectDir() const { FORWARD(canSelectDir(), false); }
bool RandomSkill::isExchangeGun() const { FORWARD(isExchangeGun(), false); }
bool RandomSkill::isEffectOnMap() const { FORWARD(isEffectOnMap(), false); }
void RandomSkill::beginPrePerform(engine::Vec2 direction, double angle) { FORWARD(beginPrePerform(direction, angle), ); }
void RandomSkill::updatePreperform(engine::Vec2 direction, double angle)
{
    FORWARD(updatePreperform(direction, angle), );
}
void RandomSkill::endPrePerform() { FORWARD(endPrePerform(), ); }
void RandomSkill::enable() { FORWARD(enable(), ); }
void RandomSkill::disable() { FORWARD(disable(), ); }
void RandomSkill::reCalculateCDTime() { FORWARD(reCalculateCDTime(), ); }
void RandomSkill::setTp(int slotKind) { FORWARD(setTp(slotKind), ); }
void RandomSkill::setToolNum(int count) { FORWARD(setToolNum(count), ); }
void RandomSkill::setToolID(std::int64_t propID) { FORWARD(setToolID(propID), ); }
std::int64_t RandomSkill::getToolID() const { FORWARD(getToolID(), 0); }
int RandomSkill::getToolNum() const { FORWARD(getToolNum(), -1); }
bool RandomSkill::isTool() const { FORWARD(isTool(), false); }
bool RandomSkill::isGray() const { FORWARD(isGray(), false); }
std::string RandomSkill::getIcon() const { FORWARD(getIcon(), ActiveSkill::getIcon()); }
std::string RandomSkill::getStrAniRes() const { FORWARD(getStrAniRes(), ActiveSkill::getStrAniRes()); }
// Without a pick the state reads READY1, though canPerform() still answers false.
int RandomSkill::getState() const { FORWARD(getState(), READY1); }
double RandomSkill::getTriggerDis() const { FORWARD(getTriggerDis(), ActiveSkill::getTriggerDis()); }
void RandomSkill::playAnimationEndEvent(const std::string& aniName) { FORWARD(playAnimationEndEvent(aniName), ); }
void RandomSkill::recycle()
{
    // Both are recycled, the pick first, while its handle can still be looked up; with no pick
    // only the base part runs.
    if (IActiveSkill* pick = getPick()) {
        pick->recycle();
    }
    ActiveSkill::recycle();
}

#undef FORWARD
