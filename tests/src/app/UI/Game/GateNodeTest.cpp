/*
 * Checks that the battle camera maps the world one to one onto the screen, and that the gate hangs
 * every kind of view in the right place. A gate is built around a camera model, takes a map first,
 * and then receives roles, monsters, bullets, doors, drops and effects, whose parent, position,
 * order and camera mask are read back. The models record nothing the tests need except their node,
 * so each check compares node state. Other cases cover a gate without a usable camera and the
 * debug drawing that follows the gate in and out of a scene.
 */
#include "BattleViewFixture.h"

#include "../../GameManager/Map/MapFixture.h"
#include "app/UI/Game/CameraNode.h"
#include "app/UI/Game/GateNode.h"
#include "app/UI/Game/Map/MapNode.h"
#include "app/UI/MyNode.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using battle_view_test::CameraModel;
using battle_view_test::RecordingModel;
using map_test::MapFixture;
using map_test::MapSpec;

// A view whose update hooks are empty, so a position, order or mask read in these tests was not
// put there by the view itself.
class PlainView : public engine::Node, public MyNode {
    KIND_CLASS(PlainView)
public:
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
};
KIND_DEFINE_NODE(PlainView, "Node", MyNode)

RecordingModel* makeModel(std::vector<std::unique_ptr<RecordingModel>>& models)
{
    // Each model sits on the heap, so the raw pointer handed back stays valid when a later call
    // makes the vector grow and move its unique_ptrs. The vector keeps ownership and has to
    // outlive the pointers.
    models.push_back(std::make_unique<RecordingModel>(std::make_unique<PlainView>()));
    return models.back().get();
}

constexpr std::uint16_t kWorld = engine::cameraMaskOf(engine::CameraFlag::User1);
constexpr std::uint16_t kDefault = engine::cameraMaskOf(engine::CameraFlag::Default);

MapSpec battleMap()
{
    // The assertions lean on these coordinates: the hero starts at (300, 200) and the door at
    // (900, 640). Every group holds a single object, so a wrong group or index cannot give the
    // expected position by luck.
    MapSpec spec;
    spec.width = 40;
    spec.height = 20;
    spec.groups = {
        {"player", std::string("2"), {{300, 200, 0, 0, {}, {}}}},
        {"monster", std::nullopt, {{500, 260, 0, 0, {}, {}}}},
        {"nextmission", std::nullopt, {{900, 640, 0, 0, {}, {}}}},
    };
    return spec;
}

TEST(CameraNode, SeesOneMapPixelAsOneScreenPixel)
{
    CameraNode view(1280.0F, 720.0F, 60.0F);
    // Half the screen height over the tangent of half the field of view: 360 / tan(30°) = 623.54.
    // At that distance the view is exactly 720 units high, which makes one map unit one pixel.
    EXPECT_NEAR(view.getEyeDistance(), 623.54F, 0.01F);
    engine::Camera* camera = view.getCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getParent(), &view);
    EXPECT_EQ(camera->getProjection(), engine::Camera::Projection::Perspective);
    EXPECT_EQ(view.getMask(), kWorld);
    EXPECT_EQ(camera->getDepth(), -2);
    EXPECT_GT(camera->getNearPlane(), 0.0F);  // a near plane of 0 leaves depth undefined
    EXPECT_EQ(camera->getFarPlane(), 1000.0F);

    // The view centre follows setPos; a sprite 100 map pixels tall spans 100 screen pixels.
    view.setPos(2000.0F, 900.0F);
    EXPECT_EQ(view.getPos(), engine::Vec2(2000.0F, 900.0F));
    const engine::Size screen{1280.0F, 720.0F};
    EXPECT_EQ(camera->worldToScreen({2000.0F, 900.0F}, screen), engine::Vec2(640.0F, 360.0F));
    // Both points lie 10 units left of the centre and 50 below or above it, so the scale is
    // measured away from the view axis. Only the difference counts: 950 - 850 must stay 100.
    const engine::Vec2 foot = camera->worldToScreen({1990.0F, 850.0F}, screen);
    const engine::Vec2 head = camera->worldToScreen({1990.0F, 950.0F}, screen);
    EXPECT_FLOAT_EQ(head.y - foot.y, 100.0F);
}

TEST(GateNode, WithoutACameraItLogsAndEveryAddDoesNothing)
{
    std::vector<std::unique_ptr<RecordingModel>> models;
    CameraModel released;
    {  // the camera view goes with a parent that is gone

        auto parent = engine::Node::create();
        released.addTo(parent.get());
    }
    // Null and a camera model whose view is already gone have to end the same way. The casts give
    // both entries one type, which the braced list needs.
    for (IScript* camera : {static_cast<IScript*>(nullptr), static_cast<IScript*>(&released)}) {
        // A new capture for each round, opened before the gate is built, so the count of one
        // covers this constructor alone.
        engine::LogCapture log;
        GateNode gate(camera);
        ASSERT_EQ(log.errors().size(), 1U);
        EXPECT_NE(log.errors()[0].find("GateNode:ctor unfind camera"), std::string::npos);
        EXPECT_EQ(gate.getMapRoot(), nullptr);
        RecordingModel* map = makeModel(models);
        RecordingModel* bullet = makeModel(models);
        gate.addMapNode(*map);
        gate.addBulletNode(*bullet, {1, 2});
        gate.addDropNode(*bullet, {1, 2});
        EXPECT_FALSE(gate.addRoleNode(*bullet));
        EXPECT_EQ(map->getNode()->getParent(), nullptr);
        EXPECT_EQ(bullet->getNode()->getParent(), nullptr);
        EXPECT_TRUE(gate.getChildren().empty());
    }
}

