/*
 * Sets up a small battle in which the real bullet manager runs against a fake world that records
 * effects and sounds and against actors that are little more than hit points. Battle joins the
 * parts: tests give it rows and monsters, fire through mgr() and step time with frame(). With
 * physics on, a contact found in the step goes through the world's listener to the views on both
 * sides and from there to their models. Teardown relies on order: the manager exits first, and
 * members go in reverse of their declaration, so whatever holds a body or a reference goes before
 * what it points to.
 */
#pragma once

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Bullet/IBulletShooter.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/platform/Random.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bullet_test {

namespace cf = DEFINE::coliderFlag;

// A view that hands contacts to its model, with an optional body box.
class ActorView final : public engine::Node, public MyNode, public ICollision {
    // Its matching definition stands in BulletPatternTest.cpp, so that file has to be linked
    // wherever this rig is used.
    KIND_CLASS(ActorView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
    // Puts one box around the node's centre. The mask has every bit set, so this side accepts
    // contacts of any category. A second call replaces the earlier body, and the physics world
    // must outlive the view.
    void addBody(engine::PhysicsWorld& world, int category, int tag, engine::Vec2 size)
    {
        body = std::make_unique<engine::PhysicsBodyComponent>(world, *this);
        body->body()->addBox({size.x, size.y}, {},
                             {static_cast<std::uint32_t>(category), 0xFFFFFFFFu, tag});
    }
    std::unique_ptr<engine::PhysicsBodyComponent> body;
};

// A monster or a hero on the map: blood, death at 0, and, as a shooter, counts of its reports.
class FakeActor final : public IActor, public IBulletShooter {
public:
    // Damage values start at zero, so an actor deals none until a test sets them. The starting hit
    // points are also stored as the hp property; applyBlood lowers just _hp, so the property keeps
    // the starting value.
    FakeActor(engine::Node& map, engine::Vec2 at, bool monstor, double hp = 1000) : _monstor(monstor), _hp(hp)
    {
        auto view = std::make_unique<ActorView>();
        // The raw pointer is taken before the view is moved into bindNode, and it stays usable as
        // long as the actor keeps its node.
        _view = view.get();
        bindNode(std::move(view));
        addTo(&map);
        _view->setPosition(at);
        setCrashDmg(0, 0);
        setAttackDmg(0, 0);
        setBulletDmg(0, 0);
        _curProp[DEFINE::constProp::hp] = hp;
    }
    ActorView& view() { return *_view; }
    void moveTo(engine::Vec2 p) { _view->setPosition(p); }
    double hp() const { return _hp; }

    bool isDead() const override { return _hp <= 0; }
    bool isMonstor() const override { return _monstor; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }
    // The slot name is ignored: any slot lies at slotOffset from the actor, by default on the
    // actor itself. The result is empty when the actor has no world position.
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string& name) override
    {
        auto p = getWorldPosition();
        if (p) {
            p->x += slotOffset.x;
            p->y += slotOffset.y;
        }
        return p;
    }
    std::optional<engine::Vec2> getBodyTargetWorldPos() override { return getWorldPosition(); }
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

    std::optional<int> getBaseBulletRes() const override { return 7; }
    EventArgs getBulletBuffList() const override { return bulletBuffs; }
    // The cast drops decimals, so 100.0 is recorded as "hurt 100".
    void onHurtMonstor(double damage) override { reports.push_back("hurt " + std::to_string(int(damage))); }
    void onCritHurtMonstor(double damage) override { reports.push_back("crit " + std::to_string(int(damage))); }
    void onKillMonostor(double maxHP) override { reports.push_back("kill " + std::to_string(int(maxHP))); }

    engine::Vec2 slotOffset;
    EventArgs bulletBuffs;
    std::vector<std::string> reports;

protected:
    // A dead actor takes no more damage and gives an empty result. Hit points aren't stopped at
    // zero: 50 minus 100 leaves -50, which isDead counts as dead, and the result carries the kill
    // flag on exactly that hit. Without a state the hit counts as NORMAL.
    std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) override
    {
        if (_hp <= 0) {
            return std::nullopt;
        }
        _hp -= amount;
        return HitResult{state.value_or(NORMAL), amount, _hp <= 0};
    }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view) const override { return false; }

private:
    // Not an owning pointer; the node bound in the constructor is the same object.
    ActorView* _view = nullptr;
    bool _monstor;
    double _hp;
};

// One request to show an effect. inMap tells the two play calls of the world apart, and point can
// be empty for an effect shown on an object.
struct Effect {
    std::int64_t id;
    std::optional<engine::Vec2> point;
    bool inMap;
};

