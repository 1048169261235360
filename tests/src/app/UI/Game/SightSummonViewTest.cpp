/*
 * Runs the monster sight line and the summoned object view against real engine parts and checks
 * what comes out of them. The sight tests put boxes in a physics world, let updateColider build
 * the line, then call world.step() and read the contacts that a recording model heard. The summon
 * tests write a small layout into a temporary directory, run frames through a harness and read a
 * shared list filled by the callbacks. Both fixtures touch process-wide state, the generation mode
 * reader or the resource paths and layout cache, and put it back on teardown.
 */
#include "BattleViewFixture.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/UI/Game/MonstorEyeNode.h"
#include "app/UI/Game/SummonObjNode.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using battle_view_test::RecordingModel;
namespace flag = DEFINE::coliderFlag;

class SightLineTest : public ::testing::Test {
protected:
    SightLineTest() { installMapContactRelay(world); }
    // The reader set through DEFINE outlives a test, so it is cleared here; otherwise mode 1 from
    // one test would change the line's mask in the next.
    ~SightLineTest() override { DEFINE::setCreateGpsReader(nullptr); }

    // A box whose mask names the sight line, as the shapes it should see would have.
    engine::PhysicsShape* addBlock(engine::Vec2 at, int category)
    {
        auto node = engine::Node::create();
        node->setPosition(at);
        auto body = std::make_unique<engine::PhysicsBodyComponent>(world, *node);
        engine::PhysicsShapeFilter filter;
        filter.category = static_cast<std::uint32_t>(category);
        // Naming the line here is only half of the match: the line's own mask must name the
        // block's category too. A monster block made by this helper goes unheard for that reason.
        filter.contactMask = static_cast<std::uint32_t>(flag::testLine);
        engine::PhysicsShape* shape = body->body()->addBox({40, 40}, {}, filter);
        // The fixture keeps node and body alive until teardown, so the returned shape pointer
        // stays usable for the whole test.
        blocks.push_back(std::move(node));
        bodies.push_back(std::move(body));
        return shape;
    }

    // Keeps the order of recording and any repeats, so comparing with a one-element list also
    // proves that the contact came only once.
    std::vector<engine::PhysicsShape*> heard(const RecordingModel& model, const std::string& hook)
    {
        std::vector<engine::PhysicsShape*> others;
        for (const auto& record : model.heard) {
            if (record.hook == hook) {
                others.push_back(record.other);
            }
        }
        return others;
    }

    // Members are destroyed in reverse order: first the bodies, then the nodes they were built on,
    // and the world last. Keep this order when adding members.
    engine::PhysicsWorld world;
    std::vector<std::unique_ptr<engine::Node>> blocks;
    std::vector<std::unique_ptr<engine::PhysicsBodyComponent>> bodies;
};

TEST_F(SightLineTest, ALineIsOneAndAHalfRangesLongWithTheSightCategoryAndNoTag)
{
    MonstorEyeNode eye(&world, 300);
    ASSERT_NE(eye.getBody(), nullptr);
    ASSERT_NE(eye.getBody()->body(), nullptr);
    EXPECT_FALSE(eye.getBody()->body()->isStatic());
    EXPECT_EQ(eye.getLine(), nullptr);  // no shape until the first updateColider

    struct Case {
        int createGps;
        std::uint32_t mask;
    };
    // 97 is 96 + 1, so the two modes differ in a single category bit. The reader is set before
    // updateColider because the mask is checked on the line which that call builds.
    for (const Case c : {Case{0, 97U}, Case{1, 96U}}) {
        DEFINE::setCreateGpsReader([mode = c.createGps] { return mode; });
        eye.updateColider(0);
        ASSERT_EQ(eye.getBody()->body()->shapeCount(), 1U);  // the old line is replaced, not kept
        engine::PhysicsShape* line = eye.getLine();
        EXPECT_EQ(line->kind(), engine::PhysicsShapeKind::Edge);
        // The range of 300 gives 300 * 1.5 = 450, laid along the local x axis; aiming is left to
        // the node's rotation.
        EXPECT_EQ(line->localPoints(), (std::vector<engine::PhysicsVec2>{{0, 0}, {450, 0}}));
        EXPECT_EQ(line->category(), static_cast<std::uint32_t>(flag::testLine));
        EXPECT_EQ(line->contactMask(), c.mask) << "generation mode " << c.createGps;
        EXPECT_EQ(line->tag(), 0);
    }
}

