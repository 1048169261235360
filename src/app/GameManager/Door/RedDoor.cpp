/*
 * Replaces the base door's event with a direct call to the game manager, passing 2 for this door.
 */
#include "app/GameManager/Door/RedDoor.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"

KIND_DEFINE(RedDoor, Door)

RedDoor::RedDoor(BattleContext& ctx, MyCamera* camera) : Door(ctx, DEFINE::door_color::red, camera) {}

void RedDoor::onNextGate() { _ctx.getGameMgr().nextGate(2); }
