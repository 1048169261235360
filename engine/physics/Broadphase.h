#pragma once

// Inside the adapter only: the world's broadphase and its table of near pairs.

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_shape.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class PhysicsBody;
class PhysicsShape;

namespace physics_detail {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// One convex piece of a shape (a circle, an edge, or one convex part of a polygon). Its slot
// is freed only after the next pair pass has dropped every pair that names it.
struct Piece {
    PhysicsShape* shape = nullptr; // read only while !dead
    PhysicsBody* body = nullptr;
    const b2Shape* geometry = nullptr;
    b2AABB box{}; // tight (with the polygon skin), at the body's current placement
    std::int32_t proxy = b2_nullNode; // b2_nullNode while the body is switched off
    std::uint32_t tree = 0;
    std::uint32_t category = 0;
    std::uint32_t mask = 0;
    // Pose clock value when its category or mask last changed: its pairs are asked again.
    std::uint32_t filterStamp = 0;
    std::uint64_t queriedStep = 0;
    b2Shape::Type type = b2Shape::e_circle;
    bool isStatic = false;
    bool dead = true;
    bool buffered = false; // in the move buffer: looks for new partners at the next step
};

// Two pieces whose fat boxes overlap and that the filters let meet. A and B in the order
// Box2D's manifold functions take them.
struct Pair {
    std::uint32_t pieceA = kNone;
    std::uint32_t pieceB = kNone;
    std::uint32_t newer = kNone; // the pair list, in the order the pairs were found
    std::uint32_t older = kNone;
    std::uint32_t record = kNone; // the world's contact record while touching
    std::uint32_t evaluated = 0; // pose clock value after which a pose change re-evaluates it
    bool touching = false;
};

// Pieces of one category value: a query only visits the trees its mask names.
struct CategoryTree {
    std::uint32_t category = 0;
    b2DynamicTree tree;
};

struct Broadphase {
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> freePieces;
    std::vector<std::uint32_t> deadPieces; // freed after the next pair pass
    std::vector<std::unique_ptr<CategoryTree>> trees;
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> freePairs;
    std::uint32_t newestPair = kNone;
    std::uint32_t oldestPair = kNone;
    std::unordered_map<std::uint64_t, std::uint32_t> pairByKey;
    std::vector<std::uint32_t> moveBuffer;

    static std::uint64_t key(std::uint32_t a, std::uint32_t b)
    {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }
    const b2AABB& fatBox(const Piece& piece) const { return trees[piece.tree]->tree.GetFatAABB(piece.proxy); }
};

} // namespace physics_detail
} // namespace engine
