// The lobby's reward pop-up, message dialog and settings screen: what they show, what their
// buttons call, how the pop-up manager keeps them, and how they look over the lobby.
#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/TipsMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/Plaza/NormalRewardTip.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Plaza/SettingLayer.h"
#include "app/UI/Plaza/TipsMsgLayer.h"
#include "app/UI/Plaza/startGameLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/app/UI/SceneFixture.h"
#include "src/app/PlazaManager/StageInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using render_test::near;
using scene_testing::SceneWorld;

// A stage info of `stages` open chapters 101, 102, ... with five sub-stages each.
json stageInfo(int stages)
{
    // The open index counts from zero, so three stages give an index of 2 and the last chapter
    // made is the open one.
    return plaza_test::stageInfoOf({.stages = stages, .openIndex = stages - 1, .progress = 0});
}

// A chest reply of the goods (item id, count), as the chapter unit hands it to the tips unit.
json chest(const std::vector<std::pair<int, int>>& goods)
{
    // The reply has at least ten item slots. One item gives a size field of 1, one filled slot and
    // nine slots of zeros, so a reader has to go by nitemarrsize and not by the length of the
    // array.
    json items = json::array();
    for (const auto& [id, num] : goods) {
        items.push_back({{"nid", id}, {"nnum", num}});
    }
    while (items.size() < 10) {
        items.push_back({{"nid", 0}, {"nnum", 0}});
    }
    return {{"nres", 0}, {"nitemarrsize", goods.size()}, {"nitemarr", items}};
}

// Gives the world position of the middle of the node's content box, working from its own corner
// and its unscaled size, so that scale and parents are applied by the conversion. Taps are aimed
// with it, and the look tests sample pixels at the same coordinates.
engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
}

