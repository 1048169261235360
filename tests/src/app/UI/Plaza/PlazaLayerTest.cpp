// The lobby's way into a battle: the chapter map of the lobby screen (cells, tints, stars,
// drags, pages, taps), the chapter entry pop-up (cost, chests, record, hint, the fight button
// with and without a connection) and a new player's intro that leads to the guide stage.
#include "app/Define/Language.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/NoviceGuide/NoviceGuideStartLayer.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Plaza/startGameLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/Random.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/render/Label.h"
#include "engine/ui/Text.h"
#include "src/app/PlazaManager/StageInfo.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using nlohmann::json;
using scene_testing::SceneWorld;

constexpr double kFrame = testing_support::FrameHarness::kFrameTime;

// A stage info of `stages` chapters 101, 102, ... with five sub-stages each.
json stageInfo(int stages, int openIndex, int progress, std::vector<int> chestBits = {}, int novice = 1,
               std::vector<int> stars = {})
{
    return plaza_test::stageInfoOf({.stages = stages,
                                    .openIndex = openIndex,
                                    .progress = progress,
                                    .chestBits = std::move(chestBits),
                                    .stars = std::move(stars),
                                    .novice = novice});
}

class PlazaLayerTest : public ::testing::Test {
protected:
    PlazaLayerTest()
    {
        engine::TouchDispatcher::instance().reset();
        // The shipped layouts, pictures and skeletons.
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        world.harness.startScene();
        // The entry pop-up as the registry registers it, with a recorded connection and request.
        world.plazaMgr.getPopMgr()->registerCustomPopLayer(
            PopDefine::PLAZA_START_GAME, [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
                return std::make_unique<startGameLayer>(uiContext(), data);
            });
        world.eventMgr.registerEventByID(
            MyEvent::HALL_TRANS::PLAY_CLOSE,
            [this](const EventTarget&, const EventArgs& args) {
                ++curtainCloses;
                closed = args.size() > 0 ? args.opt<std::function<void()>>(0).value_or(nullptr) : nullptr;
            },
            this);
    }
    ~PlazaLayerTest() override
    {
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    PlazaUiContext uiContext()
    {
        return world.plazaUiContext([this] { return connected; }, [this](std::int64_t id) { requests.push_back(id); });
    }

    // The lobby with the stage info, its curtain's events taken by this test.
    PlazaLayer& lobby(const json& info)
    {
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(info);
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        auto* plaza = dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene());
        EXPECT_NE(plaza, nullptr);
        // The curtain opens, as init-complete has it.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrame();
        return *plaza->getPlazaLayer();
    }

    // A chapter cell's display centre on the screen.
    static engine::Vec2 cellPoint(const PlazaLayer& layer, int index)
    {
        engine::Node* cell = layer.getLevelItems().at(static_cast<std::size_t>(index - 1));
        return cell->convertToWorldSpace(engine::Vec2{100.0F, 150.0F});
    }

    startGameLayer* popUp()
    {
        return dynamic_cast<startGameLayer*>(world.plazaMgr.getPopMgr()->getCustomPop(PopDefine::PLAZA_START_GAME));
    }

    SceneWorld world;
    bool connected = true;
    std::vector<std::int64_t> requests;
    int curtainCloses = 0;
    std::function<void()> closed;
};

