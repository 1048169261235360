// A player's way from the login screen into battles, the real client against the testserver
// program, played by touches as a finger would: the new player's intro into the guide stage,
// the guide left from its pause pop-up back to the lobby, chapter 1 tapped on the lobby's map,
// its entry pop-up's fight button into chapter 1's battle, and the pause pop-up's quit back to
// the lobby; and the same road with the offline switch, whose battle builds its waves from the
// tables. Each case runs in a process of its own (the registry starts once per process).
#include "LoopbackSettings.h"
#include "tools/testserver/TestServerFixture.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/ServerList.h"
#include "app/GameMain.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GlobalMgr.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/Pause/PauseGameNode.h"
#include "app/UI/NoviceGuide/GuideLayer.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"
#include "app/UI/NoviceGuide/PlazaGuideLayer.h"
#include "engine/render/Sprite.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Plaza/startGameLayer.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/Scences/GameScene.h"
#include "app/UI/Scences/PlazaScene.h"
#include "config/StartupConfig.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Widget.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using render_test::near;

using integration_test::settingsFor;

engine::Vec2 worldCentre(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
}

// The client started by the registry against the server, its frames driven by the harness.
class PlayToBattle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << server.lastError();
        const ServerSettings servers = settingsFor(server);
        harness.startScene();
        GlobalMgr::setAudioBackend(engine::AudioBackend::Null);
        ASSERT_TRUE(app::installResourcePaths());
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        ServerList::unload();
        ServerList::load(servers);
        GlobalMgr::startGame();
        registry = GlobalMgr::getInstance();
        ServerInfo entry = *registry->getConfigMgr()->getAddrInfo();
        entry.port = server.gamePort();
        registry->getConfigMgr()->setAddrInfo(entry);
        registry->getNetMgr()->getSocketProxy().connect(entry.ipAddr, entry.port);
    }

    bool frameUntil(const std::function<bool()>& done, int maxFrames = 3000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            harness.runFrame();
        }
        return done();
    }

    SceneMgr& scenes() { return *registry->getSceneMgr(); }
    GameMgr& game() { return *registry->getGameMgr(); }
    engine::Scene& running() { return *harness.director().getRunningScene(); }
    PopMgr& lobbyPops() { return *registry->getPlazaMgr()->getPopMgr(); }

    // Logs in by the login button (the agreement box is ticked on a first start).
    void logIn()
    {
        ASSERT_TRUE(frameUntil([&] { return registry->getNetMgr()->getSocketProxy().isConnected(); }));
        finger.tap({640, 180});
        ASSERT_TRUE(frameUntil([&] { return scenes().isInPlazaScene(); }));
        harness.runFrames(30);
    }

    // A battle whose gate has started: the hero in it and monsters born on the map.
    void expectBattleRuns(std::int64_t mainID)
    {
        ASSERT_TRUE(frameUntil([&] { return scenes().isInGameScene() && game().getCurGate() != nullptr; }));
        EXPECT_EQ(game().getDataModel()->getMainID(), mainID);
        ASSERT_TRUE(frameUntil([&] { return !game().getMonstorMgr()->getBornMonstorList().empty(); }, 2000));
        EXPECT_NE(game().getRoleMgr()->getCurRole(), nullptr);
        EXPECT_GT(game().getCurGate()->getTotalMonstorNum(), 0);
    }

    GuideLayer* guideLayer()
    {
        auto* scene = dynamic_cast<GameScene*>(scenes().getCurScene());
        UILayer* hud = scene != nullptr ? scene->getUILayer() : nullptr;
        auto* root = hud != nullptr ? dynamic_cast<NoviceMainNode*>(hud->getNoviceMainNode()) : nullptr;
        return root != nullptr ? root->getStageLayer() : nullptr;
    }

    // The guide stage as a player meets it: the gate starts under the guide's opening tour,
    // which pauses the battle; a tap on the dimmed screen for each of its records (the guide
    // takes one tap in half a second) until the tour is over and the battle goes on.
    void expectGuideStageRuns()
    {
        ASSERT_TRUE(frameUntil([&] { return scenes().isInGameScene() && game().getCurGate() != nullptr; }));
        EXPECT_EQ(game().getDataModel()->getMainID(), 201);
        EXPECT_TRUE(game().isGuideStage());
        GuideLayer* guide = guideLayer();
        ASSERT_NE(guide, nullptr) << "the guide's overlay is on the guide stage's HUD";
        harness.runFrames(10);
        EXPECT_TRUE(guide->isMaskShown()) << "the tour dims the battle";
        EXPECT_TRUE(game().getMonstorMgr()->getBornMonstorList().empty()) << "the tour holds the battle";
        int taps = 0;
        for (; taps < 40 && guide->isMaskShown(); ++taps) {
            finger.tap({640.0F, 400.0F});
            harness.runFrames(40);
        }
        EXPECT_FALSE(guide->isMaskShown()) << "the tour is over";
        EXPECT_GE(taps, 13) << "its two dialogs and eleven spotlights";
        ASSERT_TRUE(frameUntil([&] { return !game().getMonstorMgr()->getBornMonstorList().empty(); }, 2000));
        EXPECT_NE(game().getRoleMgr()->getCurRole(), nullptr);
    }

    // The guide's skip button leaves the guide stage, whatever step it is at.
    void skipGuideStage()
    {
        GuideLayer* guide = guideLayer();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getSkipButton(), nullptr);
        finger.tap(worldCentre(guide->getSkipButton()));
        ASSERT_TRUE(frameUntil([&] { return scenes().isInPlazaScene(); }));
        harness.runFrames(60);
    }

    // The pause button, then the pop-up's quit.
    void quitBattle()
    {
        auto* scene = dynamic_cast<GameScene*>(scenes().getCurScene());
        ASSERT_NE(scene, nullptr);
        UILayer* hud = scene->getUILayer();
        ASSERT_NE(hud, nullptr);
        finger.tap(hud->getUIPos(static_cast<int>(UILayer::HudAnchor::pause)));
        ASSERT_TRUE(frameUntil([&] { return game().getPopMgr()->getCustomPop(PopDefine::GAME_PAUSE) != nullptr; }, 200));
        auto* pause = dynamic_cast<PauseGameNode*>(game().getPopMgr()->getCustomPop(PopDefine::GAME_PAUSE));
        ASSERT_NE(pause, nullptr);
        engine::Node* quit = pause->find("/main/Button_quit");
        ASSERT_NE(quit, nullptr);
        finger.tap(worldCentre(quit));
        ASSERT_TRUE(frameUntil([&] { return scenes().isInPlazaScene(); }));
        harness.runFrames(60);
    }

    // Chapter 1 tapped on the map, then the pop-up's fight button.
    startGameLayer* openChapterOne()
    {
        auto* lobby = dynamic_cast<PlazaScene*>(scenes().getCurScene());
        if (lobby == nullptr || lobby->getPlazaLayer()->getLevelItems().empty()) {
            ADD_FAILURE() << "no chapter map";
            return nullptr;
        }
        engine::Node* cell = lobby->getPlazaLayer()->getLevelItems().front();
        finger.tap(cell->convertToWorldSpace(engine::Vec2{100.0F, 150.0F}));
        harness.runFrames(10);
        return dynamic_cast<startGameLayer*>(lobbyPops().getCustomPop(PopDefine::PLAZA_START_GAME));
    }

    render_test::OffscreenFrame frame; // before the client: it sets the search paths, which the client resets
    testserver_test::TestServerProcess server;
    testing_support::FrameHarness harness;
    GlobalMgr* registry = nullptr;
    engine::TouchInjector finger;
};

