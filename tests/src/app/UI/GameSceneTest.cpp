/*
 * Puts a battle scene into a test world and runs it frame by frame, checking the order of work
 * inside a frame and where contacts, gates and events end up. The fixture asks the scene manager
 * for the scene and runs one frame before a test starts. Stub views in the gate layer carry
 * physics bodies, and their contacts pass through the view to a bound Model, which records them.
 * Gates are started through the game manager, HUD and curtain changes mostly through the event
 * manager, and the results are read back from the scene.
 */
#include "app/UI/Scences/GameScene.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/UI/Game/Hud/SkillBtNode.h"
#include "engine/ui/Text.h"
#include "app/GameManager/StandIns/Gate.h"
#include "app/GameManager/StandIns/GateMgr.h"
#include "engine/physics/PhysicsBody.h"
#include "app/GameManager/IScript.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/app/UI/HudProbe.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using scene_testing::SceneWorld;

struct Hit {
    std::string hook;
    int sign = 0;
    engine::PhysicsShape* self = nullptr;
    engine::PhysicsShape* other = nullptr;
};

// A model that records the contacts its view hands on.
class Model : public IScript {
    KIND_CLASS(Model)
public:
    // The four hooks differ in the name they store. Hits are appended in call order, so hits[0] is
    // the first call a model received, and the contact object itself is not kept.
    void onContactBegin(engine::PhysicsShape* s, engine::PhysicsShape* o, const engine::PhysicsContact*, int sign) override
    {
        hits.push_back({"begin", sign, s, o});
    }
    void onContactPreSolve(engine::PhysicsShape* s, engine::PhysicsShape* o, const engine::PhysicsContact*, int sign) override
    {
        hits.push_back({"preSolve", sign, s, o});
    }
    void onContactPostSolve(engine::PhysicsShape* s, engine::PhysicsShape* o, const engine::PhysicsContact*, int sign) override
    {
        hits.push_back({"postSolve", sign, s, o});
    }
    void onContactSeparate(engine::PhysicsShape* s, engine::PhysicsShape* o, const engine::PhysicsContact*, int sign) override
    {
        hits.push_back({"separate", sign, s, o});
    }
    std::vector<Hit> hits;
};

// A battle view: a node that carries a body and forwards its contacts to its model.
class BodyView : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(BodyView)
public:
    BodyView(engine::PhysicsWorld& world, engine::Vec2 position)
    {
        setPosition(position);
        body = std::make_unique<engine::PhysicsBodyComponent>(world, *this);
        // Two such boxes overlap when their nodes are less than 40 apart on each axis: at x 300
        // and 320 they share a strip 20 wide.
        shape = body->body()->addBox({40.0F, 40.0F});
    }
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

    // The component was given this node. As a member of the derived class it is destroyed before
    // the engine::Node part of the view.
    std::unique_ptr<engine::PhysicsBodyComponent> body;
    engine::PhysicsShape* shape = nullptr;
};

// A node with a body that does not forward anything.
class PlainBody : public engine::Node {
public:
    explicit PlainBody(engine::PhysicsWorld& world, engine::Vec2 position)
    {
        setPosition(position);
        body = std::make_unique<engine::PhysicsBodyComponent>(world, *this);
        body->body()->addBox({40.0F, 40.0F});
    }
    std::unique_ptr<engine::PhysicsBodyComponent> body;
};

KIND_DEFINE(Model, IScript)
KIND_DEFINE_NODE(BodyView, "Node", MyNode, ICollision)

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest()
    {
        world.sceneMgr->gotoGameScene();
        // gotoGameScene takes effect during a frame, so the scene is current only after this one.
        // The log is then cleared, which leaves a test with just the lines that come after its
        // set-up.
        world.harness.runFrame();
        scene = dynamic_cast<GameScene*>(world.sceneMgr->getCurScene());
        world.harness.log().clear();
    }

    BodyView* addView(Model& model, engine::Vec2 position)
    {
        // The raw pointer is taken before the layer takes ownership. bindNode links model and
        // view; without it the view has no model to hand contacts to.
        auto view = std::make_unique<BodyView>(*scene->getPhysicsWorld(), position);
        BodyView* raw = view.get();
        scene->getGateLayer()->addChild(std::move(view));
        model.bindNode(raw);
        return raw;
    }

    // Declared before world, so the search paths are changed before the scene and its HUD are
    // built and put back after world is gone.
    scene_testing::ShippedLayouts layouts;
    SceneWorld world;
    GameScene* scene = nullptr;
};

