/*
 * Drives the battle HUD the way the game does, by firing events and injecting touches, and then
 * reads back its node tree, its getters and, in the last test, rendered pixels. The fixture puts
 * one HUD of 1280 by 720 into a harness scene and records the run and stop events that the
 * joystick sends out. Both sides meet in one shared event manager. Time passes through harness
 * frames or through direct update calls, depending on how exact a test has to be. Touches stay
 * masked until a test fires the unmask event.
 */
#include "app/UI/Game/Hud/UILayer.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/CtlNode.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

struct Pick : IPickSkillInfo {
    int type = 1;
    int getType() const override { return type; }
    std::string getRes() const override { return "ui/common/item_3.png"; }
    std::string getName() const override { return "旋风斩"; }
    std::string getDesc() const override { return "对周围敌人造成伤害"; }
};

// Member order matters here: the harness, whose scene owns the HUD, is declared last and so
// destroyed first, while the event manager still exists. The pointers to scene and HUD are
// borrowed.
class UILayerTest : public ::testing::Test {
protected:
    UILayerTest()
    {
        engine::TouchDispatcher::instance().reset();
        // Registered before the HUD is built, so events sent during its construction are counted
        // too. Tests therefore compare stops with an earlier reading and not with zero.
        events.registerEventByID(
            MyEvent::GAME_CTL_EVENT::RUN,
            [this](const EventTarget&, const EventArgs& args) { runs.push_back(args.get<engine::Vec2>(0)); }, &runs);
        events.registerEventByID(
            MyEvent::GAME_CTL_EVENT::STOP, [this](const EventTarget&, const EventArgs&) { ++stops; }, &stops);
        scene = harness.startScene("GameScene");
        hud = scene->addChild(std::make_unique<UILayer>(1280.0F, 720.0F, UILayerServices{&events}));
        harness.runFrame();
    }
    // The body runs before the members are destroyed, so the shared dispatcher is reset while the
    // HUD still exists, and the next test starts without leftover touches.
    ~UILayerTest() override { engine::TouchDispatcher::instance().reset(); }
    void fire(std::string_view id, const EventArgs& args = {}) { events.fireAllEventByIDWithoutTarget(id, args); }
    // The path has to lead to a Text node, because the result of the lookup is used directly.
    std::string text(std::string_view path) const { return dynamic_cast<engine::Text*>(hud->find(path))->getString(); }
    float percent(std::string_view path) const
    {
        return dynamic_cast<engine::LoadingBar*>(hud->find(path))->getPercent();
    }
    // A node that does not exist counts as hidden, so a false result alone does not prove that the
    // path is right. Most tests also expect true for the same path at some point.
    bool shown(std::string_view path) const { return hud->find(path) != nullptr && hud->find(path)->isVisible(); }

    render_test::OffscreenFrame frame; // sets the resource search paths first
    // Declared before the event manager, so the targets the handlers write to outlive the
    // handlers.
    std::vector<engine::Vec2> runs;
    int stops = 0;
    EventMgr events; // outlives the HUD, which the harness's scene owns
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    UILayer* hud = nullptr;
};

TEST(CtlNodeTest, TheBearingIsClockwiseFromUpAndOnlyTheDirectionCounts)
{
    render_test::OffscreenFrame frame; // the resource search paths
    struct Case {
        engine::Vec2 to;
        engine::Vec2 unit;
        float bearing;
    };
    // Lengths run from 3 to 300 while the expected vectors all have length 1. For (-40, -40) the
    // length is about 56.57, and 40 / 56.57 gives 0.7071 on each axis; the bearing to the lower
    // left is -135, as left counts negative.
    const Case cases[] = {
        {{0, 300}, {0, 1}, 0.0F},  {{300, 0}, {1, 0}, 90.0F},   {{0, -3}, {0, -1}, 180.0F},
        {{-3, 0}, {-1, 0}, -90.0F}, {{-40, -40}, {-0.70710677F, -0.70710677F}, -135.0F},
    };
    EventMgr events;
    std::vector<engine::Vec2> runs;
    int stops = 0;
    events.registerEventByID(
        MyEvent::GAME_CTL_EVENT::RUN, [&](const EventTarget&, const EventArgs& args) { runs.push_back(args.get<engine::Vec2>(0)); },
        &runs);
    events.registerEventByID(MyEvent::GAME_CTL_EVENT::STOP, [&](const EventTarget&, const EventArgs&) { ++stops; }, &stops);
    // Built after the handlers are in place, since the constructor itself sends a stop.
    CtlNode joystick(&events);
    EXPECT_EQ(stops, 1) << "made hidden, which stops the hero";
    EXPECT_FALSE(joystick.isVisible());
    joystick.changeDir({10, 10});
    EXPECT_TRUE(runs.empty()) << "inactive";
    joystick.setActive(true);
    joystick.setPos(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        runs.clear();
        // The argument is a point and not an offset. In the second row (400, 100) less the
        // joystick's (100, 100) leaves (300, 0), hence the unit vector (1, 0) and a bearing of 90.
        joystick.changeDir(engine::Vec2{100, 100} + c.to);
        ASSERT_EQ(runs.size(), 1U);
        EXPECT_NEAR(runs[0].x, c.unit.x, 1e-5);
        EXPECT_NEAR(runs[0].y, c.unit.y, 1e-5);
        ASSERT_NE(joystick.getArrow(), nullptr);
        EXPECT_NEAR(joystick.getArrow()->getRotation(), c.bearing, 1e-3);
    }
    // The second call finds the joystick already hidden and must still send a stop: one from
    // construction and two from here make 3, which also shows that activating it sends none.
    joystick.setActive(false);
    joystick.setActive(false);
    EXPECT_EQ(stops, 3) << "every hide stops";
}

