/*
 * Answers questions about a touching shape by following it to its body, carrier, node, view and
 * script, giving nullptr at the first missing link.
 */
#include "app/GameManager/ContactShape.h"

#include "app/UI/MyNode.h"
#include "engine/core/NodeCastCache.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"

#include <cstdint>

namespace ContactShape {

IScript* scriptOf(const engine::PhysicsShape* shape)
{
    if (shape == nullptr || shape->body() == nullptr) {
        return nullptr;
    }
    engine::IPhysicsCarrier* carrier = shape->body()->carrier();
    if (carrier == nullptr) {
        return nullptr;
    }
    engine::Node* node = carrier->carrierNode();
    // A carrier that names no node may be a node itself.
    if (node == nullptr) {
        node = dynamic_cast<engine::Node*>(carrier);
    }
    static engine::NodeCastCache<MyNode> views;
    MyNode* view = views.of(node);
    return view != nullptr ? view->getScript() : nullptr;
}

bool isCategory(const engine::PhysicsShape* shape, int category)
{
    // Shared bits are enough: category 6 matches 2 or 4, but not 1.
    return shape != nullptr && (shape->category() & static_cast<std::uint32_t>(category)) != 0;
}

} // namespace ContactShape
