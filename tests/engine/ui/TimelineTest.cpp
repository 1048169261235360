/*
 * Plays keyframe timelines on small layouts and checks, frame by frame, where nodes stand and when
 * callbacks arrive. A timeline is parsed from the layout's JSON, run as an action on the layout's
 * root, and then told by name which animation to play; running it is what ties its target paths to
 * nodes. The harness advances 1/64 s a frame and the JSON uses 64 frames a second, so numbers of
 * harness frames and timeline frames can be compared directly. Later tests cover rejected data,
 * the shared parse, and many tracks at once.
 */
#include "UiFixture.h"

#include "engine/ui/NodePath.h"
#include "engine/ui/Timeline.h"

#include <nlohmann/json.hpp>

#include <fstream>

using engine::LayoutLoader;
using engine::Timeline;
using ui_test::UiFixture;

namespace {

// 64 frames a second so that one frame of the harness (1/64 s) is one timeline frame.
const char* kAnimated = R"({
  "root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "box"}]},
  "fps": 64,
  "animations": [{"name": "show", "start": 0, "end": 8}, {"name": "loop", "start": 10, "end": 14}],
  "timeline": [
    {"target": "/box", "property": "position", "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 8, "value": [80, 40]}]},
    {"target": "/box", "property": "visible", "frames": [{"frame": 0, "value": false}, {"frame": 4, "value": true}]},
    {"target": "/box", "property": "opacity", "frames": [{"frame": 10, "value": 0}, {"frame": 14, "value": 200}]}
  ],
  "events": [{"frame": 4, "name": "half", "target": "/box"}, {"frame": 12, "name": "mid"}, {"frame": 10, "name": "lapStart"}]
})";

// Puts the animated layout into the scene with its timeline already running as an action but no
// animation playing yet. The raw pointers are borrowed: the scene holds the nodes, and the root
// holds the timeline.
class TimelineTest : public UiFixture {
protected:
    TimelineTest()
    {
        doc = nlohmann::json::parse(kAnimated);
        root = scene->addChild(LayoutLoader::loadFromJson(doc, "animated"));
        box = engine::findNodeByPath(root, "/box");
        auto data = engine::TimelineData::fromJson(doc, "animated");
        // The parsed data is an optional that is dereferenced and moved into the timeline. The
        // cast back from runAction is sound because the action passed in was created as a Timeline
        // on this very line.
        timeline = static_cast<Timeline*>(root->runAction(Timeline::create(std::move(*data))));
        // Callbacks run before the harness has counted the current frame, hence the + 1: a call
        // during the first frame after start is recorded as start + 1.
        timeline->setLastFrameCallFunc([this] { ends.push_back(harness.frames() + 1); });
        timeline->setFrameEventCallFunc([this](const Timeline::FrameEvent& e) {
            events.push_back(e.name + "@" + std::to_string(harness.frames() + 1));
            eventNodes.push_back(e.node);
        });
    }

    nlohmann::json doc;
    engine::Node* root = nullptr;
    engine::Node* box = nullptr;
    Timeline* timeline = nullptr;
    std::vector<std::uint64_t> ends;
    std::vector<std::string> events;
    std::vector<engine::Node*> eventNodes;
};

TEST_F(TimelineTest, PlaysOnceWithKeyframesEventsAndOneEndCall)
{
    const std::uint64_t start = harness.frames();
    ASSERT_TRUE(timeline->play("show", false));
    // play() applies the first frame at once, so the box is hidden before any frame has run.
    EXPECT_FALSE(box->isVisible());
    harness.runFrames(2);
    // Positions are interpolated: at frame 2 of 8 the box has gone a quarter of the way to (80,
    // 40).
    EXPECT_EQ(box->getPosition(), engine::Vec2(20, 10));
    harness.runFrames(2);
    // Visibility has nothing in between, so it switches at its key on frame 4, the same frame that
    // fires the "half" event.
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"half@" + std::to_string(start + 4)}));
    EXPECT_EQ(eventNodes.front(), box);
    // This runs six frames past the end. The box holds its last position, and the end callback has
    // still been called just once.
    harness.runFrames(10);
    EXPECT_EQ(box->getPosition(), engine::Vec2(80, 40));
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{start + 8}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 8);
}

