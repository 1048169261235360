#pragma once

#include "app/NetMgr/ISocketSink.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Scences/BaseScene.h"
#include "engine/core/NodeRef.h"

// The login scene: connects to the selected server entry as it is built, shows the login
// screen and plays the login music. It is a connection sink with the empty operations but
// registers with no connection, so no connection event reaches it.
class LoginScene final : public BaseScene, public ISocketSink {
    KIND_CLASS(LoginScene)
public:
    explicit LoginScene(ISceneContext& context);

    void preExit() override;
    LoginLayer* getLoginLayer() const { return _loginLayer.get(); }

private:
    engine::NodeRef<LoginLayer> _loginLayer;
};
