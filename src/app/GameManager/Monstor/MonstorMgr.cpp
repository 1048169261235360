/*
 * Runs the monsters of a battle from birth record to pool. Events queue the records, the late
 * update turns them into live monsters, and the three frame phases walk those from a copied list,
 * since a visit may add or remove monsters. A monster that leaves goes from _live to _recycleList
 * at once but reaches its pool only in a late update or a list reset, so pointers held by a
 * running walk stay usable. Changes to _live must set _orderStale, or the walks would read an
 * outdated order.
 */
#include "app/GameManager/Monstor/MonstorMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIND_DEFINE(MonstorMgr, IGameMgr)

namespace E = MyEvent;

// The factory's callback reads _world when it is called, so setWorld may come after construction.
MonstorMgr::MonstorMgr(BattleContext& ctx) : _ctx(ctx), _factory(ctx, [this] { return _world; })
{
    EventMgr& events = _ctx.getEventMgr();
    events.registerEventByID(
        E::GAME_MONSTOR_EVENT::BORN,
        [this](const EventTarget&, const EventArgs& args) {
            if (!args.empty() && args.at(0).is<MonstorServerData>()) {
                onBornEvent(args.at(0).get<MonstorServerData>());
            }
        },
        this);
    events.registerEventByID(
        E::GAME_MONSTOR_EVENT::RECYCLE,
        [this](const EventTarget&, const EventArgs& args) {
            if (!args.empty() && args.at(0).is<std::int64_t>()) {
                recycleMonstor(args.at(0).get<std::int64_t>());
            }
        },
        this);
}

// The handlers capture this, so they must be unregistered before the object goes.
MonstorMgr::~MonstorMgr()
{
    _ctx.getEventMgr().unregisterEventByID(E::GAME_MONSTOR_EVENT::BORN, this);
    _ctx.getEventMgr().unregisterEventByID(E::GAME_MONSTOR_EVENT::RECYCLE, this);
    _live.clear();
    _recycleList.clear();
}

// A record without a born flag counts as not immediate and joins the limited queue.
void MonstorMgr::onBornEvent(const MonstorServerData& record)
{
    if (record.getBornFlag().value_or(false)) {
        _immediate.push_back(record);
    } else {
        _queue.push_back(record);
    }
}

Monstor* MonstorMgr::createMonstorByID(std::int64_t id)
{
    // Makes sure the template exists, since the factory builds no monster without one.
    _factory.addMonstorDataTmpByID(id);
    Monstor* monstor = _factory.getMonstorByID(id);
    if (monstor == nullptr) {
        return nullptr;
    }
    _live[monstor->getObjID()] = monstor;
    _orderStale = true;
    monstor->resetCamera();
    return monstor;
}

// The bounds are strict, so a point on the edge fails, and without a known map size every point
// fails.
bool MonstorMgr::checkBoder(float x, float y) const
{
    const auto size = _world != nullptr ? _world->getMapSize() : std::nullopt;
    return size && 0 < x && x < size->width && 0 < y && y < size->height;
}

void MonstorMgr::place(Monstor* monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point)
{
    if (monstor != nullptr && _world != nullptr) {
        _world->addMonstor(*monstor, bornIndex, point);
    }
}

