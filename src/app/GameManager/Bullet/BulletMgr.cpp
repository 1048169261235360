/*
 * Turns fire requests, which arrive as battle events or as direct calls, into volleys and drives
 * the resulting bullets frame by frame. A request goes through fire() or fireByAngle() to shoot(),
 * where the row's pattern builds the bullets from the factory's pools; each one is then entered in
 * the live set, added to the world and started. Live bullets sit in a list sorted by object id
 * that keeps its size while a walk runs over it, and newcomers wait in _joining meanwhile. A
 * bullet that bursts moves to _recycleList and reaches its pool in a later onLateUpdate() or in
 * exit().
 */
#include "app/GameManager/Bullet/BulletMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"
#include "app/GameManager/IActor.h"
#include "engine/base/Log.h"

#include <algorithm>

KIND_DEFINE(BulletMgr, IGameMgr)

namespace E = MyEvent;

namespace {

// Gives null alike for a missing argument, a nil one and one of another type, so a request may
// leave out its owner or target.
IActor* actorAt(const EventArgs& args, std::size_t index)
{
    const EventValue* value = index < args.size() ? &args.at(index) : nullptr;
    if (value == nullptr || value->isNil() || !value->is<IActor*>()) {
        return nullptr;
    }
    return value->get<IActor*>();
}

// Event numbers may arrive as doubles or integers; both come out as double, which holds integers
// exactly up to 2^53. Other values give nullopt and not 0, so callers can tell a missing number
// from a zero.
std::optional<double> numberAt(const EventValue& value)
{
    if (value.is<double>()) {
        return value.get<double>();
    }
    if (value.is<std::int64_t>()) {
        return static_cast<double>(value.get<std::int64_t>());
    }
    return std::nullopt;
}

std::optional<engine::Vec2> pointAt(const EventArgs& args, std::size_t index)
{
    if (index < args.size() && args.at(index).is<engine::Vec2>()) {
        return args.at(index).get<engine::Vec2>();
    }
    return std::nullopt;
}

} // namespace

// Entries without a readable id are skipped, so the result can be shorter than the argument: {7,
// {12, 3}, {}} gives 7 and 12. A missing or non-list argument gives an empty list.
std::vector<std::int64_t> BulletMgr::idList(const EventArgs& args, std::size_t index)
{
    std::vector<std::int64_t> ids;
    if (index >= args.size() || !args.at(index).is<EventArgs>()) {
        return ids;
    }
    for (const EventValue& entry : args.at(index).get<EventArgs>()) {
        // A buff entry is a list whose first element is the id; a plain id counts too.
        if (entry.is<EventArgs>()) {
            const EventArgs inner = entry.get<EventArgs>();
            if (!inner.empty()) {
                if (auto id = numberAt(inner.at(0))) {
                    ids.push_back(static_cast<std::int64_t>(*id));
                }
            }
        } else if (auto id = numberAt(entry)) {
            ids.push_back(static_cast<std::int64_t>(*id));
        }
    }
    return ids;
}

// Unlike in idList(), an entry that is no number keeps its place as nullopt, because damageList()
// matches overrides to damage values by position. {5, nil, 7} stays three entries long.
std::vector<std::optional<double>> BulletMgr::numberList(const EventArgs& args, std::size_t index)
{
    std::vector<std::optional<double>> list;
    if (index >= args.size() || !args.at(index).is<EventArgs>()) {
        return list;
    }
    for (const EventValue& entry : args.at(index).get<EventArgs>()) {
        list.push_back(numberAt(entry));
    }
    return list;
}

