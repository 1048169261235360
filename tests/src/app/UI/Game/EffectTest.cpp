/*
 * Checks effects on two levels: the view that plays a layout's timeline or the numbered frames of
 * a sheet, and the models that take such views from pools and return them. The tests write their
 * own small layouts to a temporary folder, start an effect, run frames and compare the sequence
 * shown with the expected one. The base fixture supplies folder, harness and scene; the derived
 * ones add a sheet, or a host with an effect manager. Files must be written before an effect using
 * them is made, and frames must run before a delayed start shows.
 */
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/Effect/EffectMgr.h"
#include "app/GameManager/Effect/IEffect.h"
#include "app/GameManager/Effect/IEffectOwner.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IScript.h"
#include "app/UI/Game/EffectNode.h"
#include "app/UI/MyNode.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A timeline layout with the named animations, each 8 frames at 64 a second (0.125 s).
std::string effectLayout(std::initializer_list<const char*> animations)
{
    std::string list;
    int start = 0;
    for (const char* name : animations) {
        // Each animation takes the next block of eight frames, and its end is the last frame of
        // the block: "start" and "loop" get 0 to 7 and 8 to 15. The comma is left out before the
        // first entry.
        list += std::string(list.empty() ? "" : ",") + "{\"name\": \"" + name + "\", \"start\": " +
                std::to_string(start) + ", \"end\": " + std::to_string(start + 7) + "}";
        start += 8;
    }
    return R"({"root": {"type": "Node", "name": "root", "children": [{"type": "Node", "name": "spark"}]},
      "fps": 64, "animations": [)" +
           list + R"(],
      "timeline": [{"target": "/spark", "property": "opacity", "frames": [{"frame": 0, "value": 255}]}]})";
}

class EffectTest : public ::testing::Test {
protected:
    // The folder and the harness exist before this body, and derived fixtures add their files
    // after it. The temporary folder is the only search path, so no shipped layout can step in for
    // a missing one.
    EffectTest()
    {
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({layouts.path().string()});
        engine::LayoutLoader::clearCache();
        write("both", {"start", "loop"});
        write("startOnly", {"start"});
        write("loopOnly", {"loop"});
        write("neither", {"idle"});
        scene = harness.startScene();
    }
    ~EffectTest() override
    {
        engine::LayoutLoader::clearCache();
        // The harness's scene still holds the effects' textures until the members go; the next
        // fixture resets the cache.
        engine::ResourceProvider::instance().setSearchPaths({});
    }

    void write(const std::string& name, std::initializer_list<const char*> animations)
    {
        const std::filesystem::path file = layouts.path() / ("layout/game/effect/animation/" + name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes with this statement, so the layout is fully written when the
        // next line of a test loads it.
        std::ofstream(file) << effectLayout(animations);
    }

    // The last argument of create is false for a timeline layout; the sheet tests below pass true.
    // The scene owns the node, and the pointer returned is only borrowed.
    EffectNode* make(const std::string& name)
    {
        return scene->addChild(EffectNode::create("layout/game/effect/animation/" + name + ".json", name, false));
    }

    // Runs frames and writes down the animation shown at each one, without repeats.
    std::vector<std::string> watch(EffectNode& effect, int frames)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            harness.runFrame();
            engine::Timeline* timeline = effect.getTimeline();
            // An effect counts as showing something only while it has a timeline, is visible and
            // is playing. Anything else is written as "-".
            const std::string now = timeline != nullptr && effect.getDisplay()->isVisible() && timeline->isPlaying()
                                        ? timeline->getCurrentAnimation()
                                        : std::string("-");
            // Repeats are folded, so several passes of "loop" in a row appear as one entry. A test
            // that needs the number of passes has to count frames instead.
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
        }
        return seen;
    }

    // Members go in reverse order, so the harness with its scene is destroyed before the folder is
    // deleted.
    testing_support::TempDir layouts;
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(EffectTest, PlaySequencesByTheAnimationsTheTimelineHas)
{
    struct Case {
        const char* layout;
        int times;
        Seen shown;
        int finishes;
    };
    // A counted play ends in "-" and one callback, while -1 has neither. With only one of the two
    // animations present, the sequence is just that one.
    const Case cases[] = {
        // The 0.001 s start delay passes within the first frame.
        {"both", 1, {"start", "loop", "-"}, 1},
        {"both", -1, {"start", "loop"}, 0},  // loop without end
        {"startOnly", 1, {"start", "-"}, 1},
        {"loopOnly", 1, {"loop", "-"}, 1},
        {"loopOnly", 3, {"loop", "-"}, 1},  // three passes of "loop", then once the callback
    };
    for (const Case& c : cases) {
        EffectNode* effect = make(c.layout);
        // Making an effect does not show it; the display stays hidden until the play has started.
        EXPECT_FALSE(effect->getDisplay()->isVisible());
        EXPECT_EQ(effect->getGlobalZOrder(), 800.0F);
        int finishes = 0;
        effect->setFinishCallBack([&] { ++finishes; });
        effect->play(c.times);
        EXPECT_EQ(effect->getState(), EffectNode::STATE::playing);
        // Eighty frames of 1/64 s are 1.25 s. The longest counted case, three passes of 0.125 s at
        // most, is well over by then, so a second callback would be caught.
        EXPECT_EQ(watch(*effect, 80), c.shown) << c.layout << " x" << c.times;
        EXPECT_EQ(finishes, c.finishes) << c.layout << " x" << c.times;
    }
}