// Puts the real pop-up manager, the lobby scene and touch input together without the full
// application. Tests push a pop-up by its id, act on it by touch or by calling its handlers, then
// ask the manager whether it is still there.
class PlazaPopsTest : public ::testing::Test {
protected:
    // The head manager gets a download function that just notes the requested file name, so no
    // picture ever arrives and tests can check what was asked for.
    PlazaPopsTest()
        : heads(world.plazaMgr, scene_testing::sharedConfig(), files,
                [this](const std::string& file, const std::string&, bool, const std::string&) {
                    headRequests.push_back(file);
                })
    {
        // The dispatcher, the resource provider and the armature factory are shared by the whole
        // process, so state left by an earlier test would otherwise reach this one.
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        // Skeleton files are read through the same search paths as the other resources, so the
        // paths are of use to the factory as well.
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        files.setWritablePath(world.harness.writableDir());
        // UIUTIL keeps a plain pointer to this fixture's audio manager; the destructor sets it
        // back to null before the world goes away.
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.harness.startScene();
        // The three screens as the registry registers them.
        PopMgr& pops = *world.plazaMgr.getPopMgr();
        // Registering stores a factory and builds nothing. The factory runs when a push finds no
        // open pop-up of that id, so the data and the models are read at that moment, and the
        // captured fixture must outlive the pushes.
        pops.registerCustomPopLayer(PopDefine::PLAZA_REWARD_TIPS, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
            return std::make_unique<NormalRewardTip>(uiContext(), data);
        });
        pops.registerCustomPopLayer(PopDefine::PLAZA_TIP_MSG, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
            return std::make_unique<TipsMsgLayer>(uiContext(), data);
        });
        pops.registerCustomPopLayer(PopDefine::PLAZA_SETTING, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
            return std::make_unique<SettingLayer>(
                SettingLayer::Services{uiContext(), &heads, &world.net->getSocketProxy(), world.sceneMgr.get()}, data);
        });
        pops.registerCustomPopLayer(PopDefine::PLAZA_START_GAME, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
            return std::make_unique<startGameLayer>(uiContext(), data);
        });
        // Both guide events go into one list in the order they fire, so a test can check their
        // sequence as well as their number. The fixture pointer given as the last argument is the
        // key by which the destructor removes the handlers.
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::BUY_BOX, MyEvent::NOVICE_GUIDE::CLOSE_BOX}) {
            world.eventMgr.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs&) { guideEvents.emplace_back(id); }, this);
        }
    }
    ~PlazaPopsTest() override
    {
        // A pop-up still open tells the guide as the scenes go, after this fixture's members.
        for (std::string_view id : {MyEvent::NOVICE_GUIDE::BUY_BOX, MyEvent::NOVICE_GUIDE::CLOSE_BOX}) {
            // The event list is declared after the world and is therefore destroyed before it. A
            // handler still registered while the scenes are torn down would append to a dead
            // vector.
            world.eventMgr.unregisterEventByID(id, this);
        }
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    // The connection check reads the flag at each call, not when the context is made, so a test
    // can drop the connection after a pop-up has been built.
    PlazaUiContext uiContext()
    {
        return world.plazaUiContext([this] { return connected; }, [](std::int64_t) {});
    }

    // Brings up the lobby that the pop-ups are pushed over, with three open chapters. Tests call
    // it before their first push.
    PlazaScene& lobby()
    {
        // The stage data goes into the model before the scene is entered, so the lobby finds its
        // chapters when it builds itself.
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(stageInfo(3));
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        auto* plaza = dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene());
        EXPECT_NE(plaza, nullptr);
        // Fires the hall's opening event and runs 60 frames, so tests start from a settled lobby
        // and not from the middle of a transition.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrames(60);
        return *plaza;
    }

    PopMgr& pops() { return *world.plazaMgr.getPopMgr(); }
    RewardTipModel& rewards() { return *world.plazaMgr.getTipMgr()->getRewardTipModel(); }
    // Gives null both when no pop-up of that id is kept and when the one kept has another type.
    // Tests use the null result as proof that a pop-up has closed.
    template <typename T>
    T* open(std::string_view id)
    {
        return dynamic_cast<T*>(pops().getCustomPop(id));
    }
    void tap(const engine::Node* node)
    {
        // A missing node fails the test here and sends no touch. The assertion returns from this
        // helper alone, so the caller carries on with its next statement.
        ASSERT_NE(node, nullptr);
        finger.tap(centreOf(node));
    }

    // Members are destroyed in reverse order, so the world comes first to outlive the head
    // manager, which is built on its plaza manager.
    SceneWorld world;
    engine::FileUtils files;
    // Stands before the head manager because that manager's download function appends to this
    // list.
    std::vector<std::string> headRequests;
    HeadMgr heads;
    engine::TouchInjector finger;
    bool connected = true;
    std::vector<std::string> guideEvents;
};

// ---- the reward pop-up

TEST_F(PlazaPopsTest, RewardGoodsStandInACentredRowWithNameAndCount)
{
    lobby();
    // One reward and the row it should produce; the steps and texts run parallel to the goods.
    struct Case {
        std::vector<std::pair<int, int>> goods;
        std::vector<float> steps; // x of each entry in units of (20 + background width)
        std::vector<std::string> texts;
    };
    // Entry i of n stands at i - (n - 1) / 2 steps from the centre. Two goods give -0.5 and 0.5,
    // three give -1, 0 and 1, and an empty reward must still open a pop-up with no entries.
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{{2, 500}}, {0.0F}, {"金币x500"}},
        {{{1, 20}, {3, 5}}, {-0.5F, 0.5F}, {"钻石x20", "体力x5"}},
        {{{1, 20}, {2, 1000}, {3, 5}}, {-1.0F, 0.0F, 1.0F}, {"钻石x20", "金币x1000", "体力x5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods.size());
        // The reward is put in the model before the push, because the pop-up takes its goods from
        // there when it is built.
        rewards().genBoxReward(chest(c.goods));
        auto* tip = dynamic_cast<NormalRewardTip*>(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS));
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->find("/btNode/okBT")->isVisible());
        EXPECT_FALSE(tip->find("/btNode/rewardBT")->isVisible());
        EXPECT_FALSE(tip->find("/btNode/videoBT")->isVisible());
        const std::vector<engine::Node*> entries = tip->getGoodsNodes();
        ASSERT_EQ(entries.size(), c.goods.size());
        EXPECT_EQ(tip->find("/goodsNode")->getChildren().size(), c.goods.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const engine::NodeRef<engine::Node> entry(entries[i]);
            const float w = UIUTIL::find(entry, "/bg")->getContentSize().width;
            EXPECT_GT(w, 0.0F);
            // A step is the gap plus the background's own width. With a gap of 20 and a background
            // 100 wide, three entries would stand at -120, 0 and 120.
            EXPECT_FLOAT_EQ(entries[i]->getPositionX(), c.steps[i] * (NormalRewardTip::kGoodsGap + w));
            EXPECT_FLOAT_EQ(entries[i]->getPositionY(), 0.0F);
            EXPECT_EQ(UIUTIL::find<engine::Text>(entry, "/txt")->getString(), c.texts[i]);
            EXPECT_TRUE(UIUTIL::find(entry, "/icon")->isVisible());
        }
        // Each case has to close its pop-up, since a push while one is open returns the old one
        // with the old goods.
        tip->onOk();
        EXPECT_EQ(open<NormalRewardTip>(PopDefine::PLAZA_REWARD_TIPS), nullptr);
    }
    // An id the item table lacks still shows its count, and says why its name is missing.
    rewards().genBoxReward(chest({{987654, 3}}));
    auto* tip = dynamic_cast<NormalRewardTip*>(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS));
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->getGoodsNodes().size(), 1U);
    // The text is the name followed by x and the count, so a missing name leaves just "x3".
    EXPECT_EQ(UIUTIL::find<engine::Text>(engine::NodeRef<engine::Node>(tip->getGoodsNodes()[0]), "/txt")->getString(), "x3");
    EXPECT_TRUE(world.harness.log().contains("goods 987654 is not in the item table"));
}

