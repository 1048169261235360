#include "engine/physics/PhysicsWorld.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/physics/Box2dUnits.h"
#include "engine/physics/IPhysicsDebugDraw.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using box2d_units::toMetres;
using box2d_units::toPixels;

PhysicsShape* shapeOf(b2Fixture* fixture) { return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer); }

struct WorldRegistry {
    std::uint64_t lastSerial = 0;
    std::unordered_map<std::uint64_t, PhysicsWorld*> live;
};

WorldRegistry& worldRegistry()
{
    static WorldRegistry registry;
    return registry;
}

const PhysicsDebugColor kStaticColour{0.6f, 0.6f, 0.65f, 1.0f};
const PhysicsDebugColor kMovingColour{0.35f, 0.85f, 0.45f, 1.0f};
const PhysicsDebugColor kContactColour{0.95f, 0.3f, 0.3f, 1.0f};

} // namespace

// Box2D's filter and listener, forwarded to the world. They only record: no client code
// runs while Box2D is locked.
class PhysicsWorld::Bridge final : public b2ContactFilter, public b2ContactListener {
public:
    explicit Bridge(PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        return _world.shouldCollide(*shapeOf(fixtureA), *shapeOf(fixtureB));
    }
    void BeginContact(b2Contact* contact) override { _world.onBox2dBegin(contact); }
    void EndContact(b2Contact* contact) override { _world.onBox2dEnd(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { _world.onBox2dPreSolve(contact); }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

private:
    PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : _serial(++worldRegistry().lastSerial), _settings(settings), _bridge(std::make_unique<Bridge>(*this)),
      _b2World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)))
{
    _b2World->SetAllowSleeping(false);
    // Bodies never move by velocity, so there is no tunnelling to guard against.
    _b2World->SetContinuousPhysics(false);
    _b2World->SetContactFilter(_bridge.get());
    _b2World->SetContactListener(_bridge.get());
    worldRegistry().live.emplace(_serial, this);
}

PhysicsWorld* PhysicsWorld::findWorld(std::uint64_t serial)
{
    const auto& live = worldRegistry().live;
    const auto it = live.find(serial);
    return it == live.end() ? nullptr : it->second;
}

PhysicsWorld::~PhysicsWorld()
{
    worldRegistry().live.erase(_serial);
    // Box2D tears down without callbacks, but make sure nothing calls back into a half-gone world.
    _b2World->SetContactListener(nullptr);
    _b2World->SetContactFilter(nullptr);
    _b2World.reset();
    for (auto& body : _bodies) {
        body->_b2Body = nullptr;
        for (auto& shape : body->_shapes) {
            shape->_fixtures.clear();
        }
    }
}

PhysicsBody* PhysicsWorld::createBody(const PhysicsBodyDef& def)
{
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(this, nextId(), def));
    PhysicsBody* raw = body.get();
    _bodyIndex.emplace(raw->_id, raw);
    _bodies.push_back(std::move(body));
    return raw;
}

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
    _b2World->DestroyBody(body->_b2Body);
    body->_b2Body = nullptr;
    for (auto& shape : body->_shapes) {
        shape->_fixtures.clear();
    }
    // Shapes it lost earlier whose separates still wait go too: their body is gone.
    for (auto departing = _departingShapes.begin(); departing != _departingShapes.end();) {
        if (departing->second->_body == body) {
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
    _bodies.erase(it);
    if (_busy > 0) {
        _retiredBodies.push_back(std::move(owned));
    }
}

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
    if (_dispatching) {
        _nextListener = std::move(listener);
        return;
    }
    _listener = std::move(listener);
}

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
    if (_busy == 0) {
        _retiredShapes.clear();
        _retiredBodies.clear();
    }
}

bool PhysicsWorld::shouldCollide(const PhysicsShape& a, const PhysicsShape& b) const
{
    return (a._category & b._contactMask) != 0 && (b._category & a._contactMask) != 0 &&
           (!_pairFilter || _pairFilter(a, b));
}

void PhysicsWorld::onBox2dBegin(b2Contact* contact)
{
    PhysicsShape* a = shapeOf(contact->GetFixtureA());
    PhysicsShape* b = shapeOf(contact->GetFixtureB());
    const PairKey key{std::min(a->_id, b->_id), std::max(a->_id, b->_id)};
    const auto found = _recordByPair.find(key);
    if (found != _recordByPair.end()) {
        // Another convex piece of the same pair of shapes: still one touching.
        ContactRecord& record = _records.at(found->second);
        record.pieces.push_back({contact, record.shapeA != a});
        _recordByContact.emplace(contact, record.id);
        return;
    }
    const std::uint64_t id = nextId();
    ContactRecord& record = _records[id];
    record.id = id;
    record.shapeA = a;
    record.shapeB = b;
    record.shapeIdA = a->_id;
    record.shapeIdB = b->_id;
    record.pieces.push_back({contact, false});
    _recordByPair.emplace(key, id);
    _recordByContact.emplace(contact, id);
    _pending.push_back({EventKind::Begin, id});
}