TEST_F(EffectTest, AnEffectPlayedThreeTimesPlaysThreePasses)
{
    EffectNode* effect = make("loopOnly");
    int finishes = 0;
    int frames = 0;
    effect->setFinishCallBack([&] { ++finishes; });
    effect->play(3);
    // The limit of 200 frames keeps a callback that never comes from hanging the test.
    while (finishes == 0 && frames < 200) {
        harness.runFrame();
        ++frames;
    }
    // One frame of delay, then 3 passes of 8 frames (7 frame steps each).
    EXPECT_GE(frames, 3 * 7);
    // The allowed range is 21 to 29 frames. Two passes would take about 1 + 2 x 7 = 15 frames and
    // fall below it.
    EXPECT_LT(frames, 4 * 7 + 2);
    EXPECT_EQ(finishes, 1);
}

TEST_F(EffectTest, WithoutStartOrLoopNothingPlaysAndItSaysSo)
{
    EffectNode* effect = make("neither");
    int finishes = 0;
    effect->setFinishCallBack([&] { ++finishes; });
    effect->play(1);
    // The message is there right after the call, before a frame has run. No callback follows
    // either, so an owner waiting for the end of such an effect would not hear of it.
    EXPECT_TRUE(harness.log().contains("EffectNode:play has no aniName and start and loop"));
    EXPECT_EQ(watch(*effect, 30), Seen{"-"});
    EXPECT_EQ(finishes, 0);
    // A name given plays at once.
    effect->play(1, std::string("idle"));
    // No frame has run since the call, so a play by name does not go through the start delay.
    EXPECT_TRUE(effect->getDisplay()->isVisible());
    EXPECT_EQ(effect->getTimeline()->getCurrentAnimation(), "idle");
}