TEST_F(GameSceneTest, BuildsItsLayersAndOpensCovered)
{
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getGateLayer()->getLocalZOrder(), GameScene::kGateLayerOrder);
    EXPECT_EQ(scene->getCtlLayer()->getLocalZOrder(), GameScene::kUILayerOrder);
    ASSERT_NE(scene->getUILayer(), nullptr);
    EXPECT_EQ(scene->getUILayer()->getParent(), scene->getCtlLayer());
    EXPECT_EQ(scene->getUILayer()->getContentSize().width, 1280.0F);
    EXPECT_EQ(scene->getTransLayer()->getState(), TransLayer::STATE::closed);
    EXPECT_EQ(world.eventMgr.listenerCount(MyEvent::GAME_TRANS::READY_OPEN).value_or(0), 1u);
}

TEST_F(GameSceneTest, ContactsReachBothViewsWithOppositeSigns)
{
    Model hero;
    Model monster;
    BodyView* heroView = addView(hero, {300.0F, 300.0F});
    addView(monster, {320.0F, 300.0F}); // overlapping

    world.harness.runFrame();

    ASSERT_EQ(hero.hits.size(), 1u);
    ASSERT_EQ(monster.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].hook, "begin");
    EXPECT_EQ(monster.hits[0].hook, "begin");
    // Each side gets its own shape first; one side +1, the other -1.
    EXPECT_EQ(hero.hits[0].self, heroView->shape);
    EXPECT_EQ(hero.hits[0].other, monster.hits[0].self);
    // A sum of 0 alone would also accept two zeros. With the size check it leaves just +1 against
    // -1.
    EXPECT_EQ(hero.hits[0].sign + monster.hits[0].sign, 0);
    EXPECT_EQ(std::abs(hero.hits[0].sign), 1);
    // The begin answered false: the bodies never respond, so no solve steps follow.
    world.harness.runFrames(3);
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(heroView->getPosition(), engine::Vec2(300.0F, 300.0F));

    // 480 away from the monster, so the overlap is over and the next step reports the separation.
    heroView->setPosition(800.0F, 300.0F);
    world.harness.runFrame();
    ASSERT_EQ(hero.hits.size(), 2u);
    ASSERT_EQ(monster.hits.size(), 2u);
    EXPECT_EQ(hero.hits[1].hook, "separate");
    EXPECT_EQ(monster.hits[1].hook, "separate");
    // Separate carries the opposite of the begin's signs.
    EXPECT_EQ(hero.hits[1].sign, -hero.hits[0].sign);
    EXPECT_EQ(monster.hits[1].sign, -monster.hits[0].sign);
}

TEST_F(GameSceneTest, ContactWithANonForwardingNodeReachesOnlyTheOtherSide)
{
    Model hero;
    addView(hero, {300.0F, 300.0F});
    scene->getGateLayer()->addChild(std::make_unique<PlainBody>(*scene->getPhysicsWorld(), engine::Vec2{310.0F, 300.0F}));

    world.harness.runFrame();

    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].hook, "begin");
    for (const std::string& line : world.harness.log().errors()) {
        ADD_FAILURE() << line;
    }
}

TEST_F(GameSceneTest, SkippedFrameDoesNotStepTheWorld)
{
    Model hero;
    Model monster;
    addView(hero, {300.0F, 300.0F});
    addView(monster, {320.0F, 300.0F});

    scene_testing::HudUpdateProbe probe;
    probe.arm(world.eventMgr);
    // A frame of 0.05 s is skipped by the scene: no step, no contacts, no HUD update. The probe is
    // armed first, so one HUD update would have taken 0.05 from the card's time and counted as 1.
    world.harness.runFrame(0.05);
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(scene_testing::HudUpdateProbe::updates(*scene->getUILayer(), 0.05), 0) << "a skipped frame updates no HUD";

    // The overlap is not lost with the skipped frame; the next normal frame finds it.
    world.harness.runFrame();
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(monster.hits.size(), 1u);
}