// The chapters' road runs with the guide switched off: the guide stage then has no overlay
// and the lobby no equipment and chest guides, which would hold the lobby until the player
// has toured the equipment screens and the shop. The intro comes whatever the switch says.
// The guide's own road is the next case.
ScopedStartupConfig guideSwitchedOff()
{
    StartupConfig config = StartupConfig::get();
    config.ISNOVICEGUIDE = false;
    return ScopedStartupConfig(config);
}

TEST_F(PlayToBattle, NewPlayerIntroGuideStageThenChapterOneFromTheLobbyAndBack)
{
    const ScopedStartupConfig noGuide = guideSwitchedOff();
    logIn();
    EXPECT_EQ(registry->getNoviceMgr()->getStageId(), 201);
    // A new player: the intro, four taps through its texts, the curtain, the guide stage.
    auto* lobby = dynamic_cast<PlazaScene*>(scenes().getCurScene());
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->getNoviceNode(), nullptr);
    for (int tap = 0; tap < 4; ++tap) {
        finger.tap({640, 360});
        harness.runFrame();
    }
    expectBattleRuns(201);
    EXPECT_TRUE(game().isGuideStage());
    // The guide's lists are built from this battle's HUD: the tour's spotlights stand on its anchors.
    {
        const UILayer* hud = dynamic_cast<GameScene*>(scenes().getCurScene())->getUILayer();
        const GuideStepList tour = registry->getNoviceMgr()->getIndexData(1);
        ASSERT_EQ(tour.size(), 16U);
        for (int anchor = 1; anchor <= 11; ++anchor) {
            EXPECT_EQ(tour[static_cast<std::size_t>(anchor + 1)].point(2), hud->getUIPos(anchor)) << anchor;
        }
        EXPECT_EQ(tour[13].rect(2), hud->getUIRect(static_cast<int>(UILayer::HudTouchArea::pause)));
        EXPECT_TRUE(registry->getNoviceMgr()->getEquipData(1).value().empty()) << "a lobby list in the battle";
    }
    // Leaving the guide ends it: the lobby comes back with the chapter map and no intro.
    quitBattle();
    lobby = dynamic_cast<PlazaScene*>(scenes().getCurScene());
    ASSERT_NE(lobby, nullptr);
    // In the lobby the guide points at the lobby screen's hero and equipment button.
    {
        const std::optional<GuideStepList> equip = registry->getNoviceMgr()->getEquipData(1);
        ASSERT_TRUE(equip.has_value());
        ASSERT_FALSE(equip->empty());
        EXPECT_EQ(equip->front().point(2), lobby->getPlazaUIPosAndRrect(1).first);
        EXPECT_EQ(equip->front().rect(8), lobby->getPlazaUIPosAndRrect(1).second);
        EXPECT_TRUE(registry->getNoviceMgr()->getIndexData(2).empty()) << "a battle list in the lobby";
    }
    // The lobby's own guides may follow; the intro does not come again.
    EXPECT_TRUE(lobby->getNoviceNode() == nullptr ||
                lobby->getNoviceNode()->getStartedGuide() != NoviceMainNode::Guide::novice);
    EXPECT_FALSE(registry->getPlazaMgr()->getStageMgr()->getModel()->isStartNoviceGuide());

    startGameLayer* pop = openChapterOne();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getStageIndex(), 1);
    EXPECT_EQ(pop->getCostPower(), 5);
    EXPECT_NE(pop->getRole(), nullptr);
    harness.runFrames(30);
    frame.render(running(), "lobby_chapter_popup");
    // The pop-up's panel over the dimmed lobby, the green fight button, the chapter title's gold.
    EXPECT_TRUE(near(frame.at(640, 360), 0x2c, 0x3e, 0x50, 40));
    EXPECT_TRUE(near(frame.at(730, 140), 0x58, 0xd6, 0x8d, 40));
    EXPECT_TRUE(near(frame.at(30, 30), 0x0b, 0x11, 0x18, 40));
    // The hero panel's right border beside the chest hint and at the height of the hero's weapon:
    // the hint stays within the chest frame and the weapon within the panel.
    EXPECT_TRUE(near(frame.at(448, 540), 0x7b, 0x88, 0x96, 30));
    EXPECT_TRUE(near(frame.at(448, 330), 0x7b, 0x88, 0x96, 30));
    EXPECT_TRUE(near(frame.at(448, 300), 0x7b, 0x88, 0x96, 30));
    // The first chest (dimmed under its lock): its wood, a gold band, and wood where a label
    // wider than the chest used to stand.
    EXPECT_TRUE(near(frame.at(545, 449), 61, 25, 1, 20));
    EXPECT_TRUE(near(frame.at(540, 457), 101, 75, 32, 24));
    EXPECT_TRUE(near(frame.at(533, 459), 71, 30, 3, 20));

    engine::Node* fight = pop->find("/startBT");
    ASSERT_NE(fight, nullptr);
    finger.tap(worldCentre(fight));
    // The reply's waves wait in the caches for the pending gate.
    ASSERT_TRUE(frameUntil([&] { return game().canStartGate(); }));
    EXPECT_GT(game().getMonstorCacheProxy()->getListCache().getLeftWaveNum(), 0);
    expectBattleRuns(101);
    EXPECT_FALSE(game().isGuideStage());
    EXPECT_EQ(lobbyPops().getCustomPop(PopDefine::PLAZA_START_GAME), nullptr);
    harness.runFrames(120);
    frame.render(running(), "battle_from_lobby");
    // The battle's map fills the screen (the curtain is open), the HUD's pause button at its anchor.
    const engine::Vec2 pauseAt = dynamic_cast<GameScene*>(scenes().getCurScene())->getUILayer()->getUIPos(
        static_cast<int>(UILayer::HudAnchor::pause));
    EXPECT_FALSE(near(frame.at(pauseAt.x, pauseAt.y), 0, 0, 0, 10));
    EXPECT_FALSE(near(frame.at(200, 600), 0, 0, 0, 10));

    // The pause pop-up's quit takes the player back to the lobby's chapter map.
    quitBattle();
    EXPECT_TRUE(scenes().isInPlazaScene());
    EXPECT_NE(dynamic_cast<PlazaScene*>(scenes().getCurScene())->getPlazaLayer()->getLevelItems().size(), 0U);
}

