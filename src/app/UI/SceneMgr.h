#pragma once

// How the registry makes the managers of the scenes, pop-ups, audio and icons (initGame, in
// its order; all live until the process ends):
//   AudioMgr   create<AudioMgr>(*audioEngine, engine::UserDefault::getInstance(),
//                  AudioMgr::platformOf(PlatformProxy::targetFromName(config.TARGET_PLATFORM)))
//              with audioEngine an engine::createAudioEngine() the registry owns (made before
//              the manager); then audioMgr->init(*configMgr): volumes from the settings, the
//              role names from sound_general. Its onUpdate is FramePhases::setAudio.
//   ResMgr     create<ResMgr>(*configMgr, ResMgr::DownloadService([this]() -> DownloadProxy* {
//                  return _netMgr ? &_netMgr->getDownloadProxy() : nullptr; }))
//              (made before the network manager, so the service is looked up per request).
//   SceneMgr   create<SceneMgr>(*eventMgr, sceneContext), sceneContext a RegistrySceneContext(*this)
//              (app/UI/Scences/RegistrySceneContext.h) the registry owns; frame chain:
//              network, FramePhases::of(sceneMgr), FramePhases::of(gameMgr).
//   PlazaMgr   create<PlazaMgr>(); after LoginProxy: plazaMgr->init(PlazaMgr::Services{popParent, ...}),
//              popParent being [this]() -> engine::Node* { return _sceneMgr->getCurScene(); }.
//   GameMgr    create<GameMgr>(popParent), then gameMgr->init().
//   HeadMgr    create<HeadMgr>(*plazaMgr, *configMgr, engine::FileUtils::getInstance(),
//                  _netMgr->getDownloadProxy()).
//   NoviceGuideMgr  create<NoviceGuideMgr>().
//   At the end sceneMgr->gotoLoginScene(); ILoginContext::isInLoginScene can answer
//   sceneMgr->isInLoginScene().

#include "app/GameManager/IBattleScenes.h"
#include "app/UI/Scences/BaseScene.h"
#include "app/UI/UIConfig.h"
#include "engine/core/NodeRef.h"

#include <memory>
#include <string_view>

class EventMgr;
class ISceneContext;

// Changes between the client's scenes and passes the frame phases to the current one. A
// change pre-exits the scene being left before the next one is made; the new scene becomes
// current at the end of the next late update that runs (at once for the very first change),
// and only then goes to the director, which shows it from the following frame. Until then
// the old scene stays the running and current one, also through frames that are skipped.
class SceneMgr : public IBattleScenes {
public:
    // Listens to the scene-change ids on the bus; both outlive the manager.
    SceneMgr(EventMgr& eventMgr, ISceneContext& context);
    ~SceneMgr() override;
    SceneMgr(const SceneMgr&) = delete;
    SceneMgr& operator=(const SceneMgr&) = delete;

    // Nothing when the current scene is already of that kind (or the pending one is).
    void gotoLoginScene();
    void gotoPlazaScene();
    void gotoGameScene() override;
    // Without the test.
    void gotoUpdateScene();

    BaseScene* getCurScene() const { return _curScene.get(); }
    // The scene waiting for the end of the late update, or nullptr.
    BaseScene* getPendingScene() const { return _pendingScene.get(); }
    bool isInLoginScene() const { return isIn(UIConfig::LOGIN); }
    bool isInPlazaScene() const { return isIn(UIConfig::PLAZA); }
    bool isInGameScene() const override { return isIn(UIConfig::GAME); }
    IBattleScene* getBattleScene() const override;
    bool isInUpdateScene() const { return isIn(UIConfig::UPDATE); }

    void onPreUpdate(double dt);
    void onUpdate(double dt);
    void onLateUpdate(double dt);

private:
    bool isIn(const SceneEntry& entry) const;
    void gotoIfNotIn(const SceneEntry& entry);
    void changeTo(const SceneEntry& entry);

    EventMgr& _eventMgr;
    ISceneContext& _context;
    engine::NodeRef<BaseScene> _curScene;
    std::unique_ptr<BaseScene> _pendingScene;
};
