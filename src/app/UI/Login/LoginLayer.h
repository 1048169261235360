#pragma once

#include "engine/core/Node.h"

// The login screen. This holds only what the login scene relies on; the screen itself
// comes with the login subsystem.
class LoginLayer : public engine::Node {
public:
    LoginLayer() : engine::Node("LoginLayer") {}

    // Releases what the screen holds before its scene is left.
    virtual void preExit() { _preExited = true; }
    bool hasPreExited() const { return _preExited; }

private:
    bool _preExited = false;
};
