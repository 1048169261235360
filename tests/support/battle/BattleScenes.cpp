/*
 * Moves a battle test between a plain lobby scene and a battle scene, on direct calls or on two
 * SCENE bus events. Both requests end in changeTo, which gives the very first scene to the
 * director at once and parks a later one in _pendingScene until onLateUpdate swaps it in.
 * _curScene refers to the scene handed to the director, and the frame phases reach the battle's
 * layers through it; with the lobby current they do nothing there.
 */
#include "support/battle/BattleScenes.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/core/Director.h"

namespace battle_harness {

namespace {

constexpr const char* kLobbyName = "LobbyStandIn";

} // namespace

BattleTestScene::BattleTestScene(BattleLayers::Services services)
    : engine::Scene("BattleTestScene"), _layers(std::make_unique<BattleLayers>(*this, std::move(services)))
{
    _layers->addCurtain();
}

BattleTestScene::~BattleTestScene() = default;

BattleScenes::BattleScenes(EventMgr& events, std::function<BattleLayers::Services()> services,
                           std::function<bool()> reqGotoPlaza)
    : _events(events), _services(std::move(services)), _reqGotoPlaza(std::move(reqGotoPlaza))
{
    namespace ids = MyEvent::SCENE;
    // The lambdas capture this, so the handlers must go before the object does; the last argument
    // is the key by which the destructor takes both off again.
    _events.registerEventByID(ids::GOTO_PLAZA, [this](const EventTarget&, const EventArgs&) { gotoLobby(); }, this);
    _events.registerEventByID(ids::GOTO_GAME, [this](const EventTarget&, const EventArgs&) { gotoGameScene(); }, this);
}

BattleScenes::~BattleScenes()
{
    namespace ids = MyEvent::SCENE;
    _events.unregisterEventByID(ids::GOTO_PLAZA, this);
    _events.unregisterEventByID(ids::GOTO_GAME, this);
}

// The lobby is a plain engine::Scene with no type of its own, so its name tells it apart.
bool BattleScenes::isLobby(const engine::Scene* scene) { return scene != nullptr && scene->getName() == kLobbyName; }

BattleTestScene* BattleScenes::getGameScene() const { return dynamic_cast<BattleTestScene*>(_curScene.get()); }

bool BattleScenes::isInGameScene() const { return getGameScene() != nullptr; }

bool BattleScenes::isInLobby() const { return isLobby(_curScene.get()); }

UILayer* BattleScenes::hud() const
{
    BattleTestScene* scene = getGameScene();
    return scene != nullptr ? scene->layers().getUILayer() : nullptr;
}

void BattleScenes::gotoGameScene()
{
    // The pending scene counts too: a second request before the swap must not build another
    // battle.
    if (isInGameScene() || dynamic_cast<BattleTestScene*>(_pendingScene.get()) != nullptr) {
        return;
    }
    changeTo(std::make_unique<BattleTestScene>(_services()));
}

void BattleScenes::gotoLobby()
{
    if (isInLobby() || isLobby(_pendingScene.get())) {
        return;
    }
    changeTo(engine::Scene::create(kLobbyName));
}

void BattleScenes::preExit(engine::Scene* scene)
{
    // The cast gives null for the lobby and for no scene at all, so the first change passes
    // through here without effect.
    if (auto* battle = dynamic_cast<BattleTestScene*>(scene)) {
        battle->layers().preExit();
    }
}

void BattleScenes::changeTo(std::unique_ptr<engine::Scene> scene)
{
    engine::Director& director = engine::Director::getInstance();
    if (_pendingScene) {
        // The current scene was already pre-exited when this pending one was parked, so now the
        // dropped scene alone gets the call.
        std::unique_ptr<engine::Scene> dropped = std::move(_pendingScene);
        preExit(dropped.get());
        director.releaseLater(std::move(dropped));
    } else {
        preExit(_curScene.get());
    }
    if (!_curScene) {
        // The reference is taken first, as the move on the next line gives the pointer away.
        _curScene = engine::NodeRef<engine::Scene>(scene.get());
        director.replaceScene(std::move(scene));
    } else {
        _pendingScene = std::move(scene);
    }
}

void BattleScenes::onPreUpdate(double dt)
{
    if (BattleTestScene* scene = getGameScene()) {
        scene->layers().onPreUpdate(dt);
    }
}

void BattleScenes::onUpdate(double dt)
{
    if (BattleTestScene* scene = getGameScene()) {
        scene->layers().onUpdate(dt);
    }
}

void BattleScenes::onLateUpdate(double dt)
{
    if (BattleTestScene* scene = getGameScene()) {
        scene->layers().onLateUpdate(dt);
    }
    // Swapping after the layers' late update lets the old scene finish its frame; the new one
    // starts with the next phase call.
    if (_pendingScene) {
        _curScene = engine::NodeRef<engine::Scene>(_pendingScene.get());
        engine::Director::getInstance().replaceScene(std::move(_pendingScene));
    }
}

bool BattleScenes::reqGotoPlaza()
{
    // Counts refused requests too. Without a callback the request is granted.
    ++_lobbyRequests;
    return !_reqGotoPlaza || _reqGotoPlaza();
}

} // namespace battle_harness