TEST_F(SightLineTest, KindTwoOnlySwitchesTheLineOffAndAnyOtherKindRebuildsIt)
{
    MonstorEyeNode eye(&world, 300);
    eye.updateColider(1);
    engine::PhysicsShape* line = eye.getLine();
    ASSERT_NE(line, nullptr);
    // The rebuild below destroys this shape, after which the pointer must not be followed. The id
    // can still be looked up in the world to show that it is gone.
    const std::uint64_t lineId = line->id();

    eye.updateColider(MonstorEyeNode::kColiderOff);
    EXPECT_FALSE(eye.getBody()->body()->isEnabled());
    EXPECT_EQ(eye.getLine(), line);
    EXPECT_TRUE(line->isAlive());

    // The first kind finds the body switched off by the call above, so it also proves that a
    // rebuild switches the body on again.
    for (int kind : {3, -1, 0}) {
        eye.updateColider(kind);
        EXPECT_TRUE(eye.getBody()->body()->isEnabled()) << kind;
        EXPECT_EQ(eye.getBody()->body()->shapeCount(), 1U) << kind;
    }
    EXPECT_EQ(world.findShape(lineId), nullptr);

    eye.active(false);
    EXPECT_FALSE(eye.getBody()->body()->isEnabled());
    eye.active(true);
    EXPECT_TRUE(eye.getBody()->body()->isEnabled());
}

TEST_F(SightLineTest, ChangeDirPointsTheLineAtAWorldPoint)
{
    auto parent = engine::Node::create();
    parent->setPosition(60, 40);
    auto* eye = parent->addChild(MonstorEyeNode::create(&world, 300));
    eye->setPosition(40, 60);  // the view stands at (100, 100) in the world
    struct Case {
        engine::Vec2 target;
        float degrees;
    };
    // Rotation counts clockwise with y pointing up. From (100, 100), the target (100, -200) lies
    // straight down and gives 90. Angles are compared as they are, not modulo a full turn: up and
    // to the right is -45, but straight up is 270.
    const Case cases[] = {
        {{400, 100}, 0},    {{100, -200}, 90},  {{100, 400}, 270}, {{-200, 100}, 180},
        {{200, 200}, -45},  {{200, 0}, 45},     {{0, 200}, 225},   {{0, 0}, 135},
    };
    for (const Case& c : cases) {
        eye->changeDir(c.target);
        EXPECT_NEAR(eye->getRotation(), c.degrees, 1e-3) << c.target.x << "," << c.target.y;
    }
    // A point on the view itself has no direction: the line stays where it was.
    eye->changeDir({100, 100});
    // 135 is what the last case, target (0, 0), left behind; reordering the cases changes this
    // number.
    EXPECT_NEAR(eye->getRotation(), 135.0F, 1e-3);
}