TEST_F(PlazaLayerTest, ChapterCellsStandOnTheCurveTintedAndStarredByProgress)
{
    // Chapters 1 and 2 complete (2 and 3 stars), 3 open, 4 to 8 locked.
    PlazaLayer& layer = lobby(stageInfo(8, 2, 1, {}, 1, {2, 3}));
    const std::vector<engine::Node*> cells = layer.getLevelItems();
    ASSERT_EQ(cells.size(), 8U);
    const float s = layer.getChapterSpacing();
    EXPECT_FLOAT_EQ(s, 1280.0F / 3 + 150.0F);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        engine::Node* cell = cells[static_cast<std::size_t>(i - 1)];
        EXPECT_FLOAT_EQ(cell->getPositionX(), 100.0F + s * static_cast<float>(i));
        EXPECT_EQ(cell->getTag(), 100 + i);
        const bool open = i <= 3;
        EXPECT_EQ(cell->getColor().r, open ? 255 : 128);
        EXPECT_NE(cell->getChildByName("display"), nullptr);
        const engine::Node* stars = cell->getChildByName("cityInfo")->getChildByName("stars");
        EXPECT_EQ(stars->isVisible(), i <= 2);
        // On the curve while on the screen, at mid-height off it.
        const float d = cell->getPositionX() - 640.0F;
        const bool shown = cell->getPositionX() + 100.0F >= 0.0F && cell->getPositionX() - 100.0F <= 1280.0F;
        EXPECT_NEAR(cell->getPositionY(), shown ? 360.0F - d * d / 6000.0F : 360.0F, 1e-3);
    }
    // Chapter 1 has two lit stars and one dim.
    const engine::Node* stars = cells[0]->getChildByName("cityInfo")->getChildByName("stars");
    for (int k = 1; k <= 3; ++k) {
        const auto* star = dynamic_cast<const engine::Sprite*>(stars->getChildByName("star" + std::to_string(k)));
        ASSERT_NE(star, nullptr) << k;
        EXPECT_EQ(star->getResourceName(), k <= 2 ? "layout/plaza/img/xing_1.png" : "layout/plaza/img/xing_2.png") << k;
    }
    EXPECT_EQ(layer.getCurPage(), 0);
    // The hills cover the chapters' width, tilted by the curve.
    const std::vector<engine::Node*> hills = layer.getMountains();
    ASSERT_FALSE(hills.empty());
    float width = 0.0F;
    for (const engine::Node* hill : hills) {
        width += hill->getContentSize().width;
    }
    EXPECT_GE(width, s * 8);
    const engine::Node* first = hills.front();
    const float d = first->getPositionX() + first->getContentSize().width / 2 - 640.0F;
    EXPECT_NEAR(first->getRotation(), std::atan(d / 6000.0F) * 180.0F / 3.14159265F, 1e-3);
}

TEST_F(PlazaLayerTest, TapsOpenOnlyOpenChaptersAndDragsTurnPages)
{
    PlazaLayer& layer = lobby(stageInfo(8, 0, 2));
    engine::TouchInjector finger;
    // Chapter 2 is locked: nothing opens.
    layer.onChapterTap(2);
    EXPECT_EQ(popUp(), nullptr);
    // A drag of 150 then release is no tap.
    const engine::Vec2 one = cellPoint(layer, 1);
    finger.drag(one, one + engine::Vec2{-150.0F, 0.0F}, 5);
    world.harness.runFrame();
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(layer.getCurPage(), 1);
    EXPECT_TRUE(layer.isClick());
    world.harness.runFrames(80);
    EXPECT_FLOAT_EQ(layer.getChapterOffset(), -layer.getChapterSpacing());
    EXPECT_FALSE(layer.isSnapping());

    // Page 1 back to 0 by a drag to the right; another to the right stays at 0 and snaps back.
    finger.drag({640, 360}, {940, 360}, 5);
    world.harness.runFrames(80);
    EXPECT_EQ(layer.getCurPage(), 0);
    EXPECT_FLOAT_EQ(layer.getChapterOffset(), 0.0F);
    finger.drag({640, 360}, {840, 360}, 5);
    EXPECT_EQ(layer.getCurPage(), 0);
    EXPECT_TRUE(layer.isSnapping());
    world.harness.runFrames(80);
    EXPECT_FLOAT_EQ(layer.getChapterOffset(), 0.0F);
    EXPECT_FLOAT_EQ(layer.getHillOffset(), 0.0F);

    // A drag of 15 changes no page and leaves the map where the drag left it.
    finger.drag({640, 360}, {625, 360}, 3);
    EXPECT_EQ(layer.getCurPage(), 0);
    EXPECT_FALSE(layer.isSnapping());
    EXPECT_FLOAT_EQ(layer.getChapterOffset(), -15.0F);

    // A tap on chapter 1 opens its entry pop-up with its index.
    finger.tap(cellPoint(layer, 1));
    world.harness.runFrame();
    ASSERT_NE(popUp(), nullptr);
    EXPECT_EQ(popUp()->getStageIndex(), 1);
    EXPECT_EQ(world.plazaMgr.getPopMgr()->getCustomStack(), std::vector<std::string>{std::string(PopDefine::PLAZA_START_GAME)});
}

