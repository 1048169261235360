#pragma once

namespace engine {
class PhysicsWorld;
}

// Hands every contact of the world to the views carrying both shapes' bodies, as the battle
// scene does (own shape first; begin +1 for shape A, -1 for B), and answers begin and
// pre-solve with false. For running a map and its path network without a battle scene: the
// path-network generator tool, tests and benchmarks.
void installMapContactRelay(engine::PhysicsWorld& world);

// Leaves out of the world the pairs no model reads (DEFINE::coliderFlag::isContactRead), so
// crowds of monsters and bullets do not pay for contacts nobody hears of.
void installContactReadFilter(engine::PhysicsWorld& world);
