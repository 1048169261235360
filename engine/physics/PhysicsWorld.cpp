/*
 * Detects which shapes touch and reports it as begin, pre-solve, post-solve and separate events;
 * it moves nothing by velocity. A step takes poses from the bodies' carriers, searches for new
 * pairs around pieces that changed, re-evaluates the pairs it holds and then sends the queued
 * events, so that handlers run outside the pair walk. Pieces, pairs and contact records sit in
 * slots and name each other by index, and one record gathers the touching piece pairs of two
 * shapes. While a busy count is up, removed shapes and bodies are kept in memory, because a walk,
 * a handler or a ray callback may still hold them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/physics/Box2dUnits.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/IPhysicsDebugDraw.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace engine {

using physics_detail::Broadphase;
using physics_detail::CategoryTree;
using physics_detail::kNone;
using physics_detail::takeSlot;
using physics_detail::Pair;
using physics_detail::Piece;

namespace {

using box2d_units::toMetres;
using box2d_units::toPixels;
using box2d_units::toTransform;

// Maps serial numbers to the worlds that exist now. lastSerial only grows, so the number of a
// destroyed world is not given to a later one and a stale number finds nothing.
struct WorldRegistry {
    std::uint64_t lastSerial = 0;
    std::unordered_map<std::uint64_t, PhysicsWorld*> live;
};

WorldRegistry& worldRegistry()
{
    // Built on the first call, so a world constructed during static initialisation still finds the
    // registry ready.
    static WorldRegistry registry;
    return registry;
}

const PhysicsDebugColor kStaticColour{0.6f, 0.6f, 0.65f, 1.0f};
const PhysicsDebugColor kMovingColour{0.35f, 0.85f, 0.45f, 1.0f};
const PhysicsDebugColor kContactColour{0.95f, 0.3f, 0.3f, 1.0f};

// A move longer than this in one step is a jump (a pooled body put back in play): its fat
// box is not stretched along it.
constexpr float kLongestPredictedMove = 2.0f; // metres
// How many steps' moves ahead a moving piece's fat box reaches beyond Box2D's own four: a
// bullet then re-enters its tree every 16 steps or so instead of every third.
constexpr float kPredictedMoveStretch = 4.0f;

// The tree's user data pointer carries the slot number itself, not an address. It must go back
// through slotOf and must not be dereferenced; in return it stays valid when the piece vector
// grows.
std::uint32_t slotOf(void* userData) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(userData)); }
void* userDataOf(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }

// Whether the piece of type `first` comes first in Box2D's manifold functions: an edge before
// a polygon or a circle, a polygon before a circle; the same types in the order of their
// shapes' creation.
bool takesFirst(b2Shape::Type first, std::uint64_t firstShape, b2Shape::Type second, std::uint64_t secondShape)
{
    if (first == second) {
        return firstShape < secondShape;
    }
    // A polygon of shape 9 comes before a circle of shape 4, since rank 1 is below rank 2 and the
    // ids are not asked; of two polygons, shape 4 comes before shape 9.
    const auto rank = [](b2Shape::Type type) { return type == b2Shape::e_edge ? 0 : type == b2Shape::e_polygon ? 1 : 2; };
    return rank(first) < rank(second);
}

// Box2D's manifold of two pieces, A and B in takesFirst's order (an edge meets no edge).
void collide(b2Manifold& manifold, const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB)
{
    // Box2D leaves a new manifold uninitialised, and the cases below that call no function must
    // read as not touching.
    manifold.pointCount = 0;
    switch (a->GetType()) {
    // By takesFirst a circle comes first only against another circle, so the cast of B holds.
    case b2Shape::e_circle:
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(a), xfA, static_cast<const b2CircleShape*>(b),
                         xfB);
        break;
    case b2Shape::e_polygon:
        if (b->GetType() == b2Shape::e_circle) {
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(a), xfA,
                                      static_cast<const b2CircleShape*>(b), xfB);
        } else {
            // An edge would have been A, so B can only be a polygon here.
            b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(a), xfA,
                              static_cast<const b2PolygonShape*>(b), xfB);
        }
        break;
    case b2Shape::e_edge:
        if (b->GetType() == b2Shape::e_circle) {
            b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(a), xfA,
                                   static_cast<const b2CircleShape*>(b), xfB);
        } else if (b->GetType() == b2Shape::e_polygon) {
            b2CollideEdgeAndPolygon(&manifold, static_cast<const b2EdgeShape*>(a), xfA,
                                    static_cast<const b2PolygonShape*>(b), xfB);
        }
        break;
    default: break;
    }
}

// Tight boxes (skin included) further apart than this cannot give a manifold with points;
// the slop only guards rounding.
bool boxesMayTouch(const b2AABB& a, const b2AABB& b)
{
    constexpr float margin = b2_linearSlop;
    return a.lowerBound.x <= b.upperBound.x + margin && b.lowerBound.x <= a.upperBound.x + margin &&
           a.lowerBound.y <= b.upperBound.y + margin && b.lowerBound.y <= a.upperBound.y + margin;
}

} // namespace

// The counter is raised before it is read, so the first world gets serial 1, and 0, the value a
// PhysicsBodyComponent starts with, finds no world.
PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : _serial(++worldRegistry().lastSerial), _settings(settings),
      _broadphase(std::make_unique<Broadphase>())
{
    worldRegistry().live.emplace(_serial, this);
}

// Lets a holder keep a number in place of a pointer: the answer turns to nullptr once the world is
// destroyed.
PhysicsWorld* PhysicsWorld::findWorld(std::uint64_t serial)
{
    const auto& live = worldRegistry().live;
    const auto it = live.find(serial);
    return it == live.end() ? nullptr : it->second;
}

// A destructor's body runs before its members are destroyed, so findWorld stops handing out this
// world before its bodies go.
PhysicsWorld::~PhysicsWorld() { worldRegistry().live.erase(_serial); }

PhysicsBody* PhysicsWorld::createBody(const PhysicsBodyDef& def)
{
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(this, nextId(), def));
    PhysicsBody* raw = body.get();
    _bodyIndex.emplace(raw->_id, raw);
    // _bodySlots runs parallel to _bodies: entry i is the follow slot of body i. The two are
    // appended to and erased from together, which lets step pass over a body that follows nothing
    // without reading the body itself.
    raw->_followSlot = takeSlot(_follows, _freeFollowSlots);
    _bodySlots.push_back(raw->_followSlot);
    _bodies.push_back(std::move(body));
    noteFollowing(*raw);
    return raw;
}

// Takes a body out in a fixed order: marked dead and out of the id maps, contacts ended, pieces
// removed, ownership given up. nullptr, a body of another world and a body already dead are
// ignored.
void PhysicsWorld::destroyBody(PhysicsBody* body)
{
    if (body == nullptr || &body->world() != this || !body->_alive) {
        return;
    }
    body->_alive = false;
    for (auto& shape : body->_shapes) {
        shape->_alive = false;
        _shapeIndex.erase(shape->_id);
    }
    _bodyIndex.erase(body->_id);
    // Its touching contacts end here, silently, since its shapes are gone.
    endBodyContacts(*body, true);
    for (auto& shape : body->_shapes) {
        // The contacts must have ended before this. endRecord has cut the link from each pair to
        // its record, so when updatePairs later drops these pairs it does not reach a record that
        // points at a freed shape.
        removePieces(*shape, true);
    }
    // Shapes it lost earlier whose separates still wait go too: their body is gone.
    for (auto departing = _departingShapes.begin(); departing != _departingShapes.end();) {
        if (departing->second->_body == body) {
            // During a dispatch a handler may still hold this shape, so it is kept; otherwise the
            // erase below frees it. Its waiting separate event then finds no shape, and
            // dispatchOne frees the record without calling the listener.
            if (_busy > 0) {
                _retiredShapes.push_back(std::move(departing->second));
            }
            departing = _departingShapes.erase(departing);
        } else {
            ++departing;
        }
    }
    const auto it = std::find_if(_bodies.begin(), _bodies.end(),
                                 [body](const std::unique_ptr<PhysicsBody>& owned) { return owned.get() == body; });
    std::unique_ptr<PhysicsBody> owned = std::move(*it);
    // The position is worked out from the iterator before _bodies.erase makes it invalid, and both
    // vectors lose the same entry, which keeps them parallel.
    _bodySlots.erase(_bodySlots.begin() + (it - _bodies.begin()));
    _bodies.erase(it);
    // Cleared before the slot is offered again, so that step does not go on treating the old
    // body's place as one that follows a carrier.
    _follows[body->_followSlot] = 0;
    _freeFollowSlots.push_back(body->_followSlot);
    // When nothing is busy, the body is freed as the local owner goes out of scope. When something
    // is, the step's walk or an event payload may still point at it, so it waits for
    // releaseRetired.
    if (_busy > 0) {
        _retiredBodies.push_back(std::move(owned));
    }
}

// Returns a copy in order of creation, so a caller may create or destroy bodies while going
// through the result; the pointers in it are not kept valid by it.
std::vector<PhysicsBody*> PhysicsWorld::bodies() const
{
    std::vector<PhysicsBody*> live;
    live.reserve(_bodies.size());
    for (const auto& body : _bodies) {
        if (body->_alive) {
            live.push_back(body.get());
        }
    }
    return live;
}

PhysicsBody* PhysicsWorld::findBody(std::uint64_t id) const
{
    const auto it = _bodyIndex.find(id);
    return it == _bodyIndex.end() ? nullptr : it->second;
}

// A shape removed from a live body is no longer found by id, yet its separate events still have to
// name it; those shapes wait in _departingShapes until the dispatch ends.
PhysicsShape* PhysicsWorld::eventShape(std::uint64_t id) const
{
    if (PhysicsShape* live = findShape(id)) {
        return live;
    }
    const auto it = _departingShapes.find(id);
    return it == _departingShapes.end() ? nullptr : it->second.get();
}

PhysicsShape* PhysicsWorld::findShape(std::uint64_t id) const
{
    const auto it = _shapeIndex.find(id);
    return it == _shapeIndex.end() ? nullptr : it->second;
}

void PhysicsWorld::setContactListener(PhysicsContactListener listener)
{
    // Replacing the listener here would destroy the function that is being called. The new one
    // waits until dispatchEvents is done, and if several are set during one dispatch, the last one
    // counts.
    if (_dispatching) {
        _nextListener = std::move(listener);
        return;
    }
    _listener = std::move(listener);
}

// Takes over a removed shape and chooses how long it lives: until its separate events are sent,
// until nothing is busy, or, with neither, only to the end of this call, where the parameter's
// destructor frees it. It relies on endShapeContacts having just run for the same shape, as that
// sets _removalSeparated.
void PhysicsWorld::retireShape(std::unique_ptr<PhysicsShape> shape)
{
    if (_removalSeparated) {
        // Its separate events still name it: keep it until they are dispatched.
        _removalSeparated = false;
        const std::uint64_t id = shape->_id;
        _departingShapes.emplace(id, std::move(shape));
        return;
    }
    if (_busy > 0) {
        _retiredShapes.push_back(std::move(shape));
    }
}

void PhysicsWorld::releaseRetired()
{
    // Callers nest, for instance a ray cast inside a handler, so only the outermost one, which
    // brings the count back to 0, really frees anything.
    if (_busy == 0) {
        _retiredShapes.clear();
        _retiredBodies.clear();
    }
}

// ---- pieces and the broadphase -------------------------------------------------------------

std::uint32_t PhysicsWorld::treeFor(std::uint32_t category, int tag)
{
    // Without a class rule the tag tells nothing: one tree per category.
    if (!_classFilter) {
        tag = 0;
    }
    auto& trees = _broadphase->trees;
    // Trees are appended and not removed, so an index stays good in Piece::tree and in the cached
    // class answers. With a class rule, category 2 with tag 5 and category 2 with tag 7 get two
    // trees; without one, both tags become 0 and they share a tree.
    for (std::uint32_t i = 0; i < trees.size(); ++i) {
        if (trees[i]->category == category && trees[i]->tag == tag) {
            return i;
        }
    }
    auto tree = std::make_unique<CategoryTree>();
    tree->category = category;
    tree->tag = tag;
    trees.push_back(std::move(tree));
    return static_cast<std::uint32_t>(trees.size() - 1);
}

void PhysicsWorld::setPairClassFilter(ClassFilter filter)
{
    _classFilter = std::move(filter);
    // These answers came from the old rule. They must go before the next pair pass, or classesMeet
    // would go on returning them.
    _broadphase->classAnswers.clear();
    // Shapes already held move to their classes' trees and have their pairs asked again.
    for (const auto& body : _bodies) {
        for (const auto& shape : body->_shapes) {
            refilterPieces(*shape);
        }
    }
}

bool PhysicsWorld::classesMeet(std::uint32_t treeA, std::uint32_t treeB)
{
    if (!_classFilter) {
        return true;
    }
    // The smaller index goes first, so trees 5 and 2 share the entry (2, 5) with trees 2 and 5.
    // The rule is thus asked once for the two, in whichever order came up first, and its answer
    // must not depend on that order.
    auto& answer = _broadphase->classAnswers.at(std::min(treeA, treeB), std::max(treeA, treeB));
    if (answer == physics_detail::ClassAnswers::Unknown) {
        const CategoryTree& a = *_broadphase->trees[treeA];
        const CategoryTree& b = *_broadphase->trees[treeB];
        answer = _classFilter(a.category, a.tag, b.category, b.tag) ? physics_detail::ClassAnswers::Meet
                                                                    : physics_detail::ClassAnswers::Refuse;
    }
    return answer == physics_detail::ClassAnswers::Meet;
}

void PhysicsWorld::noteFollowing(const PhysicsBody& body)
{
    // A gone body's slot may already serve another.
    if (body._alive) {
        // Only an enabled body with a carrier is visited by the step. This must be called again
        // whenever either of the two changes.
        _follows[body._followSlot] = body._enabled && body._carrier != nullptr ? 1 : 0;
    }
}

void PhysicsWorld::buffer(std::uint32_t slot)
{
    Piece& piece = _broadphase->pieces[slot];
    // The flag keeps a slot from being queued twice. considerPair reads it as well, to learn
    // whether the partner is going to search in the same pass.
    if (!piece.buffered) {
        piece.buffered = true;
        _broadphase->moveBuffer.push_back(slot);
    }
}

void PhysicsWorld::addPieces(PhysicsShape& shape)
{
    Broadphase& bp = *_broadphase;
    for (const auto& geometry : shape._geometry) {
        const std::uint32_t slot = takeSlot(bp.pieces, bp.freePieces);
        Piece& piece = bp.pieces[slot];
        // The slot may have served another piece, so stamps, proxy and flags start afresh.
        piece = Piece{};
        // Taken before the slot is appended, so a shape's first piece is part 0, the next part 1.
        // pairKey uses it to order the pairs of a split polygon.
        piece.part = static_cast<std::uint32_t>(shape._pieces.size());
        piece.shape = &shape;
        piece.body = shape._body;
        piece.geometry = geometry.get();
        piece.type = geometry->GetType();
        piece.skin = geometry->m_radius;
        piece.category = shape._category;
        piece.mask = shape._contactMask;
        piece.isStatic = shape._body->_isStatic;
        piece.dead = false;
        shape._pieces.push_back(slot);
        shape._body->_pieces.push_back(slot);
    }
    // The pieces of a disabled body exist without a proxy, so no search finds them until
    // insertPieces is called for the shape.
    if (shape._body->_enabled) {
        insertPieces(shape);
    }
}

void PhysicsWorld::insertPieces(PhysicsShape& shape)
{
    Broadphase& bp = *_broadphase;
    const b2Transform xf = toTransform(shape._body->_placement);
    for (const std::uint32_t slot : shape._pieces) {
        Piece& piece = bp.pieces[slot];
        // A piece already in a tree is left alone, so a second call makes no second proxy.
        if (piece.proxy != b2_nullNode) {
            continue;
        }
        piece.geometry->ComputeAABB(&piece.box, xf, 0);
        piece.poseStamp = shape._body->_poseStamp;
        // The box saved at the last pair pass says nothing about a piece that has just come in.
        // Were it trusted, considerPair would take an overlapping partner as already dealt with
        // and skip the pair.
        piece.passSettled = false;
        piece.tree = treeFor(piece.category, shape._tag);
        piece.proxy = bp.trees[piece.tree]->tree.CreateProxy(piece.box, userDataOf(slot));
        bp.readFatBox(piece);
        buffer(slot);
    }
}

void PhysicsWorld::removePieces(PhysicsShape& shape, bool kill)
{
    // Their pairs go at the next pair pass; their touchings were ended by the caller.
    Broadphase& bp = *_broadphase;
    for (const std::uint32_t slot : shape._pieces) {
        Piece& piece = bp.pieces[slot];
        if (piece.proxy != b2_nullNode) {
            bp.trees[piece.tree]->tree.DestroyProxy(piece.proxy);
            piece.proxy = b2_nullNode;
        }
        // Should the piece come back, it must be compared with its neighbours anew.
        piece.passSettled = false;
        // Without kill the piece only leaves its tree and can be inserted again. With kill its
        // pointers are cleared, since the shape and its geometry may be freed soon after.
        if (kill) {
            piece.dead = true;
            piece.shape = nullptr;
            piece.body = nullptr;
            piece.geometry = nullptr;
            // Not put on the free list yet: pairs may still name this slot, and a new piece in it
            // would inherit them. updatePairs drops those pairs first and then releases the slot.
            bp.deadPieces.push_back(slot);
        }
    }
    if (kill) {
        std::vector<std::uint32_t>& bodyPieces = shape._body->_pieces;
        std::erase_if(bodyPieces, [&shape](std::uint32_t slot) {
            return std::find(shape._pieces.begin(), shape._pieces.end(), slot) != shape._pieces.end();
        });
        // Cleared last, because the test above reads this list to tell which of the body's slots
        // belong to the shape.
        shape._pieces.clear();
    }
}

void PhysicsWorld::placeBody(PhysicsBody& body)
{
    // Stamped even when the body is disabled, so that insertPieces later copies the stamp of the
    // latest placement.
    body._poseStamp = _poseClock;
    if (!body._enabled || !body._alive) {
        return;
    }
    Broadphase& bp = *_broadphase;
    const b2Transform xf = toTransform(body._placement);
    for (const std::uint32_t slot : body._pieces) {
        Piece& piece = bp.pieces[slot];
        if (piece.proxy == b2_nullNode) {
            continue;
        }
        piece.poseStamp = body._poseStamp;
        // The rotation has to go into the piece first: placedBox is given the piece and the
        // position only.
        physics_detail::turnReach(piece, xf.q);
        const b2AABB box = physics_detail::placedBox(piece, xf.p);
        // The real move since the last placement stretches the fat box along it, so a
        // moving piece re-enters the tree (and looks for partners) only now and then.
        b2Vec2 move = box.GetCenter() - piece.box.GetCenter();
        // Both sides are squares. A move of 1.5 m gives 2.25, below 4, and stretches the box; one
        // of 3 m gives 9 and stretches nothing.
        if (move.LengthSquared() > kLongestPredictedMove * kLongestPredictedMove) {
            move.SetZero();
        }
        // Kept up to date even if the tree is not touched, because boxesMayTouch tests this tight
        // box and the next move is measured from it.
        piece.box = box;
        // A piece still inside its fat box keeps it. Box2D's tree would also re-insert one
        // whose box it has left more than a margin behind (every third step for a bullet);
        // the part left behind only makes a few more candidates.
        if (piece.fat.Contains(box)) {
            continue;
        }
        // Only a piece whose box in the tree changed can overlap partners it did not overlap
        // before, so only then is it queued for a search.
        if (bp.trees[piece.tree]->tree.MoveProxy(piece.proxy, box, kPredictedMoveStretch * move)) {
            bp.readFatBox(piece);
            buffer(slot);
        }
    }
}

void PhysicsWorld::refilterPieces(PhysicsShape& shape)
{
    Broadphase& bp = *_broadphase;
    for (const std::uint32_t slot : shape._pieces) {
        Piece& piece = bp.pieces[slot];
        piece.category = shape._category;
        piece.mask = shape._contactMask;
        // Makes updatePairs ask the filters again about the pairs this piece already has; the
        // stamp works as the pose stamp does.
        piece.filterStamp = _poseClock;
        // Partners refused under the old values must be looked at again, which the shortcut in
        // considerPair would prevent.
        piece.passSettled = false;
        if (piece.proxy == b2_nullNode) {
            continue;
        }
        const std::uint32_t tree = treeFor(piece.category, shape._tag);
        // A new category changes the tree, and so does a new tag under a class rule; a new mask
        // alone does not.
        if (tree != piece.tree) {
            // The proxy number belongs to the old tree, so it has to be destroyed before
            // piece.tree is overwritten.
            bp.trees[piece.tree]->tree.DestroyProxy(piece.proxy);
            piece.tree = tree;
            piece.proxy = bp.trees[tree]->tree.CreateProxy(piece.box, userDataOf(slot));
            bp.readFatBox(piece);
        }
        // Queued although nothing moved, since partners that were refused before may be allowed
        // now.
        buffer(slot);
    }
}

bool PhysicsWorld::meets(const PhysicsShape& a, const PhysicsShape& b) const
{
    // Both directions must agree. Category 1 with mask 2 against category 2 with mask 4 is
    // refused: 2 & 2 passes, but 1 & 4 is 0. The pair filter is asked last, and only about shapes
    // whose masks agree.
    return (a._category & b._contactMask) != 0 && (b._category & a._contactMask) != 0 &&
           (!_pairFilter || _pairFilter(a, b));
}

void PhysicsWorld::findNewPairs()
{
    struct Finder {
        PhysicsWorld* world;
        const b2DynamicTree* tree;
        std::uint32_t query;
        bool QueryCallback(std::int32_t proxy)
        {
            world->considerPair(query, slotOf(tree->GetUserData(proxy)));
            // True tells Box2D's tree to go on to the next overlapping proxy.
            return true;
        }
    };
    Broadphase& bp = *_broadphase;
    for (std::size_t i = 0; i < bp.moveBuffer.size(); ++i) {
        const std::uint32_t slot = bp.moveBuffer[i];
        Piece& piece = bp.pieces[slot];
        // A queued piece may have been removed or switched off since. queriedStep keeps a piece to
        // one search per step.
        if (piece.dead || piece.proxy == b2_nullNode || piece.queriedStep == _stepIndex) {
            continue;
        }
        piece.queriedStep = _stepIndex;
        const b2AABB fat = bp.fatBox(piece);
        const std::uint32_t mask = piece.mask;
        for (std::uint32_t t = 0; t < bp.trees.size(); ++t) {
            const b2DynamicTree& tree = bp.trees[t]->tree;
            // The pieces of a tree share one category, so a single test can rule out the whole
            // tree. The partner's own mask differs from piece to piece and is left to
            // considerPair.
            if ((bp.trees[t]->category & mask) != 0 && classesMeet(piece.tree, t)) {
                Finder finder{this, &tree, slot};
                tree.Query(&finder, fat);
            }
        }
    }
    // A second loop, because considerPair needs the buffered flags of both sides while any search
    // still runs. The fat box saved here is what the next pass compares with to recognise partners
    // already dealt with.
    for (const std::uint32_t slot : bp.moveBuffer) {
        Piece& piece = bp.pieces[slot];
        piece.buffered = false;
        piece.passFat = piece.fat;
        piece.passSettled = !piece.dead && piece.proxy != b2_nullNode;
    }
    bp.moveBuffer.clear();
}

void PhysicsWorld::considerPair(std::uint32_t query, std::uint32_t other)
{
    Broadphase& bp = *_broadphase;
    const Piece& q = bp.pieces[query];
    const Piece& o = bp.pieces[other];
    // When both look for partners this step, the later slot makes the pair.
    if (other == query || (o.buffered && other > query)) {
        // With slots 3 and 8 both queued, the search from 3 passes over 8, and the search from 8
        // makes the pair. Without this the two searches would both go on to the look-up and the
        // filters.
        return;
    }
    // A partner that has not changed since the last pair pass and overlapped the query's box
    // then was paired or refused at that pass or before, and the pair has lasted: no look-up.
    if (q.passSettled && !o.buffered && b2TestOverlap(q.passFat, o.fat)) {
        return;
    }
    // The cheap refusals come before the key look-up and the user's filter: pieces of one body,
    // two static pieces, masks that disagree, and two edges, for which collide has no function.
    if (o.body == q.body || (o.isStatic && q.isStatic) || (o.category & q.mask) == 0 || (q.category & o.mask) == 0 ||
        (o.type == b2Shape::e_edge && q.type == b2Shape::e_edge)) {
        return;
    }
    const std::uint64_t key = Broadphase::key(query, other);
    if (bp.pairByKey.contains(key)) {
        return;
    }
    // The order is settled once, when the pair is made; collide relies on it for its casts each
    // time the pair is evaluated.
    const bool queryFirst = takesFirst(q.type, q.shape->_id, o.type, o.shape->_id);
    const std::uint32_t a = queryFirst ? query : other;
    const std::uint32_t b = queryFirst ? other : query;
    if (_pairFilter && !_pairFilter(*bp.pieces[a].shape, *bp.pieces[b].shape)) {
        return;
    }
    const std::uint32_t slot = takeSlot(bp.pairs, bp.freePairs);
    Pair& pair = bp.pairs[slot];
    pair = Pair{};
    pair.pieceA = a;
    pair.pieceB = b;
    // Pairs form a doubly linked list from oldest to newest. The new pair goes to the newest end,
    // and when the list was empty it is the oldest one too.
    pair.older = bp.newestPair;
    if (bp.newestPair != kNone) {
        bp.pairs[bp.newestPair].newer = slot;
    } else {
        bp.oldestPair = slot;
    }
    bp.newestPair = slot;
    bp.pairByKey.insert(key, slot);
}

// Unlinks a pair, forgets its key and frees its slot. The caller must have called endTouching
// first, since the reset below also wipes the link to the contact record.
void PhysicsWorld::dropPair(std::uint32_t slot)
{
    Broadphase& bp = *_broadphase;
    Pair& pair = bp.pairs[slot];
    if (pair.newer != kNone) {
        bp.pairs[pair.newer].older = pair.older;
    } else {
        bp.newestPair = pair.older;
    }
    if (pair.older != kNone) {
        bp.pairs[pair.older].newer = pair.newer;
    } else {
        bp.oldestPair = pair.newer;
    }
    // considerPair made the key from the searching piece and its partner, here it is made from A
    // and B, so Broadphase::key must give the same value either way round. It has to be read
    // before the reset.
    bp.pairByKey.erase(Broadphase::key(pair.pieceA, pair.pieceB));
    pair = Pair{};
    bp.freePairs.push_back(slot);
}

void PhysicsWorld::updatePairs()
{
    Broadphase& bp = *_broadphase;
    // With neither solve handler set, no record is collected for solving and no pre-solve or
    // post-solve event is queued.
    const bool wantsSolve = _listener.onPreSolve || _listener.onPostSolve;
    // One above the clock, which is raised to the same value at the end of the pass. If this pass
    // runs at clock 7, its pairs get 8; a body placed afterwards is stamped 8, and 8 >= 8 has the
    // pair evaluated again, while a body last placed before the pass has at most 7 and is skipped.
    const std::uint32_t evaluatedNow = _poseClock + 1;
    // Oldest first: ask the filters again where a category or mask changed, drop pairs whose
    // fat boxes parted, re-evaluate touching where a pose changed.
    for (std::uint32_t slot = bp.oldestPair; slot != kNone;) {
        Pair& pair = bp.pairs[slot];
        // Read now, because dropPair resets the slot and the link with it.
        const std::uint32_t next = pair.newer;
        const Piece& a = bp.pieces[pair.pieceA];
        const Piece& b = bp.pieces[pair.pieceB];
        if (a.dead || b.dead || a.proxy == b2_nullNode || b.proxy == b2_nullNode) {
            // Removed or switched off: its touching ended then.
            endTouching(slot);
            dropPair(slot);
            slot = next;
            continue;
        }
        // A pair made in this step still has 0 in evaluated, which every stamp reaches, so it goes
        // through the filters here as well.
        if ((a.filterStamp >= pair.evaluated || b.filterStamp >= pair.evaluated) &&
            (!classesMeet(a.tree, b.tree) || !meets(*a.shape, *b.shape))) {
            endTouching(slot);
            dropPair(slot);
            slot = next;
            continue;
        }
        // The fat boxes decide, not the tight ones. Pieces are searched for only when their fat
        // box changes, so a pair dropped merely because the tight boxes parted might not be found
        // again when the pieces come back together.
        if (!b2TestOverlap(bp.fatBox(a), bp.fatBox(b))) {
            endTouching(slot);
            dropPair(slot);
            slot = next;
            continue;
        }
        if (pair.evaluated == 0 || a.poseStamp >= pair.evaluated || b.poseStamp >= pair.evaluated) {
            bool touching = false;
            // Skips the costly manifold when the boxes are clearly apart; touching then stays
            // false, which ends a touching that was there before.
            if (boxesMayTouch(a.box, b.box)) {
                b2Manifold manifold;
                collide(manifold, a.geometry, toTransform(a.body->_placement), b.geometry,
                        toTransform(b.body->_placement));
                touching = manifold.pointCount > 0;
            }
            if (touching && !pair.touching) {
                // Only noted for now: records are opened in sorted order once the walk is over.
                // The end of a touching can be handled at once, since endTouching merely detaches
                // the pair and lists a record left empty.
                _startedPairs.push_back(slot);
            } else if (!touching && pair.touching) {
                endTouching(slot);
            }
        }
        // Written for unchanged pairs too, as their last result still holds at this clock.
        pair.evaluated = evaluatedNow;
        if (pair.touching && wantsSolve) {
            // Two shapes touching through several pieces put the same record in here more than
            // once; preSolveStep sorts that out later.
            _solvingRecords.push_back(pair.record);
        }
        slot = next;
    }
    announceTouchingChanges(wantsSolve);
    // Every pair naming a removed piece is gone now: its slot may serve again.
    bp.freePieces.insert(bp.freePieces.end(), bp.deadPieces.begin(), bp.deadPieces.end());
    bp.deadPieces.clear();
    ++_poseClock;
}

// The pass's events go out in an order of their own, not in the order the pairs were met:
// separates, then begins, then pre-solves, each by the shape ids of the contact (then the
// pieces' places in their shapes). So the broadphase (tree layout, fat margins, which piece
// looked for partners first) changes nothing a handler sees, and neither does the order
// bodies were made in beyond their ids. A record that loses one piece pair while another
// starts in the same pass goes on touching.
void PhysicsWorld::announceTouchingChanges(bool wantsSolve)
{
    Broadphase& bp = *_broadphase;
    const auto recordKey = [this](std::uint32_t slot) {
        const ContactRecord& record = _records[slot];
        return std::pair(record.shapeIdA, record.shapeIdB);
    };
    const auto pairKey = [&bp](std::uint32_t slot) {
        const Pair& pair = bp.pairs[slot];
        const Piece& a = bp.pieces[pair.pieceA];
        const Piece& b = bp.pieces[pair.pieceB];
        return std::tuple(a.shape->_id, b.shape->_id, a.part, b.part);
    };
    // Which piece of two shapes opens the record, and the order of the begins, follow from this
    // sort and not from the order of the walk.
    std::sort(_startedPairs.begin(), _startedPairs.end(),
              [&](std::uint32_t a, std::uint32_t b) { return pairKey(a) < pairKey(b); });
    std::vector<std::uint32_t>& began = _beganRecords;
    for (const std::uint32_t slot : _startedPairs) {
        if (const std::uint32_t record = beginTouching(slot); record != kNone) {
            began.push_back(record);
        }
    }
    _startedPairs.clear();
    std::sort(_partedRecords.begin(), _partedRecords.end(),
              [&](std::uint32_t a, std::uint32_t b) { return recordKey(a) < recordKey(b); });
    for (const std::uint32_t slot : _partedRecords) {
        // Tested only after the started pairs were entered. When piece 0 of a split polygon lets
        // go in the step in which piece 1 takes hold, the record has a pair again by now and sends
        // neither a separate nor a second begin.
        if (_records[slot].pairs.empty()) {
            endRecord(slot, false);
        }
    }
    _partedRecords.clear();
    for (const std::uint32_t slot : began) {
        _pending.push_back({EventKind::Begin, contactIdOf(slot)});
    }
    if (wantsSolve) {
        // New records get their pre-solve in the same step. Their begin stands earlier in the
        // queue, so it is answered before the pre-solve comes up.
        _solvingRecords.insert(_solvingRecords.end(), began.begin(), began.end());
        std::sort(_solvingRecords.begin(), _solvingRecords.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return recordKey(a) < recordKey(b); });
        for (const std::uint32_t slot : _solvingRecords) {
            ContactRecord& record = _records[slot];
            // A rejected contact gets no pre-solve for as long as this touching lasts. A pending
            // one passes, since its answer is still to come. The step mark lets a record listed
            // several times through once.
            if (record.begin != BeginAnswer::Rejected && record.preSolveStep != _stepIndex) {
                record.preSolveStep = _stepIndex;
                const std::uint64_t id = contactIdOf(slot);
                _pending.push_back({EventKind::PreSolve, id});
                // Remembered so that step can queue the post-solves behind the last of the
                // pre-solves.
                _preSolvedThisStep.push_back(id);
            }
        }
    }
    _solvingRecords.clear();
    began.clear();
}

// ---- contact records -----------------------------------------------------------------------

std::uint64_t PhysicsWorld::contactIdOf(std::uint32_t slot) const
{
    // The generation fills the upper 32 bits and the slot the lower ones: generation 3 in slot 5
    // gives 3 * 4294967296 + 5 = 12884901893. recordOf takes the two apart again.
    return (std::uint64_t{_records[slot].generation} << 32) | slot;
}

PhysicsWorld::ContactRecord* PhysicsWorld::recordOf(std::uint64_t contactId)
{
    return const_cast<ContactRecord*>(std::as_const(*this).recordOf(contactId));
}

const PhysicsWorld::ContactRecord* PhysicsWorld::recordOf(std::uint64_t contactId) const
{
    const auto slot = static_cast<std::uint32_t>(contactId & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(contactId >> 32);
    if (slot >= _records.size()) {
        return nullptr;
    }
    const ContactRecord& record = _records[slot];
    // An id kept from an earlier use of the slot carries a lower generation and finds nothing. A
    // record that has ended but still waits for its separate event is found.
    return record.inUse && record.generation == generation ? &record : nullptr;
}

std::uint32_t PhysicsWorld::newRecord()
{
    const std::uint32_t slot = takeSlot(_records, _freeRecords);
    ContactRecord& record = _records[slot];
    // The fields are reset one by one rather than by assigning a fresh record, because the
    // generation has to go on from the slot's last use to tell old ids from new ones.
    ++record.generation;
    record.inUse = true;
    // Slots are reused, so they do not show age; this number does, for endRecords and the debug
    // drawing.
    record.order = ++_recordOrder;
    record.begin = BeginAnswer::Pending;
    record.touching = true;
    record.preSolveAccepted = false;
    record.preSolveStep = 0;
    record.pairs.clear();
    return slot;
}

void PhysicsWorld::freeRecord(std::uint32_t slot)
{
    ContactRecord& record = _records[slot];
    record.inUse = false;
    record.shapeA = nullptr;
    record.shapeB = nullptr;
    record.pairs.clear();
    _freeRecords.push_back(slot);
}

// Marks a pair as touching and attaches it to the record of its two shapes. Returns the slot of a
// record opened for it, or kNone when the shapes already had one, so the caller announces a begin
// only for the former.
std::uint32_t PhysicsWorld::beginTouching(std::uint32_t slot)
{
    Broadphase& bp = *_broadphase;
    bp.pairs[slot].touching = true;
    PhysicsShape* a = bp.pieces[bp.pairs[slot].pieceA].shape;
    PhysicsShape* b = bp.pieces[bp.pairs[slot].pieceB].shape;
    // A record is entered in the lists of both its shapes, so searching one side is enough. Ended
    // records have left the lists and cannot be picked up again.
    for (const std::uint32_t existing : a->_records) {
        ContactRecord& record = _records[existing];
        if (record.shapeA == b || record.shapeB == b) {
            // Another convex piece of the same pair of shapes: still one touching.
            record.pairs.push_back(slot);
            bp.pairs[slot].record = existing;
            return kNone;
        }
    }
    const std::uint32_t recordSlot = newRecord();
    ContactRecord& record = _records[recordSlot];
    record.shapeA = a;
    record.shapeB = b;
    record.shapeIdA = a->_id;
    record.shapeIdB = b->_id;
    record.pairs.push_back(slot);
    a->_records.push_back(recordSlot);
    b->_records.push_back(recordSlot);
    bp.pairs[slot].record = recordSlot;
    return recordSlot;
}

void PhysicsWorld::endTouching(std::uint32_t slot)
{
    Pair& pair = _broadphase->pairs[slot];
    pair.touching = false;
    const std::uint32_t recordSlot = pair.record;
    pair.record = kNone;
    // The pair was not touching, or endRecord has already cut it loose; there is nothing to end.
    if (recordSlot == kNone) {
        return;
    }
    ContactRecord& record = _records[recordSlot];
    std::erase(record.pairs, slot);
    if (record.pairs.empty()) {
        // The record is not ended here, since a pair that starts in the same pass may still join
        // it.
        _partedRecords.push_back(recordSlot);
    }
}

// Ends a touching and detaches it from its shapes and pairs. Silently, the record is freed at once
// and events already queued for it find nothing. Otherwise it stays in use, marked as not
// touching, until dispatchOne has handled its separate event.
void PhysicsWorld::endRecord(std::uint32_t slot, bool silent)
{
    ContactRecord& record = _records[slot];
    record.touching = false;
    std::erase(record.shapeA->_records, slot);
    std::erase(record.shapeB->_records, slot);
    for (const std::uint32_t pairSlot : record.pairs) {
        Pair& pair = _broadphase->pairs[pairSlot];
        pair.touching = false;
        pair.record = kNone;
    }
    record.pairs.clear();
    if (silent) {
        freeRecord(slot);
        return;
    }
    _pending.push_back({EventKind::Separate, contactIdOf(slot)});
}

// The list is taken by value, because endRecord erases from the shapes' own lists, one of which
// may be what the caller passed. The newest touching ends first.
void PhysicsWorld::endRecords(std::vector<std::uint32_t> slots, bool silent)
{
    std::sort(slots.begin(), slots.end(),
              [this](std::uint32_t a, std::uint32_t b) { return _records[a].order > _records[b].order; });
    for (const std::uint32_t slot : slots) {
        endRecord(slot, silent);
    }
}

void PhysicsWorld::endShapeContacts(PhysicsShape& shape, bool silent)
{
    if (shape._records.empty()) {
        return;
    }
    // A shape removed from a live body separates; its separate events still name it.
    if (!silent && !shape._alive) {
        // Tells the retireShape call that follows to keep the shape until its events are out. A
        // shape without contacts returned above and need not wait.
        _removalSeparated = true;
    }
    endRecords(shape._records, silent);
}

void PhysicsWorld::endBodyContacts(PhysicsBody& body, bool silent)
{
    // No record can turn up twice here: it would need two shapes of the same body, and
    // considerPair refuses those.
    std::vector<std::uint32_t> slots;
    for (const auto& shape : body._shapes) {
        slots.insert(slots.end(), shape->_records.begin(), shape->_records.end());
    }
    if (!slots.empty()) {
        endRecords(std::move(slots), silent);
    }
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsWorld::step(float timeStep)
{
    if (_dispatching || _stepping) {
        // _stepping also covers the filters, which run inside the pair pass: a nested step would
        // change the pair list under the walk.
        logError("PhysicsWorld:step refused inside a contact dispatch");
        return;
    }
    // Nothing moves by velocity: the step's length changes no result.
    (void)timeStep;
    // By index, and busy: a carrier that switches or destroys bodies must not break the walk.
    ++_busy;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        if (_follows[_bodySlots[i]] == 0) {
            continue;
        }
        PhysicsBody* body = _bodies[i].get();
        if (body->syncFromCarrier()) {
            body->applyTransform();
        }
    }
    --_busy;
    // Raised before the pair pass, so marks such as queriedStep and preSolveStep from earlier
    // steps no longer match.
    ++_stepIndex;
    _stepping = true;
    findNewPairs();
    updatePairs();
    _stepping = false;
    // Queued after the pair pass has queued its own events, so a step's post-solves follow its
    // pre-solves. No solver runs between the two.
    for (const std::uint64_t id : _preSolvedThisStep) {
        _pending.push_back({EventKind::PostSolve, id});
    }
    _preSolvedThisStep.clear();
    dispatchEvents();
    // dispatchEvents returns early when there is nothing to send, so what was removed during the
    // carrier walk is freed here.
    releaseRetired();
}

void PhysicsWorld::dispatchEvents()
{
    if (_pending.empty()) {
        return;
    }
    _dispatching = true;
    ++_busy;
    // Handlers may add events (a body switched off separates at once); they join this pass.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        dispatchOne(_pending[i]);
    }
    _pending.clear();
    // The separate events that named these shapes have been handled. They pass through the retired
    // list, so that they are freed only once nothing else is busy.
    for (auto& entry : _departingShapes) {
        _retiredShapes.push_back(std::move(entry.second));
    }
    _departingShapes.clear();
    --_busy;
    _dispatching = false;
    // No handler runs any more, so the listener set during the dispatch can take over.
    if (_nextListener) {
        _listener = std::move(*_nextListener);
        _nextListener.reset();
    }
    releaseRetired();
}

void PhysicsWorld::dispatchOne(const PendingEvent& event)
{
    ContactRecord* record = recordOf(event.contactId);
    // The touching ended silently after the event was queued.
    if (record == nullptr) {
        return;
    }
    // Copied, because a handler may append to the queue and so move the event in memory; the event
    // is not read again after a handler has run.
    const std::uint64_t id = event.contactId;
    const auto slot = static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
    // A touching record's shapes are live (removing or destroying one ends its records
    // first); only an ended one must look its shapes up by id.
    PhysicsShape* shapeA = record->touching ? record->shapeA : eventShape(record->shapeIdA);
    PhysicsShape* shapeB = record->touching ? record->shapeB : eventShape(record->shapeIdB);
    if (shapeA == nullptr || shapeB == nullptr) {
        // One side went away since the event arose: nobody hears about it.
        if (!record->touching) {
            // An ended record is normally freed by its separate event. With a shape gone there is
            // nobody to tell, so it is freed here, and later events with this id find nothing.
            freeRecord(slot);
        }
        return;
    }
    const PhysicsContactEvent payload{shapeA, shapeB, PhysicsContact(this, id)};
    // A handler may destroy shapes, which erases their records: look the record up again.
    auto after = [&]() -> ContactRecord* { return recordOf(id); };
    switch (event.kind) {
    case EventKind::Begin: {
        if (!shapeA->_alive || !shapeB->_alive) {
            // The answer stays Pending, which also holds back the separate event.
            break; // removed before its begin came round: it never began for anyone
        }
        // No handler counts as acceptance, a call that guardedCall reports as failed counts as
        // rejection.
        bool answer = true;
        if (_listener.onBegin &&
            !guardedCall("PhysicsWorld:onContactBegin", [&] { answer = _listener.onBegin(payload); })) {
            answer = false;
        }
        // The answer lasts for the whole touching. Rejected stops the solve events, while the
        // separate event is still sent, since only Pending holds that back.
        if (ContactRecord* current = after()) {
            current->begin = answer ? BeginAnswer::Accepted : BeginAnswer::Rejected;
        }
        break;
    }
    case EventKind::PreSolve: {
        if (record->begin != BeginAnswer::Accepted) {
            break;
        }
        bool answer = true;
        if (_listener.onPreSolve &&
            !guardedCall("PhysicsWorld:onContactPreSolve", [&] { answer = _listener.onPreSolve(payload); })) {
            answer = false;
        }
        // Asked anew in each step, so a refusal holds back only the post-solve of that step.
        if (ContactRecord* current = after()) {
            current->preSolveAccepted = answer;
        }
        break;
    }
    case EventKind::PostSolve:
        if (record->begin != BeginAnswer::Accepted || !record->preSolveAccepted) {
            break;
        }
        if (_listener.onPostSolve) {
            guardedCall("PhysicsWorld:onContactPostSolve", [&] { _listener.onPostSolve(payload); });
        }
        break;
    case EventKind::Separate:
        // Only what began separates.
        if (record->begin != BeginAnswer::Pending && _listener.onSeparate) {
            guardedCall("PhysicsWorld:onContactSeparate", [&] { _listener.onSeparate(payload); });
        }
        // Freed only after the handler has run, and looked up again first, because the handler may
        // have caused the record to be freed already.
        if (ContactRecord* current = after(); current != nullptr && !current->touching) {
            freeRecord(slot);
        }
        break;
    }
}

const PhysicsWorld::ContactRecord* PhysicsWorld::liveRecord(std::uint64_t contactId) const
{
    // A record can be without pairs while it waits in _partedRecords, and readManifold takes the
    // first pair, so such a record counts as parted.
    const ContactRecord* record = recordOf(contactId);
    return record == nullptr || !record->touching || record->pairs.empty() ? nullptr : record;
}

bool PhysicsWorld::contactTouching(std::uint64_t contactId) const { return liveRecord(contactId) != nullptr; }

// Works the contact out from where the bodies stand now, not from values kept since the step.
// Returns false, leaving both outputs as they were, when the contact is gone or the pieces no
// longer touch.
bool PhysicsWorld::readManifold(std::uint64_t contactId, PhysicsVec2& point, PhysicsVec2& normal) const
{
    const ContactRecord* record = liveRecord(contactId);
    if (record == nullptr) {
        return false;
    }
    const Broadphase& bp = *_broadphase;
    // One pair speaks for the contact, even if more pieces of the two shapes touch.
    const Pair& pair = bp.pairs[record->pairs.front()];
    const Piece& a = bp.pieces[pair.pieceA];
    const Piece& b = bp.pieces[pair.pieceB];
    const b2Transform xfA = toTransform(a.body->_placement);
    const b2Transform xfB = toTransform(b.body->_placement);
    b2Manifold manifold;
    collide(manifold, a.geometry, xfA, b.geometry, xfB);
    if (manifold.pointCount <= 0) {
        return false; // moved apart since the step
    }
    b2WorldManifold world;
    world.Initialize(&manifold, xfA, a.geometry->m_radius, xfB, b.geometry->m_radius);
    // Box2D's normal points from the pair's A to its B. Should the pair name the record's shapes
    // the other way round, (0, 1) becomes (0, -1), so the result still runs from the event's shape
    // A to its shape B.
    const float sign = a.shape == record->shapeA ? 1.0f : -1.0f;
    point = toPixels(world.points[0]);
    normal = {world.normal.x * sign, world.normal.y * sign};
    return true;
}

std::optional<PhysicsVec2> PhysicsWorld::contactPoint(std::uint64_t contactId) const
{
    PhysicsVec2 point;
    PhysicsVec2 normal;
    return readManifold(contactId, point, normal) ? std::optional(point) : std::nullopt;
}

std::optional<PhysicsVec2> PhysicsWorld::contactNormal(std::uint64_t contactId) const
{
    PhysicsVec2 point;
    PhysicsVec2 normal;
    return readManifold(contactId, point, normal) ? std::optional(normal) : std::nullopt;
}

std::size_t PhysicsWorld::contactCount() const
{
    // Counts records, not piece pairs: a concave polygon touching a box with three pieces is one
    // contact. A record waiting for its separate event is not counted.
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(), [](const ContactRecord& record) {
        return record.inUse && record.touching;
    }));
}

// ---- queries -------------------------------------------------------------------------------

void PhysicsWorld::rayCast(PhysicsVec2 start, PhysicsVec2 end,
                           const std::function<bool(const PhysicsRayHit&)>& callback, std::uint32_t categories)
{
    if (!callback || !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y)) {
        return;
    }
    const b2Vec2 p1 = toMetres(start);
    const b2Vec2 p2 = toMetres(end);
    // Box2D's tree needs a ray with a length and asserts on one without.
    if (b2DistanceSquared(p1, p2) <= b2_epsilon * b2_epsilon) {
        return;
    }
    struct Hit {
        PhysicsShape* shape;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    struct Collector {
        const Broadphase* bp;
        const b2DynamicTree* tree;
        std::vector<Hit>* hits;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy)
        {
            const Piece& piece = bp->pieces[slotOf(tree->GetUserData(proxy))];
            b2RayCastOutput output;
            if (!piece.geometry->RayCast(&output, input, toTransform(piece.body->_placement), 0)) {
                // Handing back the same fraction leaves the ray at full length, so the tree goes
                // on to shapes behind a hit too; the nearest-first order is made by the sort
                // below.
                return input.maxFraction;
            }
            const float fraction = output.fraction;
            // The fraction runs from start to end: from (0, 0) to (10, 0), a fraction of 0.25
            // gives the point (2.5, 0).
            const Hit hit{piece.shape, (1.0f - fraction) * input.p1 + fraction * input.p2, output.normal, fraction};
            // Pieces of one split polygon: keep the entry nearest the start.
            for (Hit& seen : *hits) {
                if (seen.shape == hit.shape) {
                    if (fraction < seen.fraction) {
                        seen = hit;
                    }
                    return input.maxFraction;
                }
            }
            hits->push_back(hit);
            return input.maxFraction;
        }
    };
    std::vector<Hit> hits;
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    for (const auto& tree : _broadphase->trees) {
        if ((tree->category & categories) == 0) {
            continue;
        }
        Collector collector{_broadphase.get(), &tree->tree, &hits};
        tree->tree.RayCast(&collector, input);
    }
    // Hits arrive tree by tree, not by distance. At equal fractions the lower shape id goes first,
    // so the order does not depend on the trees.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.shape->_id < b.shape->_id;
    });
    // A callback may destroy shapes that stand later in the list. The busy count keeps them in
    // memory, so that reading _alive below is valid.
    ++_busy;
    for (const Hit& hit : hits) {
        if (!hit.shape->_alive) {
            continue; // removed by an earlier callback
        }
        const PhysicsRayHit report{hit.shape, toPixels(hit.point), {hit.normal.x, hit.normal.y}, hit.fraction};
        // Stays false if the callback fails before it answers, which ends the walk.
        bool goOn = false;
        guardedCall("PhysicsWorld:rayCast", [&] { goOn = callback(report); });
        if (!goOn) {
            break;
        }
    }
    --_busy;
    if (!_dispatching) {
        releaseRetired();
    }
}

std::vector<PhysicsShape*> PhysicsWorld::queryPoint(PhysicsVec2 point) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return {};
    }
    struct Collector {
        const Broadphase* bp;
        const b2DynamicTree* tree;
        b2Vec2 point;
        std::vector<PhysicsShape*>* shapes;
        bool QueryCallback(std::int32_t proxy)
        {
            const Piece& piece = bp->pieces[slotOf(tree->GetUserData(proxy))];
            // Neighbouring pieces of a split polygon may both hold a point on their common border,
            // so a shape already listed is not added again. Box2D's edge holds no point, so edges
            // are not found.
            if (piece.geometry->TestPoint(toTransform(piece.body->_placement), point) &&
                std::find(shapes->begin(), shapes->end(), piece.shape) == shapes->end()) {
                shapes->push_back(piece.shape);
            }
            return true;
        }
    };
    const b2Vec2 p = toMetres(point);
    b2AABB box;
    // The tree is searched with a box, so the point gets a tiny one; TestPoint then decides.
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    std::vector<PhysicsShape*> shapes;
    for (const auto& tree : _broadphase->trees) {
        Collector collector{_broadphase.get(), &tree->tree, p, &shapes};
        tree->tree.Query(&collector, box);
    }
    // By id, so the result does not depend on how the trees are laid out.
    std::sort(shapes.begin(), shapes.end(), [](const PhysicsShape* a, const PhysicsShape* b) { return a->_id < b->_id; });
    return shapes;
}

void PhysicsWorld::drawDebug(IPhysicsDebugDraw& draw) const
{
    if ((_debugDrawMask & kPhysicsDebugShapes) != 0) {
        for (const auto& body : _bodies) {
            if (!body->_enabled) {
                continue;
            }
            const PhysicsDebugColor& colour = body->_isStatic ? kStaticColour : kMovingColour;
            for (const auto& shape : body->_shapes) {
                switch (shape->_kind) {
                case PhysicsShapeKind::Circle: draw.drawCircle(shape->worldCentre(), shape->_radius, colour); break;
                case PhysicsShapeKind::Edge: {
                    const std::vector<PhysicsVec2> ends = shape->worldPoints();
                    draw.drawSegment(ends[0], ends[1], colour);
                    break;
                }
                case PhysicsShapeKind::Box:
                case PhysicsShapeKind::Polygon: {
                    const std::vector<PhysicsVec2> corners = shape->worldPoints();
                    draw.drawPolygon(corners, colour);
                    break;
                }
                }
            }
        }
    }
    if ((_debugDrawMask & kPhysicsDebugContacts) != 0) {
        std::vector<std::uint32_t> touching;
        for (std::uint32_t slot = 0; slot < _records.size(); ++slot) {
            const ContactRecord& record = _records[slot];
            if (record.inUse && record.touching && !record.pairs.empty()) {
                touching.push_back(slot);
            }
        }
        // Drawn from the oldest touching to the newest, since a reused slot says nothing about
        // age.
        std::sort(touching.begin(), touching.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return _records[a].order < _records[b].order; });
        for (const std::uint32_t slot : touching) {
            // Bodies may have moved since the step; a contact whose pieces no longer touch gives
            // no point and is not drawn.
            if (const auto point = contactPoint(contactIdOf(slot))) {
                draw.drawPoint(*point, kContactColour);
            }
        }
    }
}

// A default-made contact has no world and so answers that it does not touch; the two methods below
// give no value for it.
bool PhysicsContact::isTouching() const { return _world != nullptr && _world->contactTouching(_id); }

std::optional<PhysicsVec2> PhysicsContact::point() const
{
    return _world == nullptr ? std::nullopt : _world->contactPoint(_id);
}

std::optional<PhysicsVec2> PhysicsContact::normal() const
{
    return _world == nullptr ? std::nullopt : _world->contactNormal(_id);
}

} // namespace engine
