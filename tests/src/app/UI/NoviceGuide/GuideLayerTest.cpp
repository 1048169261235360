// The battle guide's overlay over the battle HUD: how each record shows, advances and filters
// touches, the voice periods, the guide's own pause, clearing, the skip button, and how the
// overlay looks.
#include "app/UI/NoviceGuide/GuideLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NoviceGuideMgr/NoviceGuideData.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "support/battle/BattleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using K = GuideStepKind;
using engine::Rect;
using engine::Size;
using engine::Vec2;
// Fills a field that a record leaves out. Fields are found by their position, so a gap has to be
// filled or the later values would slide into the wrong places.
const GuideValue none{};

GuideStep step(K kind, std::vector<GuideValue> values = {}) { return GuideStep(kind, std::move(values)); }
// The delay is in milliseconds: 1500 moves the dialog on after 1.5 s. Without one the field stays
// empty and the dialog has no time of its own.
GuideStep dialog(const std::string& text, std::optional<double> delay, int side = 2)
{
    return step(K::DIALOG, {101.0, text, std::string("hero_100111"), delay ? GuideValue(*delay) : none, double(side)});
}
// The tip's offset of -60, -50 hangs the bubble below the target. With no time in after, the
// spotlight waits for a tap, which the tests use when no timer may interfere.
GuideStep spotlight(Vec2 at, Vec2 scale, const std::string& tip, std::optional<double> after)
{
    return step(K::SPOTLIGHT, {at, scale, tip, Vec2{-60, -50}, Size{300, 0}, std::string("PY_002"),
                               after ? GuideValue(*after) : none});
}
// A tap target with a finger; a voice and its time when given.
GuideStep tapTarget(Vec2 at, Rect area, std::optional<std::string> voice = std::nullopt, double voiceMs = 0)
{
    // The finger stands at the target plus 50, 10 and the bubble's top left corner at the target
    // plus -60, 250. The voice time is written even without a voice, as 0, so the record keeps its
    // length.
    return step(K::TAP_TARGET, {at, std::string("按住摇杆移动"), Vec2{-60, 250}, Size{300, 0}, 1.0, Vec2{50, 10},
                                area, voice ? GuideValue(*voice) : none, voiceMs});
}
// With flag 1 a touch inside the rectangle advances the waiting step and still reaches the HUD.
// With flag 2 the rectangle lets touches through without advancing anything.
GuideStep touchRect(Rect rect, int flag) { return step(K::TOUCH_RECT, {rect, double(flag)}); }
// 1 takes the guide's own pause and 0 gives it back. The record shows nothing, so the list runs
// straight on to the next one.
GuideStep pause(int flag) { return step(K::GUIDE_PAUSE, {double(flag)}); }
GuideStep arrowTip(const std::string& text, K kind = K::ARROW_TIP_UNTIL_EMPTY) { return step(kind, {none, text}); }

