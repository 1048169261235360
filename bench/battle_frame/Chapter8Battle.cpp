/*
 * Builds a running battle without a window, steps it frame by frame with timers round the views
 * and the physics step, and can replay its bodies in a plain Box2D world. Battle::Impl owns the
 * events, tables, physics, map, hero and managers, and also answers the managers' questions as
 * their world. Its constructor loads the map, sets the scene running, fills the field and runs 120
 * warm-up frames, so a new Battle is already in full swing. Battle::record then writes one pose
 * per body per frame, and RawFloor builds fixtures from those records and teleports its bodies
 * along them. The director, the log sink and the resource roots are process-wide, which is why
 * battles must follow one another and not overlap.
 */
#include "Chapter8Battle.h"

#include "app/Define/ContactRule.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Monstor/Monstor.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"
#include "app/GameManager/Monstor/MonstorWorld.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Box2dUnits.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/ResourceProvider.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace chapter8 {
namespace {

namespace cf = DEFINE::coliderFlag;

// The chapter's common monsters (its waves' groups, the boss left out).
constexpr std::int64_t kMonstorIds[] = {3020, 3021, 3022, 3023, 3034, 3035, 3036, 3037, 3038, 3039};
// The hero's weapon range of the shipped first weapon.
constexpr float kAttackRange = 400;

// The view owns the physics body component, which is built with a reference to this node. As a
// member it is destroyed before the node base it refers to. The phase updates are empty because
// walk() moves the hero from outside.
class HeroView final : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(HeroView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
    std::unique_ptr<engine::PhysicsBodyComponent> body;
};
KIND_DEFINE_NODE(HeroView, "Node", MyNode, ICollision)

// The hero's shapes as its view makes them (foot circle, body polygon, attack-range circle);
// it stands and turns on a small loop, invincible, so the field stays full.
class Hero final : public IActor {
public:
    // The order matters: the node is bound before the map takes the role, and the home position is
    // read after addRole so that it includes any placement made there. The body comes last because
    // it is built on the bound view.
    Hero(MapNode& map, engine::PhysicsWorld& world)
    {
        auto view = std::make_unique<HeroView>();
        HeroView* raw = view.get();
        bindNode(std::move(view));
        map.addRole(*this, 1);
        _home = raw->getPosition();
        raw->body = std::make_unique<engine::PhysicsBodyComponent>(world, *raw);
        // With no rule for the role the mask is 0, and under the category-in-mask rule the hero
        // would then touch nothing.
        const auto mask = static_cast<std::uint32_t>(cf::getCheckRule_func(cf::role).value_or(0));
        const auto role = static_cast<std::uint32_t>(cf::role);
        engine::PhysicsBody* body = raw->body->body();
        body->addCircle(18, {0, 8}, {role, mask, cf::tag::shadow});
        const engine::PhysicsVec2 outline[] = {{-25, 0}, {25, 0}, {25, 70}, {-25, 70}};
        body->addPolygon(outline, {0, 0}, {role, mask, cf::tag::body});
        body->addCircle(kAttackRange, {0, 0}, {role, mask, cf::tag::testRadius});
        setBulletDmg(100, 0);
        setCrashDmg(0, 0);
        setAttackDmg(0, 0);
        setInvincible(true);
    }

    // Sets the position outright from the time, so no error builds up: an ellipse 90 wide and 60
    // high to each side of home, one turn in 2π / 0.8, about 7.85 s or 503 frames. At time 0 the
    // hero is at home + (90, 0), not at home itself.
    void walk(double time)
    {
        const double a = time * 0.8;
        getNode()->setPosition(_home.x + 90 * static_cast<float>(std::cos(a)),
                               _home.y + 60 * static_cast<float>(std::sin(a)));
    }

    bool isDead() const override { return false; }
    bool isMonstor() const override { return false; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    void banAction() override {}
    void resumeAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    // The hero reports idle even while walk() shifts its node, because that movement doesn't pass
    // through any actor state.
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }
    std::optional<engine::Vec2> getBodyTargetWorldPos() override { return getWorldPosition(); }
    void onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {}
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}

protected:
    // No result means that no hit is applied, so the hero loses no blood whatever reaches it.
    std::optional<HitResult> applyBlood(std::optional<STATE>, double) override { return std::nullopt; }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view) const override { return false; }

private:
    engine::Vec2 _home;
};

