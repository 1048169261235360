/*
 * Makes effects from table rows and pools them by effect id. The pool's maker asks the row cache,
 * so an id without a row makes no effect.
 */
#include "app/GameManager/Effect/EffectFactory.h"

#include "app/GameManager/BattleContext.h"

EffectFactory::EffectFactory(BattleContext& ctx, EffectMgr* mgr)
    : _ctx(ctx), _mgr(mgr), _pool(ctx, "Effect", [this](std::int64_t id) -> std::unique_ptr<Effect> {
          const EffectData* data = getData(id);
          return data != nullptr ? std::make_unique<Effect>(*data, _mgr) : nullptr;
      })
{
}

const EffectData* EffectFactory::getData(std::int64_t id)
{
    auto found = _effectDataCache.find(id);
    if (found == _effectDataCache.end()) {
        // A failed read is cached as an empty optional too, so a bad id is looked up and logged
        // once until reset().
        found = _effectDataCache.emplace(id, EffectData::fromTable(_ctx.getConfigMgr(), id)).first;
    }
    return found->second ? &*found->second : nullptr;
}

Effect* EffectFactory::createEffect(std::int64_t id) { return _pool.take(id); }

bool EffectFactory::recycleEffect(Effect* effect) { return effect != nullptr && _pool.recycle(effect); }

void EffectFactory::reset()
{
    _effectDataCache.clear();
    _pool.clear();
}
