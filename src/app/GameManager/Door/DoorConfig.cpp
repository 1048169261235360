/*
 * Maps each door colour to a function that makes the matching door, for DoorFactory to call. A new
 * colour needs a row in the constructor.
 */
#include "app/GameManager/Door/DoorConfig.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Door/BlueDoor.h"
#include "app/GameManager/Door/RedDoor.h"
#include "engine/base/Log.h"

DoorConfig::DoorConfig()
{
    _scriptConfig.emplace(DEFINE::door_color::red, [](BattleContext& ctx, MyCamera* camera) {
        return std::unique_ptr<Door>(std::make_unique<RedDoor>(ctx, camera));
    });
    _scriptConfig.emplace(DEFINE::door_color::blue, [](BattleContext& ctx, MyCamera* camera) {
        return std::unique_ptr<Door>(std::make_unique<BlueDoor>(ctx, camera));
    });
}

DoorConfig::DoorScript DoorConfig::getDoorScript(const std::string& color) const
{
    const auto found = _scriptConfig.find(color);
    if (found == _scriptConfig.end()) {
        engine::logPrint("self._scriptConfig has not color : " + color);
        // An empty function tests as false, and calling it would throw std::bad_function_call, so
        // callers must test it first.
        return {};
    }
    return found->second;
}
