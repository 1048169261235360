// The guide's root: which trigger starts which step, after which delay and under which
// condition, in the battle and in the lobby, and the completion messages of the lobby guides.
#include "app/UI/NoviceGuide/NoviceMainNode.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/UI/NoviceGuide/PlazaGuideLayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/input/TouchDispatcher.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace NG = MyEvent::NOVICE_GUIDE;
using K = GuideStepKind;

// A list that says which step it is: one tap-less record carrying k.
GuideStepList marked(int k) { return {GuideStep(K::ARROW_TIP_UNTIL_EMPTY, {GuideValue{}, std::string("step ") + std::to_string(k)})}; }

// Runs the root on a real event bus with lists that only name their step, so a test fires a report
// and sees in built which list was asked for, and in running() which one the layer took. The root
// itself belongs to the scene; the member only points at it.
class NoviceMainNodeTest : public ::testing::Test {
protected:
    NoviceMainNodeTest() { engine::TouchDispatcher::instance().reset(); }
    ~NoviceMainNodeTest() override { engine::TouchDispatcher::instance().reset(); }

    // The lambdas read the fixture's flags when they are called, so a test may change equipDue,
    // boxDue or emptyLobbyList after the root exists.
    NoviceMainNode::Services services()
    {
        NoviceMainNode::Services s;
        s.events = &events;
        s.manager = [this] { return &mgr; };
        s.battleList = [this](int k) {
            built.push_back(k);
            return marked(k);
        };
        // Two different answers: nullopt for a step outside 1 to 14, and an empty list for a known
        // step that has no records. The request is recorded in both cases.
        s.lobbyList = [this](int k) -> std::optional<GuideStepList> {
            built.push_back(k);
            if (k < 1 || k > 14) {
                return std::nullopt;
            }
            return emptyLobbyList ? GuideStepList{} : marked(k);
        };
        s.layer.events = &events;
        s.layer.setWaves = [this](bool pause) { waves.push_back(pause); };
        s.layer.pauseGame = [this] { ++pauses; };
        s.layer.resumeGame = [this] { ++resumes; };
        // Puts anchor n at x = 100 n, so a position tells which anchor was asked for: 200 is
        // anchor 2 and 1100 is anchor 11.
        s.hudPos = [](int anchor) { return engine::Vec2{100.0F * anchor, 300.0F}; };
        s.isEquipGuideDue = [this] { return equipDue; };
        s.isBoxGuideDue = [this] { return boxDue; };
        s.sendGuideComplete = [this](std::int64_t kind) { completions.push_back(kind); };
        return s;
    }
    NoviceMainNode& battleRoot()
    {
        root = scene->addChild(std::make_unique<NoviceMainNode>(services()));
        root->startStageNovice();
        return *root;
    }
    // Unlike the battle's root, this one is started before it joins the scene, because the lobby's
    // due guide begins as the root comes in.
    NoviceMainNode& lobbyRoot()
    {
        auto node = std::make_unique<NoviceMainNode>(services());
        node->startEquipNovice();
        root = scene->addChild(std::move(node));
        return *root;
    }
    void fire(std::string_view id) { events.fireEventByIDWithoutTarget(id); }
    void run(double seconds) { harness.runFrames(static_cast<int>(seconds * 64.0 + 0.5)); }
    // Flags of steps 1..k-1 set, so step k is due.
    void dueAt(int k)
    {
        // Writes all 17 flags and not just the ones below k, so flags set by an earlier case are
        // cleared again.
        for (int i = 1; i <= 17; ++i) {
            mgr.setIndexData(i, i < k ? 1 : 0);
        }
    }
    // The step the layer runs now, 0 for none.
    int running() const
    {
        const GuideLayer* layer = root->getStageLayer() != nullptr ? root->getStageLayer()
                                                                   : static_cast<GuideLayer*>(root->getEquipLayer());
        if (layer == nullptr || layer->getData().empty()) {
            return 0;
        }
        // The kind counts as field 1, so the second value of marked() is field 3. Dropping the
        // five characters of "step " leaves the number: "step 12" gives 12, and a record without
        // text gives 0.
        const std::string text = layer->getData().front().text(3).value_or("step 0");
        return std::stoi(text.substr(5));
    }