// Follows the guide events through open, second push, close and reopen: the list holds one entry
// after the first two steps, two after closing and three at the end.
TEST_F(PlazaPopsTest, RewardPopUpKeepsItsGoodsUntilClosedAndTellsTheGuideOnceEachWay)
{
    lobby();
    rewards().genBoxReward(chest({{1, 20}}));
    auto* tip = dynamic_cast<NormalRewardTip*>(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(guideEvents, std::vector<std::string>{std::string(MyEvent::NOVICE_GUIDE::BUY_BOX)});

    // A second reward while it is open only brings it to the front: same pop-up, same goods.
    rewards().genBoxReward(chest({{2, 7}, {3, 1}}));
    // The model now holds the second reward, but the open pop-up keeps its own copy of the first,
    // which is why the comparison is with item 1 and not with items 2 and 3.
    EXPECT_EQ(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS), tip);
    EXPECT_EQ(tip->getGoods(), (std::vector<RewardTipModel::Goods>{{1, 20}}));
    EXPECT_EQ(tip->getGoodsNodes().size(), 1U);
    EXPECT_EQ(guideEvents.size(), 1U);

    // The OK button closes it without the button sound, once its entrance has played.
    world.harness.runFrames(30);
    // Updates the audio before the tap, so that the queue looked at afterwards speaks for the tap
    // and not for sounds from the lobby or the entrance.
    world.audioMgr.onUpdate(0.0);
    tap(tip->find("/btNode/okBT"));
    EXPECT_TRUE(world.audioMgr.getQueuedSounds().empty());
    EXPECT_EQ(open<NormalRewardTip>(PopDefine::PLAZA_REWARD_TIPS), nullptr);
    EXPECT_EQ(guideEvents, (std::vector<std::string>{std::string(MyEvent::NOVICE_GUIDE::BUY_BOX),
                                                     std::string(MyEvent::NOVICE_GUIDE::CLOSE_BOX)}));

    // The next push is a new pop-up with the new goods.
    world.harness.runFrame();
    // No new reward is generated here: the goods come from the second reward, which stayed in the
    // model while the first pop-up was open.
    auto* next = dynamic_cast<NormalRewardTip*>(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getGoods(), (std::vector<RewardTipModel::Goods>{{2, 7}, {3, 1}}));
    EXPECT_EQ(guideEvents.size(), 3U);
}

// ---- the message dialog

