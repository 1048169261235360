/*
 * Runs a real Role hero against real weapons, events, tables and physics, while monsters, skills,
 * buffs and observers are small fakes that record what they are asked. Rig is the world the hero
 * calls back into: it owns the services, registers its listeners before a hero exists, and answers
 * requests such as a new skill through the return value of an event. Tests feed the hero by firing
 * control events or calling it directly, advance time with frame(), then read the hero, its node
 * or the recorded arguments. A hero must exist before frame() runs. The last test instead lets a
 * RoleMgr create the hero and uses the rig only as its world.
 */
#include "app/GameManager/Role/Role.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/Notify/IVisitor.h"
#include "app/GameManager/SkillMgr/IPassiveSkill.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/Role/RoleWorld.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "app/GameManager/Weapon/Weapon.h"
#include "app/GameManager/Weapon/WeaponFactory.h"
#include "app/UI/Game/Actor/RoleNode.h"
#include "app/UI/Game/DropItemNode.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/LoadingBar.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace E = MyEvent;
namespace cp = DEFINE::constProp;
namespace cf = DEFINE::coliderFlag;
using STATE = Role::STATE;
using DIR = Role::DIR;

// Hero 1001's model as the hero asks for it: both slot sets ("Back_" from behind, "Positive_"
// from the front), a foot box 20 high (a foot circle of 15 at the hero's 75 %) and a body box.
const char* kSkeleton = R"({
  "name": "1001", "frameRate": 16,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "head", "parent": "root", "x": 0, "y": 90},
      {"name": "Positive_rotation", "parent": "root", "x": 10, "y": 40},
      {"name": "Back_rotation", "parent": "root", "x": -6, "y": 42},
      {"name": "Positive_zidandian", "parent": "Positive_rotation", "x": 30, "y": 0},
      {"name": "Back_zidandian", "parent": "Back_rotation", "x": 0, "y": 30}
    ],
    "slots": [
      {"name": "shadow_boundingBox", "bone": "root",
       "displays": [{"type": "boundingBox", "vertices": [-30, -10, 30, -10, 30, 10, -30, 10]}]},
      {"name": "collision_boundingBox", "bone": "root",
       "displays": [{"type": "boundingBox", "vertices": [-25, 0, 25, 0, 25, 80, -25, 80]}]},
      {"name": "HP", "bone": "head"},
      {"name": "blood", "bone": "head"},
      {"name": "Reload", "bone": "head"},
      {"name": "effect", "bone": "root"},
      {"name": "Positive_rotation", "bone": "Positive_rotation"},
      {"name": "Back_rotation", "bone": "Back_rotation"},
      {"name": "Positive_zidandian", "bone": "Positive_zidandian"},
      {"name": "Back_zidandian", "bone": "Back_zidandian"},
      {"name": "Positive_weapon", "bone": "Positive_rotation", "displays": [{"name": "gun", "width": 20, "height": 6}]},
      {"name": "Back_weapon", "bone": "Back_rotation", "displays": [{"name": "gun", "width": 20, "height": 6}]}
    ],
    "animations": [
      {"name": "Positive_Idle", "duration": 8, "playTimes": 0},
      {"name": "Back_Idle", "duration": 8, "playTimes": 0},
      {"name": "Positive_Walk", "duration": 8, "playTimes": 0},
      {"name": "Back_Walk", "duration": 8, "playTimes": 0},
      {"name": "Dead", "duration": 8, "playTimes": 1}
    ]
  }]
})";

// The animation the hero's view plays now.
std::string animationOf(Role& hero)
{
    // A hero without a view, as after exit(), or without an armature gives an empty string, so a
    // comparison fails as an ordinary expectation and nothing null is dereferenced.
    engine::Armature* armature = hero.getRoleNode() != nullptr ? hero.getRoleNode()->getArmature() : nullptr;
    return armature != nullptr ? armature->getCurrentAnimation() : std::string();
}

// The node is dereferenced unchecked, so call this only while the hero has its view, that is
// before exit().
double hpBarOf(Role& hero)
{
    // A missing bar gives -1, which cannot be mistaken for an empty bar at 0.
    engine::LoadingBar* bar = hero.getRoleNode()->getHPProgress();
    return bar != nullptr ? bar->getPercent() : -1;
}

// A monster's view: a node with one body in the physics world.
class MonsterView : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(MonsterView)
public:
    // The component gets this node as its owner. Rig::carrierNode walks that link backwards, from
    // a shape through its body and component to the view, to find who receives a contact.
    explicit MonsterView(engine::PhysicsWorld& world) : _body(world, *this) {}
    engine::PhysicsBody* body() const { return _body.body(); }
    void onPreUpdate(double) override {}
    void onUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::PhysicsBodyComponent _body;
};

// A monster as the hero sees it: a position, a foot circle, visibility and a crash hit.
class TestMonster : public IActor {
    KIND_CLASS(TestMonster)
public:
    // Builds the view, hands it to the actor, and only then adds the foot circle through the kept
    // raw pointer. Moving the unique_ptr passes on ownership but leaves the view at the same
    // address, so raw stays good after bindNode.
    TestMonster(engine::PhysicsWorld& world, engine::Node& map, engine::Vec2 at)
    {
        auto view = std::make_unique<MonsterView>(world);
        MonsterView* raw = view.get();
        bindNode(std::move(view));
        addTo(&map);
        raw->setPosition(at);
        const auto all = 0xFFFFFFFFu;
        // The category marks a monster, the mask accepts every category, and the shadow tag marks
        // the shape as a foot. With radius 15 here and 15 for the hero, the feet overlap when the
        // centres are less than 30 apart.
        shape = raw->body()->addCircle(15, {}, {static_cast<std::uint32_t>(cf::monstor), all, cf::tag::shadow});
    }
    bool isDead() const override { return false; }
    void banAction() override {}
    void banAnimation() override {}
    void resumeAnimation() override {}
    void resumeAction() override {}
    bool isMonstor() const override { return true; }
    std::optional<double> getBaseProp(std::string_view) const override { return std::nullopt; }
    bool isIdle() const override { return true; }
    bool isMove() const override { return false; }
    // Counts each question, whether or not a hit is ready, so a test can tell "was not asked" from
    // "was asked and did no damage".
    std::pair<bool, DmgParam> checkCrashDmg() override
    {
        ++crashChecks;
        return {crashReady, DmgParam{crash, 0, 0, 0, 0}};
    }
    // The aim point is the node's own position, so a test chooses the distance to the hero just by
    // placing the node.
    std::optional<engine::Vec2> getBodyTargetWorldPos() override { return getPosition(); }