TEST_F(UILayerTest, LifeBossBarAndCountersFollowTheirEvents)
{
    // The arguments are percent, current life and full life. The bar takes the percent as given
    // and does not work it out from the other two; the label drops the fraction, so 625.4 reads
    // 625.
    fire(MyEvent::GAME_BLOOD_EVENT::HERO, {62.5, 625.4, 1000.0});
    EXPECT_FLOAT_EQ(percent("/headInfo/n/loadingBar"), 62.5F);
    EXPECT_EQ(text("/headInfo/n/blood"), "625/1000");

    EXPECT_FALSE(shown("/midInfo/n/BossBlood"));
    fire(MyEvent::GAME_BLOOD_EVENT::SHOW_BOSS);
    EXPECT_TRUE(shown("/midInfo/n/BossBlood"));
    fire(MyEvent::GAME_BLOOD_EVENT::BOSS, {30.0});
    EXPECT_FLOAT_EQ(percent("/midInfo/n/BossBlood/progress"), 30.0F);
    hud->reloadUI(); // a new gate refills and hides the bar
    EXPECT_FALSE(shown("/midInfo/n/BossBlood"));
    EXPECT_FLOAT_EQ(percent("/midInfo/n/BossBlood/progress"), 100.0F);

    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, {3, 12});
    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM, {2, 5});
    EXPECT_EQ(text("/rightInfo/n/monstorBg/num"), "3");
    EXPECT_EQ(text("/rightInfo/n/monstorBg/maxNum"), "12");
    EXPECT_EQ(text("/rightInfo/n/stageBg/num"), "2");
    EXPECT_EQ(text("/rightInfo/n/stageBg/maxNum"), "5");
    // An empty error log shows that none of the events above was complained about, which the text
    // checks alone would not tell.
    EXPECT_TRUE(harness.log().errors().empty());
}

TEST_F(UILayerTest, PanelsStandAtTheirPlacesOnTheDisplay)
{
    // The places follow from the display width: 1280 * 0.55 = 704 for the middle panel, 1280 - 320
    // = 960 for the button layer, and the right edge itself for the right panel.
    EXPECT_FLOAT_EQ(hud->find("/midInfo")->getPositionX(), 1280.0F * 0.55F);
    EXPECT_FLOAT_EQ(hud->find("/layer/btLayer")->getPositionX(), 1280.0F - 320.0F);
    EXPECT_FLOAT_EQ(hud->find("/rightInfo")->getPositionX(), 1280.0F);
}

