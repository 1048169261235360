/*
 * Plays a small in-memory skeleton through ArmatureFactory and Armature and checks event timing,
 * bone poses, slot displays, disposal and error reporting. Fixture serves the factory from a map
 * of strings and loads skeleton and atlas as "hero1" before each of its tests; build() then makes
 * a fresh armature. Recorder hooks the callbacks and moves time in steps of 1/64 s, a binary
 * fraction, so 32 steps add up to exactly 0.5 s and an event can be pinned to one step. LogCapture
 * counts error lines from where it is declared, so its place in a test decides which calls are
 * counted.
 */
#include "engine/skeleton/ArmatureFactory.h"

#include "engine/base/Log.h"
#include "engine/core/NodeRef.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

using engine::Armature;
using engine::ArmatureEvent;
using engine::ArmatureFactory;

namespace {

// 16 frames a second: an animation of 8 frames lasts 0.5 s, exactly 32 frames at 1/64 s.
const char* kSkeleton = R"({
  "name": "hero", "frameRate": 16,
  "armatures": [{
    "name": "Armature",
    "bones": [
      {"name": "root"},
      {"name": "body", "parent": "root", "x": 0, "y": 40},
      {"name": "arm", "parent": "body", "x": 10, "y": 0}
    ],
    "slots": [
      {"name": "shadow_boundingBox", "bone": "root",
       "displays": [{"type": "boundingBox", "vertices": [-10, -2, 10, -2, 10, 2, -10, 2]}]},
      {"name": "body", "bone": "body", "displays": [{"name": "body", "width": 30, "height": 50}]},
      {"name": "weapon", "bone": "arm", "displays": [{"name": "gun", "x": 5, "width": 20, "height": 6},
                                                       {"name": "gun2", "width": 20, "height": 6}]}
    ],
    "animations": [
      {"name": "idle", "duration": 8, "playTimes": 0},
      {"name": "attack", "duration": 8, "playTimes": 2,
       "events": [{"t": 2, "name": "changebox", "int": 7}, {"t": 8, "name": "deadLast"}]},
      {"name": "turn", "duration": 8, "playTimes": 1,
       "bones": [{"name": "body", "frames": [{"t": 0}, {"t": 8, "x": 16, "rotation": 1.5707963}]}],
       "slots": [{"name": "weapon", "frames": [{"t": 0, "display": 0}, {"t": 4, "display": 1}]}]}
    ]
  }]
})";

// Each test gets its own factory and file map, so names loaded or removed in one test do not reach
// another.
struct Fixture : ::testing::Test {
    ArmatureFactory factory;
    std::map<std::string, std::string> files{{"role/1/hero_ske.json", kSkeleton},
                                             {"role/1/hero_tex.json", R"({"image": "hero.png", "regions": {}})"}};

    void SetUp() override
    {
        // The map is searched at each call, so a test can add a file after SetUp and still load
        // it. A path that is not in the map gives nullopt, which plays the part of a missing file.
        factory.setFileReader([this](const std::string& path) -> std::optional<std::string> {
            const auto it = files.find(path);
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        // A fatal failure in SetUp makes gtest skip the test body, which depends on both loads.
        ASSERT_TRUE(factory.loadSkeletonData("role/1/hero_ske.json", "hero1"));
        ASSERT_TRUE(factory.loadTextureAtlas("role/1/hero_tex.json", "hero1"));
    }

    // Checks with EXPECT because the ASSERT macros return without a value and so compile only in
    // void functions.
    std::unique_ptr<Armature> build()
    {
        auto armature = factory.buildArmatureDisplay("Armature", "hero1");
        EXPECT_NE(armature, nullptr);
        return armature;
    }
};

// Turns callbacks into comparable lines tagged with the step in which they fired. The callbacks
// hold a pointer to this object, so it has to stay alive and in place while the armature advances.
struct Recorder {
    std::vector<std::pair<int, std::string>> lines; // (frame, what)
    int frame = 0;
    void attach(Armature& armature)
    {
        // Written as name:int@loop, so "changebox:7@1" is the event with value 7 in the second
        // play; loops count from 0.
        armature.setFrameEventCallback([this](Armature&, const ArmatureEvent& e) {
            lines.emplace_back(frame, e.name + ":" + std::to_string(e.intValue) + "@" + std::to_string(e.loop));
        });
        // Both loopComplete and complete arrive here, so the event name is kept to tell them
        // apart.
        armature.setCompleteCallback(
            [this](Armature&, const ArmatureEvent& e) { lines.emplace_back(frame, e.animation + "." + e.name); });
    }
    void run(Armature& armature, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the advance, so whatever fires during the first step is tagged 1
            // and the end of a 0.5 s play is tagged 32.
            ++frame;
            armature.advanceTime(1.0 / 64.0);
        }
    }
};

} // namespace