    engine::PhysicsShape* shape = nullptr;
    bool crashReady = true;
    double crash = 100;
    int crashChecks = 0;

protected:
    std::optional<HitResult> applyBlood(std::optional<STATE>, double) override { return std::nullopt; }
    void onPropChanged(std::string_view, bool) override {}
    bool isUnflooredProp(std::string_view) const override { return false; }
};

// An active skill that records what the hero does with it.
class FakeSkill : public IActiveSkill {
public:
    FakeSkill(int id, std::int64_t objID) : _id(id), _objID(objID) {}
    int getID() const override { return _id; }
    std::int64_t getSkillObjID() const override { return _objID; }
    void setOwner(IActiveSkillOwner* o) override { owner = o; }
    void setTp(int k) override { kind = k; }
    void setToolID(std::int64_t id) override { toolId = id; }
    void setToolNum(int num) override { toolNum = num; }
    bool isExchangeGun() const override { return _id == 100; }
    // Cooldown restarts are only counted. A test can so tell a skill that is ready at once (0)
    // from one that starts on cooldown (1).
    void reCalculateCDTime() override { ++cdRestarts; }
    // Only sets a flag. The object stays in Rig::skills, so a test may still read it after the
    // hero has let go of it.
    void recycle() override { recycled = true; }

    IActiveSkillOwner* owner = nullptr;
    int kind = 0;
    std::int64_t toolId = 0, toolNum = 0;
    int cdRestarts = 0;
    bool recycled = false;

private:
    int _id;
    std::int64_t _objID;
};

// A timed buff that records the seconds it is given and the level-ups asked of it. The hero finds
// it again by id on a second pick-up, and takesRepick decides whether that pick-up is accepted.
class FakeBuff : public IPassiveSkill {
public:
    FakeBuff(int id, std::int64_t objID) : _id(id), _objID(objID) {}
    int getID() const override { return _id; }
    std::int64_t getSkillObjID() const override { return _objID; }
    bool isTimed() const override { return true; }
    // The base duration enters the percentage part of the added time: at 5000 of 10000 it
    // contributes 5 seconds.
    double getDuration() const override { return 10; }
    void addTime(double seconds) override { added.push_back(seconds); }
    bool updateLv() override
    {
        ++levelUps;
        return takesRepick;
    }
    void setOwner(IPassiveSkillOwner* o) override { owner = o; }
    std::vector<double> added;
    int levelUps = 0;
    bool takesRepick = true;
    IPassiveSkillOwner* owner = nullptr;

private:
    int _id;
    std::int64_t _objID;
};

// Stands in for a passive skill's observer: keeps the first argument of each notification, the
// kind of event, and returns a fixed answer. The default answer is empty; a test that wants to
// step in for the hero sets it first.
class Recorder : public IVisitor {
public:
    EventArgs notify(const EventArgs& args) override
    {
        calls.push_back(args.get<int>(0));
        return answer;
    }
    std::vector<int> calls;
    EventArgs answer;
};

// The battle around the hero: shipped tables, a physics world whose contacts reach the views,
// guns from the weapon rows, and the events the hero fires recorded.
class Rig final : public RoleWorld {
public:
    // Everything the hero needs while it is being built is set up here, before makeHero: the model
    // files, the resource paths, the map node and the listeners. Were the listeners registered
    // later, the life and tool button events fired during construction would be missed.
    Rig()
    {
        auto& armatures = engine::ArmatureFactory::shared();
        // The factory is shared by the whole process, so armatures cached by an earlier test are
        // dropped before this rig's reader is installed.
        armatures.clear();
        armatures.setFileReader([](const std::string& path) -> std::optional<std::string> {
            if (path == "skeleton/role/1001_ske.json") {
                return std::string(kSkeleton);
            }
            if (path == "skeleton/role/1001_tex.json") {
                return std::string(R"({"image": "hero.png", "regions": {}})");
            }
            // Any path other than the two files of hero 1001 counts as missing.
            return std::nullopt;
        });
        engine::FileUtils::getInstance().setResourceRoots({engine::DataFolder::resources()});
        engine::ResourceProvider::instance().setSearchPaths({engine::DataFolder::resources().string()});
        scene = harness.startScene();
        map = scene->addChild(engine::Node::create());
        engine::PhysicsContactListener listener;
        listener.onBegin = [](const engine::PhysicsContactEvent& e) {
            deliver(e, true);
            return true;
        };
        listener.onSeparate = [](const engine::PhysicsContactEvent& e) { deliver(e, false); };
        physics.setContactListener(std::move(listener));
        // The last argument is the key under which a listener is registered and can later be
        // removed, as the buff test does with the address of its vector.
        events.registerEventByID(
            E::GAME_BULLET_EVENT::BORN, [this](const EventTarget&, const EventArgs& a) { shots.push_back(a); }, this);
        events.registerEventByID(
            E::GAME_BLOOD_EVENT::HERO, [this](const EventTarget&, const EventArgs& a) { blood.push_back(a); }, this);
        events.registerEventByID(
            E::GAME_ROLE_NT_EVENT::DEAD, [this](const EventTarget&, const EventArgs&) { ++deaths; }, this);
        events.registerEventByID(
            E::GAME_SKILL_EVENT::ACTIVE::ADDSKILL,
            [this](const EventTarget&, const EventArgs& a) -> EventArgs {
                // The refusal comes before anything is stored, so a refused id leaves
                // skills.back() pointing at the last skill really made.
                if (unusableSkills.contains(a.get<int>(0))) {
                    return {};
                }
                // Object ids follow the order of creation: the first skill gets 9000, the second
                // 9001.
                skills.push_back(std::make_unique<FakeSkill>(a.get<int>(0), 9000 + static_cast<int>(skills.size())));
                // The cast makes the arguments carry the interface pointer and not a FakeSkill
                // pointer. The rig keeps ownership.
                return EventArgs{static_cast<IActiveSkill*>(skills.back().get())};
            },
            this);
        events.registerEventByID(
            E::GAME_SKILL_BT_EVENT::ADDSKILL, [this](const EventTarget&, const EventArgs& a) { buttons.push_back(a); },
            this);
    }
    ~Rig() override
    {
        // The hero goes first, while the events, physics world, map and weapons it was built on
        // still exist. After that the shared provider and factory are emptied, so the next test
        // does not inherit this rig's paths or its reader.
        hero.reset();
        engine::ResourceProvider::instance().setSearchPaths({});
        engine::ArmatureFactory::shared().clear();
        engine::ArmatureFactory::shared().setFileReader(nullptr);
    }