// Answers the bullet code from plain public members, so a test can change the gate, the stage or
// the lists at any moment and read the records afterwards.
class FakeWorld final : public BulletWorld {
public:
    FakeWorld(EventMgr& events, const ConfigMgr& config, bool withPhysics) : _events(events), _config(config)
    {
        map = engine::Node::create();
        // Without physics getPhysicsWorld returns null, and tests report hits themselves.
        if (withPhysics) {
            physics = std::make_unique<engine::PhysicsWorld>();
            engine::PhysicsContactListener listener;
            // Captures nothing, since deliver is static and finds both sides from the event alone.
            listener.onBegin = [](const engine::PhysicsContactEvent& e) {
                deliver(e);
                return true;
            };
            physics->setContactListener(std::move(listener));
        }
    }

    EventMgr& getEventMgr() override { return _events; }
    const ConfigMgr& getConfigMgr() const override { return _config; }
    engine::Random& getRandom() override { return random; }
    engine::PhysicsWorld* getPhysicsWorld() override { return physics.get(); }
    bool hasCurGate() const override { return gate; }
    void addBullet(IScript& bullet, engine::Vec2 position) override
    {
        // Attached before it is placed, so the position is set within the map.
        bullet.addTo(map.get());
        bullet.getNode()->setPosition(position);
    }
    int getStageType() const override { return stageType; }
    // Returns living monsters in the area in the order they were added. The dead are left out, so
    // a killed monster can't be chosen again as a target.
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override
    {
        std::vector<IActor*> found;
        for (FakeActor* m : monstors) {
            auto p = m->getWorldPosition();
            if (!m->isDead() && p && IActor::isInArea(area, *p, IActor::SectorConvention::Bearing)) {
                found.push_back(m);
            }
        }
        return found;
    }
    IActor* getCurRole() override { return hero; }
    // Straight distance from the hero's position, with no allowance for body size: from (150, 100)
    // to the hero at (100, 100) it is 50. Empty when there is no hero.
    std::optional<float> getRoleDisWithPoint(engine::Vec2 point) override
    {
        if (hero == nullptr) {
            return std::nullopt;
        }
        auto p = *hero->getWorldPosition();
        return std::hypot(p.x - point.x, p.y - point.y);
    }
    void playEffectOn(IScript&, std::int64_t effectId, std::optional<engine::Vec2> point, float) override
    {
        // The object and the angle are not recorded; tests can compare the id, the point and the
        // way it was played.
        effects.push_back({effectId, point, false});
    }
    void playEffectInMap(std::int64_t effectId, engine::Vec2 point, float) override
    {
        effects.push_back({effectId, point, true});
    }
    void playSound(const std::string& name) override { sounds.push_back(name); }

    // A wall the bullets meet: a static box bound to a model object.
    IScript& addWall(engine::Vec2 centre, engine::Vec2 size)
    {
        // Needs a battle made with physics, because the body below is built in *physics without a
        // check.
        auto view = std::make_unique<ActorView>();
        ActorView* raw = view.get();
        walls.push_back(std::make_unique<WallScript>());
        walls.back()->bindNode(std::move(view));
        walls.back()->addTo(map.get());
        raw->setPosition(centre);
        engine::PhysicsBodyDef def;
        // A static body stays where it is when bullets run into it.
        def.isStatic = true;
        raw->body = std::make_unique<engine::PhysicsBodyComponent>(*physics, *raw, def);
        raw->body->body()->addBox({size.x, size.y}, {}, {static_cast<std::uint32_t>(cf::wall), 0xFFFFFFFFu, 0});
        return *walls.back();
    }

    // A fixed seed makes each run draw the same numbers. Tests can also queue the next draws by
    // hand.
    engine::Random random{11};
    // Declared before the map and the walls, so it is destroyed after them; the bodies on their
    // nodes still need it while they go.
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::Node> map;
    bool gate = true;
    int stageType = 0;
    // Plain pointers: Battle owns the monsters and the hero, and adds them here when it creates
    // them.
    std::vector<FakeActor*> monstors;
    FakeActor* hero = nullptr;
    std::vector<Effect> effects;
    std::vector<std::string> sounds;

private:
    // The wall's side of a contact does nothing; what a bullet does at a wall is decided on the
    // bullet's side.
    class WallScript final : public IScript {
    public:
        void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
        {
        }
    };

    // Goes from a shape to its body, then to the component carrying it and its node. A missing
    // shape or body, or a carrier of another type, gives null.
    static engine::Node* carrierNode(const engine::PhysicsShape* shape)
    {
        if (shape == nullptr || shape->body() == nullptr) {
            return nullptr;
        }
        auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(shape->body()->carrier());
        return component != nullptr ? component->node() : nullptr;
    }
    // Tells both sides, each with its own shape first. The last argument is 1 for the first
    // shape's side and -1 for the second's, so a receiver can tell which way round the contact is.
    // A null node fails the cast and that side is skipped.
    static void deliver(const engine::PhysicsContactEvent& e)
    {
        if (auto* view = dynamic_cast<ICollision*>(carrierNode(e.shapeA))) {
            view->onContactBegin(e.shapeA, e.shapeB, &e.contact, 1);
        }
        if (auto* view = dynamic_cast<ICollision*>(carrierNode(e.shapeB))) {
            view->onContactBegin(e.shapeB, e.shapeA, &e.contact, -1);
        }
    }