// Puts the overlay on the real HUD of a running battle world, while the services it calls are
// lambdas that write into the members below. Tests feed it records with guideIndex, touch it
// through the injector, and compare what was called, what was spoken and which touches came
// through to the probe underneath.
class GuideLayerTest : public ::testing::Test {
protected:
    // The touch dispatcher is one object shared by the whole process, so it is emptied before the
    // scene adds its listeners, and again at the end, to keep tests apart. The scene change needs
    // a frame to take effect before the OPEN event is fired and the HUD is used.
    GuideLayerTest()
    {
        engine::TouchDispatcher::instance().reset();
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.scenes->gotoGameScene();
        world.harness.runFrame();
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::OPEN);
        // What reaches the controls under the overlay.
        auto below = std::make_unique<engine::TouchListener>();
        // Records the touch and returns false, so the probe does not claim it and the HUD's own
        // controls can still answer.
        below->onTouchBegan = [this](engine::Touch& touch) {
            reached.push_back(touch.getLocation());
            return false;
        };
        // Just under the overlay's draw order, above the screen's own controls.
        engine::Node* probe = hud().addChild(engine::Node::create());
        probe->setGlobalZOrder(1100.0F);
        engine::TouchDispatcher::instance().addListener(std::move(below), probe);
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLOSE_GUIDE, [this](const EventTarget&, const EventArgs&) { ++closes; }, this);
    }
    // This body runs before the members are destroyed, so the event manager is still there to
    // unregister from, and UIUTIL drops its pointer to the audio manager before that object goes.
    ~GuideLayerTest() override
    {
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::CLOSE_GUIDE, this);
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
    }

    UILayer& hud() { return *world.scenes->hud(); }
    // Built at the first call and owned by the HUD afterwards; _layer only points at it. The
    // lambdas read opening and map when they are called, so a test may set those at any time
    // before the step that needs them.
    GuideLayer& layer()
    {
        if (_layer == nullptr) {
            GuideLayer::Services services{
                .events = &world.eventMgr,
                .pauseGame = [this] { calls.push_back("pause"); },
                .resumeGame = [this] { calls.push_back("resume"); },
                .setWaves = [this](bool p) { calls.push_back(p ? "waves off" : "waves on"); },
                .skipStage = [this] { calls.push_back("skip"); },
                .mapNode = [this] { return map; },
                .openingList = [this] { return opening; },
                .playVoice = [this](const std::string& v) { voices.push_back(v); },
                .stopAllSound = [this] { ++stops; }};
            _layer = hud().addChild(std::make_unique<GuideLayer>(std::move(services)));
            // The layer joins the HUD after the HUD has its camera mask, so the mask is handed on,
            // children included, to have the same camera draw both.
            _layer->setCameraMask(hud().getCameraMask(), true);
        }
        return *_layer;
    }
    // Turns seconds into whole frames at 64 a second, rounded to the nearest: 0.6 s is 38.4 frames
    // and runs 38, about 0.59 s. Checks near a timer need a margin of at least a frame.
    void run(double seconds) { world.harness.runFrames(static_cast<int>(seconds * 64.0 + 0.5)); }
    // A tap, then time for the debounce to clear.
    void tap(Vec2 p)
    {
        finger.tap(p);
        run(0.6);
    }
    // Judges by the growth of reached, so touches from before do not count. Each call also spends
    // about 0.6 s of guide time, which the voice timings in the tests below include.
    bool reachedBelow(Vec2 p)
    {
        const std::size_t before = reached.size();
        tap(p);
        return reached.size() > before;
    }
    // Gives null when no layer exists, when no step is shown and when the step lacks such a child.
    // It reads _layer directly, so asking never creates the overlay.
    engine::Node* inStep(const std::string& name) const
    {
        engine::Node* node = _layer != nullptr ? _layer->getCurNode() : nullptr;
        return node != nullptr ? node->getChildByName(name) : nullptr;
    }

    // Declared ahead of the world, so it is built first and destroyed last: the render target
    // outlives the nodes drawn into it.
    render_test::OffscreenFrame frame;
    battle_harness::BattleWorld world;
    engine::TouchInjector finger;
    GuideStepList opening;
    engine::Node* map = nullptr;
    // Pause, resume, waves and skip share one list, so a test checks their order among each other
    // and not just how often each came.
    std::vector<std::string> calls;
    std::vector<std::string> voices;
    std::vector<Vec2> reached;
    int stops = 0;
    int closes = 0;
    GuideLayer* _layer = nullptr;
};

// The left half of the 1280 x 720 screen; kLeft lies inside it and kRight outside, so one pair of
// taps shows both what passes and what is blocked.
const Rect kLeftHalf{0, 0, 640, 720};
const Vec2 kLeft{300, 150};
const Vec2 kRight{1000, 300};

TEST_F(GuideLayerTest, OpeningDimsPausesShowsTheBannerThenRunsTheFirstListAfterASecondAndAHalf)
{
    // Times are in milliseconds. The first record comes at 1.5 s and the dialog ends 1.5 s later,
    // at 3.0 s; the checks fall at about 1.4, 1.6 and 3.1 s, on either side of these moments.
    opening = {dialog("你好", 1500), spotlight({200, 600}, {1.5F, 0.7F}, "生命值", 3500)};
    layer().startGuide();
    EXPECT_TRUE(layer().isMaskShown());
    EXPECT_EQ(layer().getStencil()->getScaleX(), 0.0F) << "all dimmed";
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    EXPECT_FALSE(layer().holdsPause()) << "the opening's pause is not the guide's own";
    // The index is the number of the record reached, counted from 1, so 0 means that the list has
    // not begun.
    EXPECT_EQ(layer().getIndex(), 0);
    run(1.4);
    EXPECT_EQ(layer().getIndex(), 0);
    run(0.2);
    EXPECT_EQ(layer().getIndex(), 1);
    ASSERT_NE(inStep("text"), nullptr) << "the dialog";
    // The dialog moves on by itself after its time; the spotlight cuts the hole at its target.
    run(1.5);
    EXPECT_EQ(layer().getIndex(), 2);
    EXPECT_EQ(layer().getStencil()->getPosition(), (Vec2{200, 600}));
    EXPECT_FLOAT_EQ(layer().getStencil()->getScaleX(), 1.5F);
    EXPECT_FLOAT_EQ(layer().getStencil()->getScaleY(), 0.7F);
    EXPECT_EQ(voices, std::vector<std::string>{"PY_002"});
    EXPECT_NE(inStep("tips"), nullptr);
}

