#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
class Timeline;
} // namespace engine

// The view of an exit door: the door layout of its colour with its effect, both looping,
// and a box that the hero's body touches to leave the gate.
class DoorNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(DoorNode)
public:
    using Callback = std::function<void()>;

    // `colour` is one of DEFINE::door_color ("blue", "red").
    DoorNode(engine::PhysicsWorld* world, std::string colour);
    static std::unique_ptr<DoorNode> create(engine::PhysicsWorld* world, std::string colour)
    {
        return std::make_unique<DoorNode>(world, std::move(colour));
    }
    ~DoorNode() override;

    void playLoopAni();
    // "start" once on the door and its effect; the callback runs once when the door's ends.
    void playTransAni(Callback callback);

    const std::string& getColour() const { return _colour; }
    engine::Node* getDoor() const { return _door.get(); }
    engine::Node* getEffect() const { return _effect.get(); }
    engine::Timeline* getDoorTimeline() const;
    engine::Timeline* getEffectTimeline() const;
    engine::PhysicsShape* getBox() const { return _box; }

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    void initColider();
    void onDoorEnd();

    engine::PhysicsWorld* _world;
    std::string _colour;
    engine::NodeRef<engine::Node> _door;
    engine::NodeRef<engine::Node> _effect;
    std::unique_ptr<engine::PhysicsBodyComponent> _body;
    engine::PhysicsShape* _box = nullptr;
    Callback _transCallback;
};