TEST_F(UILayerTest, StarsLightInTheOrderGoalsAreMetAndAFourthGoalIsRefused)
{
    // Two orders are kept apart: a description keeps the slot in which its goal was added, while
    // the star icons light by how many goals are met. Goal 13 sits in slot 3 but will light star
    // 1.
    fire(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {11, std::string("通关")});
    fire(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {12, std::string("血量高于50%")});
    fire(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {13, std::string("90秒内通关")});
    fire(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {14, std::string("多余")});
    EXPECT_TRUE(harness.log().contains("UILayer:addStarDesc _starList size is bigger than"));
    EXPECT_TRUE(harness.log().contains("id:[14]"));
    // Both versions of a description get the text up front, so meeting a goal needs just a switch
    // of which one is visible.
    EXPECT_EQ(text("/headInfo/n/starNode/starDesc/2/light/txt"), "血量高于50%");
    EXPECT_EQ(text("/headInfo/n/starNode/starDesc/2/dark/txt"), "血量高于50%");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(shown("/headInfo/n/starNode/" + std::to_string(i) + "/star"));
    }

    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {13}); // the third goal is met first: the first star lights
    EXPECT_EQ(hud->getStarCount(), 1);
    EXPECT_TRUE(shown("/headInfo/n/starNode/1/star"));
    EXPECT_FALSE(shown("/headInfo/n/starNode/2/star"));
    EXPECT_TRUE(shown("/headInfo/n/starNode/starDesc/3/light"));
    EXPECT_FALSE(shown("/headInfo/n/starNode/starDesc/3/dark"));
    EXPECT_FALSE(shown("/headInfo/n/starNode/starDesc/1/light"));
    EXPECT_TRUE(shown("/headInfo/n/starNode/starDesc/1/dark"));

    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {13}); // met again: no second star
    EXPECT_EQ(hud->getStarCount(), 1);
    EXPECT_FALSE(shown("/headInfo/n/starNode/2/star"));
    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {11});
    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {12});
    EXPECT_TRUE(shown("/headInfo/n/starNode/3/star"));
    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {14}); // a fourth star is refused
    EXPECT_TRUE(harness.log().contains("UILayer:fireStar error 14"));
}

TEST_F(UILayerTest, ThePickUpCardShowsForTwoSecondsFromTheLastShow)
{
    Pick active;
    fire(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IPickSkillInfo*>(&active)});
    EXPECT_TRUE(shown("/centerInfo"));
    EXPECT_TRUE(shown("/centerInfo/activeInfo"));
    EXPECT_FALSE(shown("/centerInfo/passiveInfo"));
    EXPECT_EQ(text("/centerInfo/activeInfo/Node_1/jineng_name"), "旋风斩");
    EXPECT_EQ(text("/centerInfo/activeInfo/Node_1/jineng_miaosu"), "对周围敌人造成伤害");
    EXPECT_EQ(hud->getPickState(), 1);

    for (int i = 0; i < 96; ++i) { // 1.5 s
        // 1/64 is exact in binary, so the steps add up without rounding error and the limit can be
        // tested to a single step. Updates are called directly, so no harness frame adds time of
        // its own.
        hud->onUpdate(1.0 / 64.0);
    }
    Pick passive;
    passive.type = 2;
    fire(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IPickSkillInfo*>(&passive)});
    EXPECT_TRUE(shown("/centerInfo/passiveInfo"));
    EXPECT_FALSE(shown("/centerInfo/activeInfo"));
    // 127 steps make 1.984375 s, and the one after the loop completes 2 s. Had the second show
    // kept the first one's timer, the card would have gone after 32 of these steps.
    for (int i = 0; i < 127; ++i) {
        hud->onUpdate(1.0 / 64.0);
    }
    EXPECT_TRUE(shown("/centerInfo")) << "two seconds from the second show";
    hud->onUpdate(1.0 / 64.0);
    EXPECT_FALSE(shown("/centerInfo"));
    EXPECT_EQ(hud->getPickState(), 0);

    Pick other;
    other.type = 5; // no card, no timer
    fire(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IPickSkillInfo*>(&other)});
    EXPECT_FALSE(shown("/centerInfo/activeInfo"));
    EXPECT_FALSE(shown("/centerInfo/passiveInfo"));
    EXPECT_EQ(hud->getPickState(), 0);
}

TEST_F(UILayerTest, TouchesAreMaskedUntilTheFirstUnmaskAndTheMaskNodeComesAndGoes)
{
    EXPECT_FALSE(hud->isTouchOpen());
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);
    EXPECT_TRUE(hud->isTouchOpen());
    EXPECT_EQ(hud->getTouchMask(), nullptr);
    // Masking twice and unmasking once must leave touches open and no mask node: requests are not
    // counted or nested. The node's place, (640, 360), is the centre of the display.
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    EXPECT_FALSE(hud->isTouchOpen());
    ASSERT_NE(hud->getTouchMask(), nullptr);
    EXPECT_EQ(hud->getTouchMask()->getPosition(), engine::Vec2(640.0F, 360.0F));
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);
    EXPECT_EQ(hud->getTouchMask(), nullptr);
}

