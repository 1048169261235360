#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Node;
class PhysicsBodyComponent;
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

// A non-static body carried by a world view (no gravity, detection only).
std::unique_ptr<engine::PhysicsBodyComponent> makeViewBody(engine::PhysicsWorld& world, engine::Node& view);

// A box of the widget's size, centred at the widget's position taken in the view's own
// unscaled space and multiplied by `offsetScale`; the size is not scaled.
engine::PhysicsShape* addViewBox(engine::PhysicsBodyComponent& body, engine::Node& view, const engine::Node& widget,
                                 float offsetScale, std::uint32_t category, std::uint32_t contactMask);
