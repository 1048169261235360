/*
 * Owns the doors of a gate and passes the frame steps on to them. Each getDoor call makes a new
 * door, and the pointer it returns is valid only until recycleDoor.
 */
#include "app/GameManager/Door/DoorMgr.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/StandIns/Gate.h"

KIND_DEFINE(DoorMgr, IGameMgr)

DoorMgr::DoorMgr(BattleContext& ctx) : _ctx(ctx) {}

DoorMgr::~DoorMgr() = default;

Door* DoorMgr::getDoor(const std::string& color)
{
    GameMgr& gameMgr = _ctx.getGameMgr();
    Gate* gate = gameMgr.getCurGate();
    // The door keeps this camera for life; made without a gate, it has none and shows no arrow.
    MyCamera* camera = gate != nullptr ? gate->getCamera() : nullptr;
    std::unique_ptr<Door> door;
    if (color == DEFINE::door_color::red) {
        door = _factory.createRedDoor(_ctx, camera);
    } else if (color == DEFINE::door_color::blue) {
        door = _factory.createBlueDoor(_ctx, camera);
    }
    // Taken before the move below empties the owning pointer.
    Door* made = door.get();
    if (door) {
        const std::int64_t id = door->getObjID();
        _doorDict[id] = std::move(door);
    }
    if (const GameDataModel* model = gameMgr.getDataModel(); model != nullptr && model->getStageType() != 0) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::DOOR_INFO);
    }
    return made;
}

void DoorMgr::recycleDoor()
{
    // Taken out first: a door's exit may reach back into the manager.
    std::map<std::int64_t, std::unique_ptr<Door>> doors = std::move(_doorDict);
    // A moved-from map is only promised to be valid, so clear makes sure it is empty.
    _doorDict.clear();
    for (auto& [id, door] : doors) {
        door->exit();
    }
}

void DoorMgr::onPreUpdate(double dt)
{
    for (auto& [id, door] : _doorDict) {
        door->onPreUpdate(dt);
    }
}

void DoorMgr::onUpdate(double dt)
{
    // Doors may be added during this loop, but recycleDoor must not run inside it, as it would
    // destroy the door being visited.
    for (auto& [id, door] : _doorDict) {
        door->onUpdate(dt);
    }
}

void DoorMgr::onLateUpdate(double dt)
{
    for (auto& [id, door] : _doorDict) {
        door->onLateUpdate(dt);
    }
}

void DoorMgr::exit()
{
    IGameMgr::exit();
    recycleDoor();
}