// The map's path network as the chasing monsters ask it.
class MapNetwork final : public IPathNetwork {
public:
    explicit MapNetwork(const Map& map) : _map(map) {}
    // Looks up four network points near the asker, has the map choose the shortest line from them
    // to the target's point, and returns that line as bare positions. No line gives nullopt, which
    // a caller can tell apart from a path with no points.
    std::optional<std::vector<engine::Vec2>> findPath(engine::Vec2 own, const PathMapPoint& target) const override
    {
        const std::array<GpsPoint, 4> near = _map.getGpsPoints(own);
        const auto line =
            _map.getGpsShortestLineBy4Point(near, GpsPoint(target.pos.x, target.pos.y, target.index), own);
        if (!line) {
            return std::nullopt;
        }
        std::vector<engine::Vec2> points;
        points.reserve(line->size());
        for (const GpsPoint& p : line->getPoints()) {
            points.push_back(p.getPos());
        }
        return points;
    }

private:
    // Only a reference, so the map must outlive the network; Impl declares the map first for this.
    const Map& _map;
};

} // namespace

// The gate's side of the monsters and bullets, on the shipped map.
struct Battle::Impl final : public MonstorWorld, public BulletWorld {
    // The map and the network are built before this body runs, from members declared ahead of
    // them. The steps below depend on one another: filters before bodies, the map before the hero,
    // the hero before monsters and bullets, which use it as target and shooter.
    explicit Impl(bool readPairsOnly) : map(Map::Context{&physics, &random, GpsSettings{}}), network(map)
    {
        installMapContactRelay(physics);
        // Installed while the world is still empty, so the wall pairs come under the rule as well
        // as the later ones.
        if (readPairsOnly) {
            installContactReadFilter(physics);
        }
        if (!map.synLoadMap(kMapPath)) {
            // A battle without its map would give meaningless figures, so the whole process stops
            // here instead of reporting them.
            std::fprintf(stderr, "cannot load %s\n", kMapPath);
            std::abort();
        }
        map.initWallCollider();
        map.initGpsLine();
        // The views run in a scene, as in the game: their actions (skeletons, floating
        // numbers) and schedules advance in the scheduler's update and end as they do there.
        engine::Director& director = engine::Director::getInstance();
        auto scene = engine::Scene::create("chapter8");
        // The raw pointer is taken before the scene is moved into the director, as it is needed
        // again for addTo.
        engine::Scene* stage = scene.get();
        director.runWithScene(std::move(scene));
        // One pass with no time elapsed, made before the map joins the scene.
        director.mainLoop(0);
        map.addTo(stage);
        hero = std::make_unique<Hero>(*map.getMapNode(), physics);
        hero->setBattleServices(&events, &random);
        game.init();
        // The managers get their world before the first birth or shot, since both lead back into
        // addMonstor, addBullet and getHero below.
        game.getMonstorMgr()->setWorld(this);
        game.getMonstorMgr()->start();
        game.getBulletMgr()->setWorld(this);
        addBulletRows();
        for (int i = 0; i < kMonstors; ++i) {
            bornOne(i, true);
        }
        // Warm-up: measuring starts at frame 121. These frames are added to phases too, so a
        // caller must call takePhaseTimes once and drop the result before timing.
        for (int i = 0; i < 120; ++i) {
            frame();
        }
    }
    // Bullets and monsters leave first because they were handed the raw hero pointer as shooter
    // and target; the hero goes next, and the map that holds the views last.
    ~Impl() override
    {
        game.getBulletMgr()->exit();
        game.getMonstorMgr()->exit();
        hero.reset();
        map.exit();
    }

    // Rows shaped like the shipped hero rows: straight, pierce, fan and blast, with ranges that
    // keep a thousand in flight.
    void addBulletRows()
    {
        BulletConfig& rows = game.getBulletMgr()->getFactory().getConfig();
        // Each entry is a gun type with its arguments. The position in the list also decides the
        // row id and, below, which row pierces (1) and which one blasts (3), so reordering the
        // entries changes the kinds.
        const std::vector<std::pair<int, std::vector<double>>> kinds = {
            {1, {900, 300}}, {1, {900, 300}}, {3, {900, 300, 30, 3}}, {1, {900, 300}}};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            BulletRow r;
            // Ids run from 990000 to 990003. topUp picks them with shots % 4, so a row added here
            // also needs that divisor changed.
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
    }

