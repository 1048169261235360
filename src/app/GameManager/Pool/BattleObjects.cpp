/*
 * Keeps two maps, id to object and object to id, that must change together, plus a queue of
 * objects awaiting destruction.
 */
#include "app/GameManager/Pool/BattleObjects.h"

// The members are still alive here, so a destructor run by this flush may still bury others.
BattleObjects::~BattleObjects() { flush(); }

std::int64_t BattleObjects::add(IScript& object, std::int64_t nextID)
{
    if (const auto found = _idOf.find(&object); found != _idOf.end()) {
        return found->second;
    }
    _byID[nextID] = &object;
    _idOf[&object] = nextID;
    return nextID;
}

void BattleObjects::remove(const IScript& object)
{
    const auto found = _idOf.find(&object);
    if (found == _idOf.end()) {
        return;
    }
    _byID.erase(found->second);
    _idOf.erase(found);
}

IScript* BattleObjects::find(std::int64_t id) const
{
    const auto found = _byID.find(id);
    return found != _byID.end() ? found->second : nullptr;
}

std::int64_t BattleObjects::idOf(const IScript& object) const
{
    const auto found = _idOf.find(&object);
    return found != _idOf.end() ? found->second : 0;
}

void BattleObjects::bury(std::unique_ptr<IScript> object)
{
    if (!object) {
        return;
    }
    remove(*object);
    _buried.push_back(std::move(object));
}

void BattleObjects::flush()
{
    // A destructor may bury further objects: they go in the same flush.
    while (!_buried.empty()) {
        // Moved out first, because a destructor that buries adds to _buried while the batch is
        // being destroyed.
        std::vector<std::unique_ptr<IScript>> batch = std::move(_buried);
        _buried.clear();
        batch.clear();
    }
}

void BattleObjects::beginBattle()
{
    // Flushed before the maps are cleared, so dying objects can still look up others. The new
    // battle number then makes old references stale even if an id comes round again.
    flush();
    _byID.clear();
    _idOf.clear();
    ++_battle;
}
