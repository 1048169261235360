/*
 * Connects a physics world's contact events to the views that own the touching shapes, and filters
 * which pairs the world reports at all. The installed listener turns each callback into a Phase,
 * and relay then calls the matching ICollision handler from both sides of the pair. Each view is
 * looked up from its shape just before its own delivery, so the second lookup sees whatever the
 * first handler changed.
 */
#include "app/UI/Game/Map/MapContactRelay.h"

#include "app/Define/ContactRule.h"
#include "app/Define/DEFINE.h"
#include "app/UI/Game/ICollision.h"
#include "engine/core/Node.h"
#include "engine/core/NodeCastCache.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Gives null for a shape without a body or carrier, and for a carrier that is no ICollision; relay
// then skips that side and still serves the other one.
ICollision* viewOf(const engine::PhysicsShape* shape)
{
    if (shape == nullptr || shape->body() == nullptr) {
        return nullptr;
    }
    engine::IPhysicsCarrier* carrier = shape->body()->carrier();
    if (carrier == nullptr) {
        return nullptr;
    }
    if (engine::Node* node = carrier->carrierNode(); node != nullptr) {
        // Static, so the cast results are shared by all calls instead of being worked out again
        // for each contact.
        static engine::NodeCastCache<ICollision> views;
        return views.of(node);
    }
    // A node that carries its body itself lives as long as the body it carries (a component
    // whose node is gone is no view).
    return dynamic_cast<ICollision*>(carrier);
}

enum class Phase { begin, preSolve, postSolve, separate };

void relay(Phase phase, const engine::PhysicsContactEvent& event)
{
    // Only begin gives shape A +1. The other three phases give it -1, and the negation in the
    // second delivery gives shape B +1.
    const int signA = phase == Phase::begin ? 1 : -1;
    auto deliver = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
        ICollision* view = viewOf(self);
        if (view == nullptr) {
            return;
        }
        switch (phase) {
        case Phase::begin:
            view->onContactBegin(self, other, &event.contact, sign);
            break;
        case Phase::preSolve:
            view->onContactPreSolve(self, other, &event.contact, sign);
            break;
        case Phase::postSolve:
            view->onContactPostSolve(self, other, &event.contact, sign);
            break;
        case Phase::separate:
            view->onContactSeparate(self, other, &event.contact, sign);
            break;
        }
    };
    deliver(event.shapeA, event.shapeB, signA);
    // The first handler may have destroyed the other shape's body; the world keeps the
    // shape readable for the rest of the dispatch.
    deliver(event.shapeB, event.shapeA, -signA);
}

} // namespace

void installMapContactRelay(engine::PhysicsWorld& world)
{
    engine::PhysicsContactListener listener;
    listener.onBegin = [](const engine::PhysicsContactEvent& event) {
        relay(Phase::begin, event);
        return false;
    };
    listener.onPreSolve = [](const engine::PhysicsContactEvent& event) {
        relay(Phase::preSolve, event);
        return false;
    };
    listener.onPostSolve = [](const engine::PhysicsContactEvent& event) { relay(Phase::postSolve, event); };
    listener.onSeparate = [](const engine::PhysicsContactEvent& event) { relay(Phase::separate, event); };
    world.setContactListener(std::move(listener));
}

void installContactReadFilter(engine::PhysicsWorld& world)
{
    world.setPairClassFilter([](std::uint32_t categoryA, int tagA, std::uint32_t categoryB, int tagB) {
        // isContactRead takes signed ints, so the unsigned category bits are cast before the
        // lookup.
        return DEFINE::coliderFlag::isContactRead(static_cast<int>(categoryA), tagA, static_cast<int>(categoryB), tagB);
    });
}