    // Spreads births by number alone, so a run can be repeated: born points and monster ids are
    // both taken in turn. The map must have at least one born point, as the list's size is the
    // divisor.
    void bornOne(int n, bool immediate)
    {
        const auto& points = map.getMapData().getMonstorBornPosList();
        const MapPos& at = points[static_cast<std::size_t>(n) % points.size()];
        MonstorServerDataProxy proxy(config);
        const auto id = kMonstorIds[static_cast<std::size_t>(n) % std::size(kMonstorIds)];
        // The fourth argument varies from 20 to 179: n = 0 gives 20, n = 1 gives 57, n = 5 gives
        // 20 + 185 % 160 = 45. Since 37 and 160 share no factor, 160 births in a row get different
        // values.
        auto record = proxy.getServerData(id, std::nullopt, 3, 20.0 + (n * 37) % 160,
                                          engine::Vec2{static_cast<float>(at.x), static_cast<float>(at.y)}, immediate);
        // An id without a record is skipped silently. Otherwise the monster is asked for through
        // the event bus and not by a direct call to the manager.
        if (record) {
            events.fireEventByIDWithoutTarget(MyEvent::GAME_MONSTOR_EVENT::BORN, {*record});
        }
    }

    // Fires until the live count reaches kBullets. The loop ends only if the shots raise that
    // count, so the rows from addBulletRows must be in place first.
    void topUp()
    {
        BulletMgr& bullets = *game.getBulletMgr();
        while (bullets.getLiveBulletNum() < kBullets) {
            const auto row = 990000 + (shots % 4);
            // Steps of 37 degrees visit each whole degree once in 360 shots: shot 1 goes to 37,
            // shot 10 to 370 % 360 = 10. As 4 divides 360, a given angle is always paired with the
            // same row.
            bullets.fireByAngle(row, hero.get(), static_cast<float>((shots * 37) % 360), {}, {}, std::nullopt, {},
                                false, 0, std::nullopt);
            ++shots;
        }
    }

    // Keeps the order pre-update, views, physics, update, late update. The hero moves and the
    // bullets are topped up before the first phase, so new bullets take part in the same frame.
    void frame()
    {
        const auto frameStart = Clock::now();
        MonstorMgr& monstors = *game.getMonstorMgr();
        BulletMgr& bullets = *game.getBulletMgr();
        time += kDt;
        hero->walk(time);
        topUp();
        map.onPreUpdate(kDt);
        monstors.onPreUpdate(kDt);
        bullets.onPreUpdate(kDt);
        // The director's frame without its drawing: actions, schedules, then the update phase.
        engine::Director& director = engine::Director::getInstance();
        const auto viewsStart = Clock::now();
        // Only the scheduler is ticked, not the director's main loop, which keeps drawing out of
        // the views' time.
        director.getScheduler().update(kDt);
        const auto stepStart = Clock::now();
        physics.step();
        const auto stepEnd = Clock::now();
        phases.views += std::chrono::duration<double, std::milli>(stepStart - viewsStart).count();
        phases.step += std::chrono::duration<double, std::milli>(stepEnd - stepStart).count();
        phases.frames += 1;
        map.onUpdate(kDt);
        monstors.onUpdate(kDt);
        bullets.onUpdate(kDt);
        map.onLateUpdate(kDt);
        monstors.onLateUpdate(kDt);
        bullets.onLateUpdate(kDt);
        // Keep the field full: one birth a frame while monsters are missing.
        if (monstors.getBornMonstorList().size() + monstors.getPreBornMonstorNum() < kMonstors) {
            // The check counts monsters still waiting to be born as well, or a slow birth would be
            // ordered again on each frame. Numbering goes on from 300, after the 0 to 299 of the
            // first fill.
            bornOne(births++, false);
        }
        // Done before the total is read, so releasing objects counts towards the frame and ends up
        // in the model's share.
        director.drainReleasePool();
        phases.total += std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    }

