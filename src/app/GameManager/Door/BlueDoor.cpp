/*
 * Replaces the base door's event with a direct call to the game manager, passing 1 for this door.
 */
#include "app/GameManager/Door/BlueDoor.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"

KIND_DEFINE(BlueDoor, Door)

BlueDoor::BlueDoor(BattleContext& ctx, MyCamera* camera) : Door(ctx, DEFINE::door_color::blue, camera) {}

void BlueDoor::onNextGate() { _ctx.getGameMgr().nextGate(1); }