TEST_F(GameSceneTest, PendingGateStartsAtTheNextPreUpdate)
{
    // This just marks the gate as pending. canStartGate() stays true until a pre-update starts it,
    // and the second frame shows that it is started once.
    world.gameMgr.startGateByID(101, 10101, 0, 0, 0);
    ASSERT_TRUE(world.gameMgr.canStartGate());

    world.harness.runFrame();

    EXPECT_EQ(world.gateStarts, 1);
    EXPECT_FALSE(world.gameMgr.canStartGate());
    world.harness.runFrame();
    EXPECT_EQ(world.gateStarts, 1);
    EXPECT_EQ(scene->getTransLayer()->getState(), TransLayer::STATE::closed);
}

TEST_F(GameSceneTest, GateNodeResetsTheHudAndJoinsTheGateLayer)
{
    auto gate = engine::Node::create();
    engine::Node* raw = gate.get();
    scene_testing::HudReloadProbe::arm(world.eventMgr);
    // Checks that the HUD does not already look reloaded, or the last check would pass without
    // setGateNode doing its part.
    ASSERT_FALSE(scene_testing::HudReloadProbe::wasReloaded(*scene->getUILayer()));
    scene->setGateNode(std::move(gate));
    EXPECT_EQ(raw->getParent(), scene->getGateLayer());
    EXPECT_TRUE(scene_testing::HudReloadProbe::wasReloaded(*scene->getUILayer()));
}

// One battle frame in order: a pending gate at the pre-update, then the HUD's update, then the
// step with its contacts, then the curtain's update.
TEST_F(GameSceneTest, OneFrameRunsGateHudStepAndCurtainInThatOrder)
{
    std::vector<std::string> journal;
    struct Recorder : Model {
        Recorder(std::vector<std::string>& j, GameScene*& s, const int& g) : journal(j), scene(s), starts(g) {}
        void onContactBegin(engine::PhysicsShape* a, engine::PhysicsShape* b, const engine::PhysicsContact* c,
                            int sign) override
        {
            // The counters are read inside the contact call, which fixes the order: hud=1 and
            // starts=1 mean that the HUD update and the gate start came earlier in the same frame.
            journal.push_back("begin hud=" +
                              std::to_string(scene_testing::HudUpdateProbe::updates(*scene->getUILayer(),
                                                                     testing_support::FrameHarness::kFrameTime)) +
                              " starts=" + std::to_string(starts));
        }
        std::vector<std::string>& journal;
        GameScene*& scene;
        const int& starts;
    };
    Recorder hero(journal, scene, world.gateStarts);
    Model monster;
    addView(hero, {300.0F, 300.0F});
    addView(monster, {320.0F, 300.0F});
    scene_testing::HudUpdateProbe probe;
    probe.arm(world.eventMgr);
    const int hudBefore = 0;
    world.gameMgr.startGateByID(101, 10101, 0, 0, 0);
    // Arms the closed curtain. Its update in this frame opens it and runs the callback, so the
    // entry marks where the curtain's update falls.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::READY_OPEN,
                                              {std::function<void()>([&] { journal.push_back("curtain opens"); })});

    world.harness.runFrame();

    EXPECT_EQ(journal, (std::vector<std::string>{"begin hud=" + std::to_string(hudBefore + 1) + " starts=1",
                                                 "curtain opens"}));
    EXPECT_EQ(scene->getTransLayer()->getState(), TransLayer::STATE::opened);
}

// The enter-stage reply in the lobby: the gate waits for the battle scene's first pre-update.
TEST(GameSceneChange, APendingGateStartsAtTheFirstPreUpdateOfTheNewBattleScene)
{
    SceneWorld world;
    world.sceneMgr->gotoPlazaScene();
    world.harness.runFrame();
    std::vector<std::string> journal;
    world.harness.director().addBeforeUpdateListener(
        [&](double) { journal.push_back("pre starts=" + std::to_string(world.gateStarts)); }, 2);

    world.gameMgr.startGateByID(101, 10101, 0, 0, 0);
    // The lobby still handles the pre-update of the next frame, so the gate stays pending in it
    // and starts in the frame after.
    world.sceneMgr->gotoGameScene();
    world.harness.runFrame();
    EXPECT_EQ(world.gateStarts, 0) << "the lobby is current for the rest of that frame";
    ASSERT_TRUE(world.sceneMgr->isInGameScene());

    world.harness.runFrame();
    EXPECT_EQ(world.gateStarts, 1);
    // The scene manager's pre-update (priority 1) ran before the later listener of that phase.
    EXPECT_EQ(journal, (std::vector<std::string>{"pre starts=0", "pre starts=1"}));
}

} // namespace