// The factory gets a callback instead of the pointer because _world is still null here; a later
// lookup then sees what setWorld() stored.
BulletMgr::BulletMgr(BattleContext& ctx)
    : _ctx(ctx), _factory(ctx, ctx.getConfigMgr(), [this] { return _world; })
{
    EventMgr& events = _ctx.getEventMgr();
    events.registerEventByID(
        E::GAME_BULLET_EVENT::BORN,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            if (args.empty() || !numberAt(args.at(0))) {
                return {};
            }
            // The event carries the target at index 1 and the owner at index 2, the reverse of the
            // order in which fire() takes them.
            const auto angle = fire(static_cast<std::int64_t>(*numberAt(args.at(0))), actorAt(args, 2),
                                    actorAt(args, 1), idList(args, 3), numberList(args, 4), idList(args, 5),
                                    args.size() > 6 && args.at(6).is<bool>() && args.at(6).get<bool>());
            return angle ? EventArgs{static_cast<double>(*angle)} : EventArgs{};
        },
        this);
    events.registerEventByID(
        E::GAME_BULLET_EVENT::BORN_BY_ANGLE,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            // Just the bullet id and the angle must be readable. Arguments after index 2 are
            // checked one by one, so a sender may stop early.
            if (args.size() < 3 || !numberAt(args.at(0)) || !numberAt(args.at(2))) {
                return {};
            }
            std::int64_t skillId = 0;
            if (args.size() > 8) {
                skillId = static_cast<std::int64_t>(numberAt(args.at(8)).value_or(0));
            }
            // An absent slot stays nullopt, since 0 would be passed on as a slot. For the skill id
            // it is the other way round: shoot() takes 0 as none.
            std::optional<std::int64_t> slot;
            if (args.size() > 9) {
                if (auto s = numberAt(args.at(9))) {
                    slot = static_cast<std::int64_t>(*s);
                }
            }
            const auto angle = fireByAngle(static_cast<std::int64_t>(*numberAt(args.at(0))), actorAt(args, 1),
                                           static_cast<float>(*numberAt(args.at(2))), idList(args, 3),
                                           numberList(args, 4), pointAt(args, 5), idList(args, 6),
                                           args.size() > 7 && args.at(7).is<bool>() && args.at(7).get<bool>(), skillId,
                                           slot);
            return angle ? EventArgs{static_cast<double>(*angle)} : EventArgs{};
        },
        this);
    events.registerEventByID(
        E::GAME_BULLET_EVENT::RECYCLE,
        [this](const EventTarget&, const EventArgs& args) {
            if (!args.empty() && args.at(0).is<std::int64_t>()) {
                recycleBullet(args.at(0).get<std::int64_t>());
            }
        },
        this);
}

// The handlers capture this, so they must be gone before the object is; an event fired later would
// otherwise call into a destroyed manager.
BulletMgr::~BulletMgr()
{
    EventMgr& events = _ctx.getEventMgr();
    events.unregisterEventByID(E::GAME_BULLET_EVENT::BORN, this);
    events.unregisterEventByID(E::GAME_BULLET_EVENT::BORN_BY_ANGLE, this);
    events.unregisterEventByID(E::GAME_BULLET_EVENT::RECYCLE, this);
}

std::optional<float> BulletMgr::fire(std::int64_t bulletId, IActor* owner, IActor* target,
                                     const std::vector<std::int64_t>& buffs,
                                     const std::vector<std::optional<double>>& override,
                                     const std::vector<std::int64_t>& ignoreIds, bool ignoreThrough)
{
    if (_world == nullptr || !_world->hasCurGate()) {
        return std::nullopt;
    }
    FireRequest request;
    request.owner = owner;
    // Without a target the request has neither an angle nor a target position, and the pattern's
    // make() then builds no bullet.
    request.targetPos = target != nullptr ? target->getBodyTargetWorldPos() : std::nullopt;
    request.buffs = buffs;
    request.override = override;
    const auto angle = shoot(bulletId, request, ignoreIds, ignoreThrough, 0);
    if (angle && _world->getStageType() != 0 && owner != nullptr && static_cast<const IPassiveSkillOwner*>(owner)->isMonstor()) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(E::NOVICE_GUIDE::FIRE_BULLET);
    }
    return angle;
}

