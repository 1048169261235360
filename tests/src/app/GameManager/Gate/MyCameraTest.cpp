/*
 * Checks how the camera keeps its centre far enough from the map's edges, which points count as in
 * view, and how it follows move events until exit(). The clamp is tried as a plain calculation and
 * through setPos, which must agree. The event test works through a private event manager, so no
 * gate or battle is needed.
 */
#include "app/GameManager/Gate/MyCamera.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Half of this, 640 by 360, is the distance kept from each edge and the reach of the view.
constexpr engine::Size kScreen{1280.0F, 720.0F};

struct ClampCase {
    const char* name;
    std::optional<engine::Size> map;
    engine::Vec2 wanted;
    engine::Vec2 centre;
};

class CameraClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CameraClamp, KeepsTheViewOnTheMap)
{
    EventMgr events;
    MyCamera camera(events, kScreen);
    camera.setMapSize(GetParam().map);
    const engine::Vec2 wanted = GetParam().wanted;
    // checkBoder only computes the clamped centre; setPos is what gives the camera a position.
    EXPECT_EQ(camera.checkBoder(wanted.x, wanted.y), GetParam().centre);
    camera.setPos(wanted.x, wanted.y);
    EXPECT_EQ(camera.getWorldPosition(), GetParam().centre);
}

// Leaves centres from 640 to 2360 across and from 360 to 1640 up.
constexpr engine::Size kMap{3000.0F, 2000.0F};

// On the 1000 by 600 map the bounds cross: the high one is 1000 - 640 = 360, below the low one of
// 640. The wish 900 becomes 360 and the wish 100 becomes 640, so the order of the two comparisons
// decides the result. Without a map both bounds are 640 and 360.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraClamp,
    ::testing::Values(ClampCase{"LowerLeftCorner", kMap, {0.0F, 0.0F}, {640.0F, 360.0F}},
                      ClampCase{"UpperRightCorner", kMap, {3000.0F, 2000.0F}, {2360.0F, 1640.0F}},
                      ClampCase{"Inside", kMap, {1500.0F, 1000.0F}, {1500.0F, 1000.0F}},
                      ClampCase{"ExactlyOnTheLowBounds", kMap, {640.0F, 360.0F}, {640.0F, 360.0F}},
                      ClampCase{"ExactlyOnTheHighBounds", kMap, {2360.0F, 1640.0F}, {2360.0F, 1640.0F}},
                      ClampCase{"BelowLeftOfTheMap", kMap, {-50.0F, -50.0F}, {640.0F, 360.0F}},
                      // A map narrower than the screen: high wishes take map - half, all others half.
                      ClampCase{"NarrowMapHighWish", engine::Size{1000.0F, 600.0F}, {900.0F, 500.0F}, {360.0F, 240.0F}},
                      ClampCase{"NarrowMapLowWish", engine::Size{1000.0F, 600.0F}, {100.0F, 100.0F}, {640.0F, 360.0F}},
                      ClampCase{"NoMapIsTheScreen", std::nullopt, {2000.0F, 10.0F}, {640.0F, 360.0F}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST(MyCamera, ViewEdgeIsStrictAndNothingIsInViewBeforeTheFirstMove)
{
    EventMgr events;
    MyCamera camera(events, kScreen);
    camera.setMapSize(kMap);
    EXPECT_FALSE(camera.getWorldPosition().has_value());
    EXPECT_FALSE(camera.isInCameraView({640.0F, 360.0F}));
    camera.setPos(1000.0F, 1000.0F);
    EXPECT_TRUE(camera.isInCameraView({1000.0F, 1000.0F}));
    // 639 and 359 away from the centre, one short of either limit.
    EXPECT_TRUE(camera.isInCameraView({1639.0F, 1359.0F}));
    EXPECT_FALSE(camera.isInCameraView({1640.0F, 1000.0F})) << "exactly half a width away";
    EXPECT_FALSE(camera.isInCameraView({360.0F, 1000.0F}));
    EXPECT_FALSE(camera.isInCameraView({1000.0F, 1360.0F})) << "exactly half a height away";
    // Height over width of the screen, 720 / 1280.
    EXPECT_FLOAT_EQ(camera.getHDivW(), 0.5625F);
}

TEST(MyCamera, FollowsTheHerosMovesUntilItExits)
{
    EventMgr events;
    MyCamera camera(events, kScreen);
    camera.setMapSize(kMap);
    int others = 0;
    events.registerEventByID(
        MyEvent::GAME_MOVE_CAMERA::MOVE, [&others](const EventTarget&, const EventArgs&) { ++others; }, &others);
    events.fireAllEventByIDWithoutTarget(MyEvent::GAME_MOVE_CAMERA::MOVE, {engine::Vec2{1200.0F, 100.0F}});
    // The wish 100 is raised to 360, so moves by event are clamped too. After exit() the last
    // position stays readable.
    EXPECT_EQ(camera.getWorldPosition(), (engine::Vec2{1200.0F, 360.0F}));
    camera.exit();
    events.fireAllEventByIDWithoutTarget(MyEvent::GAME_MOVE_CAMERA::MOVE, {engine::Vec2{2000.0F, 1000.0F}});
    EXPECT_EQ(camera.getWorldPosition(), (engine::Vec2{1200.0F, 360.0F}));
    EXPECT_EQ(others, 1) << "exit drops every listener of the move, not only the camera's";
}

} // namespace