TEST_F(PlazaLayerTest, EntryPopUpShowsCostRecordAndHintBeforeTheFirstLockedChest)
{
    struct Case {
        const char* what;
        int open;     // completed chapters
        int progress; // reached sub-stages of the open chapter
        int bits;
        std::vector<int> states;
        std::string record;
        std::optional<int> hint;
    };
    const std::vector<Case> cases = {
        {"chapter in progress", 0, 2, 0b01, {1, 2, 0, 0, 0}, "2/5", 3},
        {"nothing reached", 0, 0, 0, {0, 0, 0, 0, 0}, "0/5", 1},
        {"complete chapter", 1, 0, 0b00101, {1, 2, 1, 2, 2}, "5/5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(stageInfo(8, c.open, c.progress, {c.bits}));
        startGameLayer layer(uiContext(), PopMgr::packData({EventValue(ChapterItem{}), EventValue(std::int64_t{1})}));
        std::vector<int> states;
        for (const rewardBoxNode* box : layer.getBoxes()) {
            states.push_back(box->getState());
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(layer.find<engine::Text>("/record")->getString(), Language::text(Language::chinese, "record_max") + c.record);
        EXPECT_EQ(layer.find<engine::Text>("/startBT/cost")->getString(), "x5");
        EXPECT_EQ(layer.getCostPower(), 5);
        const engine::Node* bubble = layer.find("/tipBubble");
        EXPECT_EQ(bubble->isVisible(), c.hint.has_value());
        if (c.hint) {
            EXPECT_EQ(layer.find<engine::Text>("/tipBubble/tipText")->getString(),
                      "首次通过1-" + std::to_string(*c.hint) + "关卡获得");
            // The bubble stands over its chest and within the chest frame, off the hero panel.
            const auto worldSpan = [](const engine::Node* node) {
                const engine::Rect box = node->getBoundingBox();
                const engine::Node* parent = node->getParent();
                return std::pair{parent->convertToWorldSpace({box.getMinX(), 0.0F}).x,
                                 parent->convertToWorldSpace({box.getMaxX(), 0.0F}).x};
            };
            const auto [left, right] = worldSpan(bubble);
            const auto [frameLeft, frameRight] = worldSpan(layer.find("/boxBg"));
            const auto [heroLeft, heroRight] = worldSpan(layer.find("/heroBg"));
            const rewardBoxNode* chest = layer.getBoxes()[static_cast<std::size_t>(*c.hint - 1)];
            const float chestX = chest->getParent()->convertToWorldSpace(chest->engine::Node::getPosition()).x;
            EXPECT_GE(left, frameLeft);
            EXPECT_LE(right, frameRight);
            EXPECT_GT(left, heroRight);
            EXPECT_GT(chestX, left);
            EXPECT_LT(chestX, right);
        }
        // The locked chests show their lock.
        for (std::size_t j = 0; j < c.states.size(); ++j) {
            EXPECT_EQ(layer.getBoxes()[j]->getChildByName("lock")->isVisible(), c.states[j] == 0);
        }
    }
}

TEST_F(PlazaLayerTest, ChestsRebuiltWhileThePopUpIsOpenDrawAboveItsBackdrop)
{
    PlazaLayer& layer = lobby(stageInfo(8, 0, 2, {0b01}));
    layer.onChapterTap(1);
    world.harness.runFrame();
    startGameLayer* pop = popUp();
    ASSERT_NE(pop, nullptr);
    const float z = pop->getGlobalZOrder();
    ASSERT_GT(z, 0.0F);
    // An opened chest refreshes the stage: the row is built again under the open pop-up.
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::STAGER_EVENT::GETSTAGE_REWARD);
    ASSERT_FALSE(pop->getBoxes().empty());
    for (const rewardBoxNode* box : pop->getBoxes()) {
        EXPECT_FLOAT_EQ(box->getGlobalZOrder(), z);
        for (const engine::Node* part : box->getChildren()) {
            EXPECT_FLOAT_EQ(part->getGlobalZOrder(), z) << part->getName();
        }
    }
}

TEST_F(PlazaLayerTest, FightClosesTheCurtainFirstThenAsksForTheSubStageAndCloses)
{
    PlazaLayer& layer = lobby(stageInfo(8, 0, 0));
    layer.onChapterTap(1);
    world.harness.runFrame();
    startGameLayer* pop = popUp();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getStageData()->subStageId, 10101);

    // Without a connection: the network error dialog is asked for, no curtain, the pop-up stays.
    connected = false;
    pop->onFight();
    EXPECT_EQ(curtainCloses, 0);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(world.harness.log().contains("PopDefine_PLAZA_TIP_MSG"));
    ASSERT_NE(popUp(), nullptr);

    // With it: the curtain closes, and only its end sends the request and closes the pop-up.
    connected = true;
    pop->onFight();
    EXPECT_EQ(curtainCloses, 1);
    EXPECT_TRUE(requests.empty());
    ASSERT_TRUE(closed);
    closed();
    EXPECT_EQ(requests, std::vector<std::int64_t>{10101});
    world.harness.runFrame();
    EXPECT_EQ(popUp(), nullptr);
    // A curtain ending after the pop-up went still sends once, and touches nothing gone.
    closed();
    EXPECT_EQ(requests.size(), 2U);
}