// Places the monster either at a numbered born point or on a circle around the hero or a given
// centre. A record without an id, or with a rule whose size is not 2 or 3, creates nothing.
void MonstorMgr::bornMonstor(const MonstorServerData& record)
{
    if (_world == nullptr) {
        return;
    }
    const bool guide = _world->getStageType() != 0;
    const auto& rule = record.getBornPosRule();
    const auto id = record.getMonstorID();
    if (rule && id && (rule->size() == 2 || rule->size() == 3)) {
        if (rule->kind == BornPosRule::kBornPoint) {
            if (Monstor* monstor = createMonstorByID(*id)) {
                monstor->setServerData(record);
                place(monstor, static_cast<int>(rule->first.value_or(0)), std::nullopt);
            }
        } else if ((rule->kind == BornPosRule::kRoundHero || rule->kind == BornPosRule::kRoundCenter) &&
                   _world->hasCurGate()) {
            std::optional<engine::Vec2> centre = rule->second;
            if (rule->kind == BornPosRule::kRoundHero) {
                IActor* hero = _world->getHero();
                centre = hero != nullptr ? hero->getWorldPosition() : std::nullopt;
            }
            // A missing radius counts as 1.
            const double r = rule->first.value_or(1);
            // A random first angle in 0 to 2 pi. The tries then lie at start, start + 0.66 pi and
            // start + 1.32 pi, and the first free one ends the loop.
            const double start = _world->getRandom().nextReal() * 2 * std::numbers::pi;
            std::optional<engine::Vec2> found;
            engine::PhysicsWorld* physics = _world->getPhysicsWorld();
            for (int i = 0; i < 3 && centre && !found; ++i) {
                // Steps of 0.66 pi, as the born rule has always had them.
                const double a = start + i * 0.66 * std::numbers::pi;
                const engine::Vec2 p{static_cast<float>(centre->x + r * std::cos(a)),
                                     static_cast<float>(centre->y + r * std::sin(a))};
                // A try counts when it is inside the map and no physics body is found there;
                // without a physics world the map test alone decides.
                if (checkBoder(p.x, p.y) && (physics == nullptr || physics->queryPoint({p.x, p.y}).empty())) {
                    found = p;
                }
            }
            // The monster is created even if all tries failed or there was no centre; place then
            // gets neither an index nor a point.
            if (Monstor* monstor = createMonstorByID(*id)) {
                monstor->setServerData(record);
                place(monstor, std::nullopt, found);
            }
        }
    }
    if (guide) {
        _world->getEventMgr().fireEventByIDWithoutTarget(E::NOVICE_GUIDE::BORN_MONSTOR);
    }
}

// An id that is not live is ignored, so a repeated RECYCLE event for one monster does not count
// its death twice.
void MonstorMgr::recycleMonstor(std::int64_t objId)
{
    auto it = _live.find(objId);
    if (it == _live.end()) {
        return;
    }
    Monstor* monstor = it->second;
    const auto& record = monstor->getServerData();
    // Only a monster whose record carries a wave id enters the death count and the dead list.
    if (record && record->getWaveID() && monstor->getID()) {
        _deadDict[*monstor->getID()].push_back(*record->getWaveID());
        ++_deadNum;
        _ctx.getEventMgr().fireEventByIDWithoutTarget(
            E::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM,
            {_deadNum, _world != nullptr ? _world->getTotalMonstorNum() : std::int64_t{0}});
    }
    // Out of _live now, but not yet in the pool: onLateUpdate hands it over, after the walks of
    // this frame that may still hold it.
    _live.erase(it);
    _orderStale = true;
    if (std::find(_recycleList.begin(), _recycleList.end(), monstor) == _recycleList.end()) {
        _recycleList.push_back(monstor);
    }
}

bool MonstorMgr::isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const
{
    auto it = _deadDict.find(monstorID);
    return it != _deadDict.end() && std::find(it->second.begin(), it->second.end(), waveID) != it->second.end();
}

// Includes both birth queues, so a wave with records still waiting does not look finished.
std::int64_t MonstorMgr::getLiveMonstorNum() const
{
    return static_cast<std::int64_t>(_live.size() + _queue.size() + _immediate.size());
}

std::vector<Monstor*> MonstorMgr::getMonstorListByArea(const IActor::Area& area) const
{
    std::vector<Monstor*> found;
    WorldPositionBatch positions; // the monsters share the map's layer
    for (Monstor* monstor : liveOrder()) {
        if (monstor->isDead()) {
            continue;
        }
        const auto position = positions.of(*monstor);
        if (position && IActor::isInArea(area, *position, IActor::SectorConvention::Bearing)) {
            found.push_back(monstor);
        }
    }
    return found;
}

void MonstorMgr::resetMonstorList()
{
    // A copy is needed, because the waiting monsters are appended and _live is cleared before the
    // loop.
    std::vector<Monstor*> all = liveSnapshot();
    all.insert(all.end(), _recycleList.begin(), _recycleList.end());
    _live.clear();
    _orderStale = true;
    _recycleList.clear();
    _turnList.clear();
    for (Monstor* monstor : all) {
        // A monster already in its pool must not be put there a second time.
        if (!monstor->isInPoolList()) {
            _factory.recycle(monstor);
        }
    }
    _queue.clear();
    _immediate.clear();
}

void MonstorMgr::start()
{
    IGameMgr::start();
    _deadDict.clear();
    resetMonstorList();
}

