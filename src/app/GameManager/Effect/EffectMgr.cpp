/*
 * Hands out effects from the factory and tracks the live ones by object id, so pause, resume and
 * exit can reach them all. An effect stays listed from getEffect() until recyleEffect().
 */
#include "app/GameManager/Effect/EffectMgr.h"

#include "app/GameManager/Effect/Effect.h"

#include <vector>

EffectMgr::EffectMgr(BattleContext& ctx) : _ctx(ctx), _factory(ctx, this) {}

EffectMgr::~EffectMgr() = default;

Effect* EffectMgr::getEffect(std::int64_t id)
{
    Effect* effect = _factory.createEffect(id);
    if (effect != nullptr) {
        _effectList[effect->getObjID()] = effect;
    }
    return effect;
}

bool EffectMgr::isLive(const Effect* effect) const
{
    if (effect == nullptr) {
        return false;
    }
    const auto found = _effectList.find(effect->getObjID());
    return found != _effectList.end() && found->second == effect;
}

void EffectMgr::recyleEffect(Effect* effect)
{
    if (!isLive(effect)) {
        return;
    }
    // Unlisted before it is recycled, so a repeated call for the same effect stops at the isLive
    // check.
    _effectList.erase(effect->getObjID());
    _factory.recycleEffect(effect);
}

void EffectMgr::pause()
{
    IGameMgr::pause();
    for (const auto& [id, effect] : _effectList) {
        effect->pause();
    }
}

void EffectMgr::resume()
{
    IGameMgr::resume();
    for (const auto& [id, effect] : _effectList) {
        effect->resume();
    }
}

void EffectMgr::exit()
{
    IGameMgr::exit();
    // Works on a copy because recyleEffect() erases from the live list, which would invalidate the
    // iterator of a loop over it.
    std::vector<Effect*> live;
    for (const auto& [id, effect] : _effectList) {
        live.push_back(effect);
    }
    for (Effect* effect : live) {
        recyleEffect(effect);
    }
    _factory.exit();
}
