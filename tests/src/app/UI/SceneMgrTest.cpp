/*
 * Drives the scene manager through whole frames on a headless world and checks when a requested
 * scene becomes current, what the scene being left gives up first, and what a new scene starts. A
 * goto call or its bus event builds the next scene at once and holds it as pending; a late update
 * then makes it current, and the director runs it one frame later. The very first change has
 * nothing to replace and skips the pending step. The fixture counts built scenes, and the
 * context's journal keeps the order in which scenes asked for their managers.
 */
#include "app/UI/SceneMgr.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Scences/GameScene.h"
#include "app/UI/Scences/LoginScene.h"
#include "app/UI/Scences/PlazaScene.h"
#include "app/UI/Scences/UpdateScene.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "src/app/UI/HudProbe.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using scene_testing::SceneWorld;

class SceneMgrTest : public ::testing::Test {
protected:
    SceneMgrTest()
    {
        // Registered before any scene exists, so the count starts with the first one. A scene
        // counts when it is built, even if it is dropped before it becomes current.
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::SCENE_LOAD, [this](const EventTarget&, const EventArgs&) { ++sceneLoads; }, this);
    }

    SceneMgr& mgr() { return *world.sceneMgr; }

    // Runs `action` once, inside the update phase after the scene manager's update.
    void duringUpdate(std::function<void()> action)
    {
        world.harness.scheduler().scheduleOnce([action = std::move(action)](double) { action(); }, this,
                                               "duringUpdate", 0.0);
    }

    // An id the bus has no count for reads as 0, so a removed listener and one that never
    // registered look the same. It serves the battle's curtain events as well as the lobby's.
    std::size_t hallListeners(std::string_view id) const { return world.eventMgr.listenerCount(id).value_or(0); }

    SceneWorld world;
    int sceneLoads = 0;
};

TEST_F(SceneMgrTest, FirstChangeMakesTheLoginSceneCurrentAtOnce)
{
    EXPECT_EQ(mgr().getCurScene(), nullptr);
    EXPECT_FALSE(mgr().isInLoginScene());

    mgr().gotoLoginScene();

    ASSERT_NE(mgr().getCurScene(), nullptr);
    EXPECT_TRUE(mgr().isInLoginScene());
    // With no scene to replace, the change completes inside the call, without a frame and without
    // a pending scene.
    EXPECT_EQ(mgr().getPendingScene(), nullptr);
    EXPECT_EQ(mgr().getCurScene()->getName(), "LoginScene");
    EXPECT_EQ(sceneLoads, 1);
    // The login scene connects to the selected entry as it is built and plays its music.
    ASSERT_EQ(world.context.connects.size(), 1u);
    EXPECT_EQ(world.context.connects[0], std::make_pair(std::string("127.0.0.1"), 47001));
    ASSERT_GE(world.audio.count("playMusic"), 1u);
    EXPECT_EQ(world.audio.calls().front().file, "sounds/bgm_login.mp3");
    EXPECT_TRUE(world.audio.calls().front().loop);
    // The director runs it from the next frame on.
    EXPECT_EQ(world.harness.director().getNextScene(), mgr().getCurScene());
}

