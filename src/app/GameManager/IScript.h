#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "utils/KindObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class PhysicsShape;
class PhysicsContact;
} // namespace engine

// Base of every script object: a program-wide id in creation order, an optional view node
// (held weakly: the scene graph owns it and may destroy it at any time), empty frame hooks
// and contact hooks that report when a class with a body forgot to override them.
//
// In a class that also derives from a scene-graph node, IScript's getName and getPosition
// are the ones meant: bring them in with USE_SCRIPT_LOOKUP().
class IScript : public virtual KindObject {
    KIND_CLASS(IScript)
public:
    IScript();
    ~IScript() override;
    IScript(const IScript&) = delete;
    IScript& operator=(const IScript&) = delete;

    std::int64_t getObjID() const { return _objID; }

    virtual void onPreUpdate(double dt) {}
    virtual void onUpdate(double dt) {}
    virtual void onLateUpdate(double dt) {}

    // Binds a view of kind MyNode both ways and keeps it as this object's node; any other
    // node is ignored. The first form is for a node that already has an owner (a parent);
    // with the second this object keeps the node until addTo hands it to a parent.
    void bindNode(engine::Node* node);
    void bindNode(std::unique_ptr<engine::Node> node);
    // The node while it exists, else nullptr.
    engine::Node* getNode() const;

    virtual void reset() {}
    virtual void exit() {}

    // The most derived class's name.
    const std::string& getName() const { return classInfo().name(); }
    // The node's position taken as a world point in its parent's space, from the parent's
    // anchor point (the position on the map for battle objects); nothing without node or parent.
    std::optional<engine::Vec2> getWorldPosition() const;
    // The node's position in its parent's space; nothing without a node.
    std::optional<engine::Vec2> getPosition() const;

    // (own shape, other shape, contact, side sign) as the battle scene hands them on.
    virtual void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                const engine::PhysicsContact* contact, int sign);
    virtual void onContactPreSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign);
    virtual void onContactPostSolve(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                    const engine::PhysicsContact* contact, int sign);
    virtual void onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                                   const engine::PhysicsContact* contact, int sign);

    // Adds the node to the parent as a child when both exist (moving it when it has a parent).
    void addTo(engine::Node* parent);
    // Actors answer their aim point.
    virtual std::optional<engine::Vec2> getBodyTargetWorldPos() { return std::nullopt; }

protected:
    // A node of the object's own (such as the root of its loaded layout), not bound back.
    void setNode(engine::Node* node);

private:
    void unbindView();

    std::int64_t _objID = 0;
    engine::NodeRef<engine::Node> _node;
    std::unique_ptr<engine::Node> _ownedNode; // a bound node not yet given to a parent
};

// getWorldPosition for many objects in a row (an area query over the monsters): the parent's
// world-to-node transform is worked out again only when the parent differs from the last
// one's. The answers are getWorldPosition's; the scene must not change during the batch.
class WorldPositionBatch {
public:
    std::optional<engine::Vec2> of(const IScript& script);

private:
    const engine::Node* _parent = nullptr;
    engine::AffineTransform _toParent;
    engine::Vec2 _anchor;
};

// In a class with a scene-graph base and IScript: IScript answers these two.
#define USE_SCRIPT_LOOKUP()       \
public:                           \
    using IScript::getName;       \
    using IScript::getPosition;   \
                                  \
private:
