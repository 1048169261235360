// The whole battle frame of monsters and bullets, headless: 300 monsters born from the shipped
// tables chasing the hero through the physics world (contacts, sight rays, the movement cone),
// and 1,000 live hero bullets of mixed rows (straight, fan, pierce, blast) kept topped up, all
// driven through the three frame phases with a physics step. BM_RawBox2dFloor steps a raw Box2D
// world holding the same bodies, teleported the same way, as the floor. The frame budget is
// 1/60 s; the goal for this frame is under 2 ms.

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"
#include "app/GameManager/Monstor/MonstorWorld.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace cf = DEFINE::coliderFlag;

constexpr int kMonstors = 300;
constexpr int kBullets = 1000;
constexpr double kDt = 1.0 / 64;
constexpr float kMap = 2400;
constexpr double kBudgetMs = 1000.0 / 60;

class HeroView final : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(HeroView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
    std::unique_ptr<engine::PhysicsBodyComponent> body;
};

class Hero final : public IActor {
public:
    Hero(engine::Node& map, engine::PhysicsWorld& world)
    {
        auto view = std::make_unique<HeroView>();
        HeroView* raw = view.get();
        bindNode(std::move(view));
        addTo(&map);
        raw->setPosition(kMap / 2, kMap / 2);
        raw->body = std::make_unique<engine::PhysicsBodyComponent>(world, *raw);
        const auto mask = static_cast<std::uint32_t>(cf::getCheckRule_func(cf::role).value_or(0));
        raw->body->body()->addCircle(18, {}, {static_cast<std::uint32_t>(cf::role), mask, cf::tag::shadow});
        raw->body->body()->addBox({50, 70}, {0, 35}, {static_cast<std::uint32_t>(cf::role), mask, cf::tag::body});
        setBulletDmg(100, 0);
        setCrashDmg(0, 0);
        setAttackDmg(0, 0);
        // The bench keeps the hero standing.
        setInvincible(true);
    }
    bool isDead() const override { return false; }
    bool isMonstor() const override { return false; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }
    std::optional<engine::Vec2> getBodyTargetWorldPos() override { return getWorldPosition(); }
    // The monsters keep their own records of the hero; it needs none of them.
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

protected:
    std::optional<HitResult> applyBlood(std::optional<STATE>, double) override { return std::nullopt; }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view) const override { return false; }
};

void deliver(const engine::PhysicsContactEvent& e, bool begin)
{
    auto one = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
        auto* component = self->body() ? dynamic_cast<engine::PhysicsBodyComponent*>(self->body()->carrier()) : nullptr;
        if (auto* view = component ? dynamic_cast<ICollision*>(component->node()) : nullptr) {
            if (begin) {
                view->onContactBegin(self, other, &e.contact, sign);
            } else {
                view->onContactSeparate(self, other, &e.contact, sign);
            }
        }
    };
    one(e.shapeA, e.shapeB, 1);
    one(e.shapeB, e.shapeA, -1);
}

// The gate's side of the monsters and bullets, on an open map.
class BenchWorld final : public MonstorWorld, public BulletWorld {
public:
    BenchWorld(EventMgr& events, const ConfigMgr& config) : _events(events), _config(config)
    {
        map = engine::Node::create();
        engine::PhysicsContactListener listener;
        listener.onBegin = [](const engine::PhysicsContactEvent& e) {
            deliver(e, true);
            return true;
        };
        listener.onSeparate = [](const engine::PhysicsContactEvent& e) { deliver(e, false); };
        physics.setContactListener(std::move(listener));
        hero = std::make_unique<Hero>(*map, physics);
        hero->setBattleServices(&events, &random);
    }

