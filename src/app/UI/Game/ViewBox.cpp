/*
 * Gives a world view a physics body and attaches boxes to it that follow the layout of the view's
 * widgets. makeViewBody comes first, since addViewBox needs its component, and both must be given
 * the same view for the offsets to fit the body.
 */
#include "app/UI/Game/ViewBox.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"

std::unique_ptr<engine::PhysicsBodyComponent> makeViewBody(engine::PhysicsWorld& world, engine::Node& view)
{
    engine::PhysicsBodyDef def;
    // The body carries a plain pointer back to its view and does not keep the view alive.
    def.userData = &view;
    return std::make_unique<engine::PhysicsBodyComponent>(world, view, def);
}

engine::PhysicsShape* addViewBox(engine::PhysicsBodyComponent& body, engine::Node& view, const engine::Node& widget,
                                 float offsetScale, std::uint32_t category, std::uint32_t contactMask)
{
    engine::PhysicsBody* physics = body.body();
    if (physics == nullptr) {
        return nullptr;
    }
    // Walk up to the view adding positions, so neither the view's nor the widget's own scale
    // reaches the offset.
    engine::Vec2 offset = widget.getPosition();
    // Only positions are summed: a widget at (10, 20) in a parent at (5, 0) gives (15, 20), and an
    // offsetScale of 0.5 makes that (7.5, 10). If the widget is not below the view, the walk ends
    // at the root.
    for (const engine::Node* node = widget.getParent(); node != nullptr && node != &view; node = node->getParent()) {
        offset = offset + node->getPosition();
    }
    const engine::Size size = widget.getContentSize();
    engine::PhysicsShapeFilter filter;
    filter.category = category;
    filter.contactMask = contactMask;
    return physics->addBox({size.width, size.height}, {offset.x * offsetScale, offset.y * offsetScale}, filter);
}
