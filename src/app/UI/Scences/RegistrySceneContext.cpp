/*
 * Answers the scenes' requests from the global registry, looking a manager up at each call and
 * keeping none, so a manager created after this object is found too.
 */
#include "app/UI/Scences/RegistrySceneContext.h"

#include "app/GlobalMgr.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"

// Dereferenced, unlike the pointer getters: the event manager must exist before a scene asks for
// it.
EventMgr& RegistrySceneContext::getEventMgr() { return *_registry.getEventMgr(); }
ConfigMgr* RegistrySceneContext::getConfigMgr() { return _registry.getConfigMgr(); }
AudioMgr* RegistrySceneContext::getAudioMgr() { return _registry.getAudioMgr(); }
PlazaMgr* RegistrySceneContext::getPlazaMgr() { return _registry.getPlazaMgr(); }
GameMgr* RegistrySceneContext::getGameMgr() { return _registry.getGameMgr(); }
HeadMgr* RegistrySceneContext::getHeadMgr() { return _registry.getHeadMgr(); }
NoviceGuideMgr* RegistrySceneContext::getNoviceMgr() { return _registry.getNoviceMgr(); }

void RegistrySceneContext::connectServer(const std::string& host, int port)
{
    NetMgr* net = _registry.getNetMgr();
    // The request is logged and dropped, not kept for a later try.
    if (net == nullptr) {
        engine::logError("RegistrySceneContext:connectServer no network manager for %s:%d", host.c_str(), port);
        return;
    }
    net->getSocketProxy().connect(host, port);
}

bool RegistrySceneContext::isNoviceGuideEnabled() const { return StartupConfig::get().ISNOVICEGUIDE; }
