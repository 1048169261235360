#pragma once

#include "engine/core/Scene.h"
#include "utils/KindObject.h"

class ISceneContext;
class UILayer;

// Base of the client's scenes. The scene manager creates one on every change, passes the
// frame phases to the current one and calls preExit before the next scene is created; the
// scene's name is also the class name that kind tests look for.
class BaseScene : public engine::Scene, public virtual KindObject {
    KIND_CLASS(BaseScene)
public:
    explicit BaseScene(ISceneContext& context);
    ~BaseScene() override;

    virtual void onPreUpdate(double dt) {}
    virtual void onUpdate(double dt) {}
    virtual void onLateUpdate(double dt) {}
    // Releases the scene's listeners and resources; runs once.
    virtual void preExit() {}
    // The battle HUD; none elsewhere.
    virtual UILayer* getUILayer() { return nullptr; }

protected:
    ISceneContext& context() { return _context; }
    // Drops the sprite frames that nothing uses (each scene does when it is built).
    static void removeUnusedSpriteFrames();

private:
    ISceneContext& _context;
};
