#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <span>
#include <utility>

// Movement against touched shapes, shared by the hero and the monsters. Each touched shape
// gives a normal pointing from the actor toward it (the contact normal times the side sign);
// the directions still allowed form a cone between two unit edges that every further normal
// narrows.
class MathLogic {
public:
    struct Cone {
        engine::Vec2 edge1;
        engine::Vec2 edge2;
    };

    // Narrows the cone (in place) by one normal; false when nothing is left, the cone then
    // unchanged. Without a cone yet the normal's half plane becomes the cone.
    static bool getCanMoveDir(engine::Vec2 normal, std::optional<Cone>& cone);

    // Folds the normals in order, stopping at the first that leaves nothing (false).
    static bool foldNormals(std::span<const engine::Vec2> normals, std::optional<Cone>& cone);

    // A chasing monster touching the hero takes no step: zero direction and speed.
    static std::pair<engine::Vec2, float> getVelocityMonstor2ByRole() { return {engine::Vec2{}, 0.0F}; }

    static bool isOutsideCone(const Cone& cone, engine::Vec2 dir);

    // The direction to take: dir when inside the cone, else the first edge (edge1 first)
    // pointing along dir: dot > 0 for monsters, dot >= 0 for the hero (inclusive). Nothing
    // when neither edge does.
    static std::optional<engine::Vec2> fitToCone(const Cone& cone, engine::Vec2 dir, bool inclusive);

    // Each edge component within 0.000001 of 0, 1 or -1 becomes exactly that (monsters).
    static Cone snapCone(const Cone& cone);
};
