#pragma once

namespace engine {
class PhysicsShape;
}

class IScript;

// What the battle's contact handlers ask of a touching shape.
namespace ContactShape {

// The script behind the shape's body (its view's script), or nullptr when the body carries none.
IScript* scriptOf(const engine::PhysicsShape* shape);

// True when the shape's category has any bit of `category`.
bool isCategory(const engine::PhysicsShape* shape, int category);

} // namespace ContactShape
