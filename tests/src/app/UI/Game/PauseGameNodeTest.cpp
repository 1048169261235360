/*
 * Drives the pause pop-up with injected touches over a battle scene and checks what it shows,
 * saves and sends. Each test first builds the stage data with stage(), then calls push(), because
 * the pop-up reads goals, skills and goods from that state. The pop-up reaches its surroundings
 * through callbacks that look at the fixture's fields, so a test steers it by changing those
 * fields and reads the results back from the pop-up stack, the door manager's state and the
 * request counter. The last test renders the scene and samples pixels.
 */
#include "app/UI/Game/Pause/PauseGameNode.h"

#include "../../GameManager/BattleTestSupport.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/Door/DoorMgr.h"
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/battle/BattleWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using render_test::near;
using Skill = PauseGameNode::SkillItem;
using json = nlohmann::json;

// The cast gives null both for a missing node and for a node of another type, so a wrong path
// shows up as "<no text>" in the failure message and does not crash the test.
std::string textOf(const engine::Node* node)
{
    const auto* text = dynamic_cast<const engine::Text*>(node);
    return text != nullptr ? text->getString() : "<no text>";
}

// A battle scene with the stage's three goals, the hero's skills and a pause pop-up pushed on
// the battle's pop-up manager the way the HUD's pause button does.
class PauseGameNodeTest : public ::testing::Test {
protected:
    // The touch dispatcher and the UIUTIL audio pointer are shared by the whole process, so they
    // are set up here for each test and put back in the destructor. The frame runs after the scene
    // change and before the curtain event.
    PauseGameNodeTest()
    {
        engine::TouchDispatcher::instance().reset();
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.scenes->gotoGameScene();
        world.harness.runFrame();
        // The battle has opened its curtain, which would take every touch.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::OPEN);
        // The two volumes differ so that swapped sliders would be noticed: 0.3 must show as 30
        // percent and 0.75 as 75.
        world.audioMgr.setMusicVolume(0.3F);
        world.audioMgr.setSoundVolume(0.75F);
    }
    // A destructor body runs before the members are destroyed, so UIUTIL drops its pointer while
    // world.audioMgr still exists.
    ~PauseGameNodeTest() override
    {
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    // The count field is taken from the same array as the picks, so the two cannot disagree. A
    // failed ASSERT leaves only this function, not the calling test, and the star rules 1, 2 and 3
    // are then not added.
    void stage(int type, const json& picks = json::array())
    {
        ASSERT_TRUE(world.gameMgr.getDataModel()->genData(battle_test::decodedEnterReply(
            {{"nStageType", type}, {"uPickItemArrCount", picks.size()}, {"pickItemArr", picks}})));
        world.gameMgr.addStarRules({1, 2, 3});
    }
    // Registers the factory and pushes the pop-up in one go. The callbacks capture the fixture and
    // not copies of its fields, so gatePicks must be filled before this call to be listed, while
    // connected can still be flipped afterwards. The result is null when the pushed node is not a
    // PauseGameNode.
    PauseGameNode* push()
    {
        PopMgr& pops = *world.gameMgr.getPopMgr();
        pops.registerCustomPopLayer(PopDefine::GAME_PAUSE, [this](const EventValue&) -> std::unique_ptr<engine::Node> {
            return std::make_unique<PauseGameNode>(PauseGameNode::Context{.game = world.gameMgr,
                                                                           .audio = &world.audioMgr,
                                                                           .heroSkills = [this] { return skills; },
                                                                           .gatePicks = [this] { return gatePicks; },
                                                                           .reqGotoPlaza = [this] {
                                                                               // The ask is counted before the answer is given, so
                                                                               // plazaAsks also includes requests that did not go
                                                                               // out.
                                                                               ++plazaAsks;
                                                                               return connected;
                                                                           }});
        });
        return dynamic_cast<PauseGameNode*>(pops.pushFrontCustomPop(PopDefine::GAME_PAUSE));
    }
    // The door manager's state stands for the battle here. The pop-up manager has a state of its
    // own, which stays unpaused while the pop-up is open.
    bool paused() const { return world.gameMgr.getDoorMgr()->getState() == GAME_STATE::pause; }
    std::vector<std::string> stack() const { return world.gameMgr.getPopMgr()->getCustomStack(); }
    // Taps the middle of the node, worked out in the node's own space and then converted to world
    // space, so it works at any depth of the layout. A null node fails the check and sends no
    // touch.
    void tap(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 anchor = node->getAnchorPoint();
        finger.tap(node->convertToWorldSpace({size.width * 0.5F, size.height * 0.5F}));
        (void)anchor;
    }

    render_test::OffscreenFrame frame; // sets the resource search paths first
    // Members are built in the order they are declared, so moving this above frame would build the
    // world before the search paths are set.
    battle_harness::BattleWorld world;
    engine::TouchInjector finger;
    // The counts 1, 1 and 3 cover both a hidden and a shown stack count, and the scales 0.35 and
    // 0.8 show that each cell uses its own.
    std::vector<Skill> skills{{"img/skill/active/active_10101.png", 0.35F, "闪电链", "连锁闪电击中多个敌人", 1},
                              {"img/skill/active/active_10102.png", 0.35F, "翻滚", "向前翻滚躲避攻击", 1},
                              {"img/skill/passive/passive_101030.png", 0.8F, "狂暴", "攻击速度提升", 3}};
    std::vector<GameDataModel::PickItem> gatePicks;
    int plazaAsks = 0;
    bool connected = true; // whether a request to the lobby goes out
};

TEST_F(PauseGameNodeTest, PausesTheBattleAndListsSkillsWithTheirStackCounts)
{
    stage(0);
    PauseGameNode* pause = push();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(paused());
    EXPECT_NE(world.gameMgr.getPopMgr()->getState(), GAME_STATE::pause) << "the pop-up manager runs on";
    EXPECT_FALSE(pause->find("/main/dikuang1_3/tishidi_15")->isVisible());

    auto* list = pause->find<engine::ListView>("/main/dikuang1_3/ListView_skill");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_FALSE(list->isScrollBarEnabled());
    // The empty strings are placeholders: the text is compared only where the flag is true, so
    // only "x3" is checked.
    const std::vector<std::pair<const char*, bool>> counts{{"", false}, {"", false}, {"x3", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::NodeRef<engine::Node> cell(list->getItems()[i]);
        EXPECT_EQ(cell->getContentSize(), (engine::Size{100.0F, 100.0F}));
        EXPECT_EQ(textOf(UIUTIL::find(cell, "/root/Node_1/Text_name")), skills[i].name);
        const engine::Node* count = UIUTIL::find(cell, "/root/Node_1/Text_num");
        EXPECT_EQ(count->isVisible(), counts[i].second) << i;
        if (counts[i].second) {
            EXPECT_EQ(textOf(count), counts[i].first);
        }
        EXPECT_FLOAT_EQ(UIUTIL::find(cell, "/root/Node_1/Sprite_img")->getScale(), skills[i].scale);
    }
}

TEST_F(PauseGameNodeTest, TappingASkillShowsItsTipOverTheCellAndTheBackgroundHidesIt)
{
    stage(0);
    PauseGameNode* pause = push();
    auto* list = pause->find<engine::ListView>("/main/dikuang1_3/ListView_skill");
    engine::Node* tip = pause->find("/main/dikuang1_3/tishidi_15");
    engine::NodeRef<engine::Node> second(list->getItems()[1]);
    tap(UIUTIL::find(second, "/root/Node_1/di_1"));
    ASSERT_TRUE(tip->isVisible());
    engine::NodeRef<engine::Node> tipRef(tip);
    EXPECT_EQ(textOf(UIUTIL::find(tipRef, "/Text_name")), "翻滚");
    EXPECT_EQ(textOf(UIUTIL::find(tipRef, "/Text_5")), "向前翻滚躲避攻击");
    // The cell's position is relative to the list's inner container, so the container's offset and
    // the list's own position are added before the 40 units to the right. Leaving out the
    // container's offset would misplace the tip in a scrolled list.
    EXPECT_FLOAT_EQ(tip->getPositionX(),
                    list->getItems()[1]->getPositionX() + list->getInnerContainerPosition().x + list->getPositionX() + 40.0F);
    finger.tap({60.0F, 700.0F}); // the background, outside the panel
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(stack().size(), 1u) << "the background only hides the tip";
}

TEST_F(PauseGameNodeTest, StarRowsShowFinishedGoalsFirstThenTheOpenOnes)
{
    stage(0);
    StarRuleMgr& stars = *world.gameMgr.getStarRuleMgr();
    // Goal 3 is finished before the push, so the pop-up is built with one finished goal that is
    // not first by id.
    ASSERT_TRUE(stars.finishRule(3));
    PauseGameNode* pause = push();
    const auto desc = [&](std::int64_t id) { return stars.getRuleInfoByID(id)->getDesc(); };
    struct Row {
        std::string text;
        bool finishedMark;
        bool openMark;
    };
    // With goal 3 done the order by id, 1, 2, 3, becomes 3, 1, 2: the finished goal moves to the
    // front and the open ones keep their order.
    const std::vector<Row> rows{{desc(3), true, false}, {desc(1), false, true}, {desc(2), false, true}};
    for (int i = 0; i < 3; ++i) {
        // The row nodes are numbered from one, so i = 0 looks up task_1.
        engine::NodeRef<engine::Node> task(pause->find("/main/dikuang2_5/Node_task/task_" + std::to_string(i + 1)));
        ASSERT_NE(task.get(), nullptr);
        EXPECT_EQ(textOf(UIUTIL::find(task, "/Text_1")), rows[i].text) << i;
        EXPECT_EQ(UIUTIL::find(task, "/xingxing1")->isVisible(), rows[i].finishedMark) << i;
        EXPECT_EQ(UIUTIL::find(task, "/xingxing2")->isVisible(), rows[i].openMark) << i;
    }
}

TEST_F(PauseGameNodeTest, SlidersShowTheVolumesAndAreSavedWhenThePopUpGoes)
{
    stage(0);
    PauseGameNode* pause = push();
    auto* music = pause->find<engine::Slider>("/main/dikuang2_5/slider_music/Slider_1");
    auto* sound = pause->find<engine::Slider>("/main/dikuang2_5/slider_sound/Slider_1");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(music->getPercent(), 30);
    EXPECT_EQ(sound->getPercent(), 75);
    // Drag the music slider past its left end and the sound slider past its right end.
    const engine::Size bar = music->getContentSize();
    // The drag starts at 30 percent of the bar, where the handle stands, and ends 20 units outside
    // it. The volume must stop at 0 and not go below.
    finger.drag(music->convertToWorldSpace({bar.width * 0.3F, bar.height * 0.5F}),
                music->convertToWorldSpace({-20.0F, bar.height * 0.5F}));
    // The same past the other end: starting from 75 percent, the volume must stop at 1.
    finger.drag(sound->convertToWorldSpace({bar.width * 0.75F, bar.height * 0.5F}),
                sound->convertToWorldSpace({bar.width + 20.0F, bar.height * 0.5F}));
    EXPECT_FLOAT_EQ(world.audioMgr.getMusicVolume(), 0.0F);
    EXPECT_FLOAT_EQ(world.audioMgr.getSoundVolume(), 1.0F);
    // Moving a slider changes the audio manager at once but not the stored setting. The default of
    // -1 is outside the volume range, so a key that was never written cannot pass for a saved
    // value.
    EXPECT_FALSE(world.settings.getFloatForKey(AudioMgr::SaveKey::SoundNum, -1.0F) == 1.0F) << "not saved yet";

    // Continue closes the pop-up, and that is the moment both volumes reach the settings.
    tap(pause->find("/main/Button_jixu"));
    EXPECT_FLOAT_EQ(world.settings.getFloatForKey(AudioMgr::SaveKey::MusicNum, -1.0F), 0.0F);
    EXPECT_FLOAT_EQ(world.settings.getFloatForKey(AudioMgr::SaveKey::SoundNum, -1.0F), 1.0F);
}

TEST_F(PauseGameNodeTest, GoodsListHoldsTheReplysPicksAndThisGatesOwn)
{
    stage(0, json::array({{{"nID", 1001}, {"nNum", 2}}, {{"nID", 1002}, {"nNum", 5}}}));
    // Item 1002 is in both sources and must become one entry of 5 + 1 = 6. Item 1001 comes only
    // from the reply and 1003 only from this gate, and the reply's items keep their place in
    // front.
    gatePicks = {{1002, 1}, {1003, 4}};
    PauseGameNode* pause = push();
    EXPECT_EQ(pause->getGoods(),
              (std::vector<GameDataModel::PickItem>{{1001, 2}, {1002, 6}, {1003, 4}}));
    auto* list = pause->find<engine::ListView>("/main/dikuang1_4/ListView_goods");
    ASSERT_EQ(list->getItems().size(), 3u);
    engine::NodeRef<engine::Node> second(list->getItems()[1]);
    EXPECT_EQ(textOf(UIUTIL::find(second, "/root/Text_name")), "x6");
    EXPECT_EQ(list->getItems()[1]->getContentSize(), (engine::Size{90.0F, 60.0F}));
    EXPECT_FLOAT_EQ(UIUTIL::find(second, "/root/Sprite_1")->getScale(), 0.38F);
}

// One row of the button table: the stage type and the button to tap, then what must hold
// afterwards. closed means the pop-up stack is empty and resumed means the battle runs again; they
// are separate because a guide stage closes the pop-up and stays paused.
struct ButtonCase {
    const char* name;
    int stageType;
    const char* button;
    bool closed;
    bool resumed;
    bool guideHears;
    int plazaAsks;
};

class PauseButtons : public PauseGameNodeTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PauseButtons, ContinueAndQuitByStageType)
{
    const ButtonCase& c = GetParam();
    stage(c.stageType);
    int guideHeard = 0;
    // Registered before the tap, so the event that continue sends on a guide stage is counted.
    world.eventMgr.registerEventByID(
        MyEvent::NOVICE_GUIDE::CANCLE_PAUSE, [&](const EventTarget&, const EventArgs&) { ++guideHeard; }, this);
    PauseGameNode* pause = push();
    engine::Node* button = pause->find(c.button);
    tap(button);
    // The button is tapped again only where the pop-up is expected to stay. After a closing tap
    // the button may be gone together with its pop-up, so the pointer must not be used.
    if (!c.closed) {
        tap(button); // a second quit sends nothing more
    }
    EXPECT_EQ(stack().empty(), c.closed);
    // On stage types 1 and 2 continue leaves the battle paused and fires the event instead, which
    // hands the resuming to the guide.
    EXPECT_EQ(paused(), !c.resumed);
    EXPECT_EQ(guideHeard, c.guideHears ? 1 : 0);
    EXPECT_EQ(plazaAsks, c.plazaAsks);
}

// The last argument turns each row's name into the test's suffix. GoogleTest needs these suffixes
// to be unique and free of spaces, so a new row needs such a name. Quit differs by stage: type 0
// asks the lobby and keeps the pop-up, type 1 closes it and asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseButtons,
    ::testing::Values(ButtonCase{"ContinueResumes", 0, "/main/Button_jixu", true, true, false, 0},
                      ButtonCase{"ContinueOnTheGuideLeavesItToTheGuide", 1, "/main/Button_jixu", true, false, true, 0},
                      ButtonCase{"ContinueOnTheSecondGuideStage", 2, "/main/Button_jixu", true, false, true, 0},
                      ButtonCase{"QuitAsksTheLobbyOnceAndStaysPaused", 0, "/main/Button_quit", false, false, false, 1},
                      ButtonCase{"QuitOnTheGuideLeavesTheGuideStage", 1, "/main/Button_quit", true, false, false, 0}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(PauseGameNodeTest, AQuitThatNeverWentOutCanBeTappedAgain)
{
    stage(0);
    PauseGameNode* pause = push();
    engine::Node* quit = pause->find("/main/Button_quit");
    // With no connection the callback counts the ask and returns false, which must leave the
    // button usable.
    connected = false;
    tap(quit);
    EXPECT_EQ(plazaAsks, 1);
    EXPECT_TRUE(paused());
    connected = true; // back after the reconnect
    // The first of these taps goes out and raises the count from 1 to 2; the second must be
    // ignored because a request is now on its way.
    tap(quit);
    tap(quit);
    EXPECT_EQ(plazaAsks, 2) << "asked again once, then no more";
    EXPECT_FALSE(stack().empty());
}

TEST_F(PauseGameNodeTest, DrawnAboveTheGuideAndBelowTheCurtain)
{
    stage(0);
    PauseGameNode* pause = push();
    // A lambda cannot call itself through an auto variable, so it is held in a std::function and
    // captured by reference. Every node is checked because one left at another global order would
    // be drawn apart from the rest of the pop-up.
    std::function<void(const engine::Node*)> check = [&](const engine::Node* node) {
        EXPECT_EQ(node->getGlobalZOrder(), 1300.0F) << node->getName();
        for (const engine::Node* child : node->getChildren()) {
            check(child);
        }
    };
    check(pause);
    // The walk sees only what getChildren returns, so the slider's ball is checked through its own
    // getter.
    auto* music = pause->find<engine::Slider>("/main/dikuang2_5/slider_music/Slider_1");
    EXPECT_EQ(music->getSlidBallRenderer()->getGlobalZOrder(), 1300.0F);
}

// The pause pop-up over the battle, drawn with the software renderer.
TEST_F(PauseGameNodeTest, LooksLikeAPausePanelOverTheBattle)
{
    stage(0, json::array({{{"nID", 1}, {"nNum", 2}}, {{"nID", 2}, {"nNum", 150}}}));
    // Finishing goal 1 puts a lit star in the first row and leaves the other two grey, which gives
    // the pixel checks one star of each kind.
    ASSERT_TRUE(world.gameMgr.getStarRuleMgr()->finishRule(1));
    auto* game = world.scenes->getGameScene();
    ASSERT_NE(game, nullptr);
    push();
    // One frame runs between the push and the drawing, so the scene is updated with the pop-up in
    // it.
    world.harness.runFrame();
    frame.render(*world.harness.director().getRunningScene(), "pause_popup");
    // The backdrop darkens the battle (left of the panel, below the HUD); the panel is the dark blue-grey; the buttons green and red.
    EXPECT_TRUE(near(frame.at(30, 400), 7, 11, 15, 12));
    // Only the main colour channel is held against a limit, so small changes of shade in the art
    // do not break the test.
    EXPECT_GT(frame.at(480, 95).g, 150) << "continue is green";
    EXPECT_GT(frame.at(800, 95).r, 180) << "quit is red";
    EXPECT_FALSE(near(frame.at(220, 400), 7, 11, 15, 12)) << "the panel";
    EXPECT_GT(frame.at(629, 271).r, 200) << "the finished goal's star is lit";
    EXPECT_LT(frame.at(629, 226).r, 160) << "an open goal's star is grey";
}

} // namespace
