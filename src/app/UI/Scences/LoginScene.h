#pragma once

#include "app/UI/Scences/BaseScene.h"
#include "engine/core/NodeRef.h"
#include "app/UI/Login/LoginLayer.h"


// The login scene: connects to the selected server entry as it is built, shows the login
// screen and plays the login music.
class LoginScene final : public BaseScene {
    KIND_CLASS(LoginScene)
public:
    explicit LoginScene(ISceneContext& context);

    void preExit() override;
    LoginLayer* getLoginLayer() const { return _loginLayer.get(); }

private:
    engine::NodeRef<LoginLayer> _loginLayer;
};