    EventMgr& _events;
    const ConfigMgr& _config;
    std::vector<std::unique_ptr<IScript>> walls;
};

// The battle manager's bullet manager against the fake world, fixed frames of 1/64 s.
struct Battle {
    explicit Battle(bool withPhysics = false) : world(events, config, withPhysics)
    {
        // The bullet views read their boxes from the shipped layouts. Views an earlier battle
        // left to the end of a frame go before their textures; while another battle of the
        // test still lives, its views keep theirs.
        engine::Director::getInstance().drainReleasePool();
        // Counts this battle in and resets the provider only if it is the first one alive.
        if (liveBattles()++ == 0) {
            engine::ResourceProvider::instance().reset();
        }
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR});
        engine::LayoutLoader::clearCache();
        game.init();
        // The manager needs its world before the first shot, and the world has no hero until the
        // end of this constructor.
        mgr().setWorld(&world);
        hero = std::make_unique<FakeActor>(*world.map, engine::Vec2{100, 100}, false);
        hero->setBattleServices(&events, &world.random);
        hero->setRandom(&world.random);
        // Replaces the zero from the FakeActor constructor. The round 100 is what makes a share of
        // 10000 come out as 100 in the tests.
        hero->setBulletDmg(100, 0);
        world.hero = hero.get();
    }
    ~Battle()
    {
        // First of all, while the world, the actors and the physics that bullets refer to still
        // exist. The release pool is drained after it, so nodes let go by exit are gone before the
        // members are.
        mgr().exit();
        engine::Director::getInstance().drainReleasePool();
        --liveBattles();
        engine::LayoutLoader::clearCache();
        // The map's views still hold their textures until the members go; the next fixture
        // resets the cache.
        engine::ResourceProvider::instance().setSearchPaths({});
    }

    BulletMgr& mgr() { return *game.getBulletMgr(); }
    // A function-level static shared by the battles of the process, so the header needs no
    // separate definition for it.
    static int& liveBattles()
    {
        static int count = 0;
        return count;
    }

    FakeActor& monstor(engine::Vec2 at, double hp = 1000)
    {
        // Held by pointer, so the returned reference stays valid when later monsters make the list
        // grow.
        monstorList.push_back(std::make_unique<FakeActor>(*world.map, at, true, hp));
        FakeActor& m = *monstorList.back();
        m.setBattleServices(&events, &world.random);
        m.setRandom(&world.random);
        if (world.physics) {
            // A box of 40 by 40 around the centre: a monster at x 300 is met at 280. Monsters of a
            // battle without physics have no body.
            m.view().addBody(*world.physics, cf::monstor, cf::tag::body, {40, 40});
        }
        world.monstors.push_back(&m);
        return m;
    }

    // One frame in the order the bullets need: the pre-update starts those whose delay is over,
    // the physics step reports contacts, the update acts on them, and the late update ends flights
    // and fills the pools. The step takes no dt, so another value changes the manager's time but
    // not the physics.
    void frame(double dt = 1.0 / 64)
    {
        mgr().onPreUpdate(dt);
        if (world.physics) {
            world.physics->step();
        }
        mgr().onUpdate(dt);
        mgr().onLateUpdate(dt);
    }

    // Buff ids put on actors, heard in the skill manager's place (only the first listener hears).
    void recordBuffs(std::vector<std::int64_t>& into)
    {
        // Has to come first: with the skill manager still registered ahead of it, the recorder
        // would hear nothing. The vector must live as long as buffs can still be put on.
        events.unregisterEventByID(MyEvent::GAME_SKILL_EVENT::PASSIVE::ADDSKILL, game.getSkillMgr());
        events.registerEventByID(
            MyEvent::GAME_SKILL_EVENT::PASSIVE::ADDSKILL,
            [&into](const EventTarget&, const EventArgs& args) { into.push_back(args.get<std::int64_t>(0)); }, &into);
    }

    // A row of skill_bullet made for the test, cached under its id.
    void row(BulletRow r) { mgr().getFactory().getConfig().setBulletRow(std::make_shared<const BulletRow>(std::move(r))); }

    // Events and config come before the world and the game, which are built with references to
    // them.
    EventMgr events;
    ConfigMgr config;
    FakeWorld world;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    // Declared after the world and the game, so the actors are destroyed before the map and the
    // physics world they stand in.
    std::unique_ptr<FakeActor> hero;
    std::vector<std::unique_ptr<FakeActor>> monstorList;
};

} // namespace bullet_test