void PhysicsWorld::onBox2dEnd(b2Contact* contact)
{
    const auto found = _recordByContact.find(contact);
    if (found == _recordByContact.end()) {
        return;
    }
    const std::uint64_t id = found->second;
    _recordByContact.erase(found);
    const auto it = _records.find(id);
    if (it == _records.end()) {
        return;
    }
    ContactRecord& record = it->second;
    std::erase_if(record.pieces, [contact](const Piece& piece) { return piece.contact == contact; });
    if (!record.pieces.empty()) {
        return;
    }
    // A body that is being destroyed takes its contacts with it: its owner is going away and
    // nobody may be handed its shapes later. A shape removed from a live body separates.
    const bool silent = !record.shapeA->_body->_alive || !record.shapeB->_body->_alive;
    if (!silent && (!record.shapeA->_alive || !record.shapeB->_alive)) {
        _removalSeparated = true;
    }
    endRecord(record, silent);
}

void PhysicsWorld::endRecord(ContactRecord& record, bool silent)
{
    record.touching = false;
    _recordByPair.erase(
        PairKey{std::min(record.shapeIdA, record.shapeIdB), std::max(record.shapeIdA, record.shapeIdB)});
    if (silent) {
        _records.erase(record.id);
        return;
    }
    _pending.push_back({EventKind::Separate, record.id});
}

void PhysicsWorld::onBox2dPreSolve(b2Contact* contact)
{
    // Detection only: nothing is ever pushed apart.
    contact->SetEnabled(false);
    if (!_listener.onPreSolve && !_listener.onPostSolve) {
        return;
    }
    const auto found = _recordByContact.find(contact);
    if (found == _recordByContact.end()) {
        return;
    }
    ContactRecord& record = _records.at(found->second);
    if (record.begin == BeginAnswer::Rejected || record.preSolveStep == _stepIndex) {
        return;
    }
    record.preSolveStep = _stepIndex;
    _pending.push_back({EventKind::PreSolve, record.id});
    _preSolvedThisStep.push_back(record.id);
}

void PhysicsWorld::step(float timeStep)
{
    if (_dispatching || _stepping) {
        logError("PhysicsWorld:step refused inside a contact dispatch");
        return;
    }
    if (!std::isfinite(timeStep) || timeStep < 0.0f) {
        timeStep = kDefaultTimeStep;
    }
    // By index, and busy: a carrier that switches or destroys bodies must not break the walk.
    ++_busy;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        PhysicsBody* body = _bodies[i].get();
        if (body->_enabled && body->_carrier != nullptr && body->syncFromCarrier()) {
            body->applyTransform();
        }
    }
    --_busy;
    ++_stepIndex;
    _stepping = true;
    _b2World->Step(timeStep, _settings.velocityIterations, _settings.positionIterations);
    _stepping = false;
    for (const std::uint64_t id : _preSolvedThisStep) {
        _pending.push_back({EventKind::PostSolve, id});
    }
    _preSolvedThisStep.clear();
    dispatchEvents();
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
    for (auto& entry : _departingShapes) {
        _retiredShapes.push_back(std::move(entry.second));
    }
    _departingShapes.clear();
    --_busy;
    _dispatching = false;
    if (_nextListener) {
        _listener = std::move(*_nextListener);
        _nextListener.reset();
    }
    releaseRetired();
}

