#pragma once

#include "app/GameManager/IBattleScenes.h"
#include "app/UI/Game/BattleLayers.h"
#include "engine/core/NodeRef.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>

class EventMgr;
class UILayer;

namespace battle_harness {

// The scenes and the lobby's hand-offs that the battle harness drives a battle through: the
// client's scene manager and lobby (LobbyBattleHarness), or BattleScenes without either.
class BattleFrontend {
public:
    virtual ~BattleFrontend() = default;
    virtual IBattleScenes& scenes() = 0;
    // The current scene (the battle's pop-ups join it), nullptr before the first.
    virtual engine::Node* currentScene() const = 0;
    // The battle scene's HUD, nullptr outside the battle scene.
    virtual UILayer* hud() const = 0;
    virtual void onPreUpdate(double dt) = 0;
    virtual void onUpdate(double dt) = 0;
    virtual void onLateUpdate(double dt) = 0;
    // The lobby's scene, after the logins.
    virtual void gotoLobby() = 0;
    virtual bool isInLobby() const = 0;
    // The pause and settlement pop-ups ask for the lobby.
    virtual bool reqGotoPlaza() = 0;
};

// A battle scene without the client's scenes: a plain scene hosting the battle's layers (gate
// layer, HUD, curtain, physics world), run by the director, so touches reach the HUD and the
// pop-ups through the engine's input as in the game scene.
class BattleTestScene final : public engine::Scene, public IBattleScene {
public:
    explicit BattleTestScene(BattleLayers::Services services);
    ~BattleTestScene() override;

    BattleLayers& layers() { return *_layers; }
    engine::PhysicsWorld* getPhysicsWorld() const override { return _layers->getPhysicsWorld(); }
    void setGateNode(std::unique_ptr<engine::Node> node) override { _layers->setGateNode(std::move(node)); }

private:
    std::unique_ptr<BattleLayers> _layers;
};

// The battle's scenes without the scene manager and the lobby: a plain scene stands in for the
// lobby's, and the battle scene is a BattleTestScene. Scenes change as the scene manager changes
// them (the scene left is pre-exited; the new one becomes current at the end of the next late
// update, at once for the very first change), on the same bus events (SCENE.GOTO_GAME and
// SCENE.GOTO_PLAZA). A return to the lobby is only asked of the server: the lobby's answer is
// the lobby's (LobbyBattleHarness).
class BattleScenes final : public IBattleScenes, public BattleFrontend {
public:
    BattleScenes(EventMgr& events, std::function<BattleLayers::Services()> services,
                 std::function<bool()> reqGotoPlaza);
    ~BattleScenes() override;
    BattleScenes(const BattleScenes&) = delete;
    BattleScenes& operator=(const BattleScenes&) = delete;

    bool isInGameScene() const override;
    void gotoGameScene() override;
    IBattleScene* getBattleScene() const override { return getGameScene(); }
    BattleTestScene* getGameScene() const;

    IBattleScenes& scenes() override { return *this; }
    engine::Node* currentScene() const override { return _curScene.get(); }
    UILayer* hud() const override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void gotoLobby() override;
    bool isInLobby() const override;
    bool reqGotoPlaza() override;
    // Returns asked for so far.
    int lobbyRequests() const { return _lobbyRequests; }

private:
    static bool isLobby(const engine::Scene* scene);
    void changeTo(std::unique_ptr<engine::Scene> scene);
    static void preExit(engine::Scene* scene);

    EventMgr& _events;
    std::function<BattleLayers::Services()> _services;
    std::function<bool()> _reqGotoPlaza;
    engine::NodeRef<engine::Scene> _curScene;
    std::unique_ptr<engine::Scene> _pendingScene;
    int _lobbyRequests = 0;
};

} // namespace battle_harness
