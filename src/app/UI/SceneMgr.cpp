/*
 * Switches scenes in two steps. Bus events or direct calls lead to changeTo, which pre-exits the
 * scene being left, builds the next one through its table entry and parks it in _pendingScene;
 * onLateUpdate then makes it current and hands it to the director. With no current scene the
 * second step happens at once. _curScene is only a reference, as the director takes ownership,
 * while _pendingScene owns its scene until the handover.
 */
#include "app/UI/SceneMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "engine/core/Director.h"


SceneMgr::SceneMgr(EventMgr& eventMgr, ISceneContext& context) : _eventMgr(eventMgr), _context(context)
{
    namespace ids = MyEvent::SCENE;
    _eventMgr.registerEventByID(ids::GOTO_LOGIN, [this](const EventTarget&, const EventArgs&) { gotoLoginScene(); }, this);
    _eventMgr.registerEventByID(ids::GOTO_PLAZA, [this](const EventTarget&, const EventArgs&) { gotoPlazaScene(); }, this);
    _eventMgr.registerEventByID(ids::GOTO_GAME, [this](const EventTarget&, const EventArgs&) { gotoGameScene(); }, this);
}

SceneMgr::~SceneMgr()
{
    namespace ids = MyEvent::SCENE;
    for (std::string_view id : {ids::GOTO_LOGIN, ids::GOTO_PLAZA, ids::GOTO_GAME}) {
        _eventMgr.unregisterEventByID(id, this);
    }
}

// Gives nullptr both with no current scene and with one that is not a battle scene.
IBattleScene* SceneMgr::getBattleScene() const { return dynamic_cast<IBattleScene*>(_curScene.get()); }

bool SceneMgr::isIn(const SceneEntry& entry) const
{
    const BaseScene* scene = _curScene.get();
    return scene != nullptr && isKindOf(scene, entry.name);
}

void SceneMgr::gotoLoginScene() { gotoIfNotIn(UIConfig::LOGIN); }
void SceneMgr::gotoPlazaScene() { gotoIfNotIn(UIConfig::PLAZA); }
void SceneMgr::gotoGameScene() { gotoIfNotIn(UIConfig::GAME); }
void SceneMgr::gotoUpdateScene() { changeTo(UIConfig::UPDATE); }

void SceneMgr::gotoIfNotIn(const SceneEntry& entry)
{
    if (isIn(entry)) {
        return;
    }
    // A second request for the scene already on its way is the same change.
    if (const BaseScene* pending = _pendingScene.get(); pending != nullptr && isKindOf(pending, entry.name)) {
        return;
    }
    changeTo(entry);
}

void SceneMgr::changeTo(const SceneEntry& entry)
{
    engine::Director& director = engine::Director::getInstance();
    if (_pendingScene) {
        // The current scene has been pre-exited already; the scene that never became
        // current is dropped, and lets go of its listeners first.
        std::unique_ptr<BaseScene> dropped = std::move(_pendingScene);
        dropped->preExit();
        director.releaseLater(std::move(dropped));
    } else if (BaseScene* current = _curScene.get(); current != nullptr) {
        current->preExit();
    }
    std::unique_ptr<BaseScene> scene = entry.create(_context);
    scene->setName(std::string(entry.name));
    if (!_curScene) {
        _curScene = engine::NodeRef<BaseScene>(scene.get());
        director.replaceScene(std::move(scene));
    } else {
        _pendingScene = std::move(scene);
    }
    // Fires as soon as the scene is built; unless it became current at once above, listeners that
    // ask for the current scene still get the old one.
    _eventMgr.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::SCENE_LOAD);
}

void SceneMgr::onPreUpdate(double dt)
{
    if (BaseScene* scene = _curScene.get(); scene != nullptr) {
        scene->onPreUpdate(dt);
    }
}

void SceneMgr::onUpdate(double dt)
{
    if (BaseScene* scene = _curScene.get(); scene != nullptr) {
        scene->onUpdate(dt);
    }
}

void SceneMgr::onLateUpdate(double dt)
{
    if (BaseScene* scene = _curScene.get(); scene != nullptr) {
        scene->onLateUpdate(dt);
    }
    // Runs after the old scene's phase, so a change asked for during this late update completes in
    // the same call, and the new scene gets none of this frame's phases. The reference is taken
    // before the move empties _pendingScene.
    if (_pendingScene) {
        _curScene = engine::NodeRef<BaseScene>(_pendingScene.get());
        engine::Director::getInstance().replaceScene(std::move(_pendingScene));
    }
}
