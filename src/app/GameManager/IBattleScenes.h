#pragma once

namespace engine {
class PhysicsWorld;
}

// The battle scene as the battle sees it (the game scene implements it).
class IBattleScene {
public:
    virtual ~IBattleScene() = default;
    virtual engine::PhysicsWorld* getPhysicsWorld() const = 0;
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