TEST_F(GuideLayerTest, AnEmptyOpeningListLeavesTheBattleRunningAndUndimmed)
{
    layer().startGuide();
    EXPECT_FALSE(layer().isMaskShown());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(world.harness.log().contains("the opening list is empty"));
}

TEST_F(GuideLayerTest, ATapOnTheMaskAdvancesAtOnceItsTimerNeverFiresAndASecondTapWithinHalfASecondDoesNothing)
{
    layer().guideIndex({spotlight({200, 600}, {1, 1}, "a", 3000), spotlight({300, 600}, {1, 1}, "b", 3000),
                        spotlight({400, 600}, {1, 1}, "c", 3000), spotlight({500, 600}, {1, 1}, "d", 3000)});
    // Taps through the injector directly, because the fixture's tap() waits 0.6 s and would hide
    // the half second during which a second tap is ignored.
    finger.tap(kRight);
    EXPECT_EQ(layer().getIndex(), 2);
    EXPECT_TRUE(reached.empty()) << "the mask takes every touch";
    run(0.3);
    finger.tap(kRight);
    EXPECT_EQ(layer().getIndex(), 2) << "within 0.5 s";
    run(0.3);
    finger.tap(kRight);
    EXPECT_EQ(layer().getIndex(), 3);
    // Record 2's timer went with its node: at 3 s from its start nothing more happens, and
    // record 3's own timer moves it on at its time.
    run(2.6);
    // Record 2 started at the first tap and would have ended at 3.0 s; record 3 started at about
    // 0.6 s and ends at about 3.6 s. This check falls at about 3.2 s, between the two, so a timer
    // left over from record 2 would show as index 4.
    EXPECT_EQ(layer().getIndex(), 3);
    run(0.5);
    EXPECT_EQ(layer().getIndex(), 4);
}