    EventMgr& getEventMgr() override { return _events; }
    const ConfigMgr& getConfigMgr() const override { return _config; }
    engine::Random& getRandom() override { return random; }
    engine::PhysicsWorld* getPhysicsWorld() override { return &physics; }
    const IPathNetwork* getPathNetwork() const override { return nullptr; }
    std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const override { return PathMapPoint{position, -1}; }
    std::optional<CameraRect> getCameraRect() const override { return CameraRect{{kMap / 2, kMap / 2}, 640, 360}; }
    void playEffectOnce(std::optional<std::int64_t>, engine::Vec2, std::function<void()> onEnd) override { onEnd(); }
    bool hasCurGate() const override { return true; }
    IActor* getHero() override { return hero.get(); }
    std::optional<engine::Size> getMapSize() const override { return engine::Size{kMap, kMap}; }
    int getStageType() const override { return 0; }
    std::int64_t getTotalMonstorNum() const override { return kMonstors; }
    void addMonstor(Monstor& monstor, std::optional<int>, std::optional<engine::Vec2> point) override
    {
        monstor.addTo(map.get());
        monstor.getNode()->setPosition(point.value_or(engine::Vec2{100, 100}));
        monstor.setTarget(hero.get());
        monstor.born();
    }

    void addBullet(IScript& bullet, engine::Vec2 position) override
    {
        bullet.addTo(map.get());
        bullet.getNode()->setPosition(position);
    }
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override
    {
        std::vector<IActor*> found;
        for (Monstor* m : monstorMgr->getMonstorListByArea(area)) {
            found.push_back(m);
        }
        return found;
    }
    IActor* getCurRole() override { return hero.get(); }
    std::optional<float> getRoleDisWithPoint(engine::Vec2 p) override
    {
        const auto h = *hero->getWorldPosition();
        return std::hypot(h.x - p.x, h.y - p.y);
    }
    void playEffectOn(IScript&, std::int64_t, std::optional<engine::Vec2>, float) override {}
    void playEffectInMap(std::int64_t, engine::Vec2, float) override {}
    void playSound(const std::string&) override {}

    engine::Random random{3};
    engine::PhysicsWorld physics;
    std::unique_ptr<engine::Node> map;
    std::unique_ptr<Hero> hero;
    MonstorMgr* monstorMgr = nullptr;

private:
    EventMgr& _events;
    const ConfigMgr& _config;
};

struct BattleFrame {
    BattleFrame()
    {
        // The monsters' shipped skeletons give them their shapes; no layouts are found, so the
        // frame holds no life bars or floating numbers, whose animations would not run here.
        engine::FileUtils::getInstance().setResourceRoots({engine::DataFolder::generated()});
        game.init();
        world.monstorMgr = game.getMonstorMgr();
        game.getMonstorMgr()->setWorld(&world);
        game.getMonstorMgr()->start();
        game.getBulletMgr()->setWorld(&world);
        // Rows of the bench: straight, pierce, fan and blast, with long ranges that stay on the map.
        BulletConfig& rows = game.getBulletMgr()->getFactory().getConfig();
        const std::vector<std::pair<int, std::vector<double>>> kinds = {
            {1, {900, 300}}, {1, {900, 300}}, {3, {900, 300, 30, 3}}, {1, {900, 300}}};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            BulletRow r;
            r.id = 990000 + static_cast<std::int64_t>(i);
            r.res = "5001";
            r.damage = {0, 0, 10};
            r.typeGun = kinds[i].first;
            r.argumentG = kinds[i].second;
            r.throughLimit = i == 1 ? 99 : 1;
            r.typeBullet = i == 3 ? 2 : 0;
            r.argumentB = {80, 485, 16};
            rows.setBulletRow(std::make_shared<const BulletRow>(r));
        }
        MonstorServerDataProxy proxy(config);
        for (int i = 0; i < kMonstors; ++i) {
            const float a = static_cast<float>(i) * 0.618f * 6.2831853f;
            const float r = 300 + static_cast<float>(i % 30) * 25;
            const engine::Vec2 at{kMap / 2 + r * std::cos(a), kMap / 2 + r * std::sin(a)};
            auto record = proxy.getServerData(2000, std::nullopt, 3, 0.0, at, true);
            events.fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
        }
        for (int i = 0; i < 120; ++i) {
            frame();
        }
    }
    ~BattleFrame()
    {
        game.getBulletMgr()->exit();
        game.getMonstorMgr()->exit();
    }

    void topUp()
    {
        BulletMgr& bullets = *game.getBulletMgr();
        while (bullets.getLiveBulletNum() < kBullets) {
            const auto row = 990000 + (_shots % 4);
            bullets.fireByAngle(row, world.hero.get(), static_cast<float>((_shots * 37) % 360), {}, {}, std::nullopt, {},
                                false, 0, std::nullopt);
            ++_shots;
        }
    }

    void frame()
    {
        MonstorMgr& monstors = *game.getMonstorMgr();
        BulletMgr& bullets = *game.getBulletMgr();
        topUp();
        monstors.onPreUpdate(kDt);
        bullets.onPreUpdate(kDt);
        world.physics.step();
        monstors.onUpdate(kDt);
        bullets.onUpdate(kDt);
        monstors.onLateUpdate(kDt);
        bullets.onLateUpdate(kDt);
        // Keep the field full: the dead come back at once.
        if (monstors.getBornMonstorList().size() < kMonstors) {
            MonstorServerDataProxy proxy(config);
            auto record = proxy.getServerData(2000, std::nullopt, 3, 600.0, engine::Vec2{kMap / 2, kMap / 2}, true);
            events.fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
        }
    }

    EventMgr events;
    ConfigMgr config;
    BenchWorld world{events, config};
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    std::int64_t _shots = 0;
};

