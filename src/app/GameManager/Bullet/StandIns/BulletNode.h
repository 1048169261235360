#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"

#include <memory>
#include <string>

namespace engine {
class PhysicsWorld;
} // namespace engine

// Stand-in for the bullet view until the battle views land: a node carrying one box (a capsule
// of fixed size times the scale) whose category and mask follow the shooter's side.
class BulletNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(BulletNode)
public:
    static constexpr float kLength = 24.0F;
    static constexpr float kWidth = 8.0F;

    // world may be null (no box).
    BulletNode(engine::PhysicsWorld* world, std::string resource, float scale, bool throughWall);

    // The resource is taken only when the row names -1 (or force is set).
    void setResNode(const std::string& resource, bool force);
    const std::string& getResource() const { return _resource; }
    // 1 monster bullet, 2 hero bullet: the box's category and contact mask (less the wall bit
    // for a through-wall bullet).
    void setFlag(int flag);
    // Degrees, clockwise; the box turns with the view.
    void setAngle(float degrees) { setRotation(degrees); }
    void enablePhysicsBody();
    void disablePhysicsBody();
    bool isBodyEnabled() const;
    void reuse();
    void unuse();
    bool isPaused() const { return _paused; }
    engine::PhysicsBody* getBody() const { return _body ? _body->body() : nullptr; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    std::string _resource;
    bool _throughWall = false;
    bool _paused = false;
};
