// The physics adapter against raw Box2D on the same scene: 300 moving circles and boxes,
// 1,000 small bullet boxes and 200 static walls, every moving body teleported each step,
// contacts filtered by category and mask, disabled in pre-solve and counted.
// BM_AdapterOverRaw steps both in turn in one run and reports the ratio of their times
// (run with --benchmark_min_time=2 for a steady figure; the goal is a ratio under 1.3).

#include "engine/physics/IPhysicsCarrier.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A fixed pseudo-random scene is built once and then replayed by two worlds, one behind the
// engine's physics interface and one calling Box2D directly. Positions are computed from the frame
// number rather than from the last position, so both worlds get the same input for the same frame
// whatever the solver did. AdapterWorld writes the positions into carriers and lets the step read
// them, while RawWorld sets body transforms itself. The benchmarks build their worlds outside the
// timed loop, raise the frame number before each step and report the time beside the begin-contact
// counts. A change to shapes, filters or step settings on one side must be matched on the other.
constexpr int kMovers = 300;
constexpr int kBullets = 1000;
constexpr int kWalls = 200;
constexpr float kArena = 2000.0f;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kPixelsPerMetre = 32.0f;

constexpr std::uint32_t kMonster = 2;
constexpr std::uint32_t kBullet = 8;
constexpr std::uint32_t kWall = 64;
// Box2D lets two shapes meet when each one's mask holds the other's category. Monster and bullet
// meet (the monster mask has 8, the bullet mask has 2), and so do bullet and wall. Two bullets do
// not, because the bullet mask lacks 8, which spares the step the pairs among 1,000 bullets.
constexpr std::uint32_t kMonsterMask = 1 | 2 | 8 | 32 | 64;
constexpr std::uint32_t kBulletMask = 2 | 4 | 64;
constexpr std::uint32_t kWallMask = 8 | 16 | 2 | 4 | 1 | 128;