TEST_F(EffectTest, ReturnedWithinAThousandthItNeverShowsAndPlaysAfreshWhenTakenAgain)
{
    EffectNode* effect = make("both");
    int finishes = 0;
    effect->setFinishCallBack([&] { ++finishes; });
    effect->play(1);
    // Returned before the first frame, the effect must drop its delayed start. A start left
    // pending would show up in the 40 frames below.
    effect->unuse();
    EXPECT_EQ(effect->getState(), EffectNode::STATE::finish);
    EXPECT_EQ(watch(*effect, 40), Seen{"-"});
    EXPECT_EQ(finishes, 0);
    effect->reuse();
    EXPECT_EQ(effect->getState(), EffectNode::STATE::ready);
    // The callback is not set again, yet it is counted at the end of this play, so it outlasts the
    // return and the reuse of the view.
    effect->play(1);
    EXPECT_EQ(watch(*effect, 40), (Seen{"start", "loop", "-"}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(EffectTest, APausedEffectStaysPausedWhenMovedAndGoesOnWhenResumed)
{
    EffectNode* effect = make("loopOnly");
    effect->play(-1);
    harness.runFrames(4);
    effect->pause();
    const int frame = effect->getTimeline()->getCurrentFrame();
    engine::Node* other = scene->addChild(engine::Node::create());
    // Changing the parent takes the node out of one place in the tree and into another, which must
    // not set a paused timeline going again.
    ASSERT_TRUE(effect->moveToParent(other));
    harness.runFrames(5);
    EXPECT_EQ(effect->getState(), EffectNode::STATE::pause);
    EXPECT_EQ(effect->getTimeline()->getCurrentFrame(), frame);
    effect->resume();
    // Two frames move the timeline two steps on in a loop of eight, so it cannot be back at the
    // held frame by chance.
    harness.runFrames(2);
    EXPECT_NE(effect->getTimeline()->getCurrentFrame(), frame);
}

// ---- sprite-frame effects

class FrameEffectTest : public EffectTest {
protected:
    FrameEffectTest()
    {
        // boom_1 to boom_3 follow on; boom_5 after the gap, boom_0, boom_x and other frames are left out.
        const std::filesystem::path file = layouts.path() / "img/effect/boom.json";
        std::filesystem::create_directories(file.parent_path());
        // The entries are out of order on purpose: boom_2 stands before boom_1, so the playing
        // order must come from the numbers. Only the sheet's description is written, no picture,
        // as the tests look at frame names and not at pixels.
        std::ofstream(file) << R"({"image": "boom.png", "frames": {
          "boom_2.png": {"rect": [8, 0, 8, 8]}, "boom_1.png": {"rect": [0, 0, 8, 8]},
          "boom_3.png": {"rect": [16, 0, 8, 8]}, "boom_5.png": {"rect": [24, 0, 8, 8]},
          "boom_0.png": {"rect": [0, 8, 8, 8]}, "boom_x.png": {"rect": [8, 8, 8, 8]},
          "other_4.png": {"rect": [16, 8, 8, 8]}}})";
    }

    EffectNode* makeFrames() { return scene->addChild(EffectNode::create("img/effect/boom.json", "boom", true)); }

    // The frame names shown frame by frame, without repeats ("-" while hidden or blank).
    std::vector<std::string> watchFrames(EffectNode& effect, int frames)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            harness.runFrame();
            auto* sprite = dynamic_cast<engine::Sprite*>(effect.getDisplay());
            // A visible sprite may still have no frame set, and that counts as blank too.
            const std::string now = sprite != nullptr && sprite->isVisible() && sprite->getSpriteFrame() != nullptr
                                        ? sprite->getSpriteFrame()->name
                                        : std::string("-");
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
            }
        }
        return seen;
    }
};

TEST_F(FrameEffectTest, FramesNumberedFromOneShowInTurnThenTheCallbackComes)
{
    struct Case {
        int times;
        int frames;
        Seen shown;
        int finishes;
    };
    // 0.01 s of delay, then 0.05 s a frame: one pass is 0.16 s, about 10 frames of 1/64 s.
    const Case cases[] = {
        {1, 30, {"boom_1.png", "boom_2.png", "boom_3.png"}, 1},
        {2, 30, {"boom_1.png", "boom_2.png", "boom_3.png", "boom_1.png", "boom_2.png", "boom_3.png"}, 1},
        // 0.94 s: six passes and a bit, no end.
        {-1, 60, {"boom_1.png", "boom_2.png", "boom_3.png", "boom_1.png", "boom_2.png", "boom_3.png",
                  "boom_1.png", "boom_2.png", "boom_3.png", "boom_1.png", "boom_2.png", "boom_3.png",
                  "boom_1.png", "boom_2.png", "boom_3.png", "boom_1.png", "boom_2.png", "boom_3.png",
                  "boom_1.png"}, 0},
    };
    for (const Case& c : cases) {
        EffectNode* effect = makeFrames();
        EXPECT_FALSE(effect->getDisplay()->isVisible());
        int finishes = 0;
        effect->setFinishCallBack([&] { ++finishes; });
        effect->play(c.times);
        EXPECT_EQ(effect->getState(), EffectNode::STATE::playing);
        EXPECT_EQ(effect->getGlobalZOrder(), 800.0F);
        EXPECT_EQ(watchFrames(*effect, c.frames), c.shown) << "x" << c.times;
        EXPECT_EQ(finishes, c.finishes) << "x" << c.times;
        // Taken out of the scene so that the endless effect does not run on during a later case,
        // when the counter its callback refers to is gone.
        effect->removeFromParent();
    }
}