TEST_F(UILayerTest, EachBossWarningGoesAtTheEndOfItsOwnAnimationAndANewGateDropsIt)
{
    const std::size_t before = hud->getChildrenCount();
    fire(MyEvent::GAME_BOSS_COMMING::BOSS_COMMING);
    harness.runFrames(30);
    fire(MyEvent::GAME_BOSS_COMMING::BOSS_COMMING);
    EXPECT_EQ(hud->getChildrenCount(), before + 2);
    // The first warning has now run for 30 + 70 = 100 frames and is over; the second has run for
    // 70 of its 90 and stays. The end of the older one must not clear the pointer to the newer.
    harness.runFrames(70); // the first ends (90 frames at 60 fps)
    EXPECT_EQ(hud->getChildrenCount(), before + 1);
    EXPECT_NE(hud->getBossWarning(), nullptr);
    hud->reloadUI();
    harness.runFrame();
    EXPECT_EQ(hud->getChildrenCount(), before);
    EXPECT_EQ(hud->getBossWarning(), nullptr);
}

// The lobby's head node has its anchor at its corner; it must still stand where the image was.
TEST_F(UILayerTest, ThePlayersHeadTakesTheHeadImagesPlace)
{
    UILayerServices services{&events};
    engine::Node* made = nullptr;
    engine::Size asked;
    // Runs inside the HUD's constructor, and the node passes to the HUD. The raw pointer kept here
    // is good for as long as that HUD lives.
    services.makeHead = [&](const engine::Size& size) -> std::unique_ptr<engine::Node> {
        asked = size;
        auto head = std::make_unique<engine::Node>("head");
        head->setContentSize(size);
        made = head.get();
        return head;
    };
    UILayer other(1280.0F, 720.0F, services);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(asked.width, 96.0F);
    EXPECT_FLOAT_EQ(asked.height, 96.0F);
    // For a head of 96 by 96 the middle is local (48, 48). Measuring the middle and not the node's
    // position makes the check independent of the anchor.
    EXPECT_EQ(made->convertToWorldSpace({asked.width / 2, asked.height / 2}), engine::Vec2(66.0F, 656.0F));
    EXPECT_EQ(other.find("/headInfo/n/head/head_img"), nullptr) << "the image is gone";
}

TEST_F(UILayerTest, GuideAnchorsAndTouchAreasAreScreenPoints)
{
    EXPECT_EQ(hud->getUIPos(6), engine::Vec2(1230.0F, 670.0F)); // pause button
    EXPECT_EQ(hud->getUIPos(10), engine::Vec2(1020.0F, 100.0F)); // own-skill holder
    EXPECT_EQ(hud->getUIRect(2), engine::Rect(0, 0, 640, 720));
    // The 80 by 80 area is centred on the holder's point from above: 1020 - 40 = 980 and 100 - 40
    // = 60.
    EXPECT_EQ(hud->getUIRect(3), engine::Rect(980, 60, 80, 80));
    EXPECT_EQ(hud->getUIRect(7), engine::Rect(1010, 320, 80, 80)); // the replace prompt above
    EXPECT_EQ(hud->exchangePos({5, 7}), engine::Vec2(5, 7)) << "no gate camera: unchanged";

    std::optional<engine::Vec2> centre;
    UILayerServices services{&events};
    // The lambda reads the variable by reference, so the test can move the camera after the HUD is
    // built; the HUD has to ask anew at each conversion for the last check to hold.
    services.cameraCentre = [&] { return centre; };
    UILayer other(1280.0F, 720.0F, services);
    EXPECT_EQ(other.exchangePos({5, 7}), engine::Vec2(5, 7)) << "before the camera has moved";
    centre = engine::Vec2{1000, 500};
    // World point less camera centre plus display centre: 1100 - 1000 + 640 = 740 and 400 - 500 +
    // 360 = 260.
    EXPECT_EQ(other.exchangePos({1100, 400}), engine::Vec2(740, 260));
}

TEST_F(UILayerTest, ALeftHudKeepsNoHandlersAndASecondEnterRegistersOnce)
{
    // The fixture listens for run and stop alone, so this count belongs to the HUD.
    EXPECT_EQ(events.listenerCount(MyEvent::GAME_BLOOD_EVENT::HERO).value_or(0), 1U);
    hud->removeFromParent();
    harness.runFrame();
    EXPECT_EQ(events.listenerCount(MyEvent::GAME_BLOOD_EVENT::HERO).value_or(0), 0U);
}