namespace {

TEST_F(GameSceneTest, TheHudConvertsMapPointsThroughTheCurrentGateCamera)
{
    UILayer* hud = scene->getUILayer();
    EXPECT_EQ(hud->exchangePos({1100, 400}), engine::Vec2(1100, 400)) << "no gate: unchanged";
    world.gameMgr.startGateByID(101, 10101, 0, 0, 0);
    world.harness.runFrame();
    Gate* gate = world.gameMgr.getGateMgr()->getCurGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(hud->exchangePos({1100, 400}), engine::Vec2(1100, 400)) << "the camera has not moved";
    // Centres the view on (1000, 500). The point is then offset from the centre by (100, -100),
    // and half of 1280 by 720 is added: 100 + 640 = 740 and -100 + 360 = 260.
    gate->getCamera()->setView({1000, 500}, {1280, 720});
    EXPECT_EQ(hud->exchangePos({1100, 400}), engine::Vec2(740, 260));
}

TEST_F(GameSceneTest, SkillPreviewsCastInTheScenesPhysicsWorld)
{
    const SkillNodeMaker& maker = world.gameMgr.getSkillMgr()->getNodeMaker();
    ASSERT_TRUE(maker);
    engine::PhysicsBodyDef def;
    def.isStatic = true;
    def.pose.position = {320, 0};
    engine::PhysicsShapeFilter filter;
    filter.category = DEFINE::coliderFlag::wall;
    scene->getPhysicsWorld()->createBody(def)->addBox({40, 400}, {}, filter);
    std::unique_ptr<ISkillNode> roll = maker("TurnOverSkillNode", "preview_line", 400);
    ASSERT_NE(roll, nullptr);
    // The near face of the wall is at 320 - 20 = 300. The result is shorter by the 20 passed as
    // fourth argument, which gives 280.
    EXPECT_NEAR(roll->segmentCast(engine::Vec2{0, 0}, {1, 0}, 400, 20, DEFINE::coliderFlag::wall), 280, 1e-2);
}

} // namespace

namespace {

// The hero fires its drop as an IScript*: the pick-up card and the replace prompt read it.
TEST_F(GameSceneTest, TheHudReadsTheHerosSkillDrops)
{
    UILayer* hud = scene->getUILayer();
    DropItem drop(scene_testing::sharedConfig(), nullptr, DropItem::ACTIVE_SKILL, 10102);
    ASSERT_FALSE(drop.getName().empty());
    // The cast fixes the argument's type as IScript*. The listener further down reads its argument
    // as that type too, not as DropItem*.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IScript*>(&drop)});
    EXPECT_EQ(hud->getPickState(), 1);
    auto* title = dynamic_cast<engine::Text*>(hud->find("/centerInfo/activeInfo/Node_1/jineng_name"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), drop.getName());

    // The last argument is the slot that getSkillButton(2) then finds filled. std::int64_t{41} is
    // spelled out because a plain 41 would be an int.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL,
                                              {std::int64_t{41}, std::string("active_10101"), true, 2});
    SkillBtNode* picked = hud->getSkillButton(2);
    ASSERT_NE(picked, nullptr);
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_SHOW,
                                              {static_cast<IScript*>(&drop)});
    // A count rather than a flag: REPLACE_SHOW takes it to 1 and REPLACE_HIDE with the same drop
    // takes it back to 0.
    EXPECT_EQ(picked->getPreReplaceCount(), 1U);
    // Receives the drop the button sends back. Its address also serves as the listener's owner,
    // and a missing argument would leave null and fail the check.
    IScript* swapped = nullptr;
    world.eventMgr.registerEventByID(
        MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL,
        [&](const EventTarget&, const EventArgs& args) { swapped = args.opt<IScript*>(0).value_or(nullptr); }, &swapped);
    picked->onReplaceClick();
    EXPECT_EQ(swapped, &drop);
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::ACTIVE::REPLACE_HIDE,
                                              {static_cast<IScript*>(&drop)});
    EXPECT_EQ(picked->getPreReplaceCount(), 0U);
}

} // namespace
