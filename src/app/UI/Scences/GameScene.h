#pragma once

#include "app/GameManager/IBattleScenes.h"
#include "app/UI/Game/BattleLayers.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/Scences/BaseScene.h"

#include <memory>

namespace engine {
class PhysicsWorld;
} // namespace engine

// The battle scene: the battle's layers (BattleLayers: gate layer, HUD, curtain, the physics
// world stepped once per update) hosted by the scene manager's scene, with the player's head
// from the head manager.
class GameScene final : public BaseScene, public IBattleScene {
    KIND_CLASS(GameScene)
public:
    static constexpr int kGateLayerOrder = BattleLayers::kGateLayerOrder;
    static constexpr int kUILayerOrder = BattleLayers::kUILayerOrder;

    explicit GameScene(ISceneContext& context);
    ~GameScene() override;

    void onPreUpdate(double dt) override { _layers->onPreUpdate(dt); }
    void onUpdate(double dt) override { _layers->onUpdate(dt); }
    void onLateUpdate(double dt) override { _layers->onLateUpdate(dt); }
    void preExit() override { _layers->preExit(); }

    // A new gate's node: the HUD is reset for it, then the node joins the gate layer.
    void setGateNode(std::unique_ptr<engine::Node> node) override { _layers->setGateNode(std::move(node)); }
    void addCtlLayer(std::unique_ptr<engine::Node> node) { _layers->addCtlLayer(std::move(node)); }
    UILayer* getUILayer() override { return _layers->getUILayer(); }

    engine::PhysicsWorld* getPhysicsWorld() const override { return _layers->getPhysicsWorld(); }
    engine::Node* getGateLayer() const { return _layers->getGateLayer(); }
    engine::Node* getCtlLayer() const { return _layers->getCtlLayer(); }
    TransLayer* getTransLayer() const { return _layers->getTransLayer(); }

private:
    std::unique_ptr<BattleLayers> _layers;
};