TEST_F(Fixture, PlayCountsEndOnTheRightFrameWithTheirEvents)
{
    auto armature = build();
    Recorder recorder;
    recorder.attach(*armature);
    ASSERT_TRUE(armature->play("attack", -1)); // the data's count: 2 plays
    recorder.run(*armature, 100);
    // Frame 2 at 16 fps is 0.125 s = 8 frames of 1/64 s; the end of a play is 32 frames.
    const std::vector<std::pair<int, std::string>> want = {
        {8, "changebox:7@0"}, {32, "deadLast:0@0"}, {32, "attack.loopComplete"}, {40, "changebox:7@1"},
        {64, "deadLast:0@1"}, {64, "attack.complete"},
    };
    // Comparing the whole list checks order as well as time: within step 32 the event on the last
    // frame comes before the end of the loop. The second play repeats the event at 32 + 8 = 40,
    // and its end reports complete in place of loopComplete. The 36 steps after 64 must add
    // nothing.
    EXPECT_EQ(recorder.lines, want);
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_TRUE(armature->isComplete());
}

TEST_F(Fixture, PlayCountTable)
{
    struct Case {
        const char* animation;
        int times;
        int completeFrame; // 0: never completes within 200 frames
    };
    // A count of -1 takes the animation's own playTimes: 0 for idle, which loops without end, and
    // 1 for turn. Other counts override the data: idle three times ends at 3 * 32 = 96, and attack
    // once ends at 32 although its data says 2.
    const Case cases[] = {{"idle", -1, 0}, {"idle", 0, 0}, {"idle", 3, 96}, {"attack", 1, 32}, {"turn", -1, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " x" + std::to_string(c.times));
        auto armature = build();
        Recorder recorder;
        recorder.attach(*armature);
        armature->play(c.animation, c.times);
        recorder.run(*armature, 200);
        int completed = 0;
        for (const auto& [frame, what] : recorder.lines) {
            // The leading dot matters: "idle.loopComplete" does not end in ".complete", so
            // finished loops are not taken for the end.
            if (what.ends_with(".complete")) {
                completed = frame;
            }
        }
        EXPECT_EQ(completed, c.completeFrame);
    }
}

TEST_F(Fixture, ACallbackThatStartsAnotherAnimationStopsTheOldOnesEvents)
{
    auto armature = build();
    Recorder recorder;
    // Calls play() from inside the armature's own advance. The event at step 8 switches to idle,
    // which has no events, so deadLast, due at step 32 of attack, must not be recorded.
    armature->setFrameEventCallback([&](Armature& a, const ArmatureEvent& e) {
        recorder.lines.emplace_back(recorder.frame, e.name);
        a.play("idle", 0);
    });
    armature->play("attack", 1);
    recorder.run(*armature, 64);
    // Fatal on a mismatch, since the next line indexes the first entry.
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].second, "changebox");
    EXPECT_EQ(armature->getCurrentAnimation(), "idle");
    EXPECT_TRUE(armature->isPlaying());
}

