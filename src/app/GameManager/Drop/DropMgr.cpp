/*
 * Turns drop events into live drops on the current gate's map and moves each one through
 * collection back to its pool. Both the DROP event and direct callers reach drop(), which takes
 * pooled drops, enters them in the live table by object id and shows them on the gate. Items go on
 * to collect() at once, while skills wait for a later call or COLLECT event. Collecting ends in
 * release(), which takes the drop out of the table before recycling it. The per-frame updates walk
 * the same table.
 */
#include "app/GameManager/Drop/DropMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "engine/base/Log.h"

#include <vector>

KIND_DEFINE(DropMgr, IGameMgr)

namespace E = MyEvent;

namespace {

// Yields null when the scene manager or the battle scene is absent, in which case drops are built
// without a physics box.
engine::PhysicsWorld* scenePhysics(BattleContext& ctx)
{
    IBattleScenes* scenes = ctx.getGameMgr().getServices().sceneMgr;
    const IBattleScene* scene = scenes != nullptr ? scenes->getBattleScene() : nullptr;
    return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
}

// The drop's view on the gate's map; a gate without a view of its own shows nothing.
template <typename G>
bool addToGate(G* gate, IScript& drop, engine::Vec2 position)
{
    if (gate == nullptr) {
        return false;
    }
    // Checked at compile time: a gate type with no matching addDrop still compiles, and the
    // function then reports true for any gate that is not null.
    if constexpr (requires { gate->addDrop(drop, position); }) {
        gate->addDrop(drop, position);
    }
    return true;
}

template <typename G>
void resumeGateWaves(G* gate)
{
    if constexpr (requires { gate->resumeMonstorWare(); }) {
        if (gate != nullptr) {
            gate->resumeMonstorWare();
        }
    }
}

} // namespace

// Installs default hooks that look up the hero, proxy and gate through the context on every call,
// so a change of gate or hero needs no new wiring. The setters can replace them.
DropMgr::DropMgr(BattleContext& ctx) : _ctx(ctx), _factory(ctx, [&ctx] { return scenePhysics(ctx); })
{
    _heroTarget = [&ctx]() -> std::optional<engine::Vec2> {
        RoleMgr* roles = ctx.getGameMgr().getRoleMgr();
        Role* hero = roles != nullptr ? roles->getCurRole() : nullptr;
        return hero != nullptr ? hero->getBodyTargetWorldPos() : std::nullopt;
    };
    _pickSender = [&ctx](std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t producer,
                         std::int64_t waveID) {
        if (GameNetProxy* proxy = ctx.getGameMgr().getNetProxy()) {
            proxy->send2SvrPickItem(type, id, num, producer, waveID);
        }
    };
    _gate.addDrop = [&ctx](IScript& drop, engine::Vec2 position) {
        return addToGate(ctx.getGameMgr().getCurGate(), drop, position);
    };
    _gate.resumeWaves = [&ctx] { resumeGateWaves(ctx.getGameMgr().getCurGate()); };
    _gate.isGuideStage = [&ctx] { return ctx.getGameMgr().isGuideStage(); };
    EventMgr& events = ctx.getEventMgr();
    // Both listeners are registered with this object as their key, and the destructor unregisters
    // with the same key, so no event can reach a destroyed manager.
    events.registerEventByID(
        E::GAME_DROP_EVENT::DROP,
        [this](const EventTarget&, const EventArgs& args) {
            const auto list = args.opt<std::vector<DropEntry>>(0);
            if (list) {
                // An event without a position drops at a default-constructed Vec2.
                drop(*list, args.opt<engine::Vec2>(1).value_or(engine::Vec2{}));
            }
        },
        this);
    events.registerEventByID(
        E::GAME_DROP_EVENT::COLLECT,
        [this](const EventTarget&, const EventArgs& args) {
            if (const auto id = args.opt<std::int64_t>(0)) {
                collect(*id);
            }
        },
        this);
}

DropMgr::~DropMgr()
{
    _ctx.getEventMgr().unregisterEventByID(E::GAME_DROP_EVENT::DROP, this);
    _ctx.getEventMgr().unregisterEventByID(E::GAME_DROP_EVENT::COLLECT, this);
}

