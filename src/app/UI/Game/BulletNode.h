#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <memory>
#include <optional>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
class Timeline;
} // namespace engine

// The view of a bullet: its visual (the bullet layout of a res, "loop" looping) and one box
// from the visual's collision widget, whose category and mask say whose bullet it is.
class BulletNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(BulletNode)
public:
    static constexpr const char* kCollisionPath = "/zidan/collision";

    // `res` -1: no visual of its own; the owner's bullet res comes with setResNode.
    // `scale` is the row's percentage / 100; `throughWall` 1 passes through walls.
    BulletNode(engine::PhysicsWorld* world, int res, float scale, int throughWall);
    static std::unique_ptr<BulletNode> create(engine::PhysicsWorld* world, int res, float scale, int throughWall)
    {
        return std::make_unique<BulletNode>(world, res, scale, throughWall);
    }
    ~BulletNode() override;

    // Takes the visual of `res` when the bullet has none of its own or when forced.
    void setResNode(std::optional<int> res, bool force);
    void initCollision();
    // 1 a monster's bullet, 2 the hero's; anything else touches nothing.
    void setFlag(int flag);
    // Degrees, clockwise; the box turns with the visual about the view's origin.
    void setAngle(float degrees);
    void enablePhysicsBody();
    void disablePhysicsBody();
    void unuse();
    void reuse();

    engine::Node* getVisual() const { return _visual.get(); }
    engine::Timeline* getTimeline() const;
    engine::PhysicsShape* getBox() const { return _box; }
    engine::PhysicsBodyComponent* getBody() const { return _body.get(); }
    bool hasOwnVisual() const { return !_noOwnVisual; }
    float getBulletScale() const { return _scale; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::PhysicsWorld* _world;
    float _scale;
    int _throughWall;
    bool _noOwnVisual = false;
    engine::NodeRef<engine::Node> _visual;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    engine::PhysicsShape* _box = nullptr;
};
