/*
 * Builds the login screen after asking the context to connect to the selected server entry, then
 * drops unused sprite frames and starts the music if there is an audio manager.
 */
#include "app/UI/Scences/LoginScene.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Scences/ISceneContext.h"
#include "engine/base/Log.h"

KIND_DEFINE_NODE(LoginScene, "Scene", BaseScene, ISocketSink)

LoginScene::LoginScene(ISceneContext& context) : BaseScene(context)
{
    const ConfigMgr* configMgr = context.getConfigMgr();
    const ConfigMgr::AddrInfo* addr = configMgr != nullptr ? configMgr->getAddrInfo() : nullptr;
    if (addr != nullptr) {
        context.connectServer(addr->ipAddr, addr->port);
    } else {
        // A missing entry only costs the connection: the login screen is still built below.
        engine::logError("LoginScene:ctor no server entry is selected");
    }
    _loginLayer = addChild(std::make_unique<LoginLayer>());
    removeUnusedSpriteFrames();
    if (AudioMgr* audio = context.getAudioMgr(); audio != nullptr) {
        audio->playLoginBgm();
    }
}

void LoginScene::preExit()
{
    if (LoginLayer* layer = _loginLayer.get(); layer != nullptr) {
        layer->preExit();
    }
}