TEST_F(TimelineTest, LoopsWithAnEndCallEveryLapAndEventsAgain)
{
    const std::uint64_t start = harness.frames();
    ASSERT_TRUE(timeline->play("loop", true));
    harness.runFrames(9);
    // Laps of 4 frames: ends at +4 and +8; lap starts fire at 0, +4 and +8.
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{start + 4, start + 8}));
    // The first lap start is reported in the first frame after play(), so at + 1, and later ones
    // in the frame that ends the lap before. "mid" lies two frames into a lap, at + 2 and + 6; the
    // next would be at + 10, after the nine frames run here.
    EXPECT_EQ(events, (std::vector<std::string>{"lapStart@" + std::to_string(start + 1), "mid@" + std::to_string(start + 2),
                                                "lapStart@" + std::to_string(start + 4), "mid@" + std::to_string(start + 6),
                                                "lapStart@" + std::to_string(start + 8)}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, PauseResumeAndGotoFrame)
{
    ASSERT_TRUE(timeline->play("show", false));
    harness.runFrames(2);
    timeline->pause();
    harness.runFrames(3);
    EXPECT_EQ(box->getPosition(), engine::Vec2(20, 10));
    timeline->resume();
    harness.runFrame();
    // The paused frames do not count: after two frames and one more the timeline is at frame 3,
    // and 3/8 of (80, 40) is (30, 15).
    EXPECT_EQ(box->getPosition(), engine::Vec2(30, 15));

    // Frame 12 is outside "show", the animation that was playing: a jump addresses the whole
    // timeline. It is halfway between the opacity keys at 10 and 14, so 0 to 200 gives 100.
    timeline->gotoFrameAndPause(12);
    EXPECT_EQ(box->getOpacity(), 100);
    EXPECT_FALSE(timeline->isPlaying());
    harness.runFrames(3);
    EXPECT_EQ(box->getOpacity(), 100);
    // "mid" sits exactly on frame 12, the target of the jump, and "show" was left at frame 3,
    // before "half" was due.
    EXPECT_TRUE(events.empty()); // a jump fires no event
}

TEST_F(TimelineTest, UnknownAnimationIsLoggedAndChangesNothing)
{
    EXPECT_FALSE(timeline->play("missing", true));
    EXPECT_TRUE(harness.log().contains("Timeline:play has no animation named missing"));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, EndCallbackMayStartAnotherAnimation)
{
    // This replaces the callback set by the fixture, so it has to record the ends itself.
    timeline->setLastFrameCallFunc([this] {
        ends.push_back(harness.frames() + 1);
        // Without this guard the end of "loop" would start "loop" again, and the number of ends
        // would keep growing.
        if (ends.size() == 1) {
            timeline->play("loop", false);
        }
    });
    ASSERT_TRUE(timeline->play("show", false));
    // "show" takes 8 frames and "loop" 4, so 20 frames are enough for both to end.
    harness.runFrames(20);
    EXPECT_EQ(ends.size(), 2U);
    EXPECT_EQ(timeline->getCurrentAnimation(), "loop");
    EXPECT_EQ(box->getOpacity(), 200);
}

TEST(TimelineDataTest, RejectsBadTracks)
{
    engine::LogCapture log;
    // The texts break different rules: an end before its start, an unknown property, a value of
    // the wrong shape, a negative frame, an event without a name, a zero rate, an unusable ease, a
    // frame number beyond 32 bits and a fractional frame.
    const char* bad[] = {
        R"({"root": {}, "animations": [{"name": "a", "start": 5, "end": 2}]})",
        R"({"root": {}, "timeline": [{"property": "wobble", "frames": []}]})",
        R"({"root": {}, "timeline": [{"property": "position", "frames": [{"frame": 0, "value": 3}]}]})",
        R"({"root": {}, "timeline": [{"property": "opacity", "frames": [{"frame": -1, "value": 3}]}]})",
        R"({"root": {}, "events": [{"frame": 2}]})",
        R"({"root": {}, "fps": 0})",
        R"({"root": {}, "timeline": [{"property": "opacity", "frames": [{"frame": 0, "value": 3, "ease": 5}]}]})",
        R"({"root": {}, "animations": [{"name": "a", "start": 0, "end": 99999999999}]})",
        R"({"root": {}, "events": [{"frame": 1.5, "name": "x"}]})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(engine::TimelineData::fromJson(nlohmann::json::parse(text), "bad.json").has_value()) << text;
    }
    // One error is logged for each refused text, so a text that logged twice or not at all would
    // change the count.
    EXPECT_EQ(log.errors().size(), std::size(bad));
}

// A file's timeline is parsed once and handed out as copies; clearCache forgets it with the
// file, so a changed file is read again.
TEST_F(TimelineTest, LoadedTimelinesShareOneParseAndPlayApartUntilTheCacheIsCleared)
{
    const auto path = harness.writableDir() / "cached.json";
    // Rewrites the file with a different end for "show", the first animation in the list. The
    // stream is a temporary, so the file is closed when the lambda returns and the next load sees
    // all of it.
    const auto write = [&](int end) {
        nlohmann::json changed = doc;
        changed["animations"][0]["end"] = end;
        std::ofstream(path) << changed.dump();
    };
    engine::ResourceProvider::instance().setSearchPaths({harness.writableDir().string()});
    write(8);
    std::unique_ptr<Timeline> first = LayoutLoader::loadTimeline("cached.json");
    std::unique_ptr<Timeline> second = LayoutLoader::loadTimeline("cached.json");
    ASSERT_TRUE(first && second);
    // Equal addresses show that both timelines read the same parsed data, while the play state is
    // their own, as the next steps check.
    EXPECT_EQ(&first->data(), &second->data());
    auto* a = scene->addChild(LayoutLoader::load("cached.json"));
    auto* b = scene->addChild(LayoutLoader::load("cached.json"));
    Timeline* playedA = static_cast<Timeline*>(a->runAction(std::move(first)));
    Timeline* playedB = static_cast<Timeline*>(b->runAction(std::move(second)));
    ASSERT_TRUE(playedA->play("show", false));
    harness.runFrames(4);
    ASSERT_TRUE(playedB->play("show", false));
    harness.runFrames(2);
    // The first timeline started four frames earlier: it is at frame 6, the second at frame 2,
    // which gives 6/8 and 2/8 of (80, 40).
    EXPECT_EQ(engine::findNodeByPath(a, "/box")->getPosition(), engine::Vec2(60, 30));
    EXPECT_EQ(engine::findNodeByPath(b, "/box")->getPosition(), engine::Vec2(20, 10));

    write(4);
    // The file now says 4, but the cached parse still answers with 8. The pointer from animation()
    // is read within this statement, while the temporary timeline is still alive.
    EXPECT_EQ(LayoutLoader::loadTimeline("cached.json")->data().animation("show")->end, 8);
    LayoutLoader::clearCache();
    EXPECT_EQ(LayoutLoader::loadTimeline("cached.json")->data().animation("show")->end, 4);
    // Timelines loaded before the clear keep the data they started with.
    EXPECT_EQ(playedA->data().animation("show")->end, 8);
    // The second timeline needs six more frames and the first two, so after eight both boxes stand
    // at the last key.
    harness.runFrames(8);
    EXPECT_FALSE(playedA->isPlaying());
    EXPECT_EQ(engine::findNodeByPath(b, "/box")->getPosition(), engine::findNodeByPath(a, "/box")->getPosition());
}


// Layouts with more tracks than a timeline keeps inline move every node too, and one played
// before it runs on its root moves nothing instead of reading nodes it has not found yet.
TEST_F(TimelineTest, ManyTracksMoveEveryNodeAndNothingBeforeTheTimelineRuns)
{
    nlohmann::json many = nlohmann::json::parse(R"({"root": {"type": "Node", "name": "root", "children": []},
      "fps": 64, "animations": [{"name": "go", "start": 0, "end": 4}], "timeline": []})");
    for (int i = 0; i < 6; ++i) {
        const std::string name = "n" + std::to_string(i);
        many["root"]["children"].push_back({{"type", "Node"}, {"name", name}});
        // In this JSON library a braced list becomes an object when all its entries are pairs
        // starting with a string, and an array otherwise. So the keys become objects, and {0, 0} a
        // two-number position. Node n3, for example, moves to (3, 12).
        many["timeline"].push_back({{"target", "/" + name},
                                    {"property", "position"},
                                    {"frames", {{{"frame", 0}, {"value", {0, 0}}}, {{"frame", 4}, {"value", {i, 4 * i}}}}}});
    }
    auto* layout = scene->addChild(LayoutLoader::loadFromJson(many, "many"));
    // Never handed to runAction, so it has no nodes to move. play() still returns true, because
    // the animation's name is known from the data.
    Timeline unstarted(*engine::TimelineData::fromJson(many, "many"));
    EXPECT_TRUE(unstarted.play("go", false));
    auto* played = static_cast<Timeline*>(layout->runAction(Timeline::create(*engine::TimelineData::fromJson(many, "many"))));
    ASSERT_TRUE(played->play("go", false));
    harness.runFrames(4);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(engine::findNodeByPath(layout, "/n" + std::to_string(i))->getPosition(),
                  engine::Vec2(static_cast<float>(i), static_cast<float>(4 * i)));
    }
}