TEST_F(PlazaPopsTest, DialogButtonsCallTheirCallbackBeforeClosing)
{
    lobby();
    // The last two numbers are how often each callback must have run after one press of the named
    // button.
    struct Case {
        const char* name;
        int type;
        const char* button;
        int sure, close;
    };
    // Type 1 is the dialog with a single button; 0 and 2 both show two, so any check for the
    // single form has to compare with 1. Refuse and the close button share the second callback.
    const std::vector<Case> cases = {
        {"single: agree", 1, "/AniNode/tipPanel/Image_12_0", 1, 0},
        {"single: close", 1, "/AniNode/tipPanel/Btn_close", 0, 1},
        {"both: agree", 0, "/AniNode/tipPanel/Image_12_0", 1, 0},
        {"both: refuse", 0, "/AniNode/tipPanel/Image_12", 0, 1},
        {"both: close", 2, "/AniNode/tipPanel/Btn_close", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int sure = 0;
        int close = 0;
        bool openInCallback = false;
        // Asks the manager for the dialog from inside the callback. A dialog that closed itself
        // first would already be gone, and the flag would stay false.
        auto seen = [&] { openInCallback = open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG) != nullptr; };
        // The callbacks hold references to this iteration's counters, which works because the
        // dialog is closed before the iteration ends.
        UIUTIL::addMsgTips(pops(), MsgTipsData{"敬请期待", c.type, [&] { ++sure; seen(); }, [&] { ++close; seen(); }});
        auto* dialog = open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG);
        ASSERT_NE(dialog, nullptr);
        engine::Node* panel = dialog->find("/AniNode/tipPanel");
        engine::Node* agree = dialog->find("/AniNode/tipPanel/Image_12_0");
        engine::Node* refuse = dialog->find("/AniNode/tipPanel/Image_12");
        EXPECT_EQ(refuse->isVisible(), c.type != 1);
        if (c.type == 1) {
            // With the refuse button hidden, the agree button moves to the middle of the panel;
            // otherwise it keeps its place to the right of refuse.
            EXPECT_FLOAT_EQ(agree->getPositionX(), panel->getContentSize().width / 2);
        } else {
            EXPECT_LT(refuse->getPositionX(), agree->getPositionX());
        }
        // The layout's own text holds the info, hidden; a label of its own shows it.
        auto* own = dialog->find<engine::Text>("/AniNode/tipPanel/TipText");
        EXPECT_EQ(own->getString(), "敬请期待");
        EXPECT_FALSE(own->isVisible());
        engine::Label* label = dialog->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "敬请期待");
        EXPECT_EQ(label->getParent(), panel);
        EXPECT_EQ(label->getFontFile(), "font/cuyuan.ttf");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30.0F);
        EXPECT_EQ(label->getOutlineWidth(), 2);
        EXPECT_EQ(label->getPosition(),
                  engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2 + 20.0F));

        world.harness.runFrames(30);
        world.audioMgr.onUpdate(0.0);
        // The touch is split in two because the sound belongs to the press and the callback to the
        // release. The sound queue is checked in between, while the dialog is still open.
        finger.down(centreOf(dialog->find(c.button)));
        EXPECT_FALSE(world.audioMgr.getQueuedSounds().empty()) << "the button sound";
        finger.up(centreOf(dialog->find(c.button)));
        EXPECT_EQ(sure, c.sure);
        EXPECT_EQ(close, c.close);
        EXPECT_TRUE(openInCallback);
        EXPECT_EQ(open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG), nullptr);
        world.harness.runFrame();
    }
}

// A message pushed while another is showing is dropped, not queued: neither its text, its button
// layout nor its callback takes effect.
TEST_F(PlazaPopsTest, ASecondMessageWhileOpenKeepsTheFirstAndNoRecordShowsAnEmptyDialog)
{
    lobby();
    int firstSure = 0;
    int secondSure = 0;
    UIUTIL::addMsgTips(pops(), MsgTipsData{"first", 1, [&] { ++firstSure; }, nullptr});
    auto* dialog = open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG);
    ASSERT_NE(dialog, nullptr);
    UIUTIL::addMsgTips(pops(), MsgTipsData{"second", 0, [&] { ++secondSure; }, nullptr});
    EXPECT_EQ(open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG), dialog);
    EXPECT_EQ(dialog->getLabel()->getString(), "first");
    // The first message has type 1 and the second type 0, so a visible refuse button would mean
    // the second record had been applied.
    EXPECT_FALSE(dialog->find("/AniNode/tipPanel/Image_12")->isVisible());
    dialog->onSure();
    EXPECT_EQ(firstSure, 1);
    EXPECT_EQ(secondSure, 0);

    // Without a record: an empty text and both buttons; the buttons still close it.
    pops().pushFrontCustomPop(PopDefine::PLAZA_TIP_MSG);
    dialog = open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLabel()->getString(), "");
    EXPECT_TRUE(dialog->find("/AniNode/tipPanel/Image_12")->isVisible());
    dialog->onRefuse();
    EXPECT_EQ(open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG), nullptr);
}