    // MonstorWorld and BulletWorld
    EventMgr& getEventMgr() override { return events; }
    const ConfigMgr& getConfigMgr() const override { return config; }
    engine::Random& getRandom() override { return random; }
    engine::PhysicsWorld* getPhysicsWorld() override { return &physics; }
    const IPathNetwork* getPathNetwork() const override { return &network; }
    std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const override
    {
        const GpsPoint p = map.getGpsPoint(position);
        return PathMapPoint{p.getPos(), p.getIndex()};
    }
    std::optional<CameraRect> getCameraRect() const override { return CameraRect{*hero->getWorldPosition(), 640, 360}; }
    // Nothing is played, so the end is reported at once and whatever waits for the effect carries
    // on. The callback must not be empty, as calling an empty std::function throws.
    void playEffectOnce(std::optional<std::int64_t>, engine::Vec2, std::function<void()> onEnd) override { onEnd(); }
    bool hasCurGate() const override { return true; }
    IActor* getHero() override { return hero.get(); }
    std::optional<engine::Size> getMapSize() const override { return map.getSize(); }
    int getStageType() const override { return 0; }
    std::int64_t getTotalMonstorNum() const override { return kMonstors; }
    // An explicit point wins over a born index, and with neither the default place is used. The
    // target is set before the map gets the monster, so it is there whenever the callback runs
    // born(). The callback holds a reference, so the monster must still exist then.
    void addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point) override
    {
        MapNode::MonstorPlace place;
        if (point) {
            place = *point;
        } else if (bornIndex) {
            place = *bornIndex;
        }
        monstor.setTarget(hero.get());
        map.getMapNode()->addMonstor(monstor, place, [&monstor] { monstor.born(); });
    }
    void addBullet(IScript& bullet, engine::Vec2 position) override { map.getMapNode()->addBullet(bullet, position); }
    // A vector of Monstor pointers doesn't convert to one of IActor pointers, so the list is
    // copied element by element.
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override
    {
        std::vector<IActor*> found;
        for (Monstor* m : game.getMonstorMgr()->getMonstorListByArea(area)) {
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

    // Declaration order is part of the design: the map takes the addresses of physics and random,
    // the network refers to the map, and game refers to events and config. Destruction runs the
    // other way, so each user goes before what it uses.
    EventMgr events;
    ConfigMgr config;
    // A fixed seed, so that runs draw the same sequence and their figures can be compared.
    engine::Random random{3};
    engine::PhysicsWorld physics;
    Map map;
    MapNetwork network;
    std::unique_ptr<Hero> hero;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    std::int64_t shots = 0;
    int births = kMonstors;
    double time = 0;
    using Clock = std::chrono::steady_clock;
    Battle::PhaseTimes phases;
};

Battle::Battle(bool readPairsOnly)
{
    // The shipped tables and maps log nothing worth a benchmark's output.
    if (std::getenv("CHAPTER8_LOG") == nullptr) {
        // Set before Impl is built, because loading the map and the warm-up frames already log.
        // Setting CHAPTER8_LOG to any value keeps the output.
        engine::setLogSink([](const engine::LogRecord&) {});
    }
    // Maps and layouts from res/, the monsters' skeletons (their shapes) from the generated art.
    engine::FileUtils::getInstance().setResourceRoots(
        {engine::DataFolder::resources(), engine::DataFolder::generated()});
    // Paths found under earlier roots must not be reused after the roots change.
    engine::FileUtils::getInstance().clearPathCache();
    engine::ResourceProvider::instance().setSearchPaths(
        {engine::DataFolder::resources(), engine::DataFolder::generated()});
    _impl = std::make_unique<Impl>(readPairsOnly);
}

Battle::~Battle()
{
    // The battle is taken down while its director still exists, since its views and their actions
    // live there; only then is the director replaced.
    _impl.reset();
    // The next battle starts on a fresh director (scene, schedules, actions).
    engine::Director::resetInstance();
    engine::setLogSink({});
}

void Battle::frame() { _impl->frame(); }
std::size_t Battle::monstorNum() const { return _impl->game.getMonstorMgr()->getBornMonstorList().size(); }
std::size_t Battle::bulletNum() const { return _impl->game.getBulletMgr()->getLiveBulletNum(); }
std::size_t Battle::bodyNum() const { return _impl->physics.bodyCount(); }
std::size_t Battle::contactNum() const { return _impl->physics.contactCount(); }
// Reads and clears in one step, so each call covers just the frames since the previous one.
Battle::PhaseTimes Battle::takePhaseTimes()
{
    return std::exchange(_impl->phases, {});
}

std::size_t Battle::actionNum() const
{
    return engine::Director::getInstance().getActionManager().getNumberOfRunningActions();
}
std::size_t Battle::wallShapeNum() const
{
    // A map without a wall body counts as 0 walls.
    const engine::PhysicsBodyComponent* body = _impl->map.getMapNode()->getBody();
    return body != nullptr && body->body() != nullptr ? body->body()->shapeCount() : 0;
}
std::size_t Battle::networkPointNum() const
{
    return _impl->map.getGps() != nullptr ? _impl->map.getGps()->getMapGps().getPoints().size() : 0;
}

// Plays the battle on by `frames` frames and returns one record per body. After frame f each
// record holds f + 1 poses and as many enabled flags, whether the body was there from the start,
// came later or has gone; RawFloor relies on these equal lengths.
std::vector<Battle::BodyRecord> Battle::record(int frames)
{
    std::unordered_map<std::uint64_t, std::size_t> index;
    std::vector<BodyRecord> records;
    // Bodies born during the recording (monsters and bullets beyond the pools) join it
    // switched off for the frames before they had their shapes.
    const auto takeNew = [&](std::size_t framesBefore) {
        for (const engine::PhysicsBody* body : _impl->physics.bodies()) {
            // A body without shapes isn't taken yet and is looked at again after the next frame.
            // Shapes are copied once, when the body is first taken, so later changes to them are
            // not recorded.
            if (body->shapeCount() == 0 || index.contains(body->id())) {
                continue;
            }
            index.emplace(body->id(), records.size());
            BodyRecord& r = records.emplace_back();
            r.isStatic = body->isStatic();
            for (const engine::PhysicsShape* shape : body->shapes()) {
                r.shapes.push_back({shape->kind(), shape->category(), shape->contactMask(), shape->tag(),
                                    shape->radius(), shape->offset(), shape->localPoints()});
            }
            // The rotation offset is folded into the pose, here and in the loop below, so a replay
            // needs only one angle.
            engine::PhysicsPose pose = body->pose();
            pose.rotation += body->rotationOffset();
            // Fills in the frames that were missed. A body first seen after frame 2 gets two
            // switched-off entries here, and the loop below adds its third, level with the others.
            r.poses.assign(framesBefore, pose);
            r.enabled.assign(framesBefore, false);
        }
    };
    takeNew(0);
    std::vector<bool> seen;
    for (int f = 0; f < frames; ++f) {
        frame();
        // Runs after the frame and before the poses are read, so a newcomer gets its padding first
        // and its real pose second.
        takeNew(static_cast<std::size_t>(f));
        seen.assign(records.size(), false);
        for (const engine::PhysicsBody* body : _impl->physics.bodies()) {
            const auto at = index.find(body->id());
            if (at == index.end()) {
                continue;
            }
            BodyRecord& r = records[at->second];
            engine::PhysicsPose pose = body->pose();
            pose.rotation += body->rotationOffset();
            r.poses.push_back(pose);
            r.enabled.push_back(body->isEnabled());
            seen[at->second] = true;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!seen[i]) { // gone: stays where it was, switched off
                BodyRecord& r = records[i];
                // The list is empty only for a body taken before the first frame and gone by the
                // end of it; it then gets a default pose, switched off.
                r.poses.push_back(r.poses.empty() ? engine::PhysicsPose{} : r.poses.back());
                r.enabled.push_back(false);
            }
        }
    }
    return records;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Box2D enables a contact again on each step, so it has to be switched off in each PreSolve. The
// pair still counts as touching but gets no collision response.
class DetectOnly final : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

// The category-in-mask rule and the battle's read-pair rule, on the recorded tags.
class ReadPairs final : public b2ContactFilter {
public:
    // The base rule is asked first and can only rule pairs out; the read-pair rule narrows what is
    // left. Tags come from the fixtures' user data, which the Impl constructor fills in.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        if (!b2ContactFilter::ShouldCollide(a, b)) {
            return false;
        }
        const auto tagOf = [](b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); };
        return DEFINE::coliderFlag::isContactRead(a->GetFilterData().categoryBits, tagOf(a),
                                                  b->GetFilterData().categoryBits, tagOf(b));
    }
};

} // namespace

