// The lobby guide's overlay over the lobby scene: the dimmed lobby, a target whose touch
// reaches the lobby control and whose release advances, the clear record, the closing words,
// and how the spotlight on the hero and equipment button looks.
#include "app/UI/NoviceGuide/PlazaGuideLayer.h"

#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NoviceGuideMgr/NoviceGuideData.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "src/app/PlazaManager/StageInfo.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using K = GuideStepKind;
using engine::Rect;
using engine::Size;
using engine::Vec2;
const GuideValue none{};

// A lobby tap target with pointer and finger; text, voice and spotlight when given.
GuideStep target(Vec2 at, Rect area, std::optional<std::string> text = std::nullopt,
                 std::optional<std::string> voice = std::nullopt, double voiceMs = 0,
                 std::optional<Vec2> spotlight = std::nullopt)
{
    return GuideStep(K::TAP_TARGET, {at, text ? GuideValue(*text) : none, Vec2{-220, 120}, none, 1.0, Vec2{40, -20},
                                     area, voice ? GuideValue(*voice) : none, voiceMs,
                                     spotlight ? GuideValue(*spotlight) : none});
}
GuideStep hold() { return GuideStep(K::HOLD); }

const Vec2 kButton{200, 100};
const Rect kButtonRect{180, 80, 40, 40};
const Vec2 kElsewhere{900, 500};

class PlazaGuideLayerTest : public ::testing::Test {
protected:
    PlazaGuideLayerTest()
    {
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.harness.startScene();
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(
            plaza_test::stageInfoOf({.stages = 3, .openIndex = 2, .progress = 0}));
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrames(60);
        // What reaches the lobby's controls under the overlay.
        auto below = std::make_unique<engine::TouchListener>();
        below->onTouchBegan = [this](engine::Touch& touch) {
            reached.push_back(touch.getLocation());
            return false;
        };
        // Just under the overlay's draw order, above the screen's own controls.
        engine::Node* probe = lobby().addChild(engine::Node::create());
        probe->setGlobalZOrder(1100.0F);
        engine::TouchDispatcher::instance().addListener(std::move(below), probe);
        world.eventMgr.registerEventByID(
            MyEvent::NOVICE_GUIDE::CLOSE_GUIDE, [this](const EventTarget&, const EventArgs&) { ++closes; }, this);
        GuideLayer::Services services;
        services.events = &world.eventMgr;
        services.playVoice = [this](const std::string& v) { voices.push_back(v); };
        layer = lobby().addChild(std::make_unique<PlazaGuideLayer>(std::move(services)), 100);
    }
    ~PlazaGuideLayerTest() override
    {
        world.eventMgr.unregisterEventByID(MyEvent::NOVICE_GUIDE::CLOSE_GUIDE, this);
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    PlazaScene& lobby() { return *dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene()); }
    void run(double seconds) { world.harness.runFrames(static_cast<int>(seconds * 64.0 + 0.5)); }
    // Down at one point, up at another, then time for the debounce to clear; whether the
    // touch reached the lobby.
    bool touch(Vec2 down, Vec2 up)
    {
        const std::size_t before = reached.size();
        finger.down(down);
        finger.up(up);
        run(0.6);
        return reached.size() > before;
    }
    bool tap(Vec2 p) { return touch(p, p); }

    render_test::OffscreenFrame frame; // before the world: it resets the resources
    scene_testing::SceneWorld world;
    engine::TouchInjector finger;
    std::vector<Vec2> reached;
    std::vector<std::string> voices;
    int closes = 0;
    PlazaGuideLayer* layer = nullptr;
};

TEST_F(PlazaGuideLayerTest, TheLobbyIsDimmedUntilTheFirstRecordAndHasNoSkipButton)
{
    EXPECT_TRUE(layer->isMaskShown());
    EXPECT_EQ(layer->getStencil()->getScaleX(), 0.0F);
    EXPECT_EQ(layer->getSkipButton(), nullptr);
    EXPECT_FALSE(tap(kElsewhere)) << "no record: every touch is blocked";
}

