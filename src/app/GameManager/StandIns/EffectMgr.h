#pragma once

#include "app/GameManager/IGameMgr.h"

class BattleContext;

// Stand-in for the effect manager until the effects land: the life cycle only.
class EffectMgr : public IGameMgr {
public:
    explicit EffectMgr(BattleContext& ctx) : _ctx(ctx) {}

private:
    [[maybe_unused]] BattleContext& _ctx;
};