// Holds the records and their Box2D bodies side by side: b2Bodies[i] always belongs to bodies[i].
struct RawFloor::Impl {
    Impl(std::vector<Battle::BodyRecord> records, bool readPairsOnly) : bodies(std::move(records))
    {
        using engine::box2d_units::toMetres;
        if (readPairsOnly) {
            // Set before any fixture exists, so no pair is made under the default filter.
            world.SetContactFilter(&readPairs);
        }
        // Sleeping and continuous collision are both off: bodies jump from pose to pose, so they
        // must stay awake, and a jump is not a path to sweep.
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetContactListener(&listener);
        for (const Battle::BodyRecord& r : bodies) {
            b2BodyDef def;
            def.type = r.isStatic ? b2_staticBody : b2_dynamicBody;
            def.fixedRotation = true;
            def.allowSleep = false;
            def.gravityScale = 0;
            // Starts from the first recorded pose, so a record must cover at least one frame.
            def.position = toMetres(r.poses.front().position);
            def.angle = engine::box2d_units::toRadians(r.poses.front().rotation);
            def.enabled = r.enabled.front();
            b2Body* body = world.CreateBody(&def);
            for (const auto& s : r.shapes) {
                b2FixtureDef fixture;
                // Box2D filters hold 16 bits, so category and mask bits from 0x10000 upwards are
                // dropped here.
                fixture.filter.categoryBits = static_cast<std::uint16_t>(s.category);
                fixture.filter.maskBits = static_cast<std::uint16_t>(s.mask);
                fixture.userData.pointer = static_cast<uintptr_t>(s.tag);
                if (s.kind == engine::PhysicsShapeKind::Circle) {
                    // CreateFixture clones the shape, so a local one that ends with this block is
                    // enough.
                    b2CircleShape c;
                    c.m_p = toMetres(s.offset);
                    c.m_radius = s.radius / engine::box2d_units::kPixelsPerMetre;
                    fixture.shape = &c;
                    body->CreateFixture(&fixture);
                } else if (s.kind == engine::PhysicsShapeKind::Edge) {
                    b2EdgeShape e;
                    e.SetTwoSided(toMetres(s.points[0]), toMetres(s.points[1]));
                    fixture.shape = &e;
                    body->CreateFixture(&fixture);
                } else {
                    // A Box2D polygon must be convex with at most b2_maxPolygonVertices corners,
                    // so one recorded shape may become several fixtures, each with contacts of its
                    // own.
                    for (const auto& piece : engine::splitIntoConvexPieces(s.points, b2_maxPolygonVertices)) {
                        std::vector<b2Vec2> corners;
                        for (const auto& p : piece) {
                            corners.push_back(toMetres(p));
                        }
                        b2PolygonShape p;
                        p.Set(corners.data(), static_cast<int32>(corners.size()));
                        fixture.shape = &p;
                        body->CreateFixture(&fixture);
                    }
                }
            }
            b2Bodies.push_back(body);
        }
    }