// The intro: a text every 5 s or on a tap; after the last, the curtain closes and its end asks
// for the guide stage's first battle.
TEST_F(PlazaLayerTest, IntroAdvancesByTimeAndTapThenLeavesForTheGuideStage)
{
    std::vector<std::int64_t> battles;
    auto intro = std::make_unique<NoviceGuideStartLayer>(NoviceGuideStartLayer::Context{
        .events = &world.eventMgr,
        .config = &scene_testing::sharedConfig(),
        .guideStageId = [] { return std::int64_t{201}; },
        .sendEnterStageReq = [&battles](std::int64_t id) { battles.push_back(id); }});
    NoviceGuideStartLayer* layer = intro.get();
    world.harness.director().getRunningScene()->addChild(std::move(intro));
    world.harness.runFrame();
    const auto text = [layer] { return layer->getCenterLabel()->getString(); };
    const std::string second = Language::text(Language::noviceguide, "startcontent2");
    const std::string third = Language::text(Language::noviceguide, "startcontent3");
    EXPECT_EQ(text(), Language::text(Language::noviceguide, "startcontent1"));

    // A tap at 4 s shows text 2; the timer still shows text 3 at 5 s.
    world.harness.runFrames(static_cast<int>(4.0 / kFrame) - 1);
    engine::TouchInjector().tap({640, 360});
    EXPECT_EQ(text(), second);
    world.harness.runFrames(static_cast<int>(1.0 / kFrame));
    EXPECT_EQ(text(), third);
    EXPECT_EQ(curtainCloses, 0);
    // The next advance (10 s) closes the curtain; its end asks for battle 20101 once.
    world.harness.runFrames(static_cast<int>(5.0 / kFrame));
    EXPECT_TRUE(layer->hasLeft());
    EXPECT_EQ(curtainCloses, 1);
    ASSERT_TRUE(closed);
    closed();
    EXPECT_EQ(battles, std::vector<std::int64_t>{20101});
    world.harness.runFrames(static_cast<int>(10.0 / kFrame));
    engine::TouchInjector().tap({640, 360});
    EXPECT_EQ(curtainCloses, 1);
}

} // namespace
