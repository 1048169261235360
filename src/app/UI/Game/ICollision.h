#pragma once

#include "utils/KindObject.h"

class IScript;
class MyNode;

namespace engine {
class PhysicsContact;
class PhysicsShape;
} // namespace engine

// The contact forwarder of battle view nodes: each hook hands its arguments unchanged to the
// node's bound model object. A node that has no bound object (it is not a MyNode) logs it.
class ICollision : public virtual KindObject {
    KIND_CLASS(ICollision)
public:
    ICollision() = default;
    ~ICollision() override = default;
    ICollision(const ICollision&) = delete;
    ICollision& operator=(const ICollision&) = delete;

    virtual void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                const engine::PhysicsContact* contact, int sign);
    virtual void onContactPreSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign);
    virtual void onContactPostSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                    const engine::PhysicsContact* contact, int sign);
    virtual void onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign);

private:
    // The bound model, or nullptr after logging which hook had nobody to go to.
    IScript* modelFor(const char* hook);

    // The view this forwarder belongs to, found on the first contact (every event asks).
    MyNode* _view = nullptr;
    bool _viewFound = false;
};