TEST_F(PlazaGuideLayerTest, ATargetsTouchReachesTheControlAndItsReleaseThereAdvancesToTheHold)
{
    layer->guideIndex({target(kButton, kButtonRect, "点击这里", "PY_031", 3000, Vec2{0.8F, 1.8F}), hold()});
    EXPECT_TRUE(layer->isMaskShown());
    EXPECT_EQ(layer->getStencil()->getPosition(), kButton);
    EXPECT_FLOAT_EQ(layer->getStencil()->getScaleY(), 1.8F);
    EXPECT_EQ(voices, std::vector<std::string>{"PY_031"});
    // The voice: every touch taken, none advancing.
    EXPECT_FALSE(tap(kButton));
    EXPECT_EQ(layer->getIndex(), 1);
    run(2.5);
    EXPECT_FALSE(tap(kElsewhere)) << "outside: blocked";
    EXPECT_TRUE(touch(kButton, kElsewhere)) << "reaches the button";
    EXPECT_EQ(layer->getIndex(), 1) << "released outside: no advance";
    EXPECT_TRUE(tap(kButton));
    EXPECT_EQ(layer->getIndex(), 2);
    // Held: the rectangle still passes, the rest stays blocked; clearing the visuals lifts nothing.
    layer->removeCurNode();
    EXPECT_EQ(layer->getCurNode(), nullptr);
    EXPECT_TRUE(tap(kButton));
    EXPECT_FALSE(tap(kElsewhere));
    EXPECT_EQ(layer->getCurNode(), nullptr) << "advancing past the hold runs nothing";
}