void BM_BattleFrame(benchmark::State& state)
{
    BattleFrame battle;
    for (auto _ : state) {
        battle.frame();
    }
    state.counters["monstors"] = static_cast<double>(battle.game.getMonstorMgr()->getBornMonstorList().size());
    state.counters["bullets"] = static_cast<double>(battle.game.getBulletMgr()->getLiveBulletNum());
    state.counters["budget_ms"] = kBudgetMs;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

// The same bodies in a raw Box2D world, teleported and stepped each frame.
void BM_RawBox2dFloor(benchmark::State& state)
{
    b2World world(b2Vec2(0, 0));
    std::vector<b2Body*> bodies;
    constexpr float ppm = 32;
    auto add = [&](float x, float y, bool circle, float w, float h, std::uint16_t category, std::uint16_t mask) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0;
        def.position.Set(x / ppm, y / ppm);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = false;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        b2CircleShape c;
        b2PolygonShape p;
        if (circle) {
            c.m_radius = w / ppm;
            fixture.shape = &c;
        } else {
            p.SetAsBox(w / 2 / ppm, h / 2 / ppm);
            fixture.shape = &p;
        }
        body->CreateFixture(&fixture);
        bodies.push_back(body);
        return body;
    };
    for (int i = 0; i < kMonstors; ++i) {
        const float a = static_cast<float>(i) * 0.618f * 6.2831853f;
        const float r = 300 + static_cast<float>(i % 30) * 25;
        const float x = kMap / 2 + r * std::cos(a);
        const float y = kMap / 2 + r * std::sin(a);
        add(x, y, true, 18, 18, 2, 0xFFFF);
        add(x, y + 35, false, 50, 70, 2, 0xFFFF);
        add(x, y + 30, false, 60, 60, 2, 0xFFFF);
    }
    for (int i = 0; i < kBullets; ++i) {
        add(kMap / 2 + static_cast<float>(i % 100) * 9, kMap / 2 + static_cast<float>(i / 100) * 40, false, 24, 8, 8,
            2 | 4 | 64);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Vec2 p = bodies[i]->GetPosition();
            p.x += 0.01f * static_cast<float>((i + static_cast<std::size_t>(frame)) % 3) - 0.01f;
            bodies[i]->SetTransform(p, 0);
        }
        world.Step(1.0f / 60, 8, 3);
    }
    state.counters["budget_ms"] = kBudgetMs;
}
BENCHMARK(BM_RawBox2dFloor)->Unit(benchmark::kMillisecond);

KIND_DEFINE_NODE(HeroView, "Node", MyNode, ICollision)

} // namespace