TEST_F(Fixture, BonesComposeAndBoundingBoxesFollowTheirBone)
{
    auto armature = build();
    // Parent offsets add up: root (0, 0), body (0, 40) and arm (10, 0) give (10, 40). The slot
    // query returns its bone's position, without the gun display's own x offset of 5.
    EXPECT_EQ(armature->getBonePosition("arm"), engine::Vec2(10, 40));
    EXPECT_EQ(armature->getSlotBonePosition("weapon"), engine::Vec2(10, 40));
    // The box hangs on root, which sits at the origin unturned, so the vertices come back as
    // written.
    const std::vector<float> box = armature->getSlotBoundingBox("shadow_boundingBox");
    EXPECT_EQ(box, (std::vector<float>{-10, -2, 10, -2, 10, 2, -10, 2}));
    // A slot that shows an image and a slot that does not exist both answer with an empty list.
    EXPECT_TRUE(armature->getSlotBoundingBox("body").empty());
    EXPECT_TRUE(armature->getSlotBoundingBox("missing").empty());

    // "turn" moves the body 16 to the right and a quarter turn clockwise by its end.
    armature->play("turn", 1);
    Recorder recorder;
    recorder.run(*armature, 32);
    const auto arm = armature->getBonePosition("arm");
    ASSERT_TRUE(arm.has_value());
    // The arm hangs 10 along the body's x axis, which now points down (clockwise, y up).
    EXPECT_NEAR(arm->x, 16, 1e-3);
    // The body ends at (16, 40); its 10-long arm, turned to point down, reaches 40 - 10 = 30.
    EXPECT_NEAR(arm->y, 30, 1e-3);
    engine::Node* gun = armature->getSlotDisplay("weapon");
    ASSERT_NE(gun, nullptr);
    // The data gives the turn in radians, 1.5707963, while the node reports degrees with clockwise
    // positive.
    EXPECT_NEAR(gun->getRotation(), 90, 1e-3);
    // The slot switched to its second display at frame 4.
    EXPECT_EQ(gun->getContentSize().width, 20);
    EXPECT_NEAR(gun->getPositionY(), 30, 1e-3); // the second display has no x offset

    // An offset set by code turns the bone on top of the animation.
    armature->setBoneOffset("body", {0, 0, -static_cast<float>(std::numbers::pi / 2), 1, 1});
    // The offset of minus a quarter turn cancels the animated one, so the arm points right again:
    // 16 + 10 = 26, at height 40. No advanceTime lies between, so the offset has to show in the
    // very next query.
    EXPECT_NEAR(armature->getBonePosition("arm")->x, 26, 1e-3);
    EXPECT_NEAR(armature->getBonePosition("arm")->y, 40, 1e-3);
}