TEST_F(FrameEffectTest, ReturnedBeforeItStartsItNeverCallsBackAndPausedItHoldsItsFrame)
{
    EffectNode* effect = makeFrames();
    int finishes = 0;
    effect->setFinishCallBack([&] { ++finishes; });
    effect->play(1);
    effect->unuse();
    harness.runFrames(30);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(effect->getDisplay()->isVisible());

    effect->reuse();
    effect->play(-1);
    // Four frames are 0.0625 s, which less the delay leaves 0.0525 s, just past the first change:
    // boom_2 is showing when the pause comes.
    harness.runFrames(4);
    effect->pause();
    auto* sprite = dynamic_cast<engine::Sprite*>(effect->getDisplay());
    const engine::SpriteFrame* held = sprite->getSpriteFrame();
    engine::Node* other = scene->addChild(engine::Node::create());
    ASSERT_TRUE(effect->moveToParent(other));
    harness.runFrames(4); // 1.25 frames' time
    EXPECT_EQ(sprite->getSpriteFrame(), held);
    effect->resume();
    // Counting goes on from about 0.0525 s to 0.115 s, which is in the time of boom_3, so the
    // frame must differ from the held one.
    harness.runFrames(4);
    EXPECT_NE(sprite->getSpriteFrame(), held);
}

TEST_F(FrameEffectTest, ASheetWithoutItsFramesSaysSoAndShowsNothing)
{
    // The sheet exists but has no frame that starts with this name, so the search for number 1
    // already fails. The second effect names a sheet that is not there at all, and each failure
    // has a message of its own.
    EffectNode* effect = scene->addChild(EffectNode::create("img/effect/boom.json", "spark", true));
    effect->play(1);
    EXPECT_TRUE(harness.log().contains("EffectNode:play the sheet img/effect/boom.json has no frame spark_1"));
    EXPECT_EQ(watchFrames(*effect, 20), Seen{"-"});
    EffectNode* missing = scene->addChild(EffectNode::create("img/effect/none.json", "none", true));
    missing->play(1);
    EXPECT_TRUE(harness.log().contains("EffectNode:play cannot load the sheet img/effect/none.json"));
}

// ---- the effect models

// A model with effects whose view can carry them (an actor: by bone, here as a child).
class HostView : public engine::Node, public MyNode, public IEffectOwner {
    KIND_CLASS(HostView)
public:
    void addEffectToBone(Effect& effect, const std::optional<std::string>& bone, std::optional<engine::Vec2> offset,
                         std::optional<float> rotation) override
    {
        // Notes the bone asked for, with an empty text when none was given, so that a test can
        // check the name without a skeleton.
        bones.push_back(bone.value_or(""));
        // The host passes its own scale along, since the effect has to multiply its offset by it.
        // Offset and rotation stay optional and go through unchanged.
        effect.addTo(this, getScaleX(), getScaleY(), offset, rotation);
    }
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}
    std::vector<std::string> bones;
};
KIND_DEFINE_NODE(HostView, "Node", MyNode, IEffectOwner)

class Host : public IScript, public IEffect {
    KIND_CLASS(Host)
public:
    Host() { bindNode(std::make_unique<HostView>()); }
    HostView* view() const { return dynamic_cast<HostView*>(getNode()); }
};
KIND_DEFINE(Host, IScript, IEffect)

class EffectMgrTest : public EffectTest {
protected:
    EffectMgrTest()
    {
        write("5001_fire", {"start"});  // effect 50010 of the shipped table
        write("5001_hit", {"start", "loop"});  // effect 50011
        // The host gets its manager before a test can ask it for an effect, because effects are
        // taken from that manager's pools.
        host.setEffectMgr(&effects, &game.getContext().getObjects());
        host.addTo(scene);
    }

    // Each member uses those above it: the game refers to the events and the tables, and the
    // manager to the game's context. The host stands last, so it is destroyed while its manager
    // still exists.
    EventMgr events;
    ConfigMgr config;
    GameMgr game{GameMgr::Services{.eventMgr = events, .configMgr = config}};
    EffectMgr effects{game.getContext()};
    Host host;
};