// A small fixed random source so both worlds see the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    float next()
    {
        // Unsigned overflow wraps, which gives the modulo 2^32 of the generator. The top 24 bits
        // fit a float exactly, so the result lies in 0 up to but not including 1. From 12345 the
        // next state is 87628868, shifted to 342300, which gives about 0.0204.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// A circular path in pixels, with speed in radians per second. The size is the radius of a circle
// or half the side of a box, so both kinds are equally wide for the same size.
struct Mover {
    float cx, cy, amplitude, speed, phase;
    bool circle;
    float size;
};

struct Bullet {
    float x, y, vx, vy;
};

struct Wall {
    float x, y, w, h;
};

struct Scene {
    std::vector<Mover> movers;
    std::vector<Bullet> bullets;
    std::vector<Wall> walls;

    Scene()
    {
        Lcg random;
        for (int i = 0; i < kMovers; ++i) {
            // Braced initialisers are evaluated left to right, so the order of the random draws is
            // fixed. Moving these values into a plain function call would leave that order to the
            // compiler and could change the scene.
            movers.push_back({random.next() * kArena, random.next() * kArena, 40 + random.next() * 120,
                              0.5f + random.next() * 2.0f, random.next() * 6.28f, i % 2 == 0, 16 + random.next() * 24});
        }
        for (int i = 0; i < kBullets; ++i) {
            const float angle = random.next() * 6.28f;
            const float speed = 300 + random.next() * 600;
            // Speeds run from 300 to just under 900 pixels per second, so a bullet moves about 5
            // to 15 pixels a step.
            bullets.push_back({random.next() * kArena, random.next() * kArena, std::cos(angle) * speed,
                               std::sin(angle) * speed});
        }
        for (int i = 0; i < kWalls; ++i) {
            walls.push_back({random.next() * kArena, random.next() * kArena, 20 + random.next() * 60,
                             20 + random.next() * 60});
        }
    }

    // Brings a coordinate back into the arena, so bullets that leave on one side return on the
    // other. fmod keeps the sign of its input, hence the correction: 2030 becomes 30, and -30
    // stays -30 and then becomes 1970.
    static float wrap(float v)
    {
        v = std::fmod(v, kArena);
        return v < 0 ? v + kArena : v;
    }

    // Depends on the frame alone, so calls may come in any order and rounding does not build up
    // from step to step. At frame 60 one second has passed, and the angle is phase plus speed.
    engine::PhysicsVec2 moverAt(int i, int frame) const
    {
        const Mover& m = movers[static_cast<std::size_t>(i)];
        const float t = static_cast<float>(frame) * kStep * m.speed + m.phase;
        return {m.cx + m.amplitude * std::cos(t), m.cy + m.amplitude * std::sin(t)};
    }

    engine::PhysicsVec2 bulletAt(int i, int frame) const
    {
        const Bullet& b = bullets[static_cast<std::size_t>(i)];
        const float t = static_cast<float>(frame) * kStep;
        return {wrap(b.x + b.vx * t), wrap(b.y + b.vy * t)};
    }
};

// Built on first use and shared read-only from then on. The world constructors call it first, so
// building it falls outside the timed loops.
const Scene& scene()
{
    static const Scene instance;
    return instance;
}

// ---- the adapter -------------------------------------------------------------------------

class Carrier final : public engine::IPhysicsCarrier {
public:
    engine::PhysicsPose physicsPose() const override { return pose; }
    engine::PhysicsPose pose;
};

// The bodies hold pointers into _carriers, and the listener captures this. The vector therefore
// gets its full size at once and must not grow, and the object must stay at its address. _carriers
// is declared before _world so that the carriers are destroyed after the world that points to
// them.
class AdapterWorld {
public:
    AdapterWorld() : _carriers(kMovers + kBullets)
    {
        const Scene& s = scene();
        for (const Wall& w : s.walls) {
            engine::PhysicsBodyDef def;
            def.isStatic = true;
            def.pose.position = {w.x, w.y};
            // addBox gets full sizes in pixels, where SetAsBox in RawWorld gets half sizes in
            // metres. A wall 64 wide is 64 here and 64 / 2 / 32 = 1 there.
            _world.createBody(def)->addBox({w.w, w.h}, {}, {kWall, kWallMask, 0});
        }
        for (int i = 0; i < kMovers; ++i) {
            const Mover& m = s.movers[static_cast<std::size_t>(i)];
            Carrier& carrier = _carriers[static_cast<std::size_t>(i)];
            carrier.pose.position = s.moverAt(i, 0);
            engine::PhysicsBodyDef def;
            def.carrier = &carrier;
            engine::PhysicsBody* body = _world.createBody(def);
            if (m.circle) {
                body->addCircle(m.size, {}, {kMonster, kMonsterMask, 3});
            } else {
                body->addBox({m.size * 2, m.size * 2}, {}, {kMonster, kMonsterMask, 4});
            }
        }
        for (int i = 0; i < kBullets; ++i) {
            // Movers take the first kMovers carriers and bullets follow, so bullet 0 is carrier
            // 300. frame() relies on the same layout.
            Carrier& carrier = _carriers[static_cast<std::size_t>(kMovers + i)];
            carrier.pose.position = s.bulletAt(i, 0);
            engine::PhysicsBodyDef def;
            def.carrier = &carrier;
            _world.createBody(def)->addBox({8, 4}, {}, {kBullet, kBulletMask, 0});
        }
        engine::PhysicsContactListener listener;
        // Like the battle scene: take note, answer false, let nothing be pushed.
        listener.onBegin = [this](const engine::PhysicsContactEvent& e) {
            ++begins;
            benchmark::DoNotOptimize(e.contact.normal());
            return false;
        };
        listener.onPreSolve = [](const engine::PhysicsContactEvent&) { return false; };
        listener.onPostSolve = [](const engine::PhysicsContactEvent&) {};
        listener.onSeparate = [this](const engine::PhysicsContactEvent&) { ++separates; };
        _world.setContactListener(std::move(listener));
    }

    // The carriers must be updated before the step, or the world would simulate the previous
    // frame's places. Writing them belongs to the measured work, as SetTransform does on the raw
    // side.
    void frame(int f)
    {
        const Scene& s = scene();
        for (int i = 0; i < kMovers; ++i) {
            _carriers[static_cast<std::size_t>(i)].pose.position = s.moverAt(i, f);
        }
        for (int i = 0; i < kBullets; ++i) {
            _carriers[static_cast<std::size_t>(kMovers + i)].pose.position = s.bulletAt(i, f);
        }
        _world.step(kStep);
    }

    std::int64_t begins = 0;
    std::int64_t separates = 0;

private:
    std::vector<Carrier> _carriers;
    engine::PhysicsWorld _world;
};

// ---- raw Box2D ---------------------------------------------------------------------------

class RawListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override
    {
        ++begins;
        // The world manifold is computed here because the adapter's callback asks for the contact
        // normal too. Without it the raw side would do less work per contact.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        benchmark::DoNotOptimize(manifold.normal);
    }
    void EndContact(b2Contact*) override { ++separates; }
    // Box2D enables a contact again at each update, so it has to be disabled in each pre-solve,
    // not once at the start.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }

    std::int64_t begins = 0;
    std::int64_t separates = 0;
};

