#pragma once

#include "app/GameManager/Door/Door.h"

// The door to the stage's special gate.
class RedDoor : public Door {
    KIND_CLASS(RedDoor)
public:
    RedDoor(BattleContext& ctx, MyCamera* camera);
    void onNextGate() override;
};