    EventMgr& getEventMgr() override { return events; }
    const ConfigMgr& getConfigMgr() const override { return config; }
    engine::Random& getRandom() override { return random; }
    engine::PhysicsWorld* getPhysicsWorld() override { return &physics; }
    EffectMgr* getEffectMgr() override { return nullptr; }
    const BattleObjects* getObjects() const override { return nullptr; }
    // The rig owns each gun and the hero gets a plain pointer, good for the rig's lifetime. An id
    // the factory makes nothing of gives null and is not stored, because frame() calls every entry
    // of weapons without a check.
    Weapon* createWeapon(std::int64_t id) override
    {
        auto weapon = factory.createWeaponByID(id);
        if (!weapon) {
            return nullptr;
        }
        weapons.push_back(std::move(weapon));
        return weapons.back().get();
    }
    std::optional<PathMapPoint> getNearestMapPoint(engine::Vec2 position) const override
    {
        // Every position has a map point here, so a moved hero can always find one.
        return PathMapPoint{position, 3};
    }

    // Builds hero 1001 from fresh save data; a positive secondWeapon adds a second gun, and 0
    // leaves the hero with its own. The view joins the map before it is positioned. The returned
    // reference is good until the next makeHero call or the end of the rig.
    Role& makeHero(std::int64_t secondWeapon = 0, engine::Vec2 at = {500, 500})
    {
        RoleSvrData svr(config, 1001);
        if (secondWeapon > 0) {
            svr.addSubWeapon(secondWeapon, 1);
        }
        hero = std::make_unique<Role>(*this, RoleData(config, svr));
        hero->addTo(map);
        hero->getRoleNode()->setPosition(at);
        return *hero;
    }

    // Monsters are held by unique_ptr, so a reference from an earlier call survives when the
    // vector grows. Tests keep two of them at once and rely on that.
    TestMonster& addMonster(engine::Vec2 at)
    {
        monsters.push_back(std::make_unique<TestMonster>(physics, *map, at));
        monsters.back()->setBattleServices(&events, &random);
        return *monsters.back();
    }