// Tracks of one node side by side, a node's tracks apart, a path that finds nothing in
// between, and a node removed while the timeline plays: each track moves its own node.
TEST(TimelineTracksTest, NeighbouringTracksOfOneNodeAndOfOthersEachMoveTheirOwn)
{
    testing_support::FrameHarness harness;
    engine::Scene* scene = harness.startScene();
    // Builds one keyframe as JSON; track below puts two of them, at frames 0 and 4, into a track.
    // The values are passed as JSON so that the same helper takes a pair for a position and a
    // single number for opacity or scale.
    const auto key = [](int frame, nlohmann::json value) { return nlohmann::json{{"frame", frame}, {"value", value}}; };
    const auto track = [&](const char* target, const char* property, nlohmann::json from, nlohmann::json to) {
        return nlohmann::json{{"target", target}, {"property", property}, {"frames", {key(0, from), key(4, to)}}};
    };
    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"type": "Node", "name": "root", "children": [
      {"type": "Node", "name": "a"}, {"type": "Node", "name": "b"}]},
      "fps": 64, "animations": [{"name": "go", "start": 0, "end": 8}], "timeline": []})");
    // The order is the point of this test: two tracks of a, one of b, one whose path finds
    // nothing, then a and b again. A mix-up between neighbours would move the wrong node.
    doc["timeline"] = {track("/a", "position", {0, 0}, {8, 4}), track("/a", "opacity", 255, 55),
                       track("/b", "position", {0, 0}, {-8, 2}), track("/none", "position", {0, 0}, {1, 1}),
                       track("/a", "scale", 1, 3), track("/b", "opacity", 255, 105)};
    auto* root = scene->addChild(LayoutLoader::loadFromJson(doc, "tracks"));
    engine::Node* a = engine::findNodeByPath(root, "/a");
    engine::Node* b = engine::findNodeByPath(root, "/b");
    auto* timeline = static_cast<Timeline*>(root->runAction(Timeline::create(*engine::TimelineData::fromJson(doc, "tracks"))));
    ASSERT_TRUE(timeline->play("go", false));
    // Halfway between the keys: the opacity of a goes from 255 to 55 and is at 155, its scale from
    // 1 to 3 is at 2, and the opacity of b from 255 to 105 is at 180.
    harness.runFrames(2);
    EXPECT_EQ(a->getPosition(), engine::Vec2(4, 2));
    EXPECT_EQ(a->getOpacity(), 155);
    EXPECT_EQ(a->getScale(), 2);
    EXPECT_EQ(b->getPosition(), engine::Vec2(-4, 1));
    EXPECT_EQ(b->getOpacity(), 180);
    // The timeline still has two tracks for b and must pass over them from now on, while the
    // tracks of a go on to their last key. The pointer b is not used after this.
    b->removeFromParent();
    harness.runFrames(2);
    EXPECT_EQ(a->getPosition(), engine::Vec2(8, 4));
    EXPECT_EQ(a->getOpacity(), 55);
    EXPECT_EQ(a->getScale(), 3);
    EXPECT_EQ(root->getChildrenCount(), 1U);
}

} // namespace