class RawWorld {
public:
    RawWorld() : _world(b2Vec2(0, 0))
    {
        // The bodies are moved by SetTransform and have no velocity of their own, so they could
        // fall asleep. SetTransform does not wake a body, and contacts without an awake body are
        // not updated, which would lower both the work and the counts.
        _world.SetAllowSleeping(false);
        _world.SetContinuousPhysics(false);
        _world.SetContactListener(&listener);
        const Scene& s = scene();
        for (const Wall& w : s.walls) {
            b2BodyDef def;
            def.type = b2_staticBody;
            // Raw Box2D works in metres, so pixel positions and sizes are divided by 32 on the way
            // in.
            def.position = metres({w.x, w.y});
            b2PolygonShape box;
            box.SetAsBox(w.w / 2 / kPixelsPerMetre, w.h / 2 / kPixelsPerMetre);
            addFixture(_world.CreateBody(&def), &box, kWall, kWallMask);
        }
        for (int i = 0; i < kMovers; ++i) {
            const Mover& m = s.movers[static_cast<std::size_t>(i)];
            b2Body* body = dynamicBody(s.moverAt(i, 0));
            if (m.circle) {
                b2CircleShape circle;
                circle.m_radius = m.size / kPixelsPerMetre;
                addFixture(body, &circle, kMonster, kMonsterMask);
            } else {
                b2PolygonShape box;
                // SetAsBox takes half sizes, so m.size goes in undoubled and gives the same box as
                // m.size * 2 in the adapter.
                box.SetAsBox(m.size / kPixelsPerMetre, m.size / kPixelsPerMetre);
                addFixture(body, &box, kMonster, kMonsterMask);
            }
            _bodies.push_back(body);
        }
        for (int i = 0; i < kBullets; ++i) {
            b2Body* body = dynamicBody(s.bulletAt(i, 0));
            b2PolygonShape box;
            box.SetAsBox(4 / kPixelsPerMetre, 2 / kPixelsPerMetre);
            addFixture(body, &box, kBullet, kBulletMask);
            _bodies.push_back(body);
        }
    }

    void frame(int f)
    {
        const Scene& s = scene();
        for (int i = 0; i < kMovers; ++i) {
            _bodies[static_cast<std::size_t>(i)]->SetTransform(metres(s.moverAt(i, f)), 0);
        }
        for (int i = 0; i < kBullets; ++i) {
            _bodies[static_cast<std::size_t>(kMovers + i)]->SetTransform(metres(s.bulletAt(i, f)), 0);
        }
        _world.Step(kStep, 8, 3);
    }

    // Box2D keeps only the pointer to the listener. Declared before _world, it is destroyed after
    // it.
    RawListener listener;

private:
    static b2Vec2 metres(engine::PhysicsVec2 p) { return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre}; }

    b2Body* dynamicBody(engine::PhysicsVec2 at)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = metres(at);
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0;
        return _world.CreateBody(&def);
    }

    static void addFixture(b2Body* body, const b2Shape* shape, std::uint32_t category, std::uint32_t mask)
    {
        b2FixtureDef def;
        def.shape = shape;
        def.density = 0;
        // Box2D filter bits are 16 wide. The largest bit used here is 128, so the narrowing loses
        // nothing.
        def.filter.categoryBits = static_cast<std::uint16_t>(category);
        def.filter.maskBits = static_cast<std::uint16_t>(mask);
        body->CreateFixture(&def);
    }

    b2World _world;
    std::vector<b2Body*> _bodies;
};

void BM_AdapterStep(benchmark::State& state)
{
    AdapterWorld world;
    int frame = 0;
    for (auto _ : state) {
        // The constructor placed the bodies for frame 0, so the first timed step moves them to
        // frame 1.
        world.frame(++frame);
    }
    // Pairs that already overlap at the start begin in the first step, so they weigh more in a
    // short run than in a long one.
    state.counters["begins_per_step"] =
        benchmark::Counter(static_cast<double>(world.begins) / static_cast<double>(frame));
}
BENCHMARK(BM_AdapterStep)->Unit(benchmark::kMicrosecond);

void BM_RawBox2dStep(benchmark::State& state)
{
    RawWorld world;
    int frame = 0;
    for (auto _ : state) {
        world.frame(++frame);
    }
    state.counters["begins_per_step"] =
        benchmark::Counter(static_cast<double>(world.listener.begins) / static_cast<double>(frame));
}
BENCHMARK(BM_RawBox2dStep)->Unit(benchmark::kMicrosecond);

// Both worlds in one loop, frame by frame, so that machine noise hits both alike.
void BM_AdapterOverRaw(benchmark::State& state)
{
    AdapterWorld adapter;
    RawWorld raw;
    using Clock = std::chrono::steady_clock;
    Clock::duration adapterTime{};
    Clock::duration rawTime{};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const auto t0 = Clock::now();
        adapter.frame(frame);
        // One reading ends the adapter's time and starts the raw time, so no work falls between
        // the two.
        const auto t1 = Clock::now();
        raw.frame(frame);
        const auto t2 = Clock::now();
        adapterTime += t1 - t0;
        rawTime += t2 - t1;
    }
    // frame equals the number of iterations here, so this is the mean time per step in
    // microseconds.
    const double adapterUs = std::chrono::duration<double, std::micro>(adapterTime).count() / frame;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / frame;
    state.counters["adapter_us"] = adapterUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = adapterUs / rawUs;
    // Same scene, same answers: the two must have seen the same contacts.
    state.counters["adapter_begins"] = static_cast<double>(adapter.begins);
    state.counters["raw_begins"] = static_cast<double>(raw.listener.begins);
}
BENCHMARK(BM_AdapterOverRaw)->Unit(benchmark::kMicrosecond);

} // namespace