    // The bus outlives the harness: the root leaves it when the director shuts down.
    EventMgr events;
    testing_support::FrameHarness harness;
    // Needs the harness, so it has to stay declared after it.
    engine::Scene* scene = harness.startScene();
    NoviceGuideMgr mgr;
    NoviceMainNode* root = nullptr;
    std::vector<int> built;
    std::vector<bool> waves;
    std::vector<std::int64_t> completions;
    int pauses = 0;
    int resumes = 0;
    bool equipDue = false;
    bool boxDue = false;
    bool emptyLobbyList = false;
};

TEST_F(NoviceMainNodeTest, EachGateStartMarksTheTourButOnlyTheFirstRunsItWithItsTwoStandIns)
{
    NoviceMainNode& node = battleRoot();
    EXPECT_EQ(node.getGlobalZOrder(), 1200.0F);
    ASSERT_NE(node.getStageLayer(), nullptr);
    EXPECT_EQ(node.getStageLayer()->getGlobalZOrder(), 1200.0F);
    fire(NG::GAME_START);
    EXPECT_EQ(built, std::vector<int>{1});
    EXPECT_EQ(pauses, 1) << "the opening pauses the battle";
    EXPECT_TRUE(mgr.getNoviceIndex(1));
    ASSERT_NE(node.getChildByName("passTempUI"), nullptr);
    EXPECT_EQ(node.getChildByName("passTempUI")->getPosition(), (engine::Vec2{200, 300}));
    EXPECT_EQ(node.getChildByName("skillTempUI")->getPosition(), (engine::Vec2{1100, 300}));
    // The second gate: step 1 is marked again, nothing starts.
    fire(NG::GAME_START);
    EXPECT_EQ(built, std::vector<int>{1});
    // The first birth starts step 2 at once and takes the stand-ins away.
    fire(NG::BORN_MONSTOR);
    // No frame has run since the report, so step 2 was started within the event call itself.
    EXPECT_EQ(running(), 2);
    EXPECT_EQ(node.getChildByName("passTempUI"), nullptr);
    EXPECT_EQ(node.getChildByName("skillTempUI"), nullptr);
}