// Leaves targetPos empty, so patterns that insist on a target, such as the parallel rows, log an
// error and fire nothing on this path.
std::optional<float> BulletMgr::fireByAngle(std::int64_t bulletId, IActor* owner, float angle,
                                            const std::vector<std::int64_t>& buffs,
                                            const std::vector<std::optional<double>>& override,
                                            std::optional<engine::Vec2> startPos,
                                            const std::vector<std::int64_t>& ignoreIds, bool ignoreThrough,
                                            std::int64_t skillId, std::optional<std::int64_t> fireSlot)
{
    if (_world == nullptr || !_world->hasCurGate()) {
        return std::nullopt;
    }
    FireRequest request;
    request.owner = owner;
    request.buffs = buffs;
    request.override = override;
    request.angle = angle;
    request.startPos = startPos;
    request.fireSlot = fireSlot;
    return shoot(bulletId, request, ignoreIds, ignoreThrough, skillId);
}

std::optional<float> BulletMgr::shoot(std::int64_t bulletId, const FireRequest& request,
                                      const std::vector<std::int64_t>& ignoreIds, bool ignoreThrough,
                                      std::int64_t skillId)
{
    auto data = _factory.getConfig().getBulletDataByID(bulletId);
    if (!data) {
        return std::nullopt;
    }
    IBulletType* pattern = data->row().typeGun ? _factory.getConfig().getBulletType(*data->row().typeGun) : nullptr;
    if (pattern == nullptr) {
        engine::logError("BulletMgr:fire bullet %lld has type_gun %d, which no pattern fires",
                         static_cast<long long>(bulletId), data->row().typeGun.value_or(-1));
        return std::nullopt;
    }
    // The pattern reads the row from its own member, so the row has to be set before fire(), and
    // anew for every shot.
    pattern->setBulletData(*data);
    Volley volley = pattern->fire(_factory, request);
    for (Bullet* bullet : volley.bullets) {
        for (std::int64_t id : ignoreIds) {
            bullet->addIgnoreObjID(id);
        }
        if (skillId != 0) {
            bullet->setSkillID(skillId);
        }
        // Ignored ids and the skill id are already on the bullet when it becomes findable by id
        // and enters the world.
        enter(bullet);
        _world->addBullet(*bullet, bullet->getBeginPos());
        bullet->fire();
        if (ignoreThrough) {
            bullet->ignoreThrough();
        }
    }
    // May hold an angle although no bullet was built, for example when the row asks for a count of
    // 0.
    return volley.angle;
}

// Binary search over the id order. An entry emptied by dropLive() still carries its id but counts
// as not found.
std::vector<BulletMgr::LiveEntry>::iterator BulletMgr::liveAt(std::int64_t objId)
{
    auto at = std::lower_bound(_live.begin(), _live.end(), objId,
                               [](const LiveEntry& e, std::int64_t id) { return e.id < id; });
    return at != _live.end() && at->id == objId && at->bullet != nullptr ? at : _live.end();
}

std::vector<BulletMgr::LiveEntry>::const_iterator BulletMgr::liveAt(std::int64_t objId) const
{
    return const_cast<BulletMgr*>(this)->liveAt(objId);
}

// Runs only while no walk is active, since an insert shifts the entries a walk addresses by index.
// An id whose emptied entry is still in the list gets that entry back; _liveNum grows then, but
// not when a held bullet is replaced.
void BulletMgr::setLive(Bullet* bullet)
{
    const std::int64_t id = bullet->getObjID();
    auto at = std::lower_bound(_live.begin(), _live.end(), id,
                               [](const LiveEntry& e, std::int64_t key) { return e.id < key; });
    if (at != _live.end() && at->id == id) {
        _liveNum += at->bullet == nullptr ? 1 : 0;
        at->bullet = bullet;
        return;
    }
    _live.insert(at, LiveEntry{id, bullet});
    ++_liveNum;
}

// Expects an entry that holds a bullet, as liveAt() returns it; an already empty one would lower
// _liveNum a second time.
void BulletMgr::dropLive(std::vector<LiveEntry>::iterator at)
{
    // Left empty, not erased: bullets burst many times a frame (an erase moves the thousand
    // behind), and the next walk's end drops the empty entries in one pass.
    --_liveNum;
    at->bullet = nullptr;
}

