#pragma once

// Inside the adapter only: the world's broadphase and its table of near pairs.

#include "engine/base/KeyTable.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

#include <algorithm>
#include <bit>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PhysicsBody;
class PhysicsShape;

namespace physics_detail {

constexpr std::uint32_t kNone = KeyTable::kNone;

// One convex piece of a shape (a circle, an edge, or one convex part of a polygon). Its slot
// is freed only after the next pair pass has dropped every pair that names it.
struct Piece {
    PhysicsShape* shape = nullptr; // read only while !dead
    PhysicsBody* body = nullptr;
    const b2Shape* geometry = nullptr;
    b2AABB box{}; // tight (with the polygon skin), at the body's current placement
    b2AABB fat{}; // its tree's fat box, copied whenever the tree sets it
    // Its points that bound the box (corners, ends, a circle's centre), least and greatest,
    // turned by the rotation (turnC, turnS) but not moved: a move that keeps the turn gives the
    // box from these, the position and the skin alone (see turnReach).
    b2Vec2 reachLow{};
    b2Vec2 reachHigh{};
    float skin = 0.0f; // the geometry's radius: a circle's, else the polygon skin
    float turnC = 0.0f;
    float turnS = 0.0f;
    bool turnKnown = false;
    std::int32_t proxy = b2_nullNode; // b2_nullNode while the body is switched off
    std::uint32_t tree = 0;
    std::uint32_t part = 0; // its place among its shape's pieces
    std::uint32_t category = 0;
    std::uint32_t mask = 0;
    // Pose clock value when its category or mask last changed: its pairs are asked again.
    std::uint32_t filterStamp = 0;
    // Its body's pose stamp, copied whenever the piece is placed while in a tree (the pair
    // pass reads it here instead of in the body).
    std::uint32_t poseStamp = 0;
    std::uint64_t queriedStep = 0;
    b2Shape::Type type = b2Shape::e_circle;
    bool isStatic = false;
    bool dead = true;
    bool buffered = false; // in the move buffer: looks for new partners at the next step
    // Its fat box at the last pair pass, while it has stayed in its tree with the same
    // category and mask since: every partner that overlapped it then is paired or refused.
    b2AABB passFat{};
    bool passSettled = false;
};

// Takes the piece's reach at the rotation q unless it holds it already (compared bit for bit:
// the signs of zeros reach the sums).
inline void turnReach(Piece& piece, const b2Rot& q)
{
    if (piece.turnKnown && std::bit_cast<std::uint32_t>(piece.turnC) == std::bit_cast<std::uint32_t>(q.c) &&
        std::bit_cast<std::uint32_t>(piece.turnS) == std::bit_cast<std::uint32_t>(q.s)) {
        return;
    }
    const b2Shape& geometry = *piece.geometry;
    const b2Vec2* points = nullptr;
    int count = 0;
    b2Vec2 ends[2];
    switch (geometry.GetType()) {
    case b2Shape::e_circle:
        points = &static_cast<const b2CircleShape&>(geometry).m_p;
        count = 1;
        break;
    case b2Shape::e_edge:
        ends[0] = static_cast<const b2EdgeShape&>(geometry).m_vertex1;
        ends[1] = static_cast<const b2EdgeShape&>(geometry).m_vertex2;
        points = ends;
        count = 2;
        break;
    case b2Shape::e_polygon:
        points = static_cast<const b2PolygonShape&>(geometry).m_vertices;
        count = static_cast<const b2PolygonShape&>(geometry).m_count;
        break;
    default: break;
    }
    // Box2D's rotation of a point (b2Mul without the position), least and greatest as its
    // ComputeAABB picks them.
    for (int i = 0; i < count; ++i) {
        const b2Vec2 v = points[i];
        const b2Vec2 turned(q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y);
        piece.reachLow = i == 0 ? turned : b2Min(piece.reachLow, turned);
        piece.reachHigh = i == 0 ? turned : b2Max(piece.reachHigh, turned);
    }
    piece.turnC = q.c;
    piece.turnS = q.s;
    piece.turnKnown = true;
}

// The piece's tight box at the position p, its reach taken at the turn: the same to the bit
// as Box2D's ComputeAABB there (rounding keeps the order of sums, so moving the least point
// first or the least moved point gives the same float).
inline b2AABB placedBox(const Piece& piece, const b2Vec2& p)
{
    const float skin = piece.skin;
    b2AABB box;
    box.lowerBound.Set((piece.reachLow.x + p.x) - skin, (piece.reachLow.y + p.y) - skin);
    box.upperBound.Set((piece.reachHigh.x + p.x) + skin, (piece.reachHigh.y + p.y) + skin);
    return box;
}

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

// Pair slots by their pieces' key, asked once per candidate a query finds.
using PairTable = KeyTable;

// A slot of `items` for a new entry: the last freed one, else a new one at the end. The
// caller resets what the slot holds.
template <typename T>
std::uint32_t takeSlot(std::vector<T>& items, std::vector<std::uint32_t>& freed)
{
    if (!freed.empty()) {
        const std::uint32_t slot = freed.back();
        freed.pop_back();
        return slot;
    }
    items.emplace_back();
    return static_cast<std::uint32_t>(items.size() - 1);
}

// Pieces of one category value and tag: a query only visits the trees its mask names and
// whose class the class rule lets meet its own.
struct CategoryTree {
    std::uint32_t category = 0;
    int tag = 0;
    b2DynamicTree tree;
};

// The class rule's answers by tree pair, asked when first needed.
class ClassAnswers {
public:
    enum Answer : std::uint8_t { Unknown, Meet, Refuse };
    Answer& at(std::uint32_t a, std::uint32_t b)
    {
        const std::uint32_t n = std::max(a, b) + 1;
        if (n > _size) {
            std::vector<Answer> grown(static_cast<std::size_t>(n) * n, Unknown);
            for (std::uint32_t i = 0; i < _size; ++i) {
                for (std::uint32_t j = 0; j < _size; ++j) {
                    grown[static_cast<std::size_t>(i) * n + j] = _answers[static_cast<std::size_t>(i) * _size + j];
                }
            }
            _answers = std::move(grown);
            _size = n;
        }
        return _answers[static_cast<std::size_t>(a) * _size + b];
    }
    void clear() { std::fill(_answers.begin(), _answers.end(), Unknown); }

private:
    std::vector<Answer> _answers;
    std::uint32_t _size = 0;
};

struct Broadphase {
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> freePieces;
    std::vector<std::uint32_t> deadPieces; // freed after the next pair pass
    std::vector<std::unique_ptr<CategoryTree>> trees;
    ClassAnswers classAnswers;
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> freePairs;
    std::uint32_t newestPair = kNone;
    std::uint32_t oldestPair = kNone;
    PairTable pairByKey;
    std::vector<std::uint32_t> moveBuffer;

    static std::uint64_t key(std::uint32_t a, std::uint32_t b)
    {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }
    const b2AABB& fatBox(const Piece& piece) const { return piece.fat; }
    void readFatBox(Piece& piece) const { piece.fat = trees[piece.tree]->tree.GetFatAABB(piece.proxy); }
};

} // namespace physics_detail
} // namespace engine