// Checks the path from a failed fight to the message dialog, and that the chapter pop-up below
// survives it.
TEST_F(PlazaPopsTest, AFightWithoutAConnectionShowsTheNetworkErrorDialog)
{
    PlazaScene& plaza = lobby();
    plaza.getPlazaLayer()->onChapterTap(1);
    world.harness.runFrame();
    auto* chapter = open<startGameLayer>(PopDefine::PLAZA_START_GAME);
    ASSERT_NE(chapter, nullptr);
    // The connection is dropped after the chapter pop-up is built, so the fight button has to ask
    // for the state at the time of the press.
    connected = false;
    chapter->onFight();
    auto* dialog = open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLabel()->getString(), "网络出错");
    EXPECT_FALSE(dialog->find("/AniNode/tipPanel/Image_12")->isVisible());
    // The stack lists the newest pop-up last. The chapter pop-up stays in it under the dialog,
    // which is what lets it come back afterwards.
    EXPECT_EQ(pops().getCustomStack(),
              (std::vector<std::string>{std::string(PopDefine::PLAZA_START_GAME), std::string(PopDefine::PLAZA_TIP_MSG)}));
    // Its button closes it and shows the chapter pop-up again.
    dialog->onSure();
    EXPECT_EQ(open<TipsMsgLayer>(PopDefine::PLAZA_TIP_MSG), nullptr);
    EXPECT_TRUE(chapter->isVisible());
}

// ---- the settings screen

class SettingLayerTest : public PlazaPopsTest {
protected:
    // The account is filled in before any settings screen exists, because the screen reads it
    // while being built. The id is above 2147483647, so passing it through a signed 32-bit number
    // would show a wrong value.
    SettingLayerTest()
    {
        ActorModel& actor = *world.plazaMgr.getPlazaActorMgr()->getModel();
        actor.setNickName(std::string("Tom"));
        actor.setDBID(4200000001LL);
        actor.setPhoneNumber(std::string("13800001111"));
        actor.setHeadURL(std::string("http://127.0.0.1:47002/faces/tom.png"));
    }

    // Opens the screen, or returns the one already open without refreshing it.
    SettingLayer* settings()
    {
        return dynamic_cast<SettingLayer*>(pops().pushFrontCustomPop(PopDefine::PLAZA_SETTING));
    }
    // A tap on the slider at that fraction of its bar.
    void slide(engine::Slider* slider, float fraction)
    {
        // Maps the fraction along the bar's width at half its height: on a bar 200 wide, 0.35
        // touches x = 70. The conversion to world space keeps this right wherever the slider sits.
        const engine::Size size = slider->getContentSize();
        finger.tap(slider->convertToWorldSpace(engine::Vec2{size.width * fraction, size.height / 2}));
    }
};

