#pragma once

#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/Effect/EffectData.h"
#include "app/GameManager/Pool/ObjFactory.h"

#include <cstdint>
#include <map>
#include <optional>

class BattleContext;
class EffectMgr;

// Pooled effects by effect id, with each id's row read once.
class EffectFactory {
public:
    EffectFactory(BattleContext& ctx, EffectMgr* mgr);

    // An idle effect of the id after its reuse (a new one when its pool is empty); nullptr
    // when the table has no such effect.
    Effect* createEffect(std::int64_t id);
    // Back into the pool of its id.
    bool recycleEffect(Effect* effect);
    // Forgets the rows and ends every effect.
    void reset();
    void exit() { reset(); }

    const EffectData* getData(std::int64_t id);
    std::size_t idleCount(std::int64_t id) const { return _pool.idleCount(id); }
    std::size_t size() const { return _pool.size(); }

private:
    BattleContext& _ctx;
    EffectMgr* _mgr;
    std::map<std::int64_t, std::optional<EffectData>> _effectDataCache;
    ObjFactory<Effect> _pool;
};