TEST_F(EffectMgrTest, EffectZeroShowsNothingAndCallsBackOnceWithNothing)
{
    std::vector<Effect*> calls;
    // Id 0 stands for no effect. The callback still comes, within the call itself as no frame has
    // run, and with a null pointer, so a callback must be able to take null.
    EXPECT_EQ(host.addEffect(0, 1, [&](Effect* e) {
        calls.push_back(e);
        return false;
    }),
              nullptr);
    EXPECT_EQ(calls, std::vector<Effect*>{nullptr});
    EXPECT_TRUE(host.getEffectList().empty());
    EXPECT_EQ(effects.liveCount(), 0U);
}

TEST_F(EffectMgrTest, AOneShotEffectPlaysOnItsBoneAndGoesBackToItsPoolUnlessKept)
{
    host.view()->setScale(2.0F);
    Effect* shot = host.addEffect(50010, 1, {}, std::string("fire"), engine::Vec2{5, 3}, 180.0F);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(host.view()->bones, std::vector<std::string>{"fire"});
    EffectNode* view = shot->getEffectNode();
    EXPECT_EQ(view->getParent(), host.view());
    EXPECT_EQ(view->getPosition(), engine::Vec2(10, 6));  // (row offset 0 + offset) x scale
    EXPECT_EQ(view->getRotation(), 180.0F);
    EXPECT_EQ(effects.liveCount(), 1U);
    // Effect 50010 has only "start", about 8 frames long, so 20 frames cover its end and its
    // return to the pool.
    harness.runFrames(20);
    EXPECT_TRUE(host.getEffectList().empty());
    EXPECT_EQ(effects.liveCount(), 0U);
    EXPECT_EQ(effects.getFactory().idleCount(50010), 1U);
    // Taken again from its pool: the same effect.
    EXPECT_EQ(host.addEffect(50010, 1), shot);

    // Kept by its callback: still listed after its end, released by clear.
    Effect* kept = host.addEffect(50011, 1, [](Effect*) { return true; });
    harness.runFrames(40);
    EXPECT_EQ(host.getEffectList(), std::vector<Effect*>{kept});
    // A kept effect does not go back by itself, so it stays live until the host is cleared.
    host.clear();
    EXPECT_TRUE(host.getEffectList().empty());
    EXPECT_EQ(effects.liveCount(), 0U);
    EXPECT_EQ(effects.getFactory().idleCount(50011), 1U);

    // Cleared out of their pools when the battle ends, without complaint.
    effects.getFactory().reset();
    EXPECT_EQ(effects.getFactory().idleCount(50011), 0U);
    // The message would mean that an effect has no clearing step of its own when the pool drops
    // it.
    EXPECT_FALSE(harness.log().contains("not override function IPoolNode:onClear"));
}

TEST_F(EffectMgrTest, ReleasingTwicePushesOnceAndPauseReachesEveryLiveEffect)
{
    // Played without end, so it cannot return to its pool by itself while the pause is being
    // tested.
    Effect* buff = host.addEffect(50011, -1);
    ASSERT_NE(buff, nullptr);
    harness.runFrames(4);
    effects.pause();
    EXPECT_EQ(buff->getEffectNode()->getState(), EffectNode::STATE::pause);
    effects.resume();
    EXPECT_EQ(buff->getEffectNode()->getState(), EffectNode::STATE::playing);
    buff->release();
    // The second call must do nothing. Pushed twice, the effect would make the idle count 2, and
    // the pool could hand one object to two users.
    buff->release();
    EXPECT_EQ(effects.getFactory().idleCount(50011), 1U);
    EXPECT_EQ(effects.liveCount(), 0U);

    // An endless effect carries no finish callback from an earlier counted use.
    Effect* once = host.addEffect(50010, 1);
    // Released before it has finished, so the callback of this counted use has not yet fired when
    // the effect goes back.
    once->release();
    Effect* again = host.addEffect(50010, -1);
    EXPECT_EQ(again, once);
    // Thirty frames are well past the 8 of "start". A callback left over from the counted use
    // could fire in that time and return the effect, and the live count would drop to 0.
    harness.runFrames(30);
    EXPECT_EQ(effects.liveCount(), 1U);

    // Leaving has to take back the effect that is still playing and also empty the pools, so
    // neither live nor idle effects remain.
    effects.exit();
    EXPECT_EQ(effects.liveCount(), 0U);
    EXPECT_EQ(effects.getFactory().size(), 0U);
}

} // namespace