void DropMgr::drop(const std::vector<DropEntry>& list, engine::Vec2 position)
{
    for (const DropEntry& entry : list) {
        DropItem* item = _factory.getDropItem(entry.type, entry.id, entry.num, entry.producerType, entry.waveID);
        if (item == nullptr) {
            continue;
        }
        item->setPickSender(_pickSender);
        item->setHeroTarget(_heroTarget);
        const std::int64_t objID = item->getObjID();
        // The table entry must exist before the drop is shown, because collect() below finds the
        // drop by this id.
        _dropItemDict[objID] = item;
        if (_gate.addDrop && _gate.addDrop(*item, position)) {
            // Only items are collected on landing; skill drops stay in the table until something
            // asks for them.
            if (item->getType() == DropItem::ITEM) {
                collect(objID);
            }
        }
    }
    // Runs once per call, after the whole list is placed, and also for an empty list.
    if (_gate.isGuideStage && _gate.isGuideStage()) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(E::NOVICE_GUIDE::DROP_SKILL);
    }
}

void DropMgr::collect(std::int64_t objID)
{
    const auto found = _dropItemDict.find(objID);
    if (found != _dropItemDict.end()) {
        DropItem* item = found->second;
        if (item->getType() == DropItem::ITEM) {
            // Tallied before the view is checked, so an item whose view is gone still counts.
            _ctx.getProgress().addCollected(item->getID(), item->geNum());
        }
        if (item->getDropNode() != nullptr) {
            // The completion keeps the id rather than the pointer. If clear() has emptied the
            // table by the time the flight ends, release() finds nothing and does not recycle the
            // drop twice.
            item->onCollect([this, objID] { release(objID); });
        } else {
            // The view went with its map: the item still reaches the server, and the drop
            // leaves the live table instead of lingering there uncollectable.
            engine::logError("DropMgr:collect error objID:%lld", static_cast<long long>(objID));
            item->sendPick();
            release(objID);
        }
    }
    if (_gate.isGuideStage && _gate.isGuideStage()) {
        // In the guide stage the waves resume only when no live drop other than active skills is
        // left. With types 1 and 1 in the table the loop runs through and the waves go on; with 1
        // and 2 it returns at the passive skill. An empty table also resumes them.
        for (const auto& [id, live] : _dropItemDict) {
            if (live->getType() != DropItem::ACTIVE_SKILL) {
                return;
            }
        }
        if (_gate.resumeWaves) {
            _gate.resumeWaves();
        }
        _ctx.getEventMgr().fireEventByIDWithoutTarget(E::NOVICE_GUIDE::PICK_UP_ITEM);
    }
}

void DropMgr::release(std::int64_t objID)
{
    // An id that is no longer listed is ignored, so releasing twice is harmless.
    const auto found = _dropItemDict.find(objID);
    if (found == _dropItemDict.end()) {
        return;
    }
    DropItem* item = found->second;
    _dropItemDict.erase(found);
    _factory.recycleDropItem(item);
}

std::map<std::int64_t, std::int64_t> DropMgr::getCollectDict() const
{
    std::map<std::int64_t, std::int64_t> dict;
    for (const auto& item : _ctx.getProgress().getCollectedItems()) {
        // Should the tally list an id more than once, the last entry's count wins.
        dict[item.id] = item.num;
    }
    return dict;
}

void DropMgr::clear()
{
    // Recycles straight through the factory instead of release(), which would erase from the map
    // being walked.
    for (const auto& [id, item] : _dropItemDict) {
        _factory.recycleDropItem(item);
    }
    _dropItemDict.clear();
    _ctx.getProgress().clearCollected();
}

void DropMgr::exit()
{
    IGameMgr::exit();
    // Live drops must go back and the table must be emptied before the factory clears its pools,
    // so that the table holds no pointers to pooled drops by then.
    clear();
    _factory.clear();
}

template <typename F>
void DropMgr::eachDrop(F&& fn)
{
    // A snapshot: an arriving item leaves the table during its update.
    std::vector<std::int64_t> ids;
    // Only ids are copied, and each is looked up again before its call. A drop released earlier in
    // the same pass is therefore skipped, and one added during the pass waits for the next.
    for (const auto& [id, item] : _dropItemDict) {
        ids.push_back(id);
    }
    for (std::int64_t id : ids) {
        const auto found = _dropItemDict.find(id);
        if (found != _dropItemDict.end()) {
            fn(*found->second);
        }
    }
}

void DropMgr::onPreUpdate(double dt)
{
    eachDrop([dt](DropItem& item) { item.onPreUpdate(dt); });
}

void DropMgr::onUpdate(double dt)
{
    eachDrop([dt](DropItem& item) { item.onUpdate(dt); });
}

void DropMgr::onLateUpdate(double dt)
{
    eachDrop([dt](DropItem& item) { item.onLateUpdate(dt); });
}