    // Replays one recorded frame per call and starts over at the end: with 600 poses, call 601
    // shows pose 0 again. The count is read from the first body, so there must be at least one.
    void frame()
    {
        const std::size_t n = bodies.front().poses.size();
        const std::size_t f = frameIndex++ % n;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Battle::BodyRecord& r = bodies[i];
            b2Body* body = b2Bodies[i];
            // Switched only on a change, because Box2D destroys a body's contacts when it is
            // disabled and has to find them again later.
            if (body->IsEnabled() != r.enabled[f]) {
                body->SetEnabled(r.enabled[f]);
            }
            // Static bodies keep the pose they were created with, and switched-off ones are not
            // worth moving.
            if (!r.isStatic && r.enabled[f]) {
                body->SetTransform(engine::box2d_units::toMetres(r.poses[f].position),
                                   engine::box2d_units::toRadians(r.poses[f].rotation));
            }
        }
        // With no gravity, no velocities set and contacts disabled, the step leaves the bodies at
        // their poses; its cost is mainly finding and updating pairs.
        world.Step(engine::PhysicsWorld::kDefaultTimeStep, 8, 3);
    }

    std::vector<Battle::BodyRecord> bodies;
    // The world keeps plain pointers to the listener and the filter, so both are declared ahead of
    // it and outlive it.
    DetectOnly listener;
    ReadPairs readPairs;
    b2World world{b2Vec2(0, 0)};
    // Owned by the world, which frees them; these are just handles.
    std::vector<b2Body*> b2Bodies;
    std::size_t frameIndex = 0;
};

RawFloor::RawFloor(std::vector<Battle::BodyRecord> bodies, bool readPairsOnly)
    : _impl(std::make_unique<Impl>(std::move(bodies), readPairsOnly))
{}
// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
RawFloor::~RawFloor() = default;
void RawFloor::frame() { _impl->frame(); }
std::size_t RawFloor::contactNum() const
{
    // Box2D's list also holds pairs whose bounding boxes merely overlap, so only those that really
    // touch are counted.
    std::size_t touching = 0;
    for (const b2Contact* c = _impl->world.GetContactList(); c != nullptr; c = c->GetNext()) {
        touching += c->IsTouching() ? 1 : 0;
    }
    return touching;
}

} // namespace chapter8
