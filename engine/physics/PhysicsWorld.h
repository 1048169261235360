#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

namespace physics_detail {
struct Broadphase;
}

class IPhysicsDebugDraw;

// One contact event: the two shapes (A and B as the world names them) and the contact.
struct PhysicsContactEvent {
    PhysicsShape* shapeA = nullptr;
    PhysicsShape* shapeB = nullptr;
    PhysicsContact contact;
};

// The callbacks of contact events. Begin answers whether the contact is wanted: a contact
// whose begin answers false gets no pre-solve and post-solve until it separates (separate
// still comes). Pre-solve false skips that step's post-solve. Nothing is ever pushed apart,
// whatever they answer. A missing begin or pre-solve counts as true.
struct PhysicsContactListener {
    std::function<bool(const PhysicsContactEvent&)> onBegin;
    std::function<bool(const PhysicsContactEvent&)> onPreSolve;
    std::function<void(const PhysicsContactEvent&)> onPostSolve;
    std::function<void(const PhysicsContactEvent&)> onSeparate;
};

struct PhysicsRayHit {
    PhysicsShape* shape = nullptr;
    PhysicsVec2 point; // where the segment enters the shape
    PhysicsVec2 normal; // the shape's surface normal there
    float fraction = 0.0f; // 0 at the start, 1 at the end
};

struct PhysicsWorldSettings {
    int velocityIterations = 8;
    int positionIterations = 3;
};

// Contact detection and queries over Box2D's shapes, manifolds and dynamic trees (no Box2D
// world: nothing is ever solved or pushed apart). The API is in pixels. The caller steps it;
// contact events are dispatched right after the step, so handlers may create, switch and
// destroy bodies and shapes: first those that arose since the last step (in the order they
// arose), then the step's separates, begins and pre-solves, each kind ordered by the ids of
// the contact's shapes (never by how the broadphase met them), then the post-solves. Two shapes touch when
// Box2D's manifold for them has points (its polygon skin included).
class PhysicsWorld {
public:
    // The step to pass to step() when the caller has no reason to choose: nothing moves by
    // velocity, so the value changes no result.
    static constexpr float kDefaultTimeStep = 1.0f / 60.0f;

    explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Never reused in the process: lets a holder that may outlive the world find out
    // whether it still exists (findWorld answers nullptr once it is gone).
    std::uint64_t serial() const { return _serial; }
    static PhysicsWorld* findWorld(std::uint64_t serial);

    PhysicsBody* createBody(const PhysicsBodyDef& def = {});
    // Its shapes' contacts end without separate events (the owner is going away; switch the
    // body off first when the other side must hear of it). Safe inside handlers and queries.
    void destroyBody(PhysicsBody* body);

    // Answers nullptr once the body or shape is gone.
    PhysicsBody* findBody(std::uint64_t id) const;
    PhysicsShape* findShape(std::uint64_t id) const;
    std::size_t bodyCount() const { return _bodyIndex.size(); }
    // Live bodies in creation order (benchmarks mirror them in a bare Box2D world).
    std::vector<PhysicsBody*> bodies() const;

    // A rule asked after the category-in-mask rule, for pairs that rule lets meet: a pair it
    // refuses never meets (no contact, no events). Asked when two shapes first come near each
    // other and again after either changes its category, mask or tag; it must answer the same for
    // the same two shapes. Empty: every pair the masks allow meets. Set it before shapes meet.
    using PairFilter = std::function<bool(const PhysicsShape&, const PhysicsShape&)>;
    void setPairFilter(PairFilter filter) { _pairFilter = std::move(filter); }

    // A rule of the same kind over the shapes' categories and tags alone, which must answer
    // the same for either order of the two: asked once for each two (category, tag) classes
    // and kept, so shapes of classes it refuses are never searched for each other. Asked
    // after the masks, before the pair filter. Set it before shapes meet.
    using ClassFilter = std::function<bool(std::uint32_t categoryA, int tagA, std::uint32_t categoryB, int tagB)>;
    void setPairClassFilter(ClassFilter filter);

    // One listener; replacing it inside a handler takes effect after the dispatch.
    void setContactListener(PhysicsContactListener listener);
    void clearContactListener() { setContactListener({}); }

    // Moves every enabled body to its carrier, finds which pairs touch at the new poses and
    // dispatches the events. Refused inside a handler.
    void step(float timeStep = kDefaultTimeStep);

    // Calls back for every shape the segment crosses, nearest the start first, while the
    // callback answers true. Shapes holding the start point are not crossed. Only shapes
    // whose category is in `categories` are looked at.
    void rayCast(PhysicsVec2 start, PhysicsVec2 end, const std::function<bool(const PhysicsRayHit&)>& callback,
                 std::uint32_t categories = 0xFFFFFFFFu);
    // Shapes of enabled bodies that contain the point, in creation order.
    std::vector<PhysicsShape*> queryPoint(PhysicsVec2 point) const;

    std::uint32_t debugDrawMask() const { return _debugDrawMask; }
    void setDebugDrawMask(std::uint32_t mask) { _debugDrawMask = mask; }
    // Draws what the mask asks for (shapes, contacts; there are no joints).
    void drawDebug(IPhysicsDebugDraw& draw) const;

    // Contact reading for PhysicsContact.
    bool contactTouching(std::uint64_t contactId) const;
    std::optional<PhysicsVec2> contactPoint(std::uint64_t contactId) const;
    std::optional<PhysicsVec2> contactNormal(std::uint64_t contactId) const;

    // Live touching pairs (for tests and debug drawing).
    std::size_t contactCount() const;

private:
    friend class PhysicsBody;
    friend class PhysicsShape;

