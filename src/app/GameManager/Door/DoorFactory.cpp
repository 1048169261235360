/*
 * Fetches the maker for a fixed colour from the door table and calls it. The table is held by
 * reference, so it must outlive the factory.
 */
#include "app/GameManager/Door/DoorFactory.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Door/Door.h"
#include "app/GameManager/Door/DoorConfig.h"

namespace {
std::unique_ptr<Door> make(const DoorConfig& config, const char* color, BattleContext& ctx, MyCamera* camera)
{
    const DoorConfig::DoorScript script = config.getDoorScript(color);
    // An empty maker means the colour has no row, which becomes nullptr.
    return script ? script(ctx, camera) : nullptr;
}
} // namespace

std::unique_ptr<Door> DoorFactory::createRedDoor(BattleContext& ctx, MyCamera* camera) const
{
    return make(_config, DEFINE::door_color::red, ctx, camera);
}

std::unique_ptr<Door> DoorFactory::createBlueDoor(BattleContext& ctx, MyCamera* camera) const
{
    return make(_config, DEFINE::door_color::blue, ctx, camera);
}