TEST_F(SettingLayerTest, ShowsTheAccountAndHeadAndTakesThemAfreshAtEachOpening)
{
    lobby();
    // The volumes are set before the screen opens, since the sliders take their start from them:
    // 0.8 becomes 80 and 0.35 becomes 35.
    world.audioMgr.setMusicVolume(0.8F);
    world.audioMgr.setSoundVolume(0.35F);
    SettingLayer* layer = settings();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->find<engine::Text>("/dikuang1_2/huangdi_3/Text_name")->getString(), "名称: Tom");
    EXPECT_EQ(layer->find<engine::Text>("/dikuang1_2/huangdi_3/Text_id")->getString(), "I D: 4200000001");
    EXPECT_EQ(layer->find<engine::Text>("/dikuang1_2/huangdi_3/Text_phone")->getString(), "13800001111");
    EXPECT_EQ(layer->getMusicSlider()->getPercent(), 80);
    EXPECT_EQ(layer->getSoundSlider()->getPercent(), 35);

    // The head: 20 smaller than its frame both ways, on the frame's centre; its picture is asked for.
    engine::Node* frame = layer->find("/dikuang1_2/huangdi_3/touxiangkuang_4");
    engine::Node* head = layer->getHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParent(), frame);
    EXPECT_FLOAT_EQ(head->getContentSize().width, frame->getContentSize().width - 20.0F);
    EXPECT_FLOAT_EQ(head->getContentSize().height, frame->getContentSize().height - 20.0F);
    EXPECT_EQ(centreOf(head), centreOf(frame));
    // The request carries the last part of the account's head address as its file name, and there
    // is exactly one request for one opening.
    EXPECT_EQ(headRequests, std::vector<std::string>{"tom.png"});

    // A second push only brings it to the front; after closing, a push reads the account anew.
    world.plazaMgr.getPlazaActorMgr()->getModel()->setNickName(std::string("Jerry"));
    EXPECT_EQ(settings(), layer);
    EXPECT_EQ(layer->find<engine::Text>("/dikuang1_2/huangdi_3/Text_name")->getString(), "名称: Tom");
    world.harness.runFrame();
    tap(layer->find("/dikuang1_2/Image_close"));
    EXPECT_EQ(open<SettingLayer>(PopDefine::PLAZA_SETTING), nullptr);
    world.harness.runFrame();
    layer = settings();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->find<engine::Text>("/dikuang1_2/huangdi_3/Text_name")->getString(), "名称: Jerry");
}

TEST_F(SettingLayerTest, SlidersSetTheVolumesAtOnceAndClosingStoresThem)
{
    lobby();
    // Music has to be playing, or there would be no current sound whose volume on the device could
    // be checked.
    world.audioMgr.playHallBgm();
    world.audioMgr.setSoundVolume(0.5F);
    SettingLayer* layer = settings();
    ASSERT_NE(layer, nullptr);
    world.harness.runFrame();

    // Music to 0: silent at once, nothing written yet.
    slide(layer->getMusicSlider(), 0.0F);
    EXPECT_EQ(layer->getMusicSlider()->getPercent(), 0);
    EXPECT_FLOAT_EQ(world.audioMgr.getMusicVolume(), 0.0F);
    ASSERT_NE(world.audioMgr.getCurrentMusic(), engine::kNoSound);
    EXPECT_FLOAT_EQ(world.audio.volume(world.audioMgr.getCurrentMusic()), 0.0F);
    // The fallback of 1 is returned when nothing is stored, so a value other than 0 shows that
    // moving the slider has not written the new volume.
    EXPECT_NE(world.settings.getFloatForKey(AudioMgr::SaveKey::MusicNum, 1.0F), 0.0F);
    // Sound effects at 35 percent: 0.35.
    slide(layer->getSoundSlider(), 0.35F);
    EXPECT_EQ(layer->getSoundSlider()->getPercent(), 35);
    EXPECT_FLOAT_EQ(world.audioMgr.getSoundVolume(), 0.35F);

    // Closing stores both; the next start reads them.
    layer->onClose();
    // With a fallback of 1, reading 0 proves that a silent volume was really stored and is not
    // mistaken for a missing one.
    EXPECT_FLOAT_EQ(world.settings.getFloatForKey(AudioMgr::SaveKey::MusicNum, 1.0F), 0.0F);
    EXPECT_FLOAT_EQ(world.settings.getFloatForKey(AudioMgr::SaveKey::SoundNum, 1.0F), 0.35F);
    // A second manager on its own silent device shares nothing with the first but the settings
    // store, so the volumes it reports must have been read from there.
    engine::NullAudioEngine device;
    AudioMgr next(device, world.settings);
    next.init(scene_testing::sharedConfig());
    EXPECT_FLOAT_EQ(next.getMusicVolume(), 0.0F);
    EXPECT_FLOAT_EQ(next.getSoundVolume(), 0.35F);
}