    enum class EventKind : std::uint8_t { Begin, PreSolve, PostSolve, Separate };
    enum class BeginAnswer : std::uint8_t { Pending, Accepted, Rejected };

    // One touching of two shapes, over however many of their pieces touch.
    struct ContactRecord {
        std::uint32_t generation = 0; // with the slot, makes the contact's id
        bool inUse = false;
        std::uint64_t order = 0; // creation order
        // Pointers are read only while both shapes live; ids tell whether they still do.
        PhysicsShape* shapeA = nullptr;
        PhysicsShape* shapeB = nullptr;
        std::uint64_t shapeIdA = 0;
        std::uint64_t shapeIdB = 0;
        std::vector<std::uint32_t> pairs; // touching piece pairs, the earliest first
        BeginAnswer begin = BeginAnswer::Pending;
        bool touching = true;
        bool preSolveAccepted = false;
        std::uint64_t preSolveStep = 0;
    };

    struct PendingEvent {
        EventKind kind;
        std::uint64_t contactId;
    };

    // Pieces and the broadphase (PhysicsBody and PhysicsShape call these).
    void addPieces(PhysicsShape& shape);
    void insertPieces(PhysicsShape& shape);
    void removePieces(PhysicsShape& shape, bool kill);
    void placeBody(PhysicsBody& body);
    void refilterPieces(PhysicsShape& shape);
    // End every contact of the shape (the body) now, newest first: silently, or with
    // separates for the next dispatch.
    void endShapeContacts(PhysicsShape& shape, bool silent);
    void endBodyContacts(PhysicsBody& body, bool silent);
    void endRecords(std::vector<std::uint32_t> slots, bool silent);
    // The tree of the (category, tag) class.
    std::uint32_t treeFor(std::uint32_t category, int tag);
    // Whether the class rule lets pieces of the two trees' classes meet.
    bool classesMeet(std::uint32_t treeA, std::uint32_t treeB);
    void buffer(std::uint32_t piece);
    // Whether the step moves the body to its carrier (alive, switched on, carried).
    void noteFollowing(const PhysicsBody& body);

    // The step's halves.
    void findNewPairs();
    void considerPair(std::uint32_t query, std::uint32_t other);
    void updatePairs();
    void dropPair(std::uint32_t pair);
    // Answers the record the pair starts, or kNone when it joins its shapes' touching record.
    std::uint32_t beginTouching(std::uint32_t pair);
    // Leaves the record; one left without touching pairs ends after the pass.
    void endTouching(std::uint32_t pair);
    void announceTouchingChanges(bool wantsSolve);
    bool meets(const PhysicsShape& a, const PhysicsShape& b) const;

    std::uint32_t newRecord();
    void freeRecord(std::uint32_t slot);
    void endRecord(std::uint32_t slot, bool silent);
    ContactRecord* recordOf(std::uint64_t contactId);
    const ContactRecord* recordOf(std::uint64_t contactId) const;
    std::uint64_t contactIdOf(std::uint32_t slot) const;

    void dispatchEvents();
    void dispatchOne(const PendingEvent& event);
    void retireShape(std::unique_ptr<PhysicsShape> shape);
    PhysicsShape* eventShape(std::uint64_t id) const;
    void releaseRetired();
    std::uint64_t nextId() { return ++_lastId; }
    const ContactRecord* liveRecord(std::uint64_t contactId) const;
    // The first touching piece pair's manifold at the current poses, turned toward the
    // record's shape B.
    bool readManifold(std::uint64_t contactId, PhysicsVec2& point, PhysicsVec2& normal) const;

    std::uint64_t _serial = 0;
    PhysicsWorldSettings _settings;
    std::unique_ptr<physics_detail::Broadphase> _broadphase;
    std::uint64_t _lastId = 0;
    std::uint64_t _stepIndex = 0;
    // Goes up after each pair pass; pose and filter changes are stamped with it.
    std::uint32_t _poseClock = 1;

    std::vector<std::unique_ptr<PhysicsBody>> _bodies; // creation order; gone ones erased
    // Each body's follow slot, in _bodies' order, and by slot whether the step moves it to
    // its carrier: the step's walk reads these instead of every switched-off body.
    std::vector<std::uint32_t> _bodySlots;
    std::vector<std::uint8_t> _follows;
    std::vector<std::uint32_t> _freeFollowSlots;
    std::unordered_map<std::uint64_t, PhysicsBody*> _bodyIndex;
    std::unordered_map<std::uint64_t, PhysicsShape*> _shapeIndex;

    std::vector<ContactRecord> _records;
    std::vector<std::uint32_t> _freeRecords;
    std::uint64_t _recordOrder = 0;
    std::vector<PendingEvent> _pending;
    std::vector<std::uint64_t> _preSolvedThisStep;
    // The pair pass's changes, announced after it (announceTouchingChanges).
    std::vector<std::uint32_t> _startedPairs;
    std::vector<std::uint32_t> _partedRecords;
    std::vector<std::uint32_t> _beganRecords;
    std::vector<std::uint32_t> _solvingRecords;

    PairFilter _pairFilter;
    ClassFilter _classFilter;
    PhysicsContactListener _listener;
    std::optional<PhysicsContactListener> _nextListener;

    // While > 0 (dispatching, ray casting) gone objects are kept in memory until it drops.
    int _busy = 0;
    bool _stepping = false;
    bool _dispatching = false;
    std::vector<std::unique_ptr<PhysicsShape>> _retiredShapes;
    // Removed shapes whose separate events wait for the next dispatch, by id.
    std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsShape>> _departingShapes;
    bool _removalSeparated = false;
    std::vector<std::unique_ptr<PhysicsBody>> _retiredBodies;

    std::uint32_t _debugDrawMask = 0;
};

} // namespace engine