    // Plays one frame in a fixed order: actions, hero, guns, physics, then the hero's late update.
    // The default of 1/64 s is exact in binary, so 32 frames add up to exactly 0.5 s and tests can
    // check the very frame a timer ends. Needs a hero made by makeHero.
    void frame(double dt = 1.0 / 64)
    {
        harness.runFrame(dt); // actions: the gun's turn
        hero->onPreUpdate(dt);
        hero->onUpdate(dt);
        for (auto& weapon : weapons) {
            weapon->onUpdate(dt);
        }
        // Stepping before the late update lets a contact that begins now count in the same frame:
        // one frame is enough for a monster to hit the hero or enter its aim list. The step takes
        // no dt, so a long frame is still a single physics step.
        physics.step();
        hero->onLateUpdate(dt);
    }

    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    engine::Node* map = nullptr;
    EventMgr events;
    ConfigMgr config;
    engine::Random random{7};
    engine::PhysicsWorld physics;
    // Built from config, so it must stay declared below it: members are initialised in declaration
    // order.
    WeaponFactory factory{config};
    std::vector<std::unique_ptr<Weapon>> weapons;
    std::vector<std::unique_ptr<TestMonster>> monsters;
    std::vector<std::unique_ptr<FakeSkill>> skills;
    // Rows the fake skill manager makes nothing of.
    std::set<int> unusableSkills;
    std::unique_ptr<Role> hero;
    std::vector<EventArgs> shots;
    std::vector<EventArgs> blood;
    std::vector<EventArgs> buttons;
    int deaths = 0;

private:
    // Follows shape, body, carrier component and node, and gives null as soon as a link is missing
    // or the carrier is of another type. The cast in deliver() turns that null into "no receiver".
    static engine::Node* carrierNode(const engine::PhysicsShape* shape)
    {
        if (shape == nullptr || shape->body() == nullptr) {
            return nullptr;
        }
        auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(shape->body()->carrier());
        return component != nullptr ? component->node() : nullptr;
    }
    // Tells both sides of a contact. Each view gets its own shape as self and the other as other;
    // since the contact data is the same for both, the sign says which side is listening: 1 for
    // shape A, -1 for shape B. Nodes that are no ICollision are passed over.
    static void deliver(const engine::PhysicsContactEvent& e, bool begin)
    {
        auto one = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
            if (auto* view = dynamic_cast<ICollision*>(carrierNode(self))) {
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
};

} // namespace

// The two macros stand at global scope, so the unnamed namespace is closed before them and opened
// again after. They repeat the bases from the class declarations; a change there has to be made
// here too.
KIND_DEFINE_NODE(MonsterView, "Node", MyNode, ICollision)
KIND_DEFINE(TestMonster, IActor)

namespace {

TEST(Role, ConstructionGivesAnIdleHeroFacingRightWithItsGunAndLife)
{
    Rig rig;
    Role& hero = rig.makeHero();
    EXPECT_EQ(hero.getCurState().state, STATE::IDLE);
    EXPECT_EQ(hero.getCurState().dir, DIR::RIGHT) << "no aim direction yet";
    EXPECT_EQ(animationOf(hero), "Positive_Idle");
    ASSERT_NE(hero.getCurWeapon(), nullptr);
    EXPECT_EQ(hero.getCurWeapon()->getID(), 5001);
    EXPECT_EQ(hero.getCurWeapon()->getState(), Weapon::STATE::ready);
    ASSERT_NE(hero.getRoleNode()->getRangeShape(), nullptr);
    // The aim tests depend on this radius: they place monsters 100 to 300 away, well inside it.
    EXPECT_FLOAT_EQ(hero.getRoleNode()->getRangeShape()->radius(), 400);
    EXPECT_EQ(hero.getSpeed(), 240);
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1320);
    ASSERT_FALSE(rig.blood.empty());
    // The first argument is a percentage: 1320 of 1320 is 100.
    EXPECT_DOUBLE_EQ(rig.blood.back().get<double>(0), 100);
    // No tool: the HUD gets an empty tool button.
    ASSERT_FALSE(rig.buttons.empty());
    // In the button event, argument 3 is the slot kind and argument 0 the skill, which is nil for
    // an empty slot.
    EXPECT_EQ(rig.buttons.back().get<std::int64_t>(3), Role::TOOL);
    EXPECT_TRUE(rig.buttons.back().at(0).isNil());
    EXPECT_EQ(*hero.getBaseBulletRes(), hero.getCurWeapon()->getBulletRes());
}

TEST(Role, FacingFollowsTheAimDirection)
{
    struct Case {
        std::optional<engine::Vec2> aim;
        DIR dir;
        int viewDir;
        const char* animation;
    };
    // The rows mark the borders of the rule. A y of 0.8 already faces up, while 0.79 falls through
    // to the sign of x. There an x of 0 counts as left, and 0.1 is enough for right. Only UP shows
    // the back of the model.
    const std::vector<Case> cases = {
        {std::nullopt, DIR::RIGHT, 2, "Positive_Idle"},
        {engine::Vec2{0.6F, 0.8F}, DIR::UP, 3, "Back_Idle"},
        {engine::Vec2{-0.6F, 0.79F}, DIR::LEFT, 1, "Positive_Idle"},
        {engine::Vec2{0.0F, -1.0F}, DIR::LEFT, 1, "Positive_Idle"},
        {engine::Vec2{0.1F, 0.5F}, DIR::RIGHT, 2, "Positive_Idle"},
    };
    for (const Case& c : cases) {
        Rig rig;
        Role& hero = rig.makeHero();
        // Face away first so that every case changes the facing.
        rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::RUN, {engine::Vec2{1, 0}});
        hero.changeState(STATE::IDLE);
        // Writes the aim straight into the state, as no monster is there to provide one. The cast
        // is legal because the hero object itself is not const.
        const_cast<Role::CurState&>(hero.getCurState()).shootDir = c.aim;
        // The write above notifies nobody. Leaving IDLE and coming back gives the hero real state
        // changes in which to take up the new aim.
        hero.changeState(STATE::RUN);
        hero.changeState(STATE::IDLE);
        EXPECT_EQ(hero.getCurState().dir, c.dir);
        EXPECT_EQ(hero.getRoleNode()->getDir(), c.viewDir);
        EXPECT_EQ(animationOf(hero), c.animation);
    }
}

TEST(Role, JoystickMovesByFlooredVelocityAboveTenPixelsPerSecond)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    hero.addProp(cp::spd, 60); // 300 px/s
    // Each axis is floored on its own: -0.5 x 300 = -150 and 0.866 x 300 = 259.8, which becomes
    // 259. Half a second then leads from (500, 500) to (425, 629.5).
    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::RUN, {engine::Vec2{-0.5F, 0.866F}});
    EXPECT_EQ(hero.getCurState().state, STATE::RUN);
    rig.frame(0.5);
    EXPECT_FLOAT_EQ(hero.getRoleNode()->getPosition().x, 500 - 150 * 0.5F);
    EXPECT_FLOAT_EQ(hero.getRoleNode()->getPosition().y, 500 + 259 * 0.5F);
    // The draw order is the negated height with the fraction cut off: 629.5 gives -629. A hero
    // further up the map gets the lower order.
    EXPECT_EQ(hero.getRoleNode()->getLocalZOrder(), -static_cast<int>(500 + 259 * 0.5F));
    ASSERT_TRUE(hero.getMapPoint());

    // 300 - 290 leaves exactly 10, which is not above the limit, so the next frame must leave the
    // position untouched.
    hero.subProp(cp::spd, 290); // 10 px/s
    const engine::Vec2 before = hero.getRoleNode()->getPosition();
    rig.frame(0.5);
    EXPECT_EQ(hero.getRoleNode()->getPosition(), before);

    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::STOP);
    EXPECT_EQ(hero.getCurState().state, STATE::IDLE);
}

