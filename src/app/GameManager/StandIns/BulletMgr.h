#pragma once

#include "app/GameManager/IGameMgr.h"

class BattleContext;

// Stand-in for the bullet manager until the bullets land: the life cycle only.
class BulletMgr : public IGameMgr {
public:
    explicit BulletMgr(BattleContext& ctx) : _ctx(ctx) {}

private:
    [[maybe_unused]] BattleContext& _ctx;
};