// During a walk the entries are emptied but stay, because the walk goes on indexing up to the size
// it took at its start.
void BulletMgr::clearLive()
{
    if (_walking > 0) {
        for (LiveEntry& e : _live) {
            e.bullet = nullptr;
        }
    } else {
        _live.clear();
    }
    _liveNum = 0;
}

void BulletMgr::enter(Bullet* bullet)
{
    if (_walking > 0) {
        _joining.push_back(bullet);
    } else {
        setLive(bullet);
    }
}

// The bullet is parked in _recycleList and not pooled at once, as this may be called from within
// that bullet's own phase. A second call for the same id finds no entry, so the bullet is not
// queued twice.
void BulletMgr::recycleBullet(std::int64_t objId)
{
    auto it = liveAt(objId);
    if (it != _live.end()) {
        _recycleList.push_back(it->bullet);
        dropLive(it);
        return;
    }
    auto joining = std::find_if(_joining.begin(), _joining.end(),
                                [objId](const Bullet* b) { return b->getObjID() == objId; });
    if (joining != _joining.end()) {
        _recycleList.push_back(*joining);
        _joining.erase(joining);
    }
}

bool BulletMgr::isLive(std::int64_t objId) const
{
    return liveAt(objId) != _live.end() || std::any_of(_joining.begin(), _joining.end(), [objId](const Bullet* b) {
               return b->getObjID() == objId;
           });
}

// A copy, so the caller can recycle bullets while going through it. Joining bullets come last,
// whatever their id.
std::vector<Bullet*> BulletMgr::getLiveBullets() const
{
    std::vector<Bullet*> all;
    all.reserve(_liveNum + _joining.size());
    for (const LiveEntry& e : _live) {
        if (e.bullet != nullptr) {
            all.push_back(e.bullet);
        }
    }
    all.insert(all.end(), _joining.begin(), _joining.end());
    return all;
}

// The counter allows a phase to start another walk: the outermost one alone sweeps empty entries
// and admits newcomers, which keeps the indices of the outer walks valid.
template <typename F>
void BulletMgr::walk(F&& phase)
{
    // Nothing enters the list during a walk (newcomers wait in _joining), so the entries
    // present now are the ones visited; one that burst earlier in this walk is empty.
    const std::size_t count = _live.size();
    ++_walking;
    for (std::size_t i = 0; i < count; ++i) {
        if (Bullet* bullet = _live[i].bullet) {
            phase(*bullet);
        }
    }
    --_walking;
    if (_walking == 0) {
        std::erase_if(_live, [](const LiveEntry& e) { return e.bullet == nullptr; });
        for (Bullet* bullet : _joining) {
            setLive(bullet);
        }
        _joining.clear();
    }
}

void BulletMgr::onPreUpdate(double dt)
{
    walk([dt](Bullet& b) { b.onPreUpdate(dt); });
}

void BulletMgr::onUpdate(double dt)
{
    walk([dt](Bullet& b) { b.onUpdate(dt); });
}

void BulletMgr::onLateUpdate(double dt)
{
    // The swap empties _recycleList before the walk below, so bullets that burst in this late
    // update stay out of the pool until the next one.
    std::vector<Bullet*> recycling;
    recycling.swap(_recycleList);
    for (Bullet* bullet : recycling) {
        _factory.recycle(bullet);
    }
    walk([dt](Bullet& b) { b.onLateUpdate(dt); });
}

void BulletMgr::exit()
{
    IGameMgr::exit();
    for (Bullet* bullet : _recycleList) {
        _factory.recycle(bullet);
    }
    // getLiveBullets() reads both _live and _joining, so this has to run before they are cleared.
    // The pools are cleared last, after the bullets held here went back.
    for (Bullet* bullet : getLiveBullets()) {
        _factory.recycle(bullet);
    }
    _recycleList.clear();
    clearLive();
    _joining.clear();
    _factory.clearPool();
}