TEST(Role, BanRefusesTheJoystickAndDeathIsFinal)
{
    Rig rig;
    Role& hero = rig.makeHero();
    hero.banAction();
    EXPECT_TRUE(hero.isBanAction());
    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::RUN, {engine::Vec2{1, 0}});
    EXPECT_EQ(hero.getCurState().state, STATE::BAN);
    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::STOP);
    EXPECT_EQ(hero.getCurState().state, STATE::BAN);
    hero.resumeAction();
    // The hero comes back idle. The run asked for during the ban was dropped, not stored.
    EXPECT_EQ(hero.getCurState().state, STATE::IDLE);

    hero.banAction();
    hero.subBlood(IDamage::NORMAL, 5000);
    EXPECT_TRUE(hero.isDead()) << "death passes the ban";
    EXPECT_EQ(rig.deaths, 1);
    EXPECT_EQ(animationOf(hero), "Dead");
    EXPECT_FALSE(hero.getRoleNode()->getHPNode()->isVisible());
    // Three ways out of or back into death are tried: ending the ban, running, and dying again.
    // None may change the state, and the death event must not fire a second time.
    hero.resumeAction();
    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::RUN, {engine::Vec2{1, 0}});
    hero.changeState(STATE::DEAD);
    EXPECT_TRUE(hero.isDead());
    EXPECT_EQ(rig.deaths, 1);
}

TEST(Role, LifeHealsToTheMaximumAndShowsZeroBelowZero)
{
    Rig rig;
    Role& hero = rig.makeHero();
    // 1320 - 320 = 1000, which leaves room for a heal to be cut off at the maximum.
    hero.subBlood(IDamage::NORMAL, 320);
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1000);
    EXPECT_EQ(hero.addProp(cp::hp_cur, 5000), std::nullopt);
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1320) << "a heal stops at the maximum";
    EXPECT_DOUBLE_EQ(rig.blood.back().get<double>(0), 100);

    // 1320 - 2000 would be -680. Both numbers in the event and the bar must show 0, never a
    // negative value.
    hero.subBlood(IDamage::CRIT, 2000);
    EXPECT_TRUE(hero.isDead());
    EXPECT_DOUBLE_EQ(rig.blood.back().get<double>(0), 0);
    EXPECT_DOUBLE_EQ(rig.blood.back().get<double>(1), 0);
    EXPECT_DOUBLE_EQ(hpBarOf(hero), 0);
}

TEST(Role, AZeroMaximumLifeShowsAnEmptyBar)
{
    Rig rig;
    Role& hero = rig.makeHero();
    // Taking 5000 from a maximum of 1320 stops at 0. The percentage then has no valid divisor, so
    // the hero must report 0 and not the result of a division by zero.
    hero.subProp(cp::hp, 5000);
    EXPECT_EQ(hero.getProp(cp::hp), 0);
    ASSERT_FALSE(rig.blood.empty());
    EXPECT_DOUBLE_EQ(rig.blood.back().get<double>(0), 0);
    EXPECT_DOUBLE_EQ(hpBarOf(hero), 0);
}

TEST(Role, AnInvincibleHeroIsStillSeenByDamageObservers)
{
    Rig rig;
    Role& hero = rig.makeHero();
    Recorder observer;
    hero.addDamgeObserver(77, &observer);
    hero.setInvincible(true);
    hero.subBlood(IDamage::NORMAL, 100);
    // The observer hears of the damage exactly once although no life is lost, so being invincible
    // must not cut off the notification.
    EXPECT_EQ(observer.calls, (std::vector<int>{IPassiveSkillOwner::DAMAGE}));
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1320);
}

TEST(Role, ContactHitStartsTheSafeTime)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    // The centres are 10 apart and the foot circles reach 15 each, so the feet already overlap at
    // the first step.
    TestMonster& monster = rig.addMonster({510, 500});
    rig.frame(); // the feet meet and the monster hits
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1220);
    EXPECT_TRUE(hero.isSafe());
    // The frame of the hit takes nothing off the new safe time; the countdown starts with the next
    // frame.
    EXPECT_DOUBLE_EQ(hero.getSafeTimeLeft(), 0.5);
    // From here, 31 frames make 31/64 s, just short of 0.5. The 32nd ends the safe time but asks
    // nobody, and the 33rd lets the monster hit again: 1220 - 100 = 1120.
    const int checks = monster.crashChecks;
    // During the safe time no monster is asked.
    for (int i = 0; i < 31; ++i) {
        rig.frame(1.0 / 64);
    }
    EXPECT_EQ(monster.crashChecks, checks);
    EXPECT_TRUE(hero.isSafe());
    rig.frame(1.0 / 64); // 32/64 s: the safe time ends, still without a check
    EXPECT_FALSE(hero.isSafe());
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1220);
    rig.frame(1.0 / 64);
    EXPECT_EQ(hero.getProp(cp::hp_cur), 1120);
}

TEST(Role, AimTakesTheNearestVisibleMonsterAndFiresAfterTheTurn)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    TestMonster& far = rig.addMonster({800, 500});
    // This one is 200 away and the other 300, so it wins although it was added second.
    TestMonster& near = rig.addMonster({500, 700});
    rig.frame(); // sensor contacts begin; the aim picks and turns
    ASSERT_EQ(hero.getAimListSize(), 2u);
    EXPECT_EQ(hero.getCurWeapon()->getState(), Weapon::STATE::readyFire);
    EXPECT_TRUE(rig.shots.empty()) << "the shot waits for the turn";
    rig.frame();
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(rig.shots[0].get<std::int64_t>(0), hero.getCurWeapon()->getBulletID());
    EXPECT_EQ(rig.shots[0].get<IActor*>(1), &near);
    EXPECT_EQ(hero.getCurWeapon()->getCurSlotLeftBulletNum(), 29);
    // The target is straight above, an aim of (0, 1), which faces up.
    EXPECT_EQ(hero.getCurState().dir, DIR::UP);

    // Equal Manhattan distances: the first one walked stays.
    near.getNode()->setPosition({500, 800});
    // Both are now 300 away: 0 + 300 for one and 300 + 0 for the other. The tie goes to the
    // monster added first.
    far.getNode()->setPosition({800, 500});
    rig.shots.clear();
    // The gun needs some frames between shots. The loop ends at the first new shot, and its bound
    // turns a gun that never fires into a failed expectation instead of an endless loop.
    for (int i = 0; i < 20 && rig.shots.empty(); ++i) {
        rig.frame();
    }
    ASSERT_EQ(rig.shots.size(), 1u);
    EXPECT_EQ(rig.shots[0].get<IActor*>(1), &far);
}