TEST_F(PlayToBattle, NewPlayerTapsThroughTheGuideStagesTourSkipsItAndTheLobbyGuidePointsAtTheEquipment)
{
    logIn();
    for (int tap = 0; tap < 4; ++tap) {
        finger.tap({640, 360});
        harness.runFrame();
    }
    expectGuideStageRuns();
    skipGuideStage();
    auto* lobby = dynamic_cast<PlazaScene*>(scenes().getCurScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(registry->getPlazaMgr()->getStageMgr()->getModel()->isStartNoviceGuide());
    // The equipment guide is due for a new player: the lobby is dimmed but for the hero and
    // equipment button.
    NoviceMainNode* guide = lobby->getNoviceNode();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getStartedGuide(), NoviceMainNode::Guide::equip);
    ASSERT_NE(guide->getEquipLayer(), nullptr);
    const GuideLayer* layer = guide->getEquipLayer();
    EXPECT_TRUE(layer->isMaskShown());
    EXPECT_EQ(layer->getStencil()->getPosition(), lobby->getPlazaUIPosAndRrect(1).first);
    EXPECT_FLOAT_EQ(layer->getStencil()->getScaleY(), 1.8F);
}

TEST_F(PlayToBattle, OfflineSwitchBuildsTheBattleWavesFromTheTables)
{
    StartupConfig config = StartupConfig::get();
    config.OFFLINE_GAME = 1;
    config.ISNOVICEGUIDE = false;
    ScopedStartupConfig offline(config);
    logIn();
    // Past the intro: the guide stage, its waves from the tables too, then left for chapter 1.
    for (int tap = 0; tap < 4; ++tap) {
        finger.tap({640, 360});
        harness.runFrame();
    }
    expectBattleRuns(201);
    quitBattle();
    startGameLayer* pop = openChapterOne();
    ASSERT_NE(pop, nullptr);
    finger.tap(worldCentre(pop->find("/startBT")));
    // The reply's waves are not cached in this mode: the monsters born come from the waves the
    // gate builds from the tables.
    ASSERT_TRUE(frameUntil([&] { return game().canStartGate(); }));
    EXPECT_EQ(game().getMonstorCacheProxy()->getListCache().getLeftWaveNum(), 0);
    expectBattleRuns(101);
}

} // namespace