TEST_F(SceneMgrTest, EachNewSceneDropsTheSpriteFramesNothingUses)
{
    // The frame cache is shared by the whole process, so it is emptied before and after; frames
    // left by other tests could otherwise change the result.
    auto& frames = engine::ResourceProvider::instance().spriteFrames();
    frames.clear();
    for (const char* name : {"test/unused.png", "test/held.png"}) {
        auto frame = std::make_unique<engine::SpriteFrame>();
        frame->name = name;
        frames.addSpriteFrame(std::move(frame));
    }
    engine::SpriteFrame* held = frames.getSpriteFrame("test/held.png");
    ASSERT_NE(held, nullptr);
    // This extra reference is what makes the frame count as used. It must be given back before the
    // cache is cleared at the end.
    held->retain();

    mgr().gotoLoginScene();
    EXPECT_EQ(frames.getSpriteFrame("test/unused.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrame("test/held.png"), held);
    held->release();
    frames.clear();
}

TEST_F(SceneMgrTest, KindTestsLookAtTheSceneClassThroughItsBases)
{
    struct Case {
        void (SceneMgr::*go)();
        const char* kind;
        bool (SceneMgr::*isIn)() const;
    };
    // The login row must stay first: the connection sink check below takes cases[0] as the login
    // scene.
    const std::vector<Case> cases = {
        {&SceneMgr::gotoLoginScene, "LoginScene", &SceneMgr::isInLoginScene},
        {&SceneMgr::gotoPlazaScene, "PlazaScene", &SceneMgr::isInPlazaScene},
        {&SceneMgr::gotoGameScene, "GameScene", &SceneMgr::isInGameScene},
        {&SceneMgr::gotoUpdateScene, "UpdateScene", &SceneMgr::isInUpdateScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        (mgr().*c.go)();
        // Needed from the second row on, where the previous row's scene is still current until
        // this frame's late update. The first row's change is already complete.
        world.harness.runFrame();
        const BaseScene* scene = mgr().getCurScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(isKindOf(scene, c.kind));
        EXPECT_TRUE(isKindOf(scene, "BaseScene"));
        EXPECT_EQ(scene->getName(), c.kind);
        // Only the login scene is a connection sink (one that listens to no connection).
        EXPECT_EQ(isKindOf(scene, "ISocketSink"), &c == &cases[0]);
        // Exactly one of the four kind tests may hold for each scene, so a test that answers true
        // too often fails here as well.
        for (const Case& other : cases) {
            EXPECT_EQ((mgr().*other.isIn)(), &other == &c) << other.kind;
        }
    }
}

TEST_F(SceneMgrTest, ChangeBecomesCurrentAtTheEndOfThatFramesLateUpdate)
{
    scene_testing::ShippedLayouts layouts;
    mgr().gotoPlazaScene();
    world.harness.runFrame();
    auto* plaza = dynamic_cast<PlazaScene*>(mgr().getCurScene());
    ASSERT_NE(plaza, nullptr);

    // Each flag starts with the opposite of the value expected below, so a callback that never ran
    // fails the test.
    bool inGameDuringUpdate = true;
    bool inPlazaDuringUpdate = false;
    bool inGameBeforeLateHook = true;
    duringUpdate([&] {
        mgr().gotoGameScene();
        inGameDuringUpdate = mgr().isInGameScene();
        inPlazaDuringUpdate = mgr().isInPlazaScene();
    });
    // Samples the state after the update phase but ahead of the scene manager's late update. The
    // callback refers to a local flag, so it is removed again before the test ends.
    const engine::ListenerId probe = world.harness.director().addAfterUpdateListener(
        [&](double) { inGameBeforeLateHook = mgr().isInGameScene(); }, 0);

    world.harness.runFrame();

    EXPECT_FALSE(inGameDuringUpdate);
    EXPECT_TRUE(inPlazaDuringUpdate);
    EXPECT_FALSE(inGameBeforeLateHook);
    EXPECT_TRUE(world.harness.director().removeListener(probe));
    ASSERT_TRUE(mgr().isInGameScene());
    auto* game = dynamic_cast<GameScene*>(mgr().getCurScene());
    ASSERT_NE(game, nullptr);
    // The lobby was pre-exited when the change was asked for.
    EXPECT_TRUE(plaza->getPlazaLayer()->hasPreExited());
    // The listeners are gone although the lobby object can still be read: the director swaps its
    // running scene only in the next frame.
    EXPECT_EQ(hallListeners(MyEvent::HALL_TRANS::OPEN), 0u);
    // The battle scene gets its first phase in the next frame.
    scene_testing::HudUpdateProbe hudProbe; // no update so far: the card keeps its whole time
    hudProbe.arm(world.eventMgr);
    world.harness.runFrame();
    // Exactly one update is expected after one more frame. Two would mean that the battle had
    // already been updated in the frame that made it current.
    EXPECT_EQ(scene_testing::HudUpdateProbe::updates(*game->getUILayer(), testing_support::FrameHarness::kFrameTime), 1);
    EXPECT_EQ(sceneLoads, 2);
}

TEST_F(SceneMgrTest, SkippedLateUpdateLeavesTheSceneChangePendingUntilOneRuns)
{
    mgr().gotoLoginScene();
    world.harness.runFrame();
    mgr().gotoPlazaScene();

    BaseScene* login = mgr().getCurScene();
    // Neither frame reaches the scene manager, so the change must survive any number of skipped
    // late updates rather than be lost or half done.
    world.harness.runFrames({0.034, 0.05}); // both skipped for their length
    EXPECT_TRUE(mgr().isInLoginScene());
    EXPECT_NE(mgr().getPendingScene(), nullptr);
    EXPECT_EQ(world.harness.director().getRunningScene(), login);

    world.harness.runFrame(0.033); // exactly the limit is passed on
    EXPECT_TRUE(mgr().isInPlazaScene());
    EXPECT_EQ(mgr().getPendingScene(), nullptr);
    // The manager's current scene leads the director's running scene by one frame, hence the extra
    // frame before comparing them.
    world.harness.runFrame();
    EXPECT_EQ(world.harness.director().getRunningScene(), mgr().getCurScene());
}

TEST_F(SceneMgrTest, ChangeToTheCurrentKindDoesNothing)
{
    mgr().gotoPlazaScene();
    world.harness.runFrame();
    BaseScene* plaza = mgr().getCurScene();
    // A rebuilt lobby would ask for its managers again and lengthen the journal, even if it were
    // thrown away at once.
    const std::size_t journal = world.context.journal.size();

    mgr().gotoPlazaScene();
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);

    EXPECT_EQ(mgr().getCurScene(), plaza);
    EXPECT_EQ(mgr().getPendingScene(), nullptr);
    // Pre-exit happens at the request, not at the swap, so the check for the same kind has to come
    // before it; otherwise the lobby would stay current with its screen already shut down.
    EXPECT_FALSE(static_cast<PlazaScene*>(plaza)->getPlazaLayer()->hasPreExited());
    EXPECT_EQ(world.context.journal.size(), journal);
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(SceneMgrTest, SceneEventsOfTheBusChangeScenes)
{
    // The first change needs no frame; the two after it replace a current scene and need one each.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_LOGIN);
    EXPECT_TRUE(mgr().isInLoginScene());
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_GAME);
    world.harness.runFrame();
    EXPECT_TRUE(mgr().isInGameScene());
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::SCENE::GOTO_PLAZA);
    world.harness.runFrame();
    EXPECT_TRUE(mgr().isInPlazaScene());
    EXPECT_EQ(sceneLoads, 3);
}

TEST_F(SceneMgrTest, SecondChangeBeforeTheFirstCompletesDropsThePendingSceneCleanly)
{
    mgr().gotoLoginScene();
    world.harness.runFrame();
    auto* login = dynamic_cast<LoginScene*>(mgr().getCurScene());
    ASSERT_NE(login, nullptr);

    mgr().gotoPlazaScene();
    auto* droppedPlaza = dynamic_cast<PlazaScene*>(mgr().getPendingScene());
    ASSERT_NE(droppedPlaza, nullptr);
    // A pending lobby already listens on the bus before it is current, which is why dropping it
    // has to remove its listeners.
    EXPECT_EQ(hallListeners(MyEvent::HALL_TRANS::CLOSE), 1u);
    PlazaLayer* droppedLayer = droppedPlaza->getPlazaLayer();
    EXPECT_FALSE(droppedLayer->hasPreExited());

    // The same change again is the change already on its way.
    mgr().gotoPlazaScene();
    // The same pointer and an unchanged load count show that the pending lobby was kept, not built
    // a second time.
    EXPECT_EQ(mgr().getPendingScene(), droppedPlaza);
    EXPECT_EQ(sceneLoads, 2);

    mgr().gotoGameScene();
    // The dropped lobby let go of its listeners, and its screen was pre-exited.
    EXPECT_TRUE(droppedLayer->hasPreExited());
    for (std::string_view id : {MyEvent::HALL_TRANS::CLOSE, MyEvent::HALL_TRANS::OPEN, MyEvent::HALL_TRANS::PLAY_CLOSE,
                                MyEvent::HALL_TRANS::PLAY_OPEN, MyEvent::HALL_TRANS::READY_OPEN}) {
        EXPECT_EQ(hallListeners(id), 0u) << id;
    }
    EXPECT_TRUE(mgr().isInLoginScene());
    ASSERT_TRUE(isKindOf(mgr().getPendingScene(), "GameScene"));
    // Login, the dropped lobby and the battle make three.
    EXPECT_EQ(sceneLoads, 3);

    world.harness.runFrame();
    EXPECT_TRUE(mgr().isInGameScene());
    world.harness.runFrame();
    EXPECT_EQ(world.harness.director().getRunningScene(), mgr().getCurScene());
    // Fired lobby curtain events reach nobody.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::CLOSE);
}

TEST_F(SceneMgrTest, LeavingTheBattleExitsItBeforeTheNextSceneIsBuilt)
{
    mgr().gotoGameScene();
    world.harness.runFrame();
    // Emptied here so that its first entry later is the first manager asked for after the request
    // to leave.
    world.context.journal.clear();
    world.gameMgr.getPopMgr()->start();

    mgr().gotoPlazaScene();

    // No frame runs between the request and these checks, so the exits must have happened inside
    // the goto call itself.
    for (const auto& [key, manager] : world.gameMgr.getMgrList()) {
        // The settlement's exit is the script object's, the gate manager's only drops its gate:
        // both keep their state.
        if (key != "settleMgr" && key != "gateMgr") {
            EXPECT_EQ(manager->getState(), GAME_STATE::exit) << key;
        }
    }
    EXPECT_EQ(world.gameMgr.getPopMgr()->getState(), GAME_STATE::exit);
    EXPECT_EQ(hallListeners(MyEvent::GAME_TRANS::PLAY_CLOSE), 0u);
    // The lobby's constructor asked for the lobby manager only after the battle exited.
    ASSERT_FALSE(world.context.journal.empty());
    EXPECT_EQ(world.context.journal.front(), "getPlazaMgr");
}

TEST_F(SceneMgrTest, LeavingTheBattleLetsItsKeptLayoutInstancesGo)
{
    // Reports its own destruction through the caller's flag, so the flag has to outlive the node.
    struct Probe : engine::Node {
        explicit Probe(bool& gone) : _gone(gone) {}
        ~Probe() override { _gone = true; }
        bool& _gone;
    };
    mgr().gotoGameScene();
    world.harness.runFrame();
    bool gone = false;
    engine::LayoutLoader::keep("kept_probe.json", std::make_unique<Probe>(gone));
    world.harness.runFrame();
    ASSERT_FALSE(gone);

    mgr().gotoPlazaScene();
    // The first frame makes the lobby current and the second lets the director switch to it; the
    // kept node must be gone by then.
    world.harness.runFrames(2);
    ASSERT_TRUE(mgr().isInPlazaScene());
    EXPECT_TRUE(gone);
}

TEST_F(SceneMgrTest, LobbyStartsTheDueGuide)
{
    struct Case {
        int novice, equip, box;
        bool switchOn;
        NoviceMainNode::Guide expected;
    };
    using G = NoviceMainNode::Guide;
    // A novice state of 0 starts the novice guide whatever the other values and the switch say.
    // Otherwise an equip or box state of 0 starts the equip guide, but only with the switch on:
    // {1, 1, 0, true} gives equip and {1, 1, 0, false} gives none.
    const std::vector<Case> cases = {
        {1, 1, 1, true, G::none},   {0, 1, 1, true, G::novice}, {0, 1, 1, false, G::novice},
        {0, 0, 0, true, G::novice}, {1, 0, 1, true, G::equip},  {1, 1, 0, true, G::equip},
        {1, 0, 0, false, G::none},  {1, 1, 0, false, G::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.novice << c.equip << c.box << c.switchOn);
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(
            {{"btnewuserstate", c.novice}, {"btequipteachstate", c.equip}, {"btchestteachstate", c.box}});
        world.context.noviceGuide = c.switchOn;
        // The detour through the login scene forces a new lobby for each row, since a change to
        // the current kind does nothing. The states are set before it, so the new lobby finds
        // them.
        mgr().gotoLoginScene();
        world.harness.runFrame();
        mgr().gotoPlazaScene();
        world.harness.runFrame();
        auto* plaza = dynamic_cast<PlazaScene*>(mgr().getCurScene());
        ASSERT_NE(plaza, nullptr);
        NoviceMainNode* guide = plaza->getNoviceNode();
        if (c.expected == G::none) {
            EXPECT_EQ(guide, nullptr);
            continue;
        }
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->getStartedGuide(), c.expected);
        EXPECT_EQ(guide->getGlobalZOrder(), static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
    }
}

TEST_F(SceneMgrTest, LobbyCurtainFollowsItsEvents)
{
    mgr().gotoPlazaScene();
    auto* plaza = dynamic_cast<PlazaScene*>(mgr().getCurScene());
    ASSERT_NE(plaza, nullptr);
    TransLayer* trans = plaza->getTransLayer();
    // A new curtain has no state at all, neither closed nor opened, until the first event reaches
    // it.
    EXPECT_FALSE(trans->getState().has_value());
    ASSERT_EQ(world.audio.count("playMusic"), 1u);
    EXPECT_EQ(world.audio.sounds().begin()->second.file, "sounds/bgm_lobby.mp3");

    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::CLOSE);
    EXPECT_EQ(trans->getState(), TransLayer::STATE::closed);
    int opened = 0;
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::READY_OPEN,
                                              {std::function<void()>([&] { ++opened; })});
    // READY_OPEN only arms the opening and keeps the callback; nothing is played until the
    // curtain's next update.
    EXPECT_EQ(opened, 0);
    world.harness.runFrame(); // the curtain's update plays the armed opening
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(trans->getState(), TransLayer::STATE::opened);
    int closed = 0;
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::PLAY_CLOSE,
                                              {std::function<void()>([&] { ++closed; })});
    // PLAY_CLOSE, unlike the armed opening, has called back by the time the event returns, without
    // a frame.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(trans->getState(), TransLayer::STATE::closed);
    // The played opening and closing queued their sounds.
    EXPECT_EQ(world.audioMgr.getQueuedSounds().count("sounds/share_loading2.mp3"), 1u);
    EXPECT_EQ(world.audioMgr.getQueuedSounds().count("sounds/share_loading1.mp3"), 1u);
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
    EXPECT_EQ(trans->getState(), TransLayer::STATE::opened);
}

} // namespace
