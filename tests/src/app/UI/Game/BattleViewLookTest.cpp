/*
 * Puts a hero, a monster, a door, two bullets and two drops into a gate view over a shipped map,
 * renders one picture off screen and checks the colour of chosen pixels. The fixture points the
 * file lookup at the project's resources and supplies the scene, the physics world and the random
 * source. Each actor is a model bound to a view and goes in through the gate's add call for its
 * kind. Frames run before the picture is taken, and world points are turned into screen points
 * before a pixel is read.
 */
#include "BattleViewFixture.h"

#include "../../GameManager/Map/MapFixture.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/Map/Map.h"
#include "app/UI/Game/BulletNode.h"
#include "app/UI/Game/DoorNode.h"
#include "app/UI/Game/DropItemNode.h"
#include "app/UI/Game/GateNode.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/MyNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace {

using battle_view_test::CameraModel;
using battle_view_test::RecordingModel;
using render_test::near;

// The world as the battle draws it: a shipped map under a gate view, seen by the world camera.
class BattleViewLookTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the frame and the harness already exist when
    // the root changes. The caches are emptied because a path or layout found under the earlier
    // root could otherwise be used again.
    BattleViewLookTest()
    {
        engine::LayoutLoader::clearCache();
        previousRoot = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(PROJECT_RES_DIR);
        engine::FileUtils::getInstance().clearPathCache();
        scene = harness.startScene();
    }
    // Puts the earlier root back and empties the caches, so that the next test meets nothing
    // resolved under this one's root. The harness and its scene go only after this body.
    ~BattleViewLookTest() override
    {
        engine::FileUtils::getInstance().setResourceRoot(previousRoot);
        engine::FileUtils::getInstance().clearPathCache();
        engine::LayoutLoader::clearCache();
    }

    render_test::OffscreenFrame frame;  // sets the resource search paths first
    testing_support::FrameHarness harness;
    std::filesystem::path previousRoot;
    engine::Scene* scene = nullptr;
    engine::PhysicsWorld world;
    engine::Random random;
};

// A stand-in actor: a picture standing on its feet.
class FigureView : public engine::Node, public MyNode {
    KIND_CLASS(FigureView)
public:
    explicit FigureView(const std::string& picture)
    {
        std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(picture);
        // Anchor (0.5, 0) is the middle of the bottom edge, so the node's position marks the feet.
        sprite->setAnchorPoint({0.5F, 0.0F});
        addChild(std::move(sprite));
    }
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
};
KIND_DEFINE_NODE(FigureView, "Node", MyNode)

TEST_F(BattleViewLookTest, AGateShowsItsMapDoorBulletsAndDropsThroughTheWorldCamera)
{
    Map map(Map::Context{&world, &random, GpsSettings{}});
    ASSERT_TRUE(map.synLoadMap("map/101/mission1-1.tmx"));
    map.initWallCollider();
    CameraModel camera;
    GateNode* gate = scene->addChild(GateNode::create(&camera, &map));
    ASSERT_NE(gate->getMapNode(), nullptr);
    // The camera centre: the map's 1280 x 832 seen from its upper part.
    camera.view()->setPos(640.0F, 472.0F);
    // The camera sees 1280 x 720, so its left edge is 640 - 1280 / 2 = 0 and its lower edge is 472
    // - 720 / 2 = 112.
    const engine::Vec2 origin{0.0F, 112.0F};  // the map point at the screen's bottom-left

    RecordingModel hero(std::make_unique<FigureView>("game/common/hero.png"));
    ASSERT_TRUE(gate->addRoleNode(hero, 1));
    RecordingModel monster(std::make_unique<FigureView>("game/common/monster_red.png"));
    ASSERT_TRUE(gate->addMonstorNode(monster, GateNode::MonstorPlace{engine::Vec2(900, 420)}));

    RecordingModel door(DoorNode::create(&world, DEFINE::door_color::blue));
    ASSERT_TRUE(gate->addDoorNode(door, 1));
    // The test passes no position for the door, so it reads back where the view ended up.
    const engine::Vec2 doorAt = door.getNode()->getPosition();

    const engine::Vec2 heroShot{560, 520};
    RecordingModel heroBullet(BulletNode::create(&world, 5001, 1.0F, 0));
    dynamic_cast<BulletNode*>(heroBullet.getNode())->setFlag(2);
    dynamic_cast<BulletNode*>(heroBullet.getNode())->setAngle(-20);
    gate->addBulletNode(heroBullet, heroShot);
    const engine::Vec2 enemyShot{820, 470};
    RecordingModel enemyBullet(BulletNode::create(&world, 20011, 1.5F, 0));
    dynamic_cast<BulletNode*>(enemyBullet.getNode())->setFlag(1);
    dynamic_cast<BulletNode*>(enemyBullet.getNode())->setAngle(200);
    gate->addBulletNode(enemyBullet, enemyShot);

    RecordingModel skill(DropItemNode::create(&world, DropItemNode::ACTIVE_SKILL));
    gate->addDropNode(skill, {1040, 640});
    dynamic_cast<DropItemNode*>(skill.getNode())->reloadImg("img/skill/active/active_10101.png");
    dynamic_cast<DropItemNode*>(skill.getNode())->enter();
    RecordingModel buff(DropItemNode::create(&world, DropItemNode::BUFF));
    gate->addDropNode(buff, {1140, 640});
    dynamic_cast<DropItemNode*>(buff.getNode())->reloadImg("img/skill/passive/passive_101030.png");
    dynamic_cast<DropItemNode*>(buff.getNode())->enter();

    harness.runFrames(40);  // drops and door through their entry
    frame.render(*scene, "battle_gate");

    // The parameter is a point and hides the fixture's physics world of the same name. The hero's
    // shot at (560, 520) comes out at (560, 408).
    const auto screen = [&](engine::Vec2 world) { return world - origin; };
    // The floor of chapter 1 fills the screen.
    EXPECT_FALSE(near(frame.at(200, 300), 0, 0, 0));
    // The blue door stands on its door point.
    const engine::Vec2 doorScreen = screen(doorAt + engine::Vec2{0, 40});
    const render_test::Pixel doorPixel = frame.at(doorScreen.x - 40, doorScreen.y);
    // Blue has to beat red by a margin, so the check does not hang on one exact shade.
    EXPECT_GT(doorPixel.b, doorPixel.r + 30) << doorScreen.x << "," << doorScreen.y;
    // The hero's bullet is a pale capsule, the monster's a pink one.
    const render_test::Pixel mine = frame.at(screen(heroShot).x, screen(heroShot).y);
    EXPECT_GT(mine.b, 180);
    EXPECT_GT(mine.g, 160);
    const render_test::Pixel theirs = frame.at(screen(enemyShot).x, screen(enemyShot).y);
    EXPECT_GT(theirs.r, 200);
    EXPECT_GT(theirs.r, theirs.b);
    // The skill drop shows its purple glow around the skill's icon.
    const render_test::Pixel glow = frame.at(screen({1040, 640}).x - 38, screen({1040, 640}).y);
    // Red and blue both well above green make the pixel purple.
    EXPECT_GT(glow.r, glow.g + 30);
    EXPECT_GT(glow.b, glow.g + 30);
    EXPECT_TRUE(harness.log().errors().empty());
}

} // namespace
