#pragma once

#include "app/UI/Scences/BaseScene.h"

// The scene table's empty scene: nothing in it and nothing done in its phases.
class UpdateScene final : public BaseScene {
    KIND_CLASS(UpdateScene)
public:
    explicit UpdateScene(ISceneContext& context) : BaseScene(context) {}
};
