#pragma once

#include "app/GameManager/Effect/EffectFactory.h"
#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <map>

class BattleContext;
class Effect;

// The battle's effects: hands out pooled effects and keeps the live ones, so a pause of the
// battle pauses them all.
class EffectMgr : public IGameMgr {
public:
    explicit EffectMgr(BattleContext& ctx);
    ~EffectMgr() override;

    // A pooled effect of the id, listed as live; nullptr when the id makes none.
    Effect* getEffect(std::int64_t id);
    // Back to its pool when it is live; else nothing (a second release pushes nothing).
    void recyleEffect(Effect* effect);
    bool isLive(const Effect* effect) const;
    std::size_t liveCount() const { return _effectList.size(); }
    EffectFactory& getFactory() { return _factory; }

    void pause() override;
    void resume() override;
    void exit() override;

private:
    BattleContext& _ctx;
    EffectFactory _factory;
    std::map<std::int64_t, Effect*> _effectList;  // by object id
};
