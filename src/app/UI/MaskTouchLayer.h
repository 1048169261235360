#pragma once

#include "app/GameManager/IScript.h"
#include "engine/core/Node.h"

// A node with a script object's base and nothing else.
class MaskTouchLayer : public engine::Node, public IScript {
    KIND_CLASS(MaskTouchLayer)
    USE_SCRIPT_LOOKUP()
public:
    MaskTouchLayer() : engine::Node("MaskTouchLayer") {}
};
