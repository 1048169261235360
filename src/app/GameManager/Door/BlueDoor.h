#pragma once

#include "app/GameManager/Door/Door.h"

// The door to the next gate of the stage.
class BlueDoor : public Door {
    KIND_CLASS(BlueDoor)
public:
    BlueDoor(BattleContext& ctx, MyCamera* camera);
    void onNextGate() override;
};
