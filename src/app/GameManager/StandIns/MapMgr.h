#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/StandIns/Map.h"

#include <memory>

class BattleContext;

// Stand-in for the map manager until it lands: holds the current map.
class MapMgr : public IGameMgr {
public:
    explicit MapMgr(BattleContext& ctx) : _ctx(ctx) {}

    Map* getCurMap() const { return _curMap.get(); }
    // The gate makes the map of its room.
    Map* createMap()
    {
        _curMap = std::make_unique<Map>();
        return _curMap.get();
    }
    void exit() override
    {
        IGameMgr::exit();
        _curMap.reset();
    }

private:
    [[maybe_unused]] BattleContext& _ctx;
    std::unique_ptr<Map> _curMap;
};