TEST(GateNode, CameraAtOrderZeroMapRootAtOneAndTheWorldFlagEverywhere)
{
    MapFixture fixture;
    auto map = fixture.open(fixture.writeMap("gate", battleMap()));
    ASSERT_TRUE(map);
    CameraModel camera;
    std::unique_ptr<GateNode> gate = GateNode::create(&camera);
    ASSERT_NE(gate->getMapRoot(), nullptr);
    EXPECT_EQ(gate->getMapRoot()->getLocalZOrder(), GateNode::kMapRootOrder);
    EXPECT_EQ(camera.getNode()->getParent(), gate.get());
    EXPECT_EQ(camera.getNode()->getLocalZOrder(), GateNode::kCameraOrder);
    EXPECT_EQ(gate->getCameraMask(), kWorld);
    EXPECT_EQ(gate->getMapRoot()->getCameraMask(), kWorld);
    EXPECT_FALSE(gate->isDebugScheduled());

    // The map goes in before any actor, because roles and doors take their places from its object
    // groups and the bullet becomes a child of its view.
    gate->addMapNode(*map);
    MapNode* mapView = gate->getMapNode();
    ASSERT_EQ(mapView, map->getMapNode());
    EXPECT_EQ(mapView->getParent(), gate->getMapRoot());
    EXPECT_EQ(mapView->getCameraMask(), kWorld);

    std::vector<std::unique_ptr<RecordingModel>> models;
    RecordingModel* hero = makeModel(models);
    ASSERT_TRUE(gate->addRoleNode(*hero));
    EXPECT_EQ(hero->getNode()->getPosition(), engine::Vec2(300, 200));
    EXPECT_EQ(hero->getNode()->getParent(), mapView->getObjectLayer("player"));
    // The order is the negated y: the hero at y 200 gets -200 and the monster below at y 300 gets
    // -300, so the one lower on the map sorts later.
    EXPECT_EQ(hero->getNode()->getLocalZOrder(), -200);
    EXPECT_EQ(hero->getNode()->getCameraMask(), kWorld);

    RecordingModel* monster = makeModel(models);
    // An explicit place wins over the map's monster object at (500, 260); the order of -300
    // confirms that y came from here.
    ASSERT_TRUE(gate->addMonstorNode(*monster, GateNode::MonstorPlace{engine::Vec2(700, 300)}));
    EXPECT_EQ(monster->getNode()->getLocalZOrder(), -300);
    EXPECT_EQ(monster->getNode()->getCameraMask(), kWorld);

    RecordingModel* bullet = makeModel(models);
    gate->addBulletNode(*bullet, {640, 360});
    EXPECT_EQ(bullet->getNode()->getParent(), mapView);
    EXPECT_EQ(bullet->getNode()->getPosition(), engine::Vec2(640, 360));
    EXPECT_EQ(bullet->getNode()->getCameraMask(), kWorld);

    // Doors and drops carry the flag at once too, not only from the next pre-update.
    RecordingModel* door = makeModel(models);
    // Door numbers count from 1: number 1 finds the first and only object of the nextmission
    // group.
    ASSERT_TRUE(gate->addDoorNode(*door, 1));
    EXPECT_EQ(door->getNode()->getPosition(), engine::Vec2(900, 640));
    EXPECT_EQ(door->getNode()->getLocalZOrder(), MapNode::kDoorOrder);
    EXPECT_EQ(door->getNode()->getCameraMask(), kWorld);
    RecordingModel* drop = makeModel(models);
    gate->addDropNode(*drop, {50, 60});
    EXPECT_EQ(drop->getNode()->getParent(), mapView);
    EXPECT_EQ(drop->getNode()->getCameraMask(), kWorld);

    RecordingModel* arrival = makeModel(models);
    // An effect hangs on the gate itself and keeps the order passed in, unlike bullets and drops,
    // which go under the map view.
    gate->addEffectNode(*arrival, 100);
    EXPECT_EQ(arrival->getNode()->getParent(), gate.get());
    EXPECT_EQ(arrival->getNode()->getLocalZOrder(), 100);
    EXPECT_EQ(arrival->getNode()->getCameraMask(), kWorld);

    // A node put on an actor by its owner carries the default flag until the next pre-update.
    engine::Node* onBone = hero->getNode()->addChild(engine::Node::create());
    EXPECT_EQ(onBone->getCameraMask(), kDefault);
    gate->onPreUpdate(1.0 / 64);
    EXPECT_EQ(onBone->getCameraMask(), kWorld);
}

TEST(GateNode, PhysicsDebugDrawingIsScheduledOnlyWhenSwitchedOnAndStopsWhenTheGateLeaves)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    StartupConfig config = StartupConfig::get();
    config.DEBUG_PHYSICS = 1;
    // The changed copy has to be in force before the gate is created and enters the scene, since
    // the very next check expects the drawing to be scheduled already.
    ScopedStartupConfig scoped(config);
    CameraModel camera;
    GateNode* gate = scene->addChild(GateNode::create(&camera));
    EXPECT_TRUE(gate->isDebugScheduled());
    harness.runFrame();
    gate->removeFromParent();
    EXPECT_FALSE(gate->isDebugScheduled());
    EXPECT_TRUE(harness.log().errors().empty());
}

} // namespace