TEST_F(GuideLayerTest, ATapTargetsVoiceTakesEveryTouchThenItsRectangleReachesTheHudAndOnlyThePressReportAdvances)
{
    // guideIndex runs records until one has to wait. The pause leads straight to the tap target,
    // so the index is 2; after the press, the rectangle and the end of the pause run at once and
    // the arrow tip, the fifth, waits.
    layer().guideIndex({pause(1), tapTarget(kLeft, kLeftHalf, "PY_014", 4500), touchRect(kLeftHalf, 1), pause(0),
                        arrowTip("tips13")});
    EXPECT_EQ(layer().getIndex(), 2);
    EXPECT_FALSE(layer().isMaskShown());
    EXPECT_EQ(voices, std::vector<std::string>{"PY_014"});
    EXPECT_FALSE(inStep("finger")->isVisible()) << "no finger while the voice plays";
    EXPECT_TRUE(inStep("tips")->isVisible());
    EXPECT_FALSE(reachedBelow(kLeft));
    EXPECT_FALSE(reachedBelow(kRight));
    layer().nextStepByPushBtn();
    EXPECT_EQ(layer().getIndex(), 2) << "nothing advances during the voice";
    // The two taps above used about 1.2 s, so this reaches about 4.6 s, just past the voice's 4500
    // ms.
    run(3.4);
    // Voice over: the finger shows, the bubble goes; the rectangle passes, the rest is blocked.
    EXPECT_TRUE(inStep("finger")->isVisible());
    EXPECT_FALSE(inStep("tips")->isVisible());
    EXPECT_TRUE(reachedBelow(kLeft));
    EXPECT_FALSE(reachedBelow(kRight));
    EXPECT_EQ(layer().getIndex(), 2) << "a pass, not an advance";
    // Stands for the HUD telling that its control was pressed. The touch itself passes through
    // without advancing, so a press that the control did not accept leaves the step waiting.
    layer().nextStepByPushBtn();
    EXPECT_EQ(layer().getIndex(), 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    // The arrow tip waits on the advance rectangle: a touch there advances and still moves the joystick.
    EXPECT_TRUE(reachedBelow(kLeft));
    EXPECT_EQ(layer().getIndex(), 6);
}

TEST_F(GuideLayerTest, PassRectanglesLetTouchesThroughWheneverTheMaskIsDownAndNoVoiceHolds)
{
    const Rect pauseButton{1200, 640, 60, 60};
    const Vec2 onPause{1230, 670};
    // The tap on the spotlight runs the other two records in one go: the rectangle is stored,
    // END_INTRO takes the mask and the step's node away, and the index stops at 3.
    layer().guideIndex({spotlight({200, 600}, {1, 1}, "a", std::nullopt), touchRect(pauseButton, 2),
                        step(K::END_INTRO)});
    EXPECT_FALSE(reachedBelow(onPause)) << "the mask is shown";
    EXPECT_EQ(layer().getIndex(), 3);
    EXPECT_FALSE(layer().isMaskShown());
    EXPECT_EQ(layer().getCurNode(), nullptr);
    EXPECT_TRUE(reachedBelow(onPause));
    EXPECT_EQ(layer().getIndex(), 3);
    // Also while a tap target waits on another control; not during its voice.
    layer().guideIndex({tapTarget(kLeft, kLeftHalf, "PY_014", 1000)});
    EXPECT_FALSE(reachedBelow(onPause));
    // With the 0.6 s spent by the tap before, this comes to about 1.1 s and passes the voice's
    // 1000 ms. The touch then gets through by the rectangle of the earlier list: a new list does
    // not drop pass rectangles.
    run(0.5);
    EXPECT_TRUE(reachedBelow(onPause));
    EXPECT_FALSE(reachedBelow(kRight));
}

TEST_F(GuideLayerTest, TheGuidesOwnPauseOutlastsThePausePopUpsContinue)
{
    layer().guideIndex({pause(1), arrowTip("a", K::ARROW_TIP)});
    EXPECT_TRUE(layer().holdsPause());
    // CanclePause is the route of the pop-up's continue. It must not resume while the guide holds
    // its own pause, or the battle would run on under a step that relies on it standing still.
    layer().CanclePause();
    EXPECT_EQ(calls, std::vector<std::string>{"pause"}) << "still paused";
    layer().guideIndex({pause(0), arrowTip("b", K::ARROW_TIP)});
    layer().CanclePause();
    // The first resume comes from the pause(0) record, the second from CanclePause, which is free
    // to resume once the guide no longer holds the pause.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "resume"}));
}

TEST_F(GuideLayerTest, AnArrowTipsVoicePausesTheBattleAfterATenthAndResumesItAfterTheVoiceTime)
{
    engine::Node* mapNode = hud().addChild(engine::Node::create());
    // Set before the list runs, since the arrow asks the mapNode service for its parent when the
    // record is shown.
    map = mapNode;
    layer().guideIndex({step(K::ARROW_TIP, {Vec2{500, 300}, std::string("拾取"), Size{300, 0}, Vec2{0, 60}, none,
                                            Vec2{800, 900}, std::string("PY_017"), 3500.0})});
    ASSERT_NE(layer().getArrow(), nullptr);
    EXPECT_EQ(layer().getArrow()->getParent(), mapNode) << "it moves with the map";
    // The map point 800, 900 plus the arrow's offset 0, 60.
    EXPECT_EQ(layer().getArrow()->getPosition(), (Vec2{800, 960}));
    EXPECT_TRUE(layer().swallowsTouches());
    // Touches are taken from the first moment, but the pause waits a tenth of a second, so nothing
    // has been called yet.
    EXPECT_TRUE(calls.empty());
    run(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    // Brings the time to about 3.61 s, past the tenth and the voice's 3.5 s together.
    run(3.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(layer().swallowsTouches());
    // Without a tip offset the bubble stands centred near the top, without pointer.
    engine::Node* tips = inStep("tips");
    EXPECT_EQ(tips->getPosition(), (Vec2{640, 620}));
    EXPECT_FALSE(tips->getChildByName("pointer")->isVisible());
}

TEST_F(GuideLayerTest, AReplacedRecordEndsItsVoicePeriodSoTouchesAreNotTakenForever)
{
    layer().guideIndex({pause(1), tapTarget(kLeft, kLeftHalf, "PY_014", 4500)});
    EXPECT_TRUE(layer().swallowsTouches());
    // The replaced tap target takes its timer with it, so nothing would end the voice period
    // later; starting the new list has to end it. The guide's own pause belongs to no single
    // record and stays until a pause(0).
    layer().guideIndex({arrowTip("tips13")});
    EXPECT_FALSE(layer().swallowsTouches());
    EXPECT_TRUE(layer().holdsPause());
}

TEST_F(GuideLayerTest, ClearingActsOnlyWhereItShould)
{
    // The field emptyField is the argument of removeCurNode: true for the report that no monsters
    // are left, false for an ordinary clearing such as a pick-up. The field cleared says whether
    // the step's node must be gone afterwards.
    struct Case {
        const char* name;
        GuideStepList list;
        bool emptyField;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {"an empty field while a tap target waits", {tapTarget(kLeft, kLeftHalf)}, true, false},
        {"an empty field on an arrow tip until empty", {arrowTip("tips13")}, true, true},
        {"an empty field on a plain arrow tip", {arrowTip("tips13", K::ARROW_TIP)}, true, false},
        {"an ordinary clearing of a tap target", {tapTarget(kLeft, kLeftHalf)}, false, true},
        {"any clearing while touches are taken", {tapTarget(kLeft, kLeftHalf, "PY_014", 4500)}, false, false},
    };
    for (const Case& c : cases) {
        layer().guideIndex(c.list);
        ASSERT_NE(layer().getCurNode(), nullptr) << c.name;
        layer().removeCurNode(c.emptyField);
        EXPECT_EQ(layer().getCurNode() == nullptr, c.cleared) << c.name;
        // Longer than the 4500 ms voice, so no timer of one case can still run in the next.
        run(5.0);
    }
}

TEST_F(GuideLayerTest, HoldKeepsTheFingerTheBubbleAndTheTouchRectangle)
{
    layer().guideIndex({tapTarget(kLeft, kLeftHalf), step(K::HOLD)});
    engine::Node* shown = layer().getCurNode();
    // The press moves on to HOLD, which keeps the node of the step before instead of replacing it.
    // That is why the same pointer is expected below, while the rectangle of the tap target is
    // already spent.
    layer().nextStepByPushBtn();
    EXPECT_EQ(layer().getIndex(), 2);
    EXPECT_EQ(layer().getCurNode(), shown);
    EXPECT_NE(inStep("finger"), nullptr);
    EXPECT_FALSE(layer().getOnlyTouchArea().has_value()) << "the press report used it up";
    // In the lobby's way a hold comes while the rectangle stands.
    layer().guideIndex({step(K::HOLD)});
    layer().guideIndex({tapTarget(kLeft, kLeftHalf)});
    EXPECT_EQ(layer().getOnlyTouchArea(), std::optional<Rect>(kLeftHalf));
}

TEST_F(GuideLayerTest, TheSkipButtonTakesItsTouchesAboveTheMaskAndAsksToLeaveTheStage)
{
    // Neither spotlight has a time, so a change of the index could come from nothing but the tap.
    layer().guideIndex({spotlight({200, 600}, {1, 1}, "a", std::nullopt), spotlight({200, 600}, {1, 1}, "b", std::nullopt)});
    // Even with every touch taken by the overlay, the skip button has to get its own.
    layer().setTouchSwallow(true);
    tap({1130, 620});
    EXPECT_EQ(calls, std::vector<std::string>{"skip"});
    EXPECT_EQ(layer().getIndex(), 1) << "the skip tap does not move the step on";
    layer().hideSkipBtn();
    tap({1130, 620});
    EXPECT_EQ(calls, std::vector<std::string>{"skip"});
}

TEST_F(GuideLayerTest, SwallowWavesAndFinishRecords)
{
    // The first three records show nothing and run through at once, so the arrow tip waits at
    // index 4.
    layer().guideIndex({step(K::WAVES, {1.0}), step(K::WAVES, {0.0}), step(K::SWALLOW, {1.0}), arrowTip("a", K::ARROW_TIP)});
    EXPECT_EQ(calls, (std::vector<std::string>{"waves off", "waves on"}));
    EXPECT_TRUE(layer().swallowsTouches());
    EXPECT_FALSE(reachedBelow(kLeft));
    // The list has four records, so 5 is one past the last: the tap ended the list and took the
    // tip away with it.
    EXPECT_EQ(layer().getIndex(), 5) << "a tap advances while every touch is taken";
    layer().guideIndex({step(K::FINISH)});
    EXPECT_EQ(closes, 1);
    // An empty list runs nothing; past the end nothing runs either.
    layer().guideIndex({});
    layer().nextStepByPushBtn();
    EXPECT_EQ(closes, 1);
}

TEST_F(GuideLayerTest, TheBubblesPointerFollowsTheOffset)
{
    struct Case {
        Vec2 offset;
        bool keepLeft;
        bool onRight;
        bool pointsUp;
    };
    // An offset upward puts the box above the target, so the pointer hangs at its lower edge; an
    // offset downward puts the box below and flips the pointer to the top. The offset of -320
    // moves the pointer to the right end, while keepLeft holds it at 65 from the left even at
    // -205.
    for (const Case& c : {Case{{-60, 250}, false, false, false}, Case{{-320, 180}, false, true, false},
                          Case{{-205, -65}, true, false, true}, Case{{-60, -50}, false, false, true}}) {
        std::unique_ptr<engine::Node> tips = layer().createTips("提示", Size{200, 0}, {600, 300}, c.offset, true, c.keepLeft);
        const Size box = tips->getContentSize();
        EXPECT_EQ(tips->getPosition(), (Vec2{600 + c.offset.x, 300 + c.offset.y}));
        // The anchor is the top left corner, so target plus offset names that corner and the box
        // grows to the right and down from it.
        EXPECT_EQ(tips->getAnchorPoint(), (Vec2{0, 1}));
        engine::Node* pointer = tips->getChildByName("pointer");
        EXPECT_FLOAT_EQ(pointer->getPositionX(), c.onRight ? box.width - 65 : 65) << c.offset.x;
        EXPECT_FLOAT_EQ(pointer->getPositionY(), c.pointsUp ? box.height + 5 : 5) << c.offset.y;
        EXPECT_FLOAT_EQ(pointer->getScaleY(), c.pointsUp ? -1.0F : 1.0F);
        EXPECT_GE(box.width, 280.0F) << "the text's width plus the margins";
    }
    // The fifth argument asks for the pointer; without it the child still exists and is merely
    // hidden.
    EXPECT_FALSE(layer().createTips("x", std::nullopt, {}, {}, false, false)->getChildByName("pointer")->isVisible());
}

// Where a node's picture stands on the screen (a node outside the tree: in its own parent's
// coordinates).
Rect worldRect(const engine::Node& node)
{
    const Size size = node.getContentSize();
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({size.width, size.height});
    // A pointer flipped by a scale of -1 has its corners swapped. Taking the smaller coordinate
    // and the absolute difference keeps the rectangle proper: corners at y 40 and 10 give an
    // origin of 10 and a height of 30.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// A bubble's box with the lamp and the pointer that stick out of it.
Rect coverOf(const engine::Node& tips)
{
    Rect cover = worldRect(tips).unionWithRect(worldRect(*tips.getChildByName("lamp")));
    const engine::Node* pointer = tips.getChildByName("pointer");
    // A hidden pointer takes no room on the screen and must not widen the cover. For a visible one
    // its picture is measured, which is the child named image.
    if (pointer->isVisible()) {
        cover = cover.unionWithRect(worldRect(*pointer->getChildByName("image")));
    }
    return cover;
}

::testing::AssertionResult onScreen(const Rect& box)
{
    // The limits are inclusive, because a bubble that was moved in stops exactly on the edge.
    if (box.origin.x >= 0 && box.origin.y >= 0 && box.origin.x + box.size.width <= 1280 &&
        box.origin.y + box.size.height <= 720) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "box at (" << box.origin.x << ", " << box.origin.y << ") sized "
                                         << box.size.width << " x " << box.size.height;
}

TEST_F(GuideLayerTest, ABubbleNearAnEdgeIsMovedInWholeAndItsPointerKeepsItsPlace)
{
    struct Case {
        Vec2 point;
        Vec2 offset;
        bool movesX; // else it stays where the offset puts it
        bool movesY;
    };
    const std::string text = "点击这里，进入英雄和装备界面。";
    const Size size = layer().createTips(text, std::nullopt, {600, 300}, {-60, 250}, true, false)->getContentSize();
    // For the first case, 160, 70 plus -220, 120 puts the corner at x -60, off the left edge, so
    // the box must move sideways and keep its height. The last case has room on all sides and must
    // stay exactly where the offset puts it.
    for (const Case& c : {Case{{160, 70}, {-220, 120}, true, false}, Case{{1250, 300}, {-60, 250}, true, false},
                          Case{{600, 700}, {-60, 250}, false, true}, Case{{600, 10}, {-60, -50}, false, true},
                          Case{{30, 700}, {-60, 250}, true, true}, Case{{600, 300}, {-60, 250}, false, false}}) {
        const Vec2 asGiven = c.point + c.offset;
        // Where the pointer sits in a box that has room.
        const float pointerInBox = layer()
                                       .createTips(text, std::nullopt, {600, 300}, c.offset, true, false)
                                       ->getChildByName("pointer")
                                       ->getPositionX();
        std::unique_ptr<engine::Node> tips = layer().createTips(text, std::nullopt, c.point, c.offset, true, false);
        EXPECT_EQ(tips->getContentSize(), size) << "the same box";
        const Rect cover = coverOf(*tips);
        EXPECT_TRUE(onScreen(cover)) << c.point.x << ", " << c.point.y;
        // Moved no further than the screen needs: up to the edge it crossed.
        if (c.movesX) {
            // It is the cover and not the box that has to touch the edge, since the lamp and the
            // pointer stick out of the box.
            EXPECT_TRUE(cover.getMinX() == 0 || cover.getMaxX() == 1280) << c.point.x << ", " << c.point.y;
        } else {
            EXPECT_EQ(tips->getPositionX(), asGiven.x);
        }
        if (c.movesY) {
            EXPECT_TRUE(cover.getMinY() == 0 || cover.getMaxY() == 720) << c.point.x << ", " << c.point.y;
        } else {
            EXPECT_EQ(tips->getPositionY(), asGiven.y);
        }
        // Moved sideways, the pointer stays over the point it stood over, or as near as it
        // comes while it keeps 65 from the box's ends.
        const float left = tips->getPositionX();
        // For the target at 1250 the pointer wants x = 1190 + 65 = 1255. The box now ends at 1280
        // at the latest, so the pointer stops 65 before that end, at 1215 or less.
        EXPECT_FLOAT_EQ(left + tips->getChildByName("pointer")->getPositionX(),
                        std::clamp(asGiven.x + pointerInBox, left + 65, left + size.width - 65))
            << c.point.x << ", " << c.point.y;
    }
}

// The battle's own lists, built at the guide stage HUD's anchors and touch areas (a drop and a
// door in the middle of the field): every bubble stands whole on the screen.
class HudAnchors final : public INoviceGuideContext {
public:
    // Keeps a reference only, so the HUD has to outlive the context and the guide data that shares
    // it.
    explicit HudAnchors(UILayer& hud) : _hud(hud) {}
    bool isInGameScene() const override { return true; }
    bool isInPlazaScene() const override { return false; }
    Size screenSize() const override { return {1280, 720}; }
    std::optional<Vec2> hudPos(int anchor) const override
    {
        // The guide stage's HUD shows the joystick there from the start.
        return anchor == static_cast<int>(UILayer::HudAnchor::joystick) ? Vec2{300, 150} : _hud.getUIPos(anchor);
    }
    std::optional<Rect> hudRect(int area) const override { return _hud.getUIRect(area); }
    // Map points count as screen points here, so the fixed drop and door positions land in the
    // middle of the field whatever the camera shows.
    std::optional<Vec2> hudPointOfMap(Vec2 mapPoint) const override { return mapPoint; }
    std::optional<Vec2> liveDropPos() const override { return Vec2{700, 300}; }
    std::optional<Vec2> liveDoorPos() const override { return Vec2{1100, 400}; }
    std::optional<Vec2> settleAnchor(int) const override { return std::nullopt; }
    std::optional<GuideAnchor> plazaAnchor(int) const override { return std::nullopt; }
    std::optional<std::int64_t> currentHeroId() const override { return 1001; }

private:
    UILayer& _hud;
};

TEST_F(GuideLayerTest, EveryBattleBubbleAtTheHudsAnchorsStandsWholeOnTheScreen)
{
    NoviceGuideData data(NoviceGuideData::Sources{.config = &battle_harness::sharedConfig(),
                                                  .events = &world.eventMgr,
                                                  .live = std::make_shared<HudAnchors>(hud())});
    int bubbles = 0;
    for (int k = 1; k <= 15; ++k) {
        const GuideStepList list = data.buildBattleList(k);
        ASSERT_FALSE(list.empty()) << "list " << k;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const K kind = list[i].kind();
            if (kind != K::SPOTLIGHT && kind != K::TAP_TARGET && kind != K::ARROW_TIP &&
                kind != K::ARROW_TIP_UNTIL_EMPTY) {
                continue;
            }
            // Each record runs as a list of its own, so its bubble appears at once without playing
            // through the records before it.
            layer().guideIndex({list[i]});
            if (const engine::Node* tips = inStep("tips")) {
                ++bubbles;
                EXPECT_TRUE(onScreen(coverOf(*tips))) << "list " << k << ", record " << i + 1;
            }
        }
    }
    // The loop skips records without a bubble, so this floor keeps the test from passing when
    // hardly any bubble was made.
    EXPECT_GE(bubbles, 30) << "the tour's eleven and the steps' own";
}

// ---- how it looks over the HUD

class GuideLayerLookTest : public GuideLayerTest {
protected:
    void render(const std::string& name) { frame.render(*world.harness.director().getRunningScene(), name); }
};

TEST_F(GuideLayerLookTest, ADialogDimsTheBattleUnderItsTextBox)
{
    layer().guideIndex({dialog("欢迎来到新兵训练营，[1]！跟着提示熟悉战斗吧。", std::nullopt, 2)});
    world.harness.runFrames(2);
    render("guide_dialog");
    const render_test::Pixel box = frame.at(900, 100);
    EXPECT_TRUE(render_test::near(box, 0x1e, 0x2a, 0x3a, 40)) << "the text box";
    const render_test::Pixel portrait = frame.at(180, 240);
    EXPECT_GT(portrait.b, 150) << "the hero on the left";
    const render_test::Pixel dim = frame.at(640, 500);
    EXPECT_LT(dim.r + dim.g + dim.b, 300) << "the battle dimmed";
}

TEST_F(GuideLayerLookTest, ASpotlightCutsAHoleAtItsTargetWithItsBubbleBelow)
{
    const Vec2 pauseAt = hud().getUIPos(6);
    const Vec2 waves{1040, 670};
    // Creates the overlay before the first picture, so the pictures before and after differ by the
    // spotlight and not by the overlay's own controls.
    layer();
    world.harness.runFrames(2);
    frame.render(*world.harness.director().getRunningScene());
    const render_test::Pixel buttonBefore = frame.at(pauseAt.x, pauseAt.y);
    const render_test::Pixel wavesBefore = frame.at(waves.x, waves.y);
    layer().guideIndex({step(K::SPOTLIGHT, {pauseAt, Vec2{0.6F, 0.6F}, std::string("点击这里可以暂停游戏"),
                                            Vec2{-360, -50}, Size{300, 0}})});
    world.harness.runFrames(2);
    render("guide_spotlight");
    // The button stands in the hole as bright as before; the wave counter beside it is dimmed.
    const render_test::Pixel button = frame.at(pauseAt.x, pauseAt.y);
    EXPECT_TRUE(render_test::near(button, buttonBefore.r, buttonBefore.g, buttonBefore.b, 8));
    const render_test::Pixel wavesNow = frame.at(waves.x, waves.y);
    EXPECT_LT(wavesNow.r + wavesNow.g + wavesNow.b, (wavesBefore.r + wavesBefore.g + wavesBefore.b) * 2 / 3);
    // The wave counter must have been bright enough beforehand, or the comparison of its
    // brightness would say little.
    EXPECT_GT(wavesBefore.r + wavesBefore.g + wavesBefore.b, 60);
    // The bubble's corner is at -360, -50 from the button; this point lies 20 to the right of it
    // and 40 below, inside the white box.
    const render_test::Pixel bubble = frame.at(pauseAt.x - 340, pauseAt.y - 90);
    EXPECT_GT(bubble.r + bubble.g + bubble.b, 600) << "the white bubble below, to the left";
}

TEST_F(GuideLayerLookTest, ATapTargetShowsItsFingerAndBubbleOverTheUndimmedHud)
{
    // Where the HUD puts the joystick on the guide stage.
    const Vec2 joystick{300, 150};
    layer().guideIndex({tapTarget(joystick, kLeftHalf)});
    world.harness.runFrames(20);
    render("guide_tap_target");
    // The bubble's corner is at -60, 250 from the joystick, so this point lies 80 to the right of
    // it and 50 below, inside the box.
    const render_test::Pixel bubble = frame.at(joystick.x + 20, joystick.y + 200);
    EXPECT_GT(bubble.r + bubble.g + bubble.b, 600) << "the bubble above the joystick";
    const render_test::Pixel hand = frame.at(joystick.x + 50 + 30, joystick.y + 10 - 30);
    EXPECT_GT(hand.r + hand.g + hand.b, 600) << "the white finger below and to the right";
    const render_test::Pixel hudBar = frame.at(60, 620);
    EXPECT_GT(hudBar.b, 150) << "the HUD is not dimmed";
}

} // namespace