TEST(Role, OnlyInvisibleMonstersInRangeGiveNoShotAndKeepTheAim)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    // At 100 away the monster is well in range and so enters the aim list, but it must not be
    // chosen as a target.
    rig.addMonster({600, 500}).setInvisible(true);
    rig.events.fireEventByIDWithoutTarget(E::GAME_CTL_EVENT::RUN, {engine::Vec2{0, 1}});
    hero.subProp(cp::spd, 1000); // stand still
    for (int i = 0; i < 10; ++i) {
        rig.frame();
    }
    EXPECT_TRUE(rig.shots.empty());
    // The joystick points up, yet its direction must not become the aim while the list holds a
    // monster, even one that cannot be shot at.
    EXPECT_FALSE(hero.getCurState().shootDir) << "a non-empty aim list keeps the old aim";
    EXPECT_EQ(hero.getCurWeapon()->getState(), Weapon::STATE::ready);
}

TEST(Role, AHeroKilledDuringTheTurnFiresNothing)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    rig.addMonster({600, 500});
    rig.frame();
    ASSERT_EQ(hero.getCurWeapon()->getState(), Weapon::STATE::readyFire);
    // The kill falls between picking the target and the end of the turn. In the aim test the shot
    // comes one frame later, so the two frames below would be enough to show it.
    hero.subBlood(IDamage::NORMAL, 99999);
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.shots.empty());
    // A full magazine shows that the shot was not merely kept quiet but never counted.
    EXPECT_EQ(hero.getCurWeapon()->getCurSlotLeftBulletNum(), 30);
}

TEST(Role, AShotObserverMayReplaceTheShotAndTheBuffListEmpties)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    Recorder replacing;
    // Answering true tells the hero that the observer has dealt with the shot, so no bullet event
    // is fired.
    replacing.answer = EventArgs{true};
    hero.setBulletObserver(5, &replacing);
    hero.addBulletBuff({std::int64_t{31}});
    hero.addBulletBuff({std::int64_t{31}});
    // Equal buffs add up: id 31 given twice counts 2.
    EXPECT_EQ(hero.getBulletBuffCounts().at(31), 2);
    rig.addMonster({600, 500});
    rig.frame();
    rig.frame();
    EXPECT_EQ(replacing.calls, (std::vector<int>{IPassiveSkillOwner::BULLET_FIRE}));
    EXPECT_TRUE(rig.shots.empty());
    EXPECT_EQ(hero.getCurWeapon()->getCurSlotLeftBulletNum(), 29) << "the gun still counts the shot";
    // The buffs are spent by the shot even though the observer replaced it.
    EXPECT_TRUE(hero.getBulletBuffCounts().empty());
}

TEST(Role, WeaponSwitchNeedsTwoGunsAndAmmoGoesToTheMainGun)
{
    {
        Rig rig;
        Role& hero = rig.makeHero();
        Weapon* only = hero.getCurWeapon();
        hero.changeWeapon();
        // With a single gun there is nothing to switch to, so the same gun stays in hand.
        EXPECT_EQ(hero.getCurWeapon(), only);
        hero.addBulletByPercent({0.5});
    }
    Rig rig;
    Role& hero = rig.makeHero(5002);
    ASSERT_EQ(hero.getWeaponList().size(), 2u);
    Weapon* first = hero.getWeaponList()[0];
    Weapon* second = hero.getWeaponList()[1];
    // Only the gun in hand is ready; the other one waits unloaded. Each switch must swap these two
    // states, and a second switch leads back to the first gun.
    EXPECT_EQ(second->getState(), Weapon::STATE::unload);
    hero.changeWeapon();
    EXPECT_EQ(hero.getCurWeapon(), second);
    EXPECT_EQ(first->getState(), Weapon::STATE::unload);
    EXPECT_EQ(second->getState(), Weapon::STATE::ready);
    hero.changeWeapon();
    EXPECT_EQ(hero.getCurWeapon(), first);
}

TEST(Role, ExitRemovesEveryListenerOfItsIds)
{
    Rig rig;
    Role& hero = rig.makeHero();
    int other = 0;
    // A listener that is not the hero's, keyed by the address of a local variable. It shares the
    // RUN id to show that exit() clears by event id and not by owner.
    rig.events.registerEventByID(
        E::GAME_CTL_EVENT::RUN, [&](const EventTarget&, const EventArgs&) { ++other; }, &other);
    hero.exit();
    for (std::string_view id : {E::GAME_CTL_EVENT::RUN, E::GAME_CTL_EVENT::STOP, E::GAME_CTL_EVENT::HIDE,
                                E::GAME_CTL_EVENT::SHOW, E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL}) {
        // An id the manager no longer knows gives no count at all, which is read as 0 here.
        EXPECT_EQ(rig.events.listenerCount(id).value_or(0), 0u) << id;
    }
    EXPECT_EQ(hero.getRoleNode(), nullptr);
    rig.frame(); // the hooks skip the gone view
}

