#pragma once

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/IGameMgr.h"

// Stand-in for the drop manager until the drops land: a gate entry forgets the collected items.
class DropMgr : public IGameMgr {
public:
    explicit DropMgr(BattleContext& ctx) : _ctx(ctx) {}

    void clear() { _ctx.getProgress().clearCollected(); }

private:
    BattleContext& _ctx;
};
