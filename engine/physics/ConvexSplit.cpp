/*
 * Cuts a polygon outline into convex counter-clockwise pieces with a limited number of corners.
 * The outline is normalised first and returned whole if it is already convex and small enough;
 * otherwise it is cut into triangles, which are then merged greedily with their neighbours. While
 * that goes on a piece is a list of indices into the normalised ring, so shared edges are found by
 * comparing integers instead of coordinates. Triangulating and merging rely on the
 * counter-clockwise order that normalisedPolygon sets up, because only then does a positive turn
 * mean a convex corner.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this (in square pixels) a turn counts as straight and a piece as empty.
constexpr float kAreaEpsilon = 1e-4f;

// Twice the signed area of triangle abc: positive where the path turns counter-clockwise at b,
// negative where it turns clockwise. Going (0,0), (2,0), (2,2) gives 2 * 2 - 0 * 0 = 4.
float turn(PhysicsVec2 a, PhysicsVec2 b, PhysicsVec2 c) { return cross(b - a, c - b); }

bool insideTriangle(PhysicsVec2 p, PhysicsVec2 a, PhysicsVec2 b, PhysicsVec2 c)
{
    // Inclusive of the edges, so a corner touching the ear's edge blocks the ear.
    return cross(b - a, p - a) >= -kAreaEpsilon && cross(c - b, p - b) >= -kAreaEpsilon &&
        cross(a - c, p - c) >= -kAreaEpsilon;
}

using Piece = std::vector<int>; // corner indices, counter-clockwise

// Clips one ear per pass until three corners are left. Needs at least three corners in
// counter-clockwise order, as the code after the loop reads ring[0] to ring[2] unchecked. For the
// square (0,0), (1,0), (1,1), (0,1) corner 0 is the first ear and gives {3, 0, 1}; the rest gives
// {1, 2, 3}.
std::vector<Piece> triangulate(const std::vector<PhysicsVec2>& points)
{
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    std::vector<Piece> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        // n is no valid index, so it stands for "no ear found yet".
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const int ia = ring[(i + n - 1) % n];
            const int ib = ring[i];
            const int ic = ring[(i + 1) % n];
            const PhysicsVec2 a = points[ia];
            const PhysicsVec2 b = points[ib];
            const PhysicsVec2 c = points[ic];
            if (turn(a, b, c) <= kAreaEpsilon) {
                continue; // reflex or straight corner
            }
            bool blocked = false;
            for (std::size_t j = 0; j < n && !blocked; ++j) {
                const int k = ring[j];
                if (k == ia || k == ib || k == ic) {
                    continue;
                }
                const PhysicsVec2 p = points[k];
                // Where the outline touches itself, another index can share a position with a
                // triangle corner. The inclusive inside test would let it block the ear, so it is
                // skipped by position too.
                if (p == a || p == b || p == c) {
                    continue;
                }
                blocked = insideTriangle(p, a, b, c);
            }
            if (!blocked) {
                ear = i;
            }
        }
        if (ear == n) {
            // A self-touching or numerically awkward outline: cut the most convex corner
            // so that the loop always ends.
            float best = -INFINITY;
            for (std::size_t i = 0; i < n; ++i) {
                const float t = turn(points[ring[(i + n - 1) % n]], points[ring[i]], points[ring[(i + 1) % n]]);
                if (t > best) {
                    best = t;
                    ear = i;
                }
            }
        }
        const int ia = ring[(ear + n - 1) % n];
        const int ib = ring[ear];
        const int ic = ring[(ear + 1) % n];
        // The fallback may pick a flat or reflex corner. That adds no triangle, but the corner is
        // still erased, so every pass shortens the ring by one.
        if (turn(points[ia], points[ib], points[ic]) > kAreaEpsilon) {
            triangles.push_back({ia, ib, ic});
        }
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (turn(points[ring[0]], points[ring[1]], points[ring[2]]) > kAreaEpsilon) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

// Straight corners pass, so pieces whose outer edges line up can still be merged.
bool pieceIsConvex(const Piece& piece, const std::vector<PhysicsVec2>& points)
{
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (turn(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]]) < -kAreaEpsilon) {
            return false;
        }
    }
    return true;
}

// Joins two pieces along a shared edge (a -> b in `first`, b -> a in `second`), if they have one.
bool joinPieces(const Piece& first, const Piece& second, Piece& joined)
{
    // a and b occur in both pieces, so the union has n + m - 2 corners. Joining {3, 0, 1} with {1,
    // 2, 3} finds the edge 1 -> 3 and gives {3, 0, 1, 2}. `joined` is written only when an edge
    // matches.
    const std::size_t n = first.size();
    const std::size_t m = second.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int a = first[i];
        const int b = first[(i + 1) % n];
        for (std::size_t j = 0; j < m; ++j) {
            if (second[j] != b || second[(j + 1) % m] != a) {
                continue;
            }
            joined.clear();
            // first from b round to a, then second's corners strictly between a and b.
            for (std::size_t k = 0; k < n; ++k) {
                joined.push_back(first[(i + 1 + k) % n]);
            }
            for (std::size_t k = 2; k < m; ++k) {
                joined.push_back(second[(j + k) % m]);
            }
            return true;
        }
    }
    return false;
}

} // namespace

float signedArea(std::span<const PhysicsVec2> points)
{
    // Summed in double: far from the origin the products are large and nearly cancel, and float
    // would lose the remainder.
    double twice = 0.0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PhysicsVec2 a = points[i];
        const PhysicsVec2 b = points[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

bool isConvexPolygon(std::span<const PhysicsVec2> points)
{
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    // Stays 0 until the first real turn, which sets the direction the others must share, so either
    // winding passes. Still 0 at the end means that the corners are all straight.
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = turn(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        if (std::fabs(t) <= kAreaEpsilon) {
            continue;
        }
        const int s = t > 0 ? 1 : -1;
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    return sign != 0;
}

std::vector<PhysicsVec2> normalisedPolygon(std::span<const PhysicsVec2> points)
{
    std::vector<PhysicsVec2> ring;
    for (const PhysicsVec2 p : points) {
        if (ring.empty() || !(ring.back() == p)) {
            ring.push_back(p);
        }
    }
    while (ring.size() > 1 && ring.front() == ring.back()) {
        ring.pop_back();
    }
    // Dropping a corner changes the turn at its neighbours, one of which was already passed, so
    // passes repeat until one drops nothing. A spike that doubles back has a negative dot product
    // and stays.
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const std::size_t n = ring.size();
            const PhysicsVec2 a = ring[(i + n - 1) % n];
            const PhysicsVec2 b = ring[i];
            const PhysicsVec2 c = ring[(i + 1) % n];
            // Straight on (collinear and going on the same way): the corner adds nothing.
            if (std::fabs(cross(b - a, c - b)) <= kAreaEpsilon && dot(b - a, c - b) >= 0.0f) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next corner has moved into slot i. At i = 0 the unsigned index wraps, and
                // the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (ring.size() < 3) {
        return {};
    }
    const float area = signedArea(ring);
    if (std::fabs(area) <= kAreaEpsilon) {
        return {};
    }
    if (area < 0.0f) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

std::vector<std::vector<PhysicsVec2>> splitIntoConvexPieces(std::span<const PhysicsVec2> points,
                                                            std::size_t maxVertices)
{
    // A triangle is the smallest piece there is, so a lower limit could not be met.
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    const std::vector<PhysicsVec2> ring = normalisedPolygon(points);
    if (ring.empty()) {
        return {};
    }
    if (ring.size() <= maxVertices && isConvexPolygon(ring)) {
        return {ring};
    }
    std::vector<Piece> pieces = triangulate(ring);
    // Greedy merge: keep joining neighbours while the union stays convex and small.
    Piece joined;
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The size of the union is known beforehand: two triangles make 3 + 3 - 2 = 4
                // corners.
                if (pieces[i].size() + pieces[j].size() - 2 > maxVertices) {
                    continue;
                }
                if (joinPieces(pieces[i], pieces[j], joined) && pieceIsConvex(joined, ring)) {
                    // j is greater than i, so erasing j leaves slot i in place. The search then
                    // restarts, as the grown piece may fit neighbours refused before; each merge
                    // removes one piece, so this ends.
                    pieces[i] = joined;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    std::vector<std::vector<PhysicsVec2>> result;
    result.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        std::vector<PhysicsVec2> corners;
        corners.reserve(piece.size());
        for (const int index : piece) {
            corners.push_back(ring[index]);
        }
        // Merging can leave straight corners where edges line up; they are dropped here, and a
        // piece without enough area disappears.
        std::vector<PhysicsVec2> clean = normalisedPolygon(corners);
        if (!clean.empty()) {
            result.push_back(std::move(clean));
        }
    }
    return result;
}

} // namespace engine