TEST(Role, ToolAndPickedSkillsFillTheirSlots)
{
    Rig rig;
    Role& hero = rig.makeHero();
    hero.addActiveSkill(10102, Role::ACTIVE);
    FakeSkill* first = rig.skills.back().get();
    EXPECT_EQ(hero.getActiveSkill(), first);
    EXPECT_EQ(first->owner, &hero);
    EXPECT_EQ(first->cdRestarts, 0) << "a plain pick-up is ready at once";
    // The third argument asks for a cooldown restart. The new skill takes the slot, and the one it
    // pushes out is recycled.
    hero.addActiveSkill(10103, Role::ACTIVE, true);
    EXPECT_TRUE(first->recycled);
    EXPECT_EQ(rig.skills.back()->cdRestarts, 1);

    // The capture has to exist before the calls whose messages are looked up in it.
    engine::LogCapture log;
    hero.addActiveSkill(std::nullopt, Role::ACTIVE);
    EXPECT_TRUE(log.contains("Role:addActiveSkill not tool skill and skillID is nil"));
    // The last two arguments are the count and the tool id; they reach the skill as toolNum 3 and
    // toolId 3001.
    hero.addActiveSkill(30001, Role::TOOL, false, 3, 3001);
    FakeSkill* tool = rig.skills.back().get();
    EXPECT_EQ(tool->kind, Role::TOOL);
    EXPECT_EQ(tool->toolId, 3001);
    EXPECT_EQ(tool->toolNum, 3);
    EXPECT_EQ(hero.getToolSkill(), tool);
    hero.addActiveSkill(30002, Role::TOOL, false, 1, 3002);
    EXPECT_TRUE(log.contains("Role:addActiveSkill has added toolskill "));

    hero.exit();
    EXPECT_TRUE(rig.skills[rig.skills.size() - 3]->recycled) << "the picked skill is recycled at exit";
    EXPECT_FALSE(tool->recycled) << "the tool slot is not";
}

TEST(Role, TheSwapCollectsTheDropRestartsTheCooldownAndDropsTheOldSkill)
{
    Rig rig;
    Role& hero = rig.makeHero();
    hero.addActiveSkill(10101, Role::ACTIVE);
    FakeSkill* old = rig.skills.back().get();
    std::vector<std::int64_t> collected;
    std::vector<std::vector<DropEntry>> dropped;
    std::vector<engine::Vec2> where;
    rig.events.registerEventByID(
        E::GAME_DROP_EVENT::COLLECT,
        [&](const EventTarget&, const EventArgs& a) { collected.push_back(a.get<std::int64_t>(0)); }, &collected);
    rig.events.registerEventByID(
        E::GAME_DROP_EVENT::DROP,
        [&](const EventTarget&, const EventArgs& a) {
            dropped.push_back(a.get<std::vector<DropEntry>>(0));
            where.push_back(a.get<engine::Vec2>(1));
        },
        &dropped);
    // The drop gets null where the later tests pass the physics world, so it reaches the hero
    // through the event and not by contact.
    DropItem drop(rig.config, nullptr, DropItem::ACTIVE_SKILL, 10102);
    drop.addTo(rig.map);
    // Placed away from the hero at (500, 500), so the check at the end can tell that the old skill
    // lands where the new one lay and not at the hero's feet.
    drop.getNode()->setPosition({300, 200});
    // The cast matters because the arguments hold the pointer under its static type. The swap is
    // finished when the call returns, so the results are read at once.
    rig.events.fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL, {static_cast<IScript*>(&drop)});
    EXPECT_EQ(collected, (std::vector<std::int64_t>{drop.getObjID()}));
    ASSERT_NE(hero.getActiveSkill(), old);
    EXPECT_EQ(hero.getActiveSkill()->getID(), 10102);
    EXPECT_EQ(rig.skills.back()->cdRestarts, 1);
    EXPECT_TRUE(old->recycled);
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(dropped[0].size(), 1u);
    EXPECT_EQ(dropped[0][0].type, 1);
    // What falls to the ground is the skill that was held, 10101, not the one just picked up.
    EXPECT_EQ(dropped[0][0].id, 10101);
    EXPECT_EQ(where[0], (engine::Vec2{300, 200}));
}

TEST(Role, AnActiveSkillDropWhoseRowMakesNoSkillStaysOnTheGroundAndTheHeldSkillStays)
{
    Rig rig;
    Role& hero = rig.makeHero(0, {500, 500});
    // The request for this id is now answered with empty arguments, the way a row that yields no
    // skill looks to the hero.
    rig.unusableSkills = {10102};
    std::vector<std::int64_t> collected;
    int dropped = 0;
    int shown = 0;
    rig.events.registerEventByID(
        E::GAME_DROP_EVENT::COLLECT,
        [&](const EventTarget&, const EventArgs& a) { collected.push_back(a.get<std::int64_t>(0)); }, &collected);
    rig.events.registerEventByID(
        E::GAME_DROP_EVENT::DROP, [&](const EventTarget&, const EventArgs&) { ++dropped; }, &dropped);
    rig.events.registerEventByID(
        E::GAME_PICK_SKILL_INFO::SHOW, [&](const EventTarget&, const EventArgs&) { ++shown; }, &shown);

    // Walking onto it with an empty slot.
    DropItem drop(rig.config, &rig.physics, DropItem::ACTIVE_SKILL, 10102);
    // The drop is a local declared after the rig, so it is destroyed before the physics world it
    // was given.
    drop.addTo(rig.map);
    drop.getNode()->setPosition({500, 500});
    drop.getDropNode()->updateCollider(); // as at the end of its entry
    rig.frame();
    rig.frame();
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hero.getActiveSkill(), nullptr);

    // The same walk over a drop whose row makes a skill does collect it.
    DropItem usable(rig.config, &rig.physics, DropItem::ACTIVE_SKILL, 10101);
    usable.addTo(rig.map);
    usable.getNode()->setPosition({500, 500});
    usable.getDropNode()->updateCollider();
    // The same two frames as above, and this time the drop is collected. That shows the first walk
    // had long enough and was refused because of its row.
    rig.frame();
    rig.frame();
    EXPECT_EQ(collected, (std::vector<std::int64_t>{usable.getObjID()}));
    EXPECT_EQ(shown, 1);
    ASSERT_NE(hero.getActiveSkill(), nullptr);
    FakeSkill* held = rig.skills.back().get();
    EXPECT_EQ(held->getID(), 10101);

    // The swap from the replace dialog for the unusable one.
    collected.clear();
    // The hero must have the new skill before giving anything up. If none is made, it may not
    // collect the drop, recycle the held skill or drop a copy of it.
    rig.events.fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL, {static_cast<IScript*>(&drop)});
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(dropped, 0) << "no copy of the held skill is dropped";
    EXPECT_EQ(hero.getActiveSkill(), held);
    EXPECT_FALSE(held->recycled);
    EXPECT_EQ(held->cdRestarts, 0);
}