void MonstorMgr::reset()
{
    IGameMgr::reset();
    _monstorCacheProxy.clear();
    _deadDict.clear();
    // The lists must let go of the monsters before the factory is reset, because that ends them
    // and would leave the pointers dangling.
    resetMonstorList();
    _factory.reset();
}

void MonstorMgr::exit()
{
    IGameMgr::exit();
    resetMonstorList();
    _monstorCacheProxy.clear();
    _factory.release();
}

std::vector<Monstor*> MonstorMgr::liveSnapshot() const { return liveOrder(); }

// The reference shows the order of the last rebuild, and a later call may refill the same vector,
// so walks copy it first.
const std::vector<Monstor*>& MonstorMgr::liveOrder() const
{
    if (_orderStale) {
        _order.clear();
        _order.reserve(_live.size());
        for (const auto& [id, monstor] : _live) {
            _order.push_back(monstor);
        }
        _orderStale = false;
    }
    return _order;
}

// Visits the monsters live when the walk starts, from a copy: a visit may change _live.
template <typename F>
void MonstorMgr::walkLive(F&& visit)
{
    std::vector<Monstor*> walk;
    // Taking the buffer's storage avoids an allocation per walk; it is given back, emptied, at the
    // end.
    walk.swap(_walkBuffer); // a walk inside a walk gets a fresh buffer
    walk.assign(liveOrder().begin(), liveOrder().end());
    for (Monstor* monstor : walk) {
        visit(monstor);
    }
    walk.clear();
    _walkBuffer.swap(walk);
}

void MonstorMgr::onPreUpdate(double dt)
{
    _bornAllowed = MAX_BORN_MONSTOR_PER_FAME;
    // Must be read before the walk, whose first push would make the list non-empty.
    const bool refill = _turnList.empty();
    walkLive([&](Monstor* monstor) {
        if (refill) {
            _turnList.push_back(monstor->getObjID());
        }
        monstor->onPreUpdate(dt);
    });
    if (_turnList.empty()) {
        return;
    }
    // Turns go from the back, so ids 1, 2 and 3 are asked in the order 3, 2, 1 over three frames,
    // and the fourth frame refills. A monster born in between waits for that refill.
    const std::int64_t id = _turnList.back();
    _turnList.pop_back();
    // The turn of a monster that left since the refill passes.
    if (auto it = _live.find(id); it != _live.end()) {
        it->second->_askNextAct();
    }
}

void MonstorMgr::onUpdate(double dt)
{
    walkLive([&](Monstor* monstor) {
        // An earlier visit in this walk may have recycled the monster, so it is looked up again
        // before its update.
        if (_live.count(monstor->getObjID()) != 0) {
            monstor->onUpdate(dt);
        }
    });
}

void MonstorMgr::onLateUpdate(double dt)
{
    // Returned before the births below, so the pools can supply these monsters again in the same
    // frame. The swap lets a recycle during the loop wait for the next frame.
    std::vector<Monstor*> recycling;
    recycling.swap(_recycleList);
    for (Monstor* monstor : recycling) {
        _factory.recycle(monstor);
    }
    if (_world != nullptr && _world->hasCurGate()) {
        // With five records queued, three frames bear 2, 2 and 1. The records are copied out and
        // erased first, so a BORN event raised during a birth can add to the queue without
        // disturbing the loop.
        const std::size_t n = std::min<std::size_t>(_queue.size(), static_cast<std::size_t>(_bornAllowed));
        std::vector<MonstorServerData> born(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n));
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(n));
        for (const MonstorServerData& record : born) {
            bornMonstor(record);
        }
        std::vector<MonstorServerData> immediate;
        // Taken whole and without a limit; records arriving during these births wait for the next
        // late update.
        immediate.swap(_immediate);
        for (const MonstorServerData& record : immediate) {
            bornMonstor(record);
        }
    }
    walkLive([&](Monstor* monstor) {
        if (_live.count(monstor->getObjID()) != 0) {
            monstor->onLateUpdate(dt);
        }
    });
    // Checked after the births, so a record born in this frame holds the event back. It fires
    // again on each frame that the field stays empty.
    if (_world != nullptr && _world->getStageType() != 0 && _queue.empty() && _live.empty()) {
        _world->getEventMgr().fireEventByIDWithoutTarget(E::NOVICE_GUIDE::NO_MONSTOR);
    }
}