TEST_F(SightLineTest, TheTurnedLineReportsWhatItCrossesToItsModel)
{
    // The box is 40 wide, so it spans x 380..420 and the 450 long line passes through it.
    engine::PhysicsShape* wallAhead = addBlock({400, 0}, flag::wall);
    engine::PhysicsShape* beyondReach = addBlock({500, 40}, flag::wall);  // the line ends at 450
    // Nearer blocks do not hide farther ones: the hero at 200 and the water at 300 are both
    // expected once the line points down.
    engine::PhysicsShape* waterBelow = addBlock({0, -300}, flag::water);
    engine::PhysicsShape* heroBelow = addBlock({0, -200}, flag::role);
    engine::PhysicsShape* monsterBelow = addBlock({0, -100}, flag::monstor);  // not in the line's mask

    RecordingModel model(MonstorEyeNode::create(&world, 300));
    auto* eye = dynamic_cast<MonstorEyeNode*>(model.getNode());
    eye->updateColider(0);
    world.step();
    EXPECT_EQ(heard(model, "begin"), (std::vector<engine::PhysicsShape*>{wallAhead}));
    for (const auto& record : model.heard) {
        EXPECT_EQ(record.self, eye->getLine());
    }

    // Cleared before each further step, so that the lists below hold only the contacts of that
    // step.
    model.heard.clear();
    // One step after the turn has to report both sides of the change: begin for the two blocks
    // below and separate for the wall left behind.
    eye->changeDir({0, -1000});
    world.step();
    auto begun = heard(model, "begin");
    // Both lists are sorted because the order of contacts within one step is not part of what is
    // checked.
    std::sort(begun.begin(), begun.end());
    std::vector<engine::PhysicsShape*> expected{waterBelow, heroBelow};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(begun, expected);
    EXPECT_EQ(heard(model, "separate"), (std::vector<engine::PhysicsShape*>{wallAhead}));

    model.heard.clear();
    // Switching the body off must still end the open contacts, so the model hears a separate for
    // each block it was touching.
    eye->active(false);
    world.step();
    auto parted = heard(model, "separate");
    std::sort(parted.begin(), parted.end());
    EXPECT_EQ(parted, expected);
    (void)beyondReach;
    (void)monsterBelow;
}

TEST_F(SightLineTest, InPathNetworkGenerationTheLineIgnoresTheHero)
{
    DEFINE::setCreateGpsReader([] { return 1; });
    // The hero stands nearer than the wall and well within 450, so only the mask can keep it out
    // of the list.
    engine::PhysicsShape* hero = addBlock({200, 0}, flag::role);
    engine::PhysicsShape* wall = addBlock({300, 0}, flag::wall);
    RecordingModel model(MonstorEyeNode::create(&world, 300));
    dynamic_cast<MonstorEyeNode*>(model.getNode())->updateColider(0);
    world.step();
    EXPECT_EQ(heard(model, "begin"), (std::vector<engine::PhysicsShape*>{wall}));
    (void)hero;
}

// ---- summoned objects

class SummonViewTest : public ::testing::Test {
protected:
    SummonViewTest()
    {
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({layouts.path().string()});
        // The layout cache is shared between tests; without clearing it, a layout parsed earlier
        // could be served instead of the file written below.
        engine::LayoutLoader::clearCache();
        const std::filesystem::path file = layouts.path() / "layout/game/effect/animation/9001.json";
        // An ofstream does not create directories, and without them the write would fail silently.
        std::filesystem::create_directories(file.parent_path());
        // One timeline frame per harness frame; "idle" carries "blink", "attack" carries "hit".
        std::ofstream(file) << R"({
          "root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "body"}]},
          "fps": 64,
          "animations": [{"name": "idle", "start": 0, "end": 4}, {"name": "attack", "start": 5, "end": 9}],
          "timeline": [{"target": "/body", "property": "opacity", "frames": [{"frame": 0, "value": 255}]}],
          "events": [{"frame": 2, "name": "blink"}, {"frame": 7, "name": "hit"}]})";
        scene = harness.startScene();
    }
    ~SummonViewTest() override
    {
        // This body runs before the members are destroyed, so cache and search paths let go of the
        // temporary directory while it still exists.
        engine::LayoutLoader::clearCache();
        engine::ResourceProvider::instance().reset();
    }

    struct Record {
        std::string which;
        std::string event;
        std::string animation;
    };
    // The label is captured by value and tells apart callbacks that write to the same list.
    SummonObjNode::Callback recorder(const std::string& which)
    {
        return [this, which](const engine::Timeline::FrameEvent& event, const std::string& animation) {
            records.push_back({which, event.name, animation});
        };
    }
    // Flattens each record to one string, such as "frame:blink@idle", so that a failed comparison
    // prints readably.
    std::vector<std::string> seen() const
    {
        std::vector<std::string> out;
        for (const Record& r : records) {
            out.push_back(r.which + ":" + r.event + "@" + r.animation);
        }
        return out;
    }

    testing_support::FrameHarness harness;
    testing_support::TempDir layouts;
    engine::Scene* scene = nullptr;
    std::vector<Record> records;
};

