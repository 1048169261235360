#pragma once

#include <memory>

namespace engine {
class Node;
class PhysicsWorld;
}

// The battle scene as the battle sees it (the game scene implements it).
class IBattleScene {
public:
    virtual ~IBattleScene() = default;
    virtual engine::PhysicsWorld* getPhysicsWorld() const = 0;
    // Takes the gate's view root.
    virtual void setGateNode(std::unique_ptr<engine::Node> node) = 0;
};

// What the battle asks of the scene manager, so the battle needs none of the scenes' code.
class IBattleScenes {
public:
    virtual ~IBattleScenes() = default;
    virtual bool isInGameScene() const = 0;
    // Nothing when the battle scene is already current or pending.
    virtual void gotoGameScene() = 0;
    // The current scene when it is the battle's, else nullptr.
    virtual IBattleScene* getBattleScene() const = 0;
};