TEST_F(PlazaGuideLayerTest, ASecondTouchWithinHalfASecondIsSwallowedAndDoesNothing)
{
    layer->guideIndex({target(kButton, kButtonRect), target(kButton, kButtonRect), hold()});
    finger.tap(kButton);
    EXPECT_EQ(layer->getIndex(), 2);
    EXPECT_EQ(reached.size(), 1u);
    run(0.3);
    finger.tap(kButton);
    EXPECT_EQ(layer->getIndex(), 2);
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(PlazaGuideLayerTest, AClearRecordUndimsTheLobbyAndTheNextTouchAnywhereReachesItAndAdvances)
{
    layer->guideIndex({target(kButton, kButtonRect, "点击这里", std::nullopt, 0, Vec2{1, 1})});
    ASSERT_NE(layer->getCurNode(), nullptr);
    layer->guideIndex({GuideStep(K::LOBBY_CLEAR), target(kButton, kButtonRect), hold()});
    EXPECT_FALSE(layer->isMaskShown());
    EXPECT_EQ(layer->getCurNode(), nullptr);
    EXPECT_TRUE(layer->isClearWaiting());
    EXPECT_TRUE(tap(kElsewhere));
    EXPECT_EQ(layer->getIndex(), 2);
    EXPECT_FALSE(layer->isClearWaiting());
    // After a clear that reached its hold, every touch reaches the lobby until the next list.
    layer->guideIndex({GuideStep(K::LOBBY_CLEAR), hold()});
    EXPECT_TRUE(tap(kElsewhere));
    EXPECT_EQ(layer->getIndex(), 2);
    EXPECT_TRUE(tap({100, 600}));
    EXPECT_TRUE(tap(kButton));
    EXPECT_FALSE(layer->isMaskShown());
}

TEST_F(PlazaGuideLayerTest, TheClosingWordsHoldEveryTouchForTheirVoiceThenAnyReleaseFinishes)
{
    const Rect screen{0, 0, 1280, 720};
    layer->guideIndex({GuideStep(K::TAP_TARGET, {Vec2{640, 360}, std::string("恭喜你完成了新手引导，开始你的冒险吧！"),
                                                 Vec2{0, 0}, none, none, none, screen, std::string("PY_037"), 4000.0}),
                       GuideStep(K::FINISH)});
    // No finger offset: no finger.
    EXPECT_EQ(layer->getCurNode()->getChildByName("finger"), nullptr);
    run(3.0);
    EXPECT_FALSE(tap(kElsewhere));
    EXPECT_EQ(closes, 0);
    run(0.5);
    EXPECT_TRUE(tap(kElsewhere));
    EXPECT_EQ(closes, 1);
}

TEST_F(PlazaGuideLayerTest, TheSpotlightOnTheHeroAndEquipmentButton)
{
    engine::Scene& running = *world.harness.director().getRunningScene();
    const auto [point, rect] = lobby().getPlazaUIPosAndRrect(1);
    layer->setVisible(false);
    frame.render(running);
    const Vec2 inHole{point.x, point.y + 150};
    const Vec2 beside{point.x + 180, point.y};
    const render_test::Pixel holeBefore = frame.at(inHole.x, inHole.y);
    const render_test::Pixel besideBefore = frame.at(beside.x, beside.y);
    layer->setVisible(true);
    layer->guideIndex({target(point, rect, "点击这里，进入英雄和装备界面。", std::nullopt, 0, Vec2{0.8F, 1.8F}), hold()});
    world.harness.runFrames(20);
    frame.render(running, "guide_lobby_equip");
    // The tall hole keeps the button and what stands above it as they were; the bag button beside is dimmed.
    const render_test::Pixel hole = frame.at(inHole.x, inHole.y);
    EXPECT_TRUE(render_test::near(hole, holeBefore.r, holeBefore.g, holeBefore.b, 8));
    const render_test::Pixel besideNow = frame.at(beside.x, beside.y);
    EXPECT_LT(besideNow.g, besideBefore.g * 2 / 3);
    const render_test::Pixel bubble = frame.at(point.x + 130, point.y + 75);
    EXPECT_GT(bubble.r + bubble.g + bubble.b, 500) << "the light bubble above the button";
    // The offset would start the bubble 60 left of the screen; it stands whole at the edge, with
    // its lamp in the corner and its right end past the bag button's left edge.
    const render_test::Pixel lamp = frame.at(15, point.y + 120);
    EXPECT_TRUE(render_test::near(lamp, 0xf5, 0xb0, 0x41, 40)) << "the lamp's orange ring";
    const render_test::Pixel rightEnd = frame.at(point.x + 210, point.y + 90);
    EXPECT_GT(rightEnd.r + rightEnd.g + rightEnd.b, 500) << "the bubble's right end";
}

// The lobby's own lists, built at the lobby's answers for the hero and equipment button and
// the shop button, which stand near the screen's left and right edges.
class LobbyAnchors final : public INoviceGuideContext {
public:
    explicit LobbyAnchors(const PlazaScene& lobby) : _lobby(lobby) {}
    bool isInGameScene() const override { return false; }
    bool isInPlazaScene() const override { return true; }
    Size screenSize() const override { return {1280, 720}; }
    std::optional<Vec2> hudPos(int) const override { return std::nullopt; }
    std::optional<Rect> hudRect(int) const override { return std::nullopt; }
    std::optional<Vec2> hudPointOfMap(Vec2) const override { return std::nullopt; }
    std::optional<Vec2> liveDropPos() const override { return std::nullopt; }
    std::optional<Vec2> liveDoorPos() const override { return std::nullopt; }
    std::optional<Vec2> settleAnchor(int) const override { return std::nullopt; }
    std::optional<GuideAnchor> plazaAnchor(int anchor) const override
    {
        const auto [point, rect] = _lobby.getPlazaUIPosAndRrect(anchor);
        return GuideAnchor{point, rect};
    }
    std::optional<std::int64_t> currentHeroId() const override { return 1001; }

private:
    const PlazaScene& _lobby;
};

TEST_F(PlazaGuideLayerTest, TheBubblesAtTheLobbysButtonsStandWholeOnTheScreen)
{
    NoviceGuideData data(NoviceGuideData::Sources{.config = &scene_testing::sharedConfig(),
                                                  .events = &world.eventMgr,
                                                  .live = std::make_shared<LobbyAnchors>(lobby())});
    for (const int step : {1, 10}) {
        const GuideStepList list = data.buildLobbyList(step);
        ASSERT_FALSE(list.empty()) << "lobby step " << step;
        layer->guideIndex(list);
        const engine::Node* tips =
            layer->getCurNode() != nullptr ? layer->getCurNode()->getChildByName("tips") : nullptr;
        ASSERT_NE(tips, nullptr) << "lobby step " << step;
        const Rect box = tips->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0.0F) << "lobby step " << step;
        EXPECT_LE(box.getMaxX(), 1280.0F) << "lobby step " << step;
        EXPECT_GE(box.getMinY(), 0.0F) << "lobby step " << step;
        EXPECT_LE(box.getMaxY(), 720.0F) << "lobby step " << step;
        run(4.0); // past its voice
    }
}

} // namespace
