#pragma once

#include "app/GameManager/Pool/ObjFactory.h"
#include "app/GameManager/Summon/SummonObj.h"

#include <cstdint>

class BattleContext;

// One pool of summoned objects per summon id; it owns every object it made.
class SummonFactory {
public:
    explicit SummonFactory(BattleContext& ctx);

    // An idle object of the id, made (with a new row) when its pool is empty.
    SummonObj* getSummonByID(std::int64_t id);
    bool recycle(SummonObj* obj) { return _pool.recycle(obj); }
    std::size_t getIdleNum(std::int64_t id) const { return _pool.idleCount(id); }
    std::size_t getObjNum() const { return _pool.size(); }
    // Every pool emptied and every object ended.
    void reset() { _pool.clear(); }
    void release() { _pool.clear(); }

private:
    ObjFactory<SummonObj> _pool;
};
