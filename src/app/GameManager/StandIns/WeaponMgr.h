#pragma once

#include "app/GameManager/IGameMgr.h"

class BattleContext;

// Stand-in for the weapon manager until the weapons land: the life cycle only.
class WeaponMgr : public IGameMgr {
public:
    explicit WeaponMgr(BattleContext& ctx) : _ctx(ctx) {}

private:
    [[maybe_unused]] BattleContext& _ctx;
};