TEST_F(Fixture, SlotDisplaysCanBeReplacedAndTheOldNodeGoes)
{
    auto armature = build();
    // NodeRef turns false once its node is destroyed, which a raw pointer could not show.
    engine::NodeRef<engine::Node> old = armature->getSlotDisplay("body");
    ASSERT_TRUE(old);
    auto empty = std::make_unique<engine::Node>();
    // Ownership moves into the armature; the returned pointer only observes the node.
    engine::Node* added = armature->setSlotDisplay("body", std::move(empty));
    EXPECT_FALSE(old);
    EXPECT_EQ(armature->getSlotDisplay("body"), added);
    // The new node sits on the body bone at once, without waiting for an advance.
    EXPECT_EQ(added->getPosition(), engine::Vec2(0, 40));

    engine::LogCapture capture;
    // An unknown slot or animation name is reported by the return value plus one error line; the
    // count runs on from 1 to 2.
    EXPECT_EQ(armature->setSlotDisplay("nope", std::make_unique<engine::Node>()), nullptr);
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_FALSE(armature->play("nope"));
    EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(Fixture, RemovedDataKeepsBuiltDisplaysAliveAndClearForgetsEverything)
{
    auto armature = build();
    factory.removeData("hero1");
    EXPECT_FALSE(factory.hasSkeletonData("hero1"));
    EXPECT_TRUE(armature->play("attack", 1)); // still backed by its own reference
    Recorder recorder;
    // The recorder is not attached here and only steps time, 8 steps past the end of the single
    // play.
    recorder.run(*armature, 40);
    engine::LogCapture capture;
    EXPECT_EQ(factory.buildArmatureDisplay("Armature", "hero1"), nullptr);
    EXPECT_EQ(capture.errors().size(), 1u);

    // One file loaded under two names counts as two entries; hero1 is already gone, so the total
    // is 2.
    ASSERT_TRUE(factory.loadSkeletonData("role/1/hero_ske.json", "a"));
    ASSERT_TRUE(factory.loadSkeletonData("role/1/hero_ske.json", "b"));
    EXPECT_EQ(factory.dataCount(), 2u);
    factory.clear();
    EXPECT_EQ(factory.dataCount(), 0u);

    // Disposing works after the factory has been cleared, and the object can still be queried: no
    // children, no displays, and play() refuses.
    armature->dispose();
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_FALSE(armature->canDispose());
    EXPECT_EQ(armature->getChildrenCount(), 0u);
    EXPECT_EQ(armature->getSlotDisplay("body"), nullptr);
    EXPECT_FALSE(armature->play("idle"));
}

TEST_F(Fixture, AnArmatureInTheRunningSceneAdvancesWithTheScheduler)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    // The scene takes ownership, and the scheduler supplies the time, as nothing here calls
    // advanceTime.
    Armature* armature = scene->addChild(build());
    int completes = 0;
    armature->setCompleteCallback([&](Armature&, const ArmatureEvent& e) { completes += e.name == "complete"; });
    armature->play("attack", 1);
    // Stopping one frame short and then running one more pins the end to frame 32, which fits
    // harness frames of 1/64 s.
    harness.runFrames(31);
    EXPECT_EQ(completes, 0);
    harness.runFrames(1);
    EXPECT_EQ(completes, 1);
}

TEST(SkeletonData, MalformedFilesGiveOneErrorLineAndNoData)
{
    // Each text breaks one rule. For example, a bone has to come after its parent in the list,
    // vertices come in x, y pairs, and display 3 is out of range for a slot with one display.
    const std::map<std::string, std::string> cases = {
        {"not json", "{"},
        {"no armature", R"({"name": "x", "armatures": []})"},
        {"bad frame rate", R"({"frameRate": 0, "armatures": [{"name": "a"}]})"},
        {"parent after child", R"({"armatures": [{"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]}]})"},
        {"unknown slot bone", R"({"armatures": [{"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]}]})"},
        {"odd vertices", R"({"armatures": [{"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "displays": [{"type": "boundingBox", "vertices": [1, 2, 3]}]}]}]})"},
        {"unknown display type", R"({"armatures": [{"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "displays": [{"type": "mesh"}]}]}]})"},
        {"animation on unknown bone", R"({"armatures": [{"bones": [{"name": "a"}],
            "animations": [{"name": "x", "bones": [{"name": "q"}]}]}]})"},
        {"string number", R"({"armatures": [{"bones": [{"name": "a", "x": "1"}]}]})"},
        {"display index out of range", R"({"armatures": [{"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
            "display": 3, "displays": [{"name": "i"}]}]}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Made anew for each case, so the count of 1 belongs to that text alone.
        engine::LogCapture capture;
        EXPECT_FALSE(engine::parseSkeletonData(text, "x_ske.json").has_value());
        EXPECT_EQ(capture.errors().size(), 1u);
    }
}

TEST_F(Fixture, FilesOutsideTheResourcesOrMissingAreRefused)
{
    engine::LogCapture capture;
    EXPECT_FALSE(factory.loadSkeletonData("../../etc/passwd", "x"));
    EXPECT_FALSE(factory.loadSkeletonData("role/2/missing_ske.json", "y"));
    EXPECT_EQ(capture.errors().size(), 2u);
    files["role/9/bad_tex.json"] = R"({"image": "../../../x.png"})";
    // Here the atlas itself still loads, and the bad image path costs one more error line, the
    // third.
    EXPECT_TRUE(factory.loadTextureAtlas("role/9/bad_tex.json", "z"));
    EXPECT_EQ(capture.errors().size(), 3u);
}