TEST_F(SettingLayerTest, AgreementButtonsOpenTheViewerOnTheirPage)
{
    lobby();
    SettingLayer* layer = settings();
    ASSERT_NE(layer, nullptr);
    world.harness.runFrame();
    // Both buttons open the same viewer under the same child name, and the flag tells which page
    // it shows. The viewer therefore has to be gone before the second button is tried.
    for (const auto& [button, secret] : {std::pair{"/dikuang1_2/Image_rightBg/Image_xieyi", false},
                                         std::pair{"/dikuang1_2/Image_rightBg/Image_ys", true}}) {
        SCOPED_TRACE(button);
        tap(layer->find(button));
        auto* viewer = dynamic_cast<LoginArgeementNode*>(layer->getChildByName("agreement"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->isShowingSecret(), secret);
        // The viewer closes itself; the settings stay.
        world.harness.runFrames(30);
        tap(viewer->getCloseControl());
        // Gives the viewer a frame to leave its parent before the child is looked up again.
        world.harness.runFrame();
        EXPECT_EQ(layer->getChildByName("agreement"), nullptr);
        EXPECT_EQ(open<SettingLayer>(PopDefine::PLAZA_SETTING), layer);
    }
}

TEST_F(SettingLayerTest, LogOutReconnectsToTheSameEntryShowsTheLoginSceneAndSavesTheVolumes)
{
    // Log out reconnects to the address held in the configuration, so a known entry is placed
    // there for the test to recognise in the connect data.
    ServerInfo entry;
    entry.name = "test";
    entry.ipAddr = "127.0.0.1";
    entry.port = 47123;
    scene_testing::sharedConfig().setAddrInfo(entry);
    lobby();
    SettingLayer* layer = settings();
    ASSERT_NE(layer, nullptr);
    world.harness.runFrame();
    // The volume changes after the screen is open and without touching its slider, so the 0.25
    // found at the end must have been saved on leaving.
    world.audioMgr.setMusicVolume(0.25F);
    tap(layer->find("/dikuang1_2/Image_loginout"));
    const auto& connect = world.net->getSocketProxy().getConnectData();
    ASSERT_TRUE(connect.has_value());
    EXPECT_EQ(connect->host, "127.0.0.1");
    EXPECT_EQ(connect->port, 47123);
    world.harness.runFrame();
    EXPECT_TRUE(world.sceneMgr->isInLoginScene());
    // The screen goes with the lobby scene when the director shows the login scene: the
    // volumes are saved as it leaves.
    world.harness.runFrame();
    EXPECT_EQ(open<SettingLayer>(PopDefine::PLAZA_SETTING), nullptr);
    EXPECT_FLOAT_EQ(world.settings.getFloatForKey(AudioMgr::SaveKey::MusicNum, 1.0F), 0.25F);
    // The account stays until the next login overwrites it.
    EXPECT_EQ(world.plazaMgr.getPlazaActorMgr()->getModel()->getNickName(), std::optional<std::string>("Tom"));
}

// ---- how they look over the lobby

class PlazaPopsLookTest : public SettingLayerTest {
protected:
    // Fetched anew at each call, because the director's running scene changes when the lobby
    // replaces the first one.
    engine::Scene& running() { return *world.harness.director().getRunningScene(); }
    render_test::OffscreenFrame frame;
};

TEST_F(PlazaPopsLookTest, RewardPopUpOverTheLobby)
{
    lobby();
    rewards().genBoxReward(chest({{1, 20}, {2, 1000}, {3, 5}}));
    auto* tip = dynamic_cast<NormalRewardTip*>(pops().pushFrontCustomPop(PopDefine::PLAZA_REWARD_TIPS));
    ASSERT_NE(tip, nullptr);
    // Lets the entrance finish, so the pixels are read from the pop-up at rest.
    world.harness.runFrames(40);
    frame.render(running(), "lobby_reward_tip");
    // The lobby is darkened beside the panel; the ribbon is gold; the OK button green; the
    // middle goods cell sits on the panel's centre line.
    const render_test::Pixel side = frame.at(60, 360);
    // The three channels together can reach 765, so a sum below 150 means the lobby shows through
    // darkened.
    EXPECT_LT(side.r + side.g + side.b, 150);
    const render_test::Pixel ribbon = frame.at(520, 550);
    EXPECT_GT(ribbon.r, 200);
    EXPECT_GT(ribbon.g, 140);
    EXPECT_GT(frame.at(640, 200).g, 150) << "OK is green";
    // Of three entries the one at index 1 has step 0, so its background must be centred at x =
    // 640.
    const engine::Vec2 middle = centreOf(UIUTIL::find(engine::NodeRef<engine::Node>(tip->getGoodsNodes()[1]), "/bg"));
    EXPECT_NEAR(middle.x, 640.0F, 0.5F);
}

TEST_F(PlazaPopsLookTest, MessageDialogOverTheLobby)
{
    lobby();
    // Null callbacks are enough here because no button is pressed; type 1 gives the single centred
    // button that the pixel checks look for.
    UIUTIL::addMsgTips(pops(), MsgTipsData{"敬请期待", 1, nullptr, nullptr});
    world.harness.runFrames(30);
    frame.render(running(), "lobby_message_dialog");
    const render_test::Pixel side = frame.at(60, 360);
    EXPECT_LT(side.r + side.g + side.b, 150);
    EXPECT_GT(frame.at(640, 250).g, 150) << "the single button is green, centred";
    EXPECT_LT(frame.at(470, 250).g, 120) << "nothing where the refuse button was";
    EXPECT_GT(frame.at(942, 522).r, 180) << "the close button is red";
}

TEST_F(PlazaPopsLookTest, SettingsOverTheLobby)
{
    lobby();
    world.audioMgr.setMusicVolume(0.7F);
    world.audioMgr.setSoundVolume(0.3F);
    // The current hero's icon stands in for the head picture until it is downloaded.
    world.plazaMgr.getHeroMgr()->getModel()->setHeroData(
        {{"nherouniqueid", 7}, {"nnumhero", 1}, {"nheros", {{"nid", 1001}, {"nuniqueid", 7}}}});
    SettingLayer* layer = settings();
    ASSERT_NE(layer, nullptr);
    world.harness.runFrames(5);
    frame.render(running(), "lobby_settings");
    // The sliders' gold reaches 70 and 30 percent of their bars.
    for (const auto& [slider, percent] : {std::pair{layer->getMusicSlider(), 0.7F}, std::pair{layer->getSoundSlider(), 0.3F}}) {
        const engine::Size size = slider->getContentSize();
        // Samples a tenth of the bar on either side of the expected edge: at 0.6 and 0.8 for the
        // music, at 0.2 and 0.4 for the sound effects. The fill may be slightly off without
        // failing the test.
        const engine::Vec2 filled = slider->convertToWorldSpace({size.width * (percent - 0.1F), size.height / 2});
        const engine::Vec2 empty = slider->convertToWorldSpace({size.width * (percent + 0.1F), size.height / 2});
        EXPECT_GT(frame.at(filled.x, filled.y).r, 180) << percent;
        EXPECT_LT(frame.at(empty.x, empty.y).r, 120) << percent;
    }
    const engine::Vec2 logOut = centreOf(layer->find("/dikuang1_2/Image_loginout"));
    EXPECT_GT(frame.at(logOut.x - 70, logOut.y).r, 180) << "log out is red";
    engine::Node* headFrame = layer->find("/dikuang1_2/huangdi_3/touxiangkuang_4");
    // The head is 20 smaller than its frame and centred, which leaves a border 10 wide. A point 5
    // in from the left edge therefore lies on the bare frame.
    const engine::Vec2 frameEdge = headFrame->convertToWorldSpace({5, 80});
    EXPECT_GT(frame.at(frameEdge.x, frameEdge.y).r, 180) << "the head frame is gold";
    const engine::Vec2 headCentre = centreOf(headFrame);
    const render_test::Pixel head = frame.at(headCentre.x, headCentre.y);
    // This check is negative: it asks only that the middle differs from the given colour by more
    // than the tolerance, not that it matches a particular icon.
    EXPECT_FALSE(near(head, 0xf5, 0xb0, 0x41, 40)) << "the hero's icon covers the frame's middle";
}

} // namespace