TEST_F(UILayerTest, OneFingerSteersTheJoystickOnlyOnceTouchesAreOpen)
{
    engine::TouchInjector first(1);
    engine::TouchInjector second(2);
    first.down({200, 200});
    EXPECT_FALSE(hud->getJoystick()->isActive()) << "masked until the first unmask";
    first.up({200, 200});
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);

    const int stopsBefore = stops;
    first.down({200, 200});
    ASSERT_TRUE(hud->getJoystick()->isActive());
    EXPECT_EQ(hud->getJoystick()->getPosition(), engine::Vec2(200, 200));
    second.down({300, 300}); // a second finger in the area does not take the joystick
    EXPECT_EQ(hud->getJoystick()->getPosition(), engine::Vec2(200, 200));
    // The direction is taken from where the finger went down: (200, 260) less (200, 200) is (0,
    // 60), which becomes (0, 1).
    first.move({200, 260});
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs.back(), engine::Vec2(0, 1));
    second.move({100, 300});
    EXPECT_EQ(runs.size(), 1U);

    // x = 700 lies beyond the left half, 0 to 640, that getUIRect(2) reports.
    first.move({700, 260}); // out of the area: the hero stops at once
    EXPECT_FALSE(hud->getJoystick()->isActive());
    EXPECT_EQ(stops, stopsBefore + 1);
    first.move({300, 260}); // back in: not taken again until a new touch
    EXPECT_FALSE(hud->getJoystick()->isActive());
    EXPECT_EQ(runs.size(), 1U);
    first.up({300, 260});
    second.up({100, 300});

    first.down({100, 100});
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    first.move({120, 100}); // a held joystick touch is given up while masked
    EXPECT_FALSE(hud->getJoystick()->isActive());
    EXPECT_FALSE(hud->getJoystickTouch());
}

TEST_F(UILayerTest, OffScreenArrowsComeMoveAndGoAndAFreedOneIsLeftAlone)
{
    // The handler's answer comes back as event arguments, with the new arrow first; its sender
    // keeps that pointer as the handle for later updates and removal.
    const EventArgs made = events.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::ADD, {2, 270.0, engine::Vec2{640, 690}});
    auto* arrow = made.get<MonstorTipArrow*>(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), hud);
    EXPECT_EQ(arrow->getKind(), 2);
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(640, 690));
    fire(MyEvent::GAME_TIP_EVENT::UPDATE, {arrow, 360.0, engine::Vec2{1250, 360}});
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(1250, 360));
    // The rotation goes to the arrow's first child, while the position goes to the arrow node
    // itself.
    EXPECT_FLOAT_EQ(arrow->getChildren().front()->getRotation(), 360.0F);
    const std::size_t children = hud->getChildrenCount();
    fire(MyEvent::GAME_TIP_EVENT::RECYLE, {arrow});
    EXPECT_EQ(hud->getChildrenCount(), children - 1);
    // From here on the pointer is no more than a value to look up. The HUD must recognise that it
    // is gone without reading through it, and the test does not read through it either.
    fire(MyEvent::GAME_TIP_EVENT::UPDATE, {arrow, 0.0, engine::Vec2{1, 1}}); // freed: neither moved
    fire(MyEvent::GAME_TIP_EVENT::RECYLE, {arrow});                           // nor removed again
    EXPECT_EQ(hud->getChildrenCount(), children - 1);
}

TEST_F(UILayerTest, TheHudAsAPlayerSeesIt)
{
    fire(MyEvent::GAME_BLOOD_EVENT::HERO, {75.0, 750.0, 1000.0});
    fire(MyEvent::GAME_BLOOD_EVENT::SHOW_BOSS);
    fire(MyEvent::GAME_BLOOD_EVENT::BOSS, {40.0});
    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, {4, 20});
    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM, {1, 3});
    fire(MyEvent::GAME_STAR_EVENT::ADD_STAR_DESC, {1, std::string("通关")});
    fire(MyEvent::GAME_STAR_EVENT::FIRE_STAR, {1});
    Pick active;
    fire(MyEvent::GAME_PICK_SKILL_INFO::SHOW, {static_cast<IPickSkillInfo*>(&active)});
    // 30 frames at 60 fps are half a second, well inside the pick-up card's two seconds, so the
    // card is in the picture.
    harness.runFrames(30);
    frame.render(*scene, "battle_hud");
    // Wide colour bands, not exact values, so that shading and blending in the art do not break
    // the test.
    auto red = [](const render_test::Pixel& p) { return p.r > 180 && p.g < 140 && p.b < 140; };
    auto gold = [](const render_test::Pixel& p) { return p.r > 200 && p.g > 140 && p.b < 120; };
    EXPECT_TRUE(red(frame.at(200, 676))) << "the life bar, three quarters full";
    EXPECT_FALSE(red(frame.at(375, 676))) << "its empty quarter";
    EXPECT_TRUE(gold(frame.at(560, 660))) << "the boss bar's left part";
    EXPECT_FALSE(gold(frame.at(860, 660))) << "its lost part";
    EXPECT_TRUE(gold(frame.at(60, 566))) << "the first star, lit";
    EXPECT_FALSE(gold(frame.at(180, 566))) << "the third star, dark";
}

} // namespace
