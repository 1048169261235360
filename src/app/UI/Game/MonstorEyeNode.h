#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"

#include <memory>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

// A monster's sight line: one edge from the view's origin along its +x axis, 1.5 times the
// sight range long, that meets walls, water and (outside path-network generation) the hero.
// The model turns it toward its target each frame and reads what it touches.
class MonstorEyeNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(MonstorEyeNode)
public:
    // Kind 2 of updateColider switches the line off and keeps its shape.
    static constexpr int kColiderOff = 2;

    MonstorEyeNode(engine::PhysicsWorld* world, float range);
    static std::unique_ptr<MonstorEyeNode> create(engine::PhysicsWorld* world, float range)
    {
        return std::make_unique<MonstorEyeNode>(world, range);
    }
    ~MonstorEyeNode() override;

    void updateColider(int kind);
    void active(bool flag);
    // Turns the line toward a world point; a point on the view's own position keeps the turn.
    void changeDir(engine::Vec2 worldPos);

    float getRange() const { return _range; }
    engine::PhysicsBodyComponent* getBody() const { return _body.get(); }
    // The edge, or nullptr before the first updateColider that adds it.
    engine::PhysicsShape* getLine() const;

    void pause() {}
    void resume() {}
    void unuse() {}
    void reuse() {}
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::PhysicsWorld* _world;
    float _range;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
};
