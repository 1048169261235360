#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Scences/GameScene.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Button.h"
#include "src/app/UI/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using render_test::near;
using scene_testing::SceneWorld;

// What the scenes show, drawn with the software renderer.
class SceneLookTest : public ::testing::Test {
protected:
    SceneLookTest()
    {
        engine::TouchDispatcher::instance().reset();
        // Skeletons (the curtain's) come through the same search paths as the pictures.
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    }
    ~SceneLookTest() override { engine::TouchDispatcher::instance().reset(); }

    engine::Scene& running() { return *world.harness.director().getRunningScene(); }

    render_test::OffscreenFrame frame; // sets the resource search paths first
    SceneWorld world;
};

TEST_F(SceneLookTest, TheLoginSceneShowsTheLoginScreen)
{
    world.sceneMgr->gotoLoginScene();
    world.harness.runFrame();
    ASSERT_TRUE(world.sceneMgr->isInLoginScene());
    frame.render(running(), "login");
    // The login screen covers the screen: nothing of the clear colour shows in its middle.
    EXPECT_FALSE(near(frame.at(640, 360), 0, 0, 0));
}

TEST_F(SceneLookTest, TheLobbyShowsItsBackgroundAndTheGuideFindsItsButtons)
{
    world.sceneMgr->gotoPlazaScene();
    world.harness.runFrame();
    auto* plaza = dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene());
    ASSERT_NE(plaza, nullptr);
    // A new lobby is covered until the init-complete message's OPEN.
    EXPECT_TRUE(plaza->getTransLayer()->isVisible());
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
    frame.render(running(), "lobby");

    // The lobby's dark blue, not the clear colour, fills the screen.
    const render_test::Pixel corner = frame.at(640, 20);
    EXPECT_GT(corner.b, 30);
    EXPECT_FALSE(near(corner, 0, 0, 0));

    const auto [accountPoint, accountRect] = plaza->getPlazaUIPosAndRrect(PlazaLayer::kAccountButton);
    const auto [shopPoint, shopRect] = plaza->getPlazaUIPosAndRrect(PlazaLayer::kShopButton);
    EXPECT_EQ(accountPoint, engine::Vec2(160.0F, 70.0F));
    EXPECT_FLOAT_EQ(accountRect.size.width, 40.0F);
    EXPECT_EQ(shopPoint, engine::Vec2(1120.0F, 70.0F));
    EXPECT_FLOAT_EQ(shopRect.size.width, 60.0F);
    EXPECT_FLOAT_EQ(shopRect.origin.x, 1090.0F);
    EXPECT_EQ(UIUTIL::find(engine::NodeRef<engine::Node>(plaza->getPlazaLayer()), "/bottomBg/mallBT"),
              plaza->getPlazaLayer()->getShopButton());
    // The shop button is drawn where the guide points: gold.
    const render_test::Pixel shop = frame.at(shopPoint.x, shopPoint.y + 20);
    EXPECT_GT(shop.r, 180);
    EXPECT_GT(shop.g, 120);
}

TEST_F(SceneLookTest, TheBattleOpensCoveredAndTheCurtainTakesTouchesUntilItOpens)
{
    world.sceneMgr->gotoGameScene();
    world.harness.runFrame();
    auto* game = dynamic_cast<GameScene*>(world.sceneMgr->getCurScene());
    ASSERT_NE(game, nullptr);
    TransLayer* curtain = game->getTransLayer();

    // A button of the gate under the curtain.
    int clicks = 0;
    auto button = engine::Button::create("ui/common/btn_green.png");
    button->setPosition(640.0F, 200.0F);
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });
    game->getGateLayer()->addChild(std::move(button));
    world.harness.runFrame();

    frame.render(running(), "battle_covered");
    // The curtain's two doors meet in the middle (a gold seam): dark blue-grey from edge to edge.
    for (const engine::Vec2 point : {engine::Vec2{20, 20}, engine::Vec2{700, 200}, engine::Vec2{1260, 700}}) {
        const render_test::Pixel pixel = frame.at(point.x, point.y);
        EXPECT_FALSE(near(pixel, 0, 0, 0, 12)) << point.x << "," << point.y;
        EXPECT_GT(pixel.b, pixel.r) << "the gate is hidden at " << point.x << "," << point.y;
        EXPECT_LT(pixel.g, 120) << "the gate's green button is hidden";
    }
    EXPECT_GT(frame.at(640, 600).r, 180) << "the seam";
    EXPECT_TRUE(curtain->isBlockingTouches());
    EXPECT_EQ(curtain->getGlobalZOrder(), 2000.0F);
    ASSERT_NE(curtain->getArmature(), nullptr);
    EXPECT_EQ(curtain->getArmature()->getGlobalZOrder(), 2000.0F);
    EXPECT_EQ(curtain->getArmature()->getCurrentAnimation(), "jiazai") << "the loading loop turns while closed";
    EXPECT_TRUE(curtain->getArmature()->isPlaying());
    engine::TouchInjector finger;
    finger.tap({640, 200});
    EXPECT_EQ(clicks, 0);
    world.harness.runFrames(8);

    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TRANS::OPEN);
    world.harness.runFrame();
    frame.render(running(), "battle_open");
    EXPECT_FALSE(curtain->isBlockingTouches());
    EXPECT_TRUE(near(frame.at(20, 20), 0, 0, 0));
    EXPECT_GT(frame.at(640, 200).g, 150) << "the gate's green button shows";
    finger.tap({640, 200});
    EXPECT_EQ(clicks, 1);
}

} // namespace