// Offers nothing but getResPath(), which is therefore all that create needs from a row; 9001
// becomes the file name in the layout path.
struct SummonRow {
    int getResPath() const { return 9001; }
};

TEST_F(SummonViewTest, TheViewLoadsTheLayoutOfItsRowsRes)
{
    std::unique_ptr<SummonObjNode> view = SummonObjNode::create(SummonRow{});
    EXPECT_EQ(view->getPath(), "layout/game/effect/animation/9001.json");
    ASSERT_NE(view->getDisplay(), nullptr);
    ASSERT_NE(view->getTimeline(), nullptr);
    EXPECT_FALSE(harness.log().contains("SummonObjNode"));
}

TEST_F(SummonViewTest, FrameEventsReachTheCallbackOfTheAnimationPlaying)
{
    auto* view = scene->addChild(SummonObjNode::create("9001"));
    // A count of -1 loops. The check below accepts only "frame" entries, so it also shows that
    // finishing a lap does not call the end callback.
    view->playAnimation("idle", recorder("frame"), -1, recorder("end"));
    EXPECT_TRUE(view->getTimeline()->isLooping());
    harness.runFrames(11);  // more than two laps
    EXPECT_GE(records.size(), 2U);
    for (const std::string& record : seen()) {
        EXPECT_EQ(record, "frame:blink@idle");
    }

    records.clear();
    // A new play replaces both callbacks, including the end one with null. Twelve frames exceed
    // the range 5..9, so a second lap would show up as a second "hit".
    view->playAnimation("attack", recorder("attack"), 1, nullptr);
    EXPECT_FALSE(view->getTimeline()->isLooping());
    EXPECT_EQ(view->getCurrentAnimation(), "attack");
    harness.runFrames(12);  // once: "hit" a single time, no end callback from the view itself
    EXPECT_EQ(seen(), (std::vector<std::string>{"attack:hit@attack"}));

    records.clear();
    view->animationEndEvent({"done", 9, nullptr});
    EXPECT_TRUE(records.empty());  // that animation has no end callback
    view->playAnimation("idle", nullptr, 0, recorder("end"));
    // Five frames carry idle past "blink" at frame 2, so the view meets an event with no frame
    // callback and must skip it.
    harness.runFrames(5);
    EXPECT_TRUE(records.empty());  // nor a frame callback
    view->animationEndEvent({"done", 4, nullptr});
    EXPECT_EQ(seen(), (std::vector<std::string>{"end:done@idle"}));
}

TEST_F(SummonViewTest, ACallbackMayPlayTheNextAnimation)
{
    auto* view = scene->addChild(SummonObjNode::create("9001"));
    // The callback replaces itself while it is still running, so the view has to keep the running
    // function alive until it returns.
    view->playAnimation(
        "attack",
        [this, view](const engine::Timeline::FrameEvent& event, const std::string& animation) {
            records.push_back({"first", event.name, animation});
            view->playAnimation("idle", recorder("second"), -1, nullptr);
        },
        1, nullptr);
    // "hit" comes two frames into attack, which leaves enough of the ten frames for idle to reach
    // "blink" at least once.
    harness.runFrames(10);
    const std::vector<std::string> got = seen();
    ASSERT_GE(got.size(), 2U);
    EXPECT_EQ(got[0], "first:hit@attack");  // once: the first callback was replaced
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i], "second:blink@idle");
    }
}

TEST_F(SummonViewTest, AMissingLayoutIsLoggedAndTheViewStaysInert)
{
    auto* view = scene->addChild(SummonObjNode::create("404"));
    EXPECT_TRUE(harness.log().contains("SummonObjNode:create layout/game/effect/animation/404.json has no timeline"));
    EXPECT_EQ(view->getTimeline(), nullptr);
    // Without a timeline the name is still stored, but no frame event can fire.
    view->playAnimation("idle", recorder("frame"), -1, nullptr);
    harness.runFrames(5);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(view->getCurrentAnimation(), "idle");
}

} // namespace