void PhysicsWorld::dispatchOne(const PendingEvent& event)
{
    const auto it = _records.find(event.contactId);
    if (it == _records.end()) {
        return;
    }
    ContactRecord* record = &it->second;
    const std::uint64_t id = record->id;
    PhysicsShape* shapeA = eventShape(record->shapeIdA);
    PhysicsShape* shapeB = eventShape(record->shapeIdB);
    if (shapeA == nullptr || shapeB == nullptr) {
        // One side went away since the event arose: nobody hears about it.
        if (!record->touching) {
            _records.erase(it);
        }
        return;
    }
    const PhysicsContactEvent payload{shapeA, shapeB, PhysicsContact(this, id)};
    // A handler may destroy shapes, which erases their records: look the record up again.
    auto after = [&]() -> ContactRecord* {
        const auto again = _records.find(id);
        return again == _records.end() ? nullptr : &again->second;
    };
    switch (event.kind) {
    case EventKind::Begin: {
        if (!shapeA->_alive || !shapeB->_alive) {
            break; // removed before its begin came round: it never began for anyone
        }
        bool answer = true;
        if (_listener.onBegin &&
            !guardedCall("PhysicsWorld:onContactBegin", [&] { answer = _listener.onBegin(payload); })) {
            answer = false;
        }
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
        if (ContactRecord* current = after(); current != nullptr && !current->touching) {
            _records.erase(id);
        }
        break;
    }
}

const PhysicsWorld::ContactRecord* PhysicsWorld::liveRecord(std::uint64_t contactId) const
{
    const auto it = _records.find(contactId);
    if (it == _records.end() || !it->second.touching || it->second.pieces.empty()) {
        return nullptr;
    }
    return &it->second;
}

bool PhysicsWorld::contactTouching(std::uint64_t contactId) const { return liveRecord(contactId) != nullptr; }

std::optional<PhysicsVec2> PhysicsWorld::contactPoint(std::uint64_t contactId) const
{
    const ContactRecord* record = liveRecord(contactId);
    if (record == nullptr) {
        return std::nullopt;
    }
    b2WorldManifold manifold;
    const Piece& piece = record->pieces.front();
    piece.contact->GetWorldManifold(&manifold);
    if (piece.contact->GetManifold()->pointCount <= 0) {
        return std::nullopt;
    }
    return toPixels(manifold.points[0]);
}

std::optional<PhysicsVec2> PhysicsWorld::contactNormal(std::uint64_t contactId) const
{
    const ContactRecord* record = liveRecord(contactId);
    if (record == nullptr) {
        return std::nullopt;
    }
    b2WorldManifold manifold;
    const Piece& piece = record->pieces.front();
    piece.contact->GetWorldManifold(&manifold);
    const float sign = piece.flipped ? -1.0f : 1.0f;
    return PhysicsVec2{manifold.normal.x * sign, manifold.normal.y * sign};
}

std::size_t PhysicsWorld::contactCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(), [](const auto& entry) { return entry.second.touching; }));
}

namespace {

class RayCollector final : public b2RayCastCallback {
public:
    struct Hit {
        PhysicsShape* shape;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        PhysicsShape* shape = shapeOf(fixture);
        // Pieces of one split polygon: keep the entry nearest the start.
        for (Hit& hit : hits) {
            if (hit.shape == shape) {
                if (fraction < hit.fraction) {
                    hit = {shape, point, normal, fraction};
                }
                return 1.0f;
            }
        }
        hits.push_back({shape, point, normal, fraction});
        return 1.0f;
    }

    std::vector<Hit> hits;
};

class PointCollector final : public b2QueryCallback {
public:
    explicit PointCollector(b2Vec2 point) : _point(point) {}

    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->TestPoint(_point)) {
            PhysicsShape* shape = shapeOf(fixture);
            if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) {
                shapes.push_back(shape);
            }
        }
        return true;
    }

    std::vector<PhysicsShape*> shapes;

private:
    b2Vec2 _point;
};

} // namespace

void PhysicsWorld::rayCast(PhysicsVec2 start, PhysicsVec2 end,
                           const std::function<bool(const PhysicsRayHit&)>& callback)
{
    if (!callback || !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y)) {
        return;
    }
    const b2Vec2 p1 = toMetres(start);
    const b2Vec2 p2 = toMetres(end);
    if (b2DistanceSquared(p1, p2) <= b2_epsilon * b2_epsilon) {
        return;
    }
    RayCollector collector;
    _b2World->RayCast(&collector, p1, p2);
    std::sort(collector.hits.begin(), collector.hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.shape->_id < b.shape->_id;
    });
    ++_busy;
    for (const RayCollector::Hit& hit : collector.hits) {
        if (!hit.shape->_alive) {
            continue; // removed by an earlier callback
        }
        const PhysicsRayHit report{hit.shape, toPixels(hit.point), {hit.normal.x, hit.normal.y}, hit.fraction};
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
    const b2Vec2 p = toMetres(point);
    PointCollector collector(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    _b2World->QueryAABB(&collector, box);
    std::sort(collector.shapes.begin(), collector.shapes.end(),
              [](const PhysicsShape* a, const PhysicsShape* b) { return a->_id < b->_id; });
    return collector.shapes;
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
        std::vector<const ContactRecord*> touching;
        for (const auto& entry : _records) {
            if (entry.second.touching && !entry.second.pieces.empty()) {
                touching.push_back(&entry.second);
            }
        }
        std::sort(touching.begin(), touching.end(),
                  [](const ContactRecord* a, const ContactRecord* b) { return a->id < b->id; });
        for (const ContactRecord* record : touching) {
            if (const auto point = contactPoint(record->id)) {
                draw.drawPoint(*point, kContactColour);
            }
        }
    }
}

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
