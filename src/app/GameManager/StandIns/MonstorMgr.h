#pragma once

#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/IGameMgr.h"

class BattleContext;

// Stand-in for the monster manager until the monsters land: the wave caches and the dead count.
class MonstorMgr : public IGameMgr {
public:
    explicit MonstorMgr(BattleContext& ctx) : _ctx(ctx) {}

    MonstorCacheProxy* getMonstorCacheProxy() { return &_monstorCacheProxy; }
    int getDeadMonstorNum() const { return _deadMonstorNum; }
    void resetDeadMonstorNum() { _deadMonstorNum = 0; }
    void reset() override
    {
        IGameMgr::reset();
        _monstorCacheProxy.clear();
    }
    void exit() override
    {
        IGameMgr::exit();
        _monstorCacheProxy.clear();
    }

private:
    [[maybe_unused]] BattleContext& _ctx;
    MonstorCacheProxy _monstorCacheProxy;
    int _deadMonstorNum = 0;
};
