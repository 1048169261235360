#pragma once

#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorConfig.h"
#include "app/GameManager/Pool/ObjFactory.h"

#include <cstdint>
#include <functional>

class BattleContext;
class MonstorWorld;

// The templates and the pools of monsters by monster id. Each monster is built once with its
// own clone and AI object and keeps both across its passes through the pool.
class MonstorFactory {
public:
    // world: where new monsters live; asked at each build, may answer null (nothing built).
    MonstorFactory(BattleContext& ctx, std::function<MonstorWorld*()> world);

    MonstorConfig& getConfig() { return _config; }
    void addMonstorDataTmpByID(std::int64_t id) { _config.addMonstorDataByID(id); }
    // From the id's pool (last in, first out); a new monster when it is empty; nullptr when
    // the id has no template or there is no world.
    Monstor* getMonstorByID(std::int64_t id);
    bool recycle(Monstor* monstor) { return _objects.recycle(monstor); }
    // Every monster ends; the pools go empty.
    void clearPool() { _objects.clear(); }
    void reset()
    {
        _config.reset();
        clearPool();
    }
    void release() { reset(); }
    std::size_t getMonstorNum() const { return _objects.size(); }
    std::size_t getIdleNum(std::int64_t id) const { return _objects.idleCount(id); }

private:
    std::unique_ptr<Monstor> make(std::int64_t id);

    std::function<MonstorWorld*()> _world;
    MonstorConfig _config;
    ObjFactory<Monstor> _objects;
};