TEST_F(NoviceMainNodeTest, TriggersStartTheFirstDueOfTheirStepsAfterTheirDelays)
{
    struct Case {
        std::string_view event;
        int due;
        double delay; // -1: nothing starts
        bool wavesPaused;
    };
    // Each row reads: with the steps before it done, this report starts this step after this
    // delay. In the row with step 3 due, a birth starts nothing although steps 5 and 8 are clear
    // as well: a report does not jump ahead of an earlier step that is still open.
    const std::vector<Case> cases = {
        {NG::BORN_MONSTOR, 2, 0.0, false},  {NG::BORN_MONSTOR, 5, 0.2, false}, {NG::BORN_MONSTOR, 8, 0.5, false},
        {NG::BORN_MONSTOR, 10, 0.0, false}, {NG::BORN_MONSTOR, 12, 0.2, false}, {NG::BORN_MONSTOR, 15, 0.0, false},
        {NG::BORN_MONSTOR, 3, -1, false},   {NG::FIRE_BULLET, 3, 0.2, true},    {NG::FIRE_BULLET, 4, -1, false},
        {NG::DROP_SKILL, 4, 0.5, false},    {NG::DROP_SKILL, 6, 0.0, true},     {NG::DROP_SKILL, 11, 0.5, true},
        {NG::DROP_SKILL, 13, 1.0, true},    {NG::DROP_SKILL, 5, -1, false},     {NG::EXCHANGE_BTN, 7, 0.0, false},
        {NG::DOOR_INFO, 9, 0.5, false},     {NG::DOOR_INFO, 10, -1, false},     {NG::OPEN_BOX, 17, 0.0, false},
    };
    battleRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << " with step " << c.due << " due");
        dueAt(c.due);
        built.clear();
        waves.clear();
        fire(c.event);
        if (c.delay < 0) {
            // Outlasts the longest delay in the table, 1.0 s, so a late start would be caught too.
            run(1.1);
            EXPECT_TRUE(built.empty());
            continue;
        }
        if (c.delay > 0) {
            // For a delay of 0.2 s the checks fall at about 0.16 s and 0.25 s. A delay of 0 is
            // checked without running a frame.
            run(c.delay - 0.05);
            EXPECT_TRUE(built.empty()) << "not before its delay";
            run(0.1);
        }
        EXPECT_EQ(built, std::vector<int>{c.due});
        EXPECT_EQ(running(), c.due);
        EXPECT_TRUE(mgr.getNoviceIndex(c.due)) << "marked as run";
        EXPECT_EQ(waves, c.wavesPaused ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(NoviceMainNodeTest, TheSettlementRunsStepSixteenAlwaysAndNoEarlierStepAfterIt)
{
    NoviceMainNode& node = battleRoot();
    dueAt(9);
    fire(NG::START_STTLE);
    // The flag is set as soon as the settlement is reported, while the list follows a second
    // later; built is therefore still empty here.
    EXPECT_TRUE(mgr.getNoviceIndex(16));
    EXPECT_TRUE(built.empty());
    run(1.05);
    EXPECT_EQ(built, std::vector<int>{16});
    EXPECT_FALSE(node.getStageLayer()->getSkipButton()->isVisible());
    // No battle step below 16 after it, whatever the trigger; 17 comes with the chest.
    built.clear();
    fire(NG::BORN_MONSTOR);
    fire(NG::DOOR_INFO);
    // Step 9 is still due, and the door report would otherwise start it after 0.5 s, so it is the
    // settlement that holds it back, for the report as well as for this direct call.
    node.stageIndexGuide(9);
    run(1.0);
    EXPECT_TRUE(built.empty());
    fire(NG::OPEN_BOX);
    EXPECT_EQ(built, std::vector<int>{17});
    // A second settlement runs 16 again, flag or not.
    built.clear();
    fire(NG::START_STTLE);
    run(1.05);
    EXPECT_EQ(built, std::vector<int>{16});
}

TEST_F(NoviceMainNodeTest, ForwardedReportsAndTheClose)
{
    NoviceMainNode& node = battleRoot();
    GuideLayer& layer = *node.getStageLayer();
    // An empty field clears only an arrow tip until empty; a pick-up clears any and brings 14.
    dueAt(10);
    // Step 10 starts at once, and marked() shows an arrow tip until empty, the kind that the
    // report of an empty field may clear.
    fire(NG::BORN_MONSTOR);
    ASSERT_NE(layer.getCurNode(), nullptr);
    fire(NG::NO_MONSTOR);
    EXPECT_EQ(layer.getCurNode(), nullptr);
    // A plain arrow tip put in directly: the same report must leave it standing, and the pick-up
    // below must clear it.
    layer.guideIndex({GuideStep(K::ARROW_TIP, {GuideValue{}, std::string("x")})});
    fire(NG::NO_MONSTOR);
    EXPECT_NE(layer.getCurNode(), nullptr);
    dueAt(14);
    fire(NG::PICK_UP_ITEM);
    EXPECT_EQ(layer.getCurNode(), nullptr);
    run(0.55);
    EXPECT_EQ(running(), 14);
    // The pause pop-up's continue respects the guide's own pause.
    layer.guideIndex({GuideStep(K::GUIDE_PAUSE, {1.0})});
    fire(NG::CANCLE_PAUSE);
    EXPECT_EQ(resumes, 0);
    // The HUD's press report reaches a waiting tap target.
    layer.guideIndex({GuideStep(K::TAP_TARGET, {engine::Vec2{10, 10}, GuideValue{}, GuideValue{}, GuideValue{}, 1.0,
                                                GuideValue{}, engine::Rect{0, 0, 50, 50}}),
                      GuideStep(K::HOLD)});
    fire(NG::PUSH_BTN);
    EXPECT_EQ(layer.getIndex(), 2);
    // The close removes the root; it listens to nothing after.
    fire(NG::CLOSE_GUIDE);
    EXPECT_EQ(node.getParent(), nullptr);
    // An id that the bus does not know gives no count, which is taken as no listeners.
    EXPECT_EQ(events.listenerCount(NG::BORN_MONSTOR).value_or(0), 0u);
    EXPECT_EQ(events.listenerCount(MyEvent::HALL_EQUIP_EVENT::EQUIP_LAYER_CLOSE).value_or(0), 0u);
}

TEST_F(NoviceMainNodeTest, TheLobbyStartsTheDueGuideAsItComesIn)
{
    struct Case {
        bool equip, box;
        std::vector<int> expected;
    };
    // With both guides due, the equipment guide at step 1 goes before the box guide at step 10.
    // With neither due no list is asked for, though the layer is still made.
    for (const Case& c : {Case{true, true, {1}}, Case{false, true, {10}}, Case{false, false, {}}}) {
        equipDue = c.equip;
        boxDue = c.box;
        built.clear();
        NoviceMainNode& node = lobbyRoot();
        EXPECT_EQ(node.getStageLayer(), nullptr);
        ASSERT_NE(node.getEquipLayer(), nullptr);
        EXPECT_EQ(built, c.expected) << c.equip << c.box;
        // Takes the root off before the next case, or two roots would answer the same bus.
        node.ExitLayer();
    }
}

TEST_F(NoviceMainNodeTest, TheLobbyScreensReportsStartTheirStepsEveryTimeAndTellTheServer)
{
    struct Case {
        std::string_view event;
        int step;
        double delay;
        std::vector<std::int64_t> completions;
    };
    namespace HE = MyEvent::HALL_EQUIP_EVENT;
    // LOAD_EQUIP stands first and last on purpose: the lobby's steps have no flags that hold them
    // back, so the same report starts step 2 and sends completion 1 again. Opening the shop sends
    // completion 2.
    const std::vector<Case> cases = {
        {NG::LOAD_EQUIP, 2, 0.5, {1}},    {NG::OPEN_WEAPON, 3, 0.5, {}},       {NG::WEAR_WEAPON, 4, 0.0, {}},
        {HE::EQUIP_LAYER_CLOSE, 5, 0, {}}, {NG::OPEN_COMPOSE, 6, 0.5, {}},     {NG::CLICK_MERGE, 7, 0.0, {}},
        {NG::CLOSE_COMPOSE, 8, 0.0, {}},  {HE::CLOSR_COMPOSE_NODE, 9, 0, {}},  {NG::CLOSE_EQUIP, 10, 0.0, {}},
        {NG::OPEN_SHOP, 11, 0.0, {2}},    {NG::BUY_BOX, 12, 0.0, {}},          {NG::CLOSE_BOX, 13, 0.0, {}},
        {NG::ENDGUIDE, 14, 0.0, {}},      {NG::LOAD_EQUIP, 2, 0.5, {1}},
    };
    lobbyRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        built.clear();
        completions.clear();
        if (c.event == HE::EQUIP_LAYER_CLOSE || c.event == HE::CLOSR_COMPOSE_NODE) {
            events.fireAllEventByIDWithoutTarget(c.event);
        } else {
            fire(c.event);
        }
        if (c.delay > 0) {
            run(c.delay - 0.05);
            EXPECT_TRUE(built.empty());
            run(0.1);
        }
        EXPECT_EQ(built, std::vector<int>{c.step});
        EXPECT_EQ(running(), c.step);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(NoviceMainNodeTest, AnEmptyLobbyListReplacesTheRunningOneAndLeavesWhatItShowed)
{
    NoviceMainNode& node = lobbyRoot();
    // Starts step 7 without a delay, so its node is there at once to be compared later.
    fire(NG::CLICK_MERGE);
    engine::Node* shown = node.getEquipLayer()->getCurNode();
    ASSERT_NE(shown, nullptr);
    emptyLobbyList = true;
    fire(NG::CLOSE_COMPOSE);
    // The empty list takes the place of the running one, yet nothing in it clears the screen, so
    // the node of step 7 stays up.
    EXPECT_TRUE(node.getEquipLayer()->getData().empty());
    EXPECT_EQ(node.getEquipLayer()->getCurNode(), shown);
}

} // namespace
