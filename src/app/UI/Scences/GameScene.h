#pragma once

#include "app/GameManager/IBattleScenes.h"
#include "app/UI/Scences/BaseScene.h"
#include "engine/core/NodeRef.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/TransLayer.h"

#include <memory>

namespace engine {
class PhysicsWorld;
struct PhysicsContactEvent;
class PhysicsShape;
} // namespace engine

class GameMgr;

// The battle scene. It owns the battle's physics world and steps it by hand once per
// update, right after the HUD's update, so every contact of a frame is found at one point;
// each contact goes to the view nodes of both bodies, and nothing is ever pushed apart.
class GameScene final : public BaseScene, public IBattleScene {
    KIND_CLASS(GameScene)
public:
    static constexpr int kGateLayerOrder = 1;
    static constexpr int kUILayerOrder = 2;

    explicit GameScene(ISceneContext& context);
    ~GameScene() override;

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void preExit() override;

    // A new gate's node: the HUD is reset for it, then the node joins the gate layer.
    void setGateNode(std::unique_ptr<engine::Node> node) override;
    void addCtlLayer(std::unique_ptr<engine::Node> node);
    UILayer* getUILayer() override { return _uiLayer.get(); }

    engine::PhysicsWorld* getPhysicsWorld() const override { return _world.get(); }
    engine::Node* getGateLayer() const { return _gateLayer.get(); }
    engine::Node* getCtlLayer() const { return _ctlLayer.get(); }
    TransLayer* getTransLayer() const { return _transLayer.get(); }

private:
    enum class Phase { begin, preSolve, postSolve, separate };
    void dispatchContact(Phase phase, const engine::PhysicsContactEvent& event);

    std::unique_ptr<engine::PhysicsWorld> _world;
    engine::NodeRef<engine::Node> _gateLayer;
    engine::NodeRef<engine::Node> _ctlLayer;
    engine::NodeRef<UILayer> _uiLayer;
    engine::NodeRef<TransLayer> _transLayer;
    GameMgr* _gameMgr = nullptr;
    bool _listening = false;
};
