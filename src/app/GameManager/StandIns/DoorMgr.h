#pragma once

#include "app/Define/DEFINE.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/StandIns/Door.h"

#include <map>
#include <memory>
#include <string>

// Stand-in for the door manager until the doors land: makes blue and red doors by colour,
// keeps them by object id and drops them all when a gate is entered.
class DoorMgr : public IGameMgr {
public:
    explicit DoorMgr(BattleContext& ctx) : _ctx(ctx) {}

    // A new door of that colour, or nullptr for any other colour.
    Door* getDoor(const std::string& color)
    {
        if (color != DEFINE::door_color::blue && color != DEFINE::door_color::red) {
            return nullptr;
        }
        const std::int64_t id = _ctx.nextObjID();
        auto door = std::make_unique<Door>(id, color);
        Door* made = door.get();
        _doorDict.emplace(id, std::move(door));
        return made;
    }
    void recycleDoor()
    {
        for (auto& [id, door] : _doorDict) {
            door->exit();
        }
        _doorDict.clear();
    }
    const std::map<std::int64_t, std::unique_ptr<Door>>& getDoorDict() const { return _doorDict; }
    void exit() override
    {
        IGameMgr::exit();
        recycleDoor();
    }

private:
    BattleContext& _ctx;
    std::map<std::int64_t, std::unique_ptr<Door>> _doorDict;
};
