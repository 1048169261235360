#pragma once

namespace engine {
class PhysicsWorld;
}

// Hands every contact of the world to the views carrying both shapes' bodies, as the battle
// scene does (own shape first; begin +1 for shape A, -1 for B), and answers begin and
// pre-solve with false. The battle's layers use it, and so do the path-network generator tool,
// tests and benchmarks that run a map without them.
void installMapContactRelay(engine::PhysicsWorld& world);

// Leaves out of the world the pairs no model reads (DEFINE::coliderFlag::isContactRead), so
// crowds of monsters and bullets do not pay for contacts nobody hears of.
void installContactReadFilter(engine::PhysicsWorld& world);
