/*
 * Checks the arrow that points to a door out of view, the way a door leads the hero into another
 * gate, and the manager that makes and recycles doors. DoorFixture starts a battle, answers the
 * HUD's events itself and writes them to one trace, so a test reads what a door did from the order
 * of the entries. An entry runs from a contact through the door's animation and the curtain event
 * to the gate the game then wants to enter. The arrow's geometry is tested apart, on a function
 * that needs no door.
 */
#include "app/GameManager/Door/DoorMgr.h"

#include "../BattleTestSupport.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Door/BlueDoor.h"
#include "app/GameManager/Door/DoorConfig.h"
#include "app/GameManager/Door/RedDoor.h"
#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Gate/MyCamera.h"
#include "app/UI/Game/DoorNode.h"
#include "app/UI/Game/TransLayer.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/Timeline.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace TIP = MyEvent::GAME_TIP_EVENT;

constexpr engine::Size kScreen{1280.0F, 720.0F};
// Puts the inset lines at x 30 and 1250 and at y 30 and 690.
constexpr float kBorder = 30.0F;

// offset runs from the screen's centre to the door, with y upward. point is measured from the
// bottom left corner. rotation is in degrees and grows clockwise from the right: below is 90, left
// 180, above 270, and straight right is given as 360.
struct ArrowCase {
    const char* name;
    engine::Vec2 offset;
    bool shown;
    engine::Vec2 point;
    float rotation;
};

const float kAtanHalf = static_cast<float>(std::atan(0.5) * 180.0 / 3.14159265358979323846);

class DoorArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(DoorArrow, SitsOnTheInsetEdgeTurnedTowardTheDoor)
{
    const ArrowCase& c = GetParam();
    const std::optional<Door::TipArrow> arrow = Door::tipArrowFor(c.offset, kScreen, kBorder);
    // Fatal on a mismatch, because the arrow is dereferenced below.
    ASSERT_EQ(arrow.has_value(), c.shown);
    if (!c.shown) {
        return;
    }
    EXPECT_NEAR(arrow->point.x, c.point.x, 1e-3);
    EXPECT_NEAR(arrow->point.y, c.point.y, 1e-3);
    EXPECT_NEAR(arrow->rotation, c.rotation, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoorArrow,
    ::testing::Values(
        ArrowCase{"HalfAWidthRightIsOnScreen", {640.0F, 0.0F}, false, {}, 0.0F},
        ArrowCase{"HalfAHeightUpIsOnScreen", {0.0F, 360.0F}, false, {}, 0.0F},
        ArrowCase{"InsideCorner", {639.0F, -359.0F}, false, {}, 0.0F},
        ArrowCase{"OnePixelFurtherRight", {641.0F, 0.0F}, true, {1250.0F, 360.0F}, 360.0F},
        // Slope 0.55 is below the screen's 0.5625: the right line, above the top inset line.
        ArrowCase{"ShallowUpRight", {1000.0F, 550.0F}, true, {1250.0F, 695.5F},
                  360.0F - static_cast<float>(std::atan(0.55) * 180.0 / 3.14159265358979323846)},
        ArrowCase{"StraightAbove", {0.0F, 361.0F}, true, {640.0F, 690.0F}, 270.0F},
        ArrowCase{"StraightBelow", {0.0F, -361.0F}, true, {640.0F, 30.0F}, 90.0F},
        ArrowCase{"StraightLeft", {-700.0F, 0.0F}, true, {30.0F, 360.0F}, 180.0F},
        ArrowCase{"DownLeftDiagonal", {-1000.0F, -1000.0F}, true, {310.0F, 30.0F}, 135.0F},
        ArrowCase{"UpLeftShallow", {-1000.0F, 500.0F}, true, {30.0F, 665.0F}, 180.0F + kAtanHalf},
        ArrowCase{"DownRightShallow", {1000.0F, -500.0F}, true, {1250.0F, 55.0F}, kAtanHalf}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// One battle with a HUD that hands out numbered arrows, a camera at the centre of a large map
// and a running scene the doors' views live in.
class DoorFixture : public ::testing::Test {
protected:
    DoorFixture()
    {
        // The doors' layouts carry their transition.
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        scene = frames.startScene();
        game.init();
        camera = std::make_unique<MyCamera>(events, kScreen);
        camera->setMapSize(engine::Size{4000.0F, 4000.0F});
        // With the view centred here, x from 360 to 1640 is on screen. The arrow test places its
        // door just inside and just outside that limit.
        camera->setPos(1000.0F, 1000.0F);
        // The trace gets the kind that was asked for, while the reply is the new arrow's number,
        // starting at 1. The door passes that number back in UPDATE and RECYLE, so the entries
        // tell which arrow was meant.
        events.registerEventByID(
            TIP::ADD,
            [this](const EventTarget&, const EventArgs& args) {
                trace.push_back("add " + std::to_string(args.get<int>(0)));
                return EventArgs{++arrows};
            },
            this);
        events.registerEventByID(
            TIP::UPDATE,
            [this](const EventTarget&, const EventArgs& args) {
                trace.push_back("update " + std::to_string(args.get<int>(0)));
                return EventArgs{};
            },
            this);
        events.registerEventByID(
            TIP::RECYLE,
            [this](const EventTarget&, const EventArgs& args) {
                trace.push_back("recycle " + std::to_string(args.get<int>(0)));
                return EventArgs{};
            },
            this);
        for (std::string_view id : {MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK, MyEvent::GAME_CTL_EVENT::HIDE,
                                    MyEvent::NOVICE_GUIDE::ENTER_DOOR, MyEvent::NOVICE_GUIDE::DOOR_INFO,
                                    MyEvent::GAME_STAGE::GOTO_NEXT_GATE}) {
            // id is captured by value, since the loop variable is gone by the time the handler
            // runs.
            events.registerEventByID(
                id,
                [this, id](const EventTarget&, const EventArgs&) {
                    trace.emplace_back(id);
                    return EventArgs{};
                },
                this);
        }
        // The curtain closes at once.
        events.registerEventByID(
            MyEvent::GAME_TRANS::PLAY_CLOSE,
            [this](const EventTarget&, const EventArgs& args) {
                trace.emplace_back("close");
                // What waits for the curtain runs inside this call, with no frame in between.
                args.get<TransLayer::Callback>(0)();
                return EventArgs{};
            },
            this);
        // 20103 is the gate the blue door leads to and 20199 the one behind the red door;
        // EntryCase expects the same ids.
        game.startGateByID(2, 20102, 20103, 20199, std::nullopt);
    }

    // A failing ASSERT leaves only this helper, not the test that called it.
    void guideStage() { ASSERT_TRUE(game.getDataModel()->genData(battle_test::decodedEnterReply({{"nStageType", 1}}))); }
    // Puts the door's view into the scene at a map point.
    void place(Door& door, engine::Vec2 at)
    {
        door.addTo(scene);
        door.getNode()->setPosition(at);
    }
    // No test steps this world, so a contact happens only where touch reports one. The mask lets
    // the shape meet every category.
    engine::PhysicsShape* shape(int category, int tag)
    {
        engine::PhysicsBody* body = world.createBody();
        return body->addBox({10.0F, 10.0F}, {},
                            {static_cast<std::uint32_t>(category), 0xFFFFFFFFu, tag});
    }
    // The other two pointers are null, so a door has to decide by the category and tag of the
    // shape that touched it.
    void touch(Door& door, int category, int tag) { door.onContactBegin(nullptr, shape(category, tag), nullptr, 1); }
    void touchByHero(Door& door) { touch(door, DEFINE::coliderFlag::role, DEFINE::coliderFlag::tag::body); }

    using Trace = std::vector<std::string>;

    // Members are destroyed in reverse order, so events and config must stay above game and
    // camera, which are built on references to them.
    testing_support::FrameHarness frames;
    engine::Scene* scene = nullptr;
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    std::unique_ptr<MyCamera> camera;
    engine::PhysicsWorld world;
    Trace trace;
    int arrows = 0;
};

TEST_F(DoorFixture, ArrowIsAddedOnceMovedWhileOffScreenAndRemovedOnceBackInView)
{
    BlueDoor door(game.getContext(), camera.get());
    // One unit past the half width of 640, the first whole position that is out of view.
    place(door, {1000.0F + 641.0F, 1000.0F});
    door.onUpdate(0.1);
    door.onUpdate(0.1);
    EXPECT_EQ(trace, (Trace{"add 3", "update 1"})) << "the door arrow is kind 3";
    EXPECT_TRUE(door.hasTipArrow());

    // Exactly on the limit, so in view again: the first update takes the arrow off and the second
    // finds nothing left to do.
    door.getNode()->setPosition(1000.0F + 640.0F, 1000.0F);
    door.onUpdate(0.1);
    door.onUpdate(0.1);
    EXPECT_EQ(trace, (Trace{"add 3", "update 1", "recycle 1"}));
    EXPECT_FALSE(door.hasTipArrow());

    // Lies (-1000, -1000) from the centre. The door asks for a new arrow instead of reusing number
    // 1, so exit has to give back number 2.
    door.getNode()->setPosition(0.0F, 0.0F);
    door.onUpdate(0.1);
    door.exit();
    EXPECT_EQ(trace, (Trace{"add 3", "update 1", "recycle 1", "add 3", "recycle 2"})) << "exit takes the arrow off";
    EXPECT_EQ(door.getNode(), nullptr) << "exit removes the view";
}

TEST_F(DoorFixture, NoArrowWithoutCameraOrBeforeTheFirstMove)
{
    MyCamera still(events, kScreen); // registered after the fixture's camera, so it never moves
    BlueDoor unseen(game.getContext(), &still);
    RedDoor blind(game.getContext(), nullptr);
    place(unseen, {5000.0F, 5000.0F});
    place(blind, {5000.0F, 5000.0F});
    unseen.onUpdate(0.1);
    blind.onUpdate(0.1);
    EXPECT_TRUE(trace.empty());
    // The update did run and noted where the door is; only the arrow was left out.
    EXPECT_EQ(unseen.getLastWorldPos(), (engine::Vec2{5000.0F, 5000.0F}));
}

struct EntryCase {
    const char* name;
    const char* color;
    std::int64_t target;
};

// DoorFixture is a plain fixture, so the parameter comes in through the interface class.
class DoorEntry : public DoorFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DoorEntry, HeroBodyStartsTheTransitionThenEntersTheGateBehind)
{
    DoorMgr& doors = *game.getDoorMgr();
    Door* door = doors.getDoor(GetParam().color);
    ASSERT_NE(door, nullptr);
    place(*door, {100.0F, 100.0F});
    // Other contacts change nothing.
    touch(*door, DEFINE::coliderFlag::role, DEFINE::coliderFlag::tag::damage);
    // Each of these two contacts has one half right, the category above and the tag here. Both
    // must match for an entry.
    touch(*door, DEFINE::coliderFlag::monstor, DEFINE::coliderFlag::tag::body);
    EXPECT_TRUE(trace.empty());

    touchByHero(*door);
    // Both events come inside the contact itself, before any frame has run. The curtain is not
    // asked for yet.
    EXPECT_EQ(trace, (Trace{std::string(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK),
                            std::string(MyEvent::GAME_CTL_EVENT::HIDE)}));
    ASSERT_NE(door->getDoorNode()->getDoorTimeline(), nullptr);
    EXPECT_EQ(door->getDoorNode()->getDoorTimeline()->getCurrentAnimation(), "start");
    // The hero's body touches again while the door plays: still one entry.
    frames.runFrames(4);
    touchByHero(*door);
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_FALSE(game.isEnterNextGate().has_value());

    // Bounded, so a transition that never ends fails the checks below instead of hanging the test.
    for (int i = 0; i < 600 && !game.isEnterNextGate(); ++i) {
        frames.runFrame();
    }
    EXPECT_EQ(trace.back(), "close");
    // The second touch did not queue a transition of its own.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "close"), 1);
    EXPECT_EQ(game.isEnterNextGate(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Table, DoorEntry,
                         ::testing::Values(EntryCase{"BlueToTheNextGate", "blue", 20103},
                                           EntryCase{"RedToTheSpecialGate", "red", 20199}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(DoorFixture, GuideStageHearsOfEveryAskAndOfTheEntry)
{
    guideStage();
    DoorMgr& doors = *game.getDoorMgr();
    EXPECT_EQ(doors.getDoor("green"), nullptr);
    Door* blue = doors.getDoor(DEFINE::door_color::blue);
    ASSERT_NE(blue, nullptr);
    const std::string info(MyEvent::NOVICE_GUIDE::DOOR_INFO);
    EXPECT_EQ(trace, (Trace{info, info})) << "an unknown colour makes no door but the guide still hears";
    place(*blue, {100.0F, 100.0F});
    touchByHero(*blue);
    // Off the guide stage the same touch ends with the HIDE event, as DoorEntry shows.
    EXPECT_EQ(trace.back(), std::string(MyEvent::NOVICE_GUIDE::ENTER_DOOR));
}

TEST_F(DoorFixture, ManagerMakesDoorsByColourAndRecyclesThemAll)
{
    DoorMgr& doors = *game.getDoorMgr();
    Door* blue = doors.getDoor(DEFINE::door_color::blue);
    Door* red = doors.getDoor(DEFINE::door_color::red);
    EXPECT_EQ(doors.getDoor(""), nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_NE(dynamic_cast<BlueDoor*>(blue), nullptr);
    EXPECT_NE(dynamic_cast<RedDoor*>(red), nullptr);
    EXPECT_EQ(red->getColor(), "red");
    EXPECT_EQ(doors.getDoorDict().size(), 2u);
    // The dictionary is keyed by the door's object id, not by its colour. blue and red are plain
    // pointers into it and are not used again after recycleDoor.
    EXPECT_EQ(doors.getDoorDict().at(blue->getObjID()).get(), blue);
    EXPECT_TRUE(trace.empty()) << "no guide event off the guide stage";

    // Far out of view, where a door with a camera would ask for an arrow.
    place(*blue, {5000.0F, 0.0F});
    place(*red, {5000.0F, 0.0F});
    // Counts the views among the scene's direct children, which is where place puts them.
    const auto doorViews = [this] {
        int count = 0;
        for (const engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<const DoorNode*>(child) != nullptr ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(doorViews(), 2);
    doors.onUpdate(0.1);
    EXPECT_TRUE(trace.empty()) << "doors made without a gate have no camera, so no arrow";
    doors.recycleDoor();
    EXPECT_TRUE(doors.getDoorDict().empty());
    EXPECT_EQ(doorViews(), 0) << "every door left the map";
    // Recycling with no doors left is allowed and changes nothing.
    doors.recycleDoor();
    EXPECT_TRUE(doors.getDoorDict().empty());
}

TEST(DoorConfig, ColourWithoutARowLogs)
{
    DoorConfig config;
    EXPECT_TRUE(static_cast<bool>(config.getDoorScript("red")));
    EXPECT_TRUE(static_cast<bool>(config.getDoorScript("blue")));
    engine::LogCapture log;
    // A colour without a row gives a result that tests false rather than an exception, so a caller
    // has to test it before use.
    EXPECT_FALSE(static_cast<bool>(config.getDoorScript("green")));
    EXPECT_TRUE(log.contains("self._scriptConfig has not color : green"));
}

} // namespace
