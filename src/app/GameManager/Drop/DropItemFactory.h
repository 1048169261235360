#pragma once

#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/Pool/ObjFactory.h"

#include <cstdint>
#include <functional>

class BattleContext;

namespace engine {
class PhysicsWorld;
}

// One pool of drops per drop type; it owns every drop it made.
class DropItemFactory {
public:
    // The physics world new drops' boxes live in (none: no boxes).
    using WorldProvider = std::function<engine::PhysicsWorld*()>;

    DropItemFactory(BattleContext& ctx, WorldProvider world);

    DropItem* getDropItem(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t productorType,
                          std::int64_t waveID);
    // Back into the pool of its type; false (logged) for a drop that is not ours or already idle.
    bool recycleDropItem(DropItem* drop);
    void clear() { _pool.clear(); }

    std::size_t getDropNum() const { return _pool.size(); }
    std::size_t getIdleNum(std::int64_t type) const { return _pool.idleCount(type); }

private:
    ObjFactory<DropItem> _pool;
};