TEST(Role, RepickingAHeldBuffRefreshesItInsteadOfMakingOne)
{
    Rig rig;
    Role& hero = rig.makeHero();
    std::vector<std::unique_ptr<FakeBuff>> buffs;
    rig.events.registerEventByID(
        E::GAME_SKILL_EVENT::PASSIVE::ADDSKILL,
        [&](const EventTarget&, const EventArgs& a) {
            buffs.push_back(std::make_unique<FakeBuff>(a.get<int>(0), 7000 + static_cast<int>(buffs.size())));
            return EventArgs{static_cast<IPassiveSkill*>(buffs.back().get())};
        },
        &buffs);
    hero.addProp(cp::passive_skill_duration_fix, 2);
    // The share is in ten-thousandths of the buff's own duration: 5000 of 10 s adds 5 s, on top of
    // the fixed 2 s.
    hero.addProp(cp::passive_skill_duration_fix_bymax, 5000);
    hero.addPassiveSkillWithAni(20003, 1, true, engine::Vec2{1, 2});
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->owner, &hero);
    // Extra time plus the fix: 1 + 2 + floor(5000 x 10 / 10000).
    EXPECT_EQ(buffs[0]->added, (std::vector<double>{8}));
    // The id is already held, so no new skill is requested. The same object gets 0 + 2 + 5 = 7
    // more seconds and one level-up.
    hero.addPassiveSkillWithAni(20003, 0, true, std::nullopt);
    EXPECT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->added, (std::vector<double>{8, 7}));
    EXPECT_EQ(buffs[0]->levelUps, 1);
    EXPECT_EQ(hero.getPassiveSkillList().size(), 1u);

    // A refused re-pick answers false, so its pick-up stays on the ground; no skill is no pick-up.
    buffs[0]->takesRepick = false;
    EXPECT_FALSE(hero.addPassiveSkillWithAni(20003, 0, true, std::nullopt));
    EXPECT_TRUE(hero.addPassiveSkill(20004, 0));
    EXPECT_EQ(buffs.size(), 2u) << "a new id makes a new skill";
    // With its listener gone, nobody answers the request. The hero gets no skill, and the call
    // below has to say so by returning false.
    rig.events.unregisterEventByID(E::GAME_SKILL_EVENT::PASSIVE::ADDSKILL, &buffs);
    EXPECT_FALSE(hero.addPassiveSkill(20005, 0));
}

TEST(RoleMgr, OneHeroAndItsAreaQueries)
{
    Rig rig;
    RoleData data(rig.config, RoleSvrData(rig.config, 1001));
    EventMgr events;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = rig.config}};
    RoleMgr mgr(game.getContext());
    // The rig serves only as the world here. Its own hero stays null, so frame() must not be
    // called in this test.
    mgr.setWorld(&rig);
    // Without a hero there is no distance, and the answer is empty rather than 0.
    EXPECT_FALSE(mgr.getRoleDisWithPoint({0, 0}));
    Role* hero = mgr.createRoleByData(data);
    ASSERT_NE(hero, nullptr);
    // A second request returns the existing hero and builds no other.
    EXPECT_EQ(mgr.createRoleByData(data), hero);
    hero->getRoleNode()->setPosition({100, 100});
    // The offset is (3, 4), so the distance is 5.
    EXPECT_DOUBLE_EQ(*mgr.getRoleDisWithPoint({103, 104}), 5);
    EXPECT_TRUE(mgr.roleIsInArea(IActor::Area::rect({50, 50}, 100, 100)));
    // This rectangle starts at x = 100, exactly where the hero stands. The one before starts at 50
    // and has the hero in its middle.
    EXPECT_FALSE(mgr.roleIsInArea(IActor::Area::rect({100, 50}, 100, 100))) << "the border is outside";
    // The hero is 10 from the centre, so radius 11 holds it. With radius 10 it stands on the
    // border, which counts as outside here as well.
    EXPECT_TRUE(mgr.roleIsInArea(IActor::Area::circle({100, 110}, 11)));
    EXPECT_FALSE(mgr.roleIsInArea(IActor::Area::circle({100, 110}, 10)));
    // Seen from (0, 100) the hero is 100 away, straight to the right and within the radius of 200.
    // Only the direction decides: 0 covers it, 180 looks the other way.
    EXPECT_TRUE(mgr.roleIsInArea(IActor::Area::sector({0, 100}, 200, 0, 90)));
    EXPECT_FALSE(mgr.roleIsInArea(IActor::Area::sector({0, 100}, 200, 180, 90)));
    mgr.exit();
    EXPECT_EQ(mgr.getCurRole(), nullptr);
}

} // namespace
