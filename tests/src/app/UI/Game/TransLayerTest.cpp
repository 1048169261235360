/*
 * Drives the curtain through closing, closed, openning and opened in a running scene, partly with
 * real frames and partly with animation-end events sent by hand. The fixture sets up the shared
 * resource, armature and touch singletons before it builds the curtain, because the curtain loads
 * its skeleton while it is constructed. Callbacks come from note(), which writes its text and the
 * state's number into a journal when it is called, so an entry such as "opened in 3" checks when a
 * callback ran as well as that it ran. Separate tests cover a curtain without art and the events
 * that reach it.
 */
#include "app/UI/Game/TransLayer.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/TransEvents.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/platform/UserDefault.h"
#include "support/FrameHarness.h"
#include "support/battle/SharedConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using STATE = TransLayer::STATE;
using Journal = std::vector<std::string>;
constexpr double kDt = testing_support::FrameHarness::kFrameTime;
// "jinru" and "tuichu" are 12 frames at 24 a second in the shipped skeleton.
constexpr int kAniFrames = 32;
// Surely past the end of either.
constexpr int kAniDone = 40;

// A curtain in a running scene over the shipped skeleton, with its own audio manager.
class TransLayerTest : public ::testing::Test {
public:
    TransLayerTest()
    {
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        engine::TouchDispatcher::instance().reset();
        scene = harness.startScene();
        audioMgr.init(battle_harness::sharedConfig());
        curtain = scene->addChild(std::make_unique<TransLayer>(&audioMgr));
    }
    // A destructor body runs before the members go, so the director is reset while audioMgr and
    // journal, which the curtain and its callbacks refer to, still exist.
    ~TransLayerTest() override
    {
        engine::Director::resetInstance();
        engine::ArmatureFactory::shared().clear();
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().reset();
    }

    // One frame of the scene: the armature advances, then the curtain's update.
    void frame(int count = 1)
    {
        // harness.runFrame moves the armature but does not call the curtain's onUpdate, so it is
        // called here. A test that wants the animation's end without the update calls
        // harness.runFrames directly.
        for (int i = 0; i < count; ++i) {
            harness.runFrame(kDt);
            curtain->onUpdate(kDt);
        }
    }
    TransLayer::Callback note(std::string text)
    {
        // stateName() is evaluated when the callback runs, not when note() is called, so the entry
        // holds the state the curtain has at that moment.
        return [this, text = std::move(text)] { journal.push_back(text + " in " + stateName()); };
    }
    std::string stateName() const
    {
        // The state is empty until a first operation. Otherwise its enum number is written:
        // closing gives 1 and openning gives 3, the numbers the journal checks below spell out.
        const std::optional<STATE> state = curtain->getState();
        return !state ? "none" : std::to_string(static_cast<int>(*state));
    }
    std::string playing() const { return curtain->getArmature()->getCurrentAnimation(); }
    std::size_t queued(const char* sound) const { return audioMgr.getQueuedSounds().count(sound); }

    // Members are built in this order: settings needs the harness's writable directory, and
    // audioMgr needs audio and settings. Moving one up would hand it an unbuilt neighbour.
    testing_support::FrameHarness harness;
    engine::NullAudioEngine audio;
    engine::UserDefault settings{harness.writableDir() / engine::UserDefault::kFileName};
    AudioMgr audioMgr{audio, settings};
    engine::Scene* scene = nullptr;
    TransLayer* curtain = nullptr;
    Journal journal;
};

TEST_F(TransLayerTest, NewCurtainCoversAndBlocksWithoutStateOrAnimationAboveEverything)
{
    ASSERT_NE(curtain->getArmature(), nullptr) << "the shipped curtain skeleton loads";
    EXPECT_FALSE(curtain->getState().has_value());
    EXPECT_TRUE(curtain->isVisible());
    EXPECT_TRUE(curtain->isBlockingTouches());
    EXPECT_FALSE(curtain->getArmature()->isPlaying());
    EXPECT_TRUE(engine::ArmatureFactory::shared().hasSkeletonData(TransLayer::_skeName));
    std::function<void(const engine::Node*)> allAtCurtainOrder = [&](const engine::Node* node) {
        EXPECT_EQ(node->getGlobalZOrder(), 2000.0F) << node->getName();
        for (const engine::Node* child : node->getChildren()) {
            allAtCurtainOrder(child);
        }
    };
    allAtCurtainOrder(curtain);
}

// The state, visibility and blocker after each operation, with the animations ended by hand.
struct Step {
    std::function<void(TransLayerTest&)> act;
    std::optional<STATE> state;
    bool shown;
    bool blocking;
    // The name of the animation last started, which stays after it ends or is cut short. After
    // open() it is therefore still "jiazai" or "tuichu" although the curtain is hidden.
    const char* animation;
};

TEST_F(TransLayerTest, OperationsFollowTheStateTable)
{
    // Builds a step that reports the named animation's end straight to the curtain. No frame runs
    // in this test, so frame time has no part in the results.
    auto end = [](const char* name) { return [name](TransLayerTest& t) { t.curtain->animationEndEvent(name); }; };
    // Each row starts from the state the row above left, so rows cannot be reordered alone. An end
    // that does not belong to the current state is ignored, as with "jiazai" while openning.
    // playOpen leaves the blocker as it finds it: counting from 0, it stays on in row 1, after
    // close(), and off in row 7, after open(). Rows 7 and 10 pass a null callback, which must be
    // accepted.
    const std::vector<Step> steps{
        {[](TransLayerTest& t) { t.curtain->close(); }, STATE::closed, true, true, "jiazai"},
        {[](TransLayerTest& t) { t.curtain->playOpen(t.note("opened")); }, STATE::openning, true, true, "tuichu"},
        {end("jiazai"), STATE::openning, true, true, "tuichu"},
        {end("tuichu"), STATE::opened, false, false, "tuichu"},
        {[](TransLayerTest& t) { t.curtain->playClose(t.note("closed")); }, STATE::closing, true, true, "jinru"},
        {end("jinru"), STATE::closed, true, true, "jiazai"},
        {[](TransLayerTest& t) { t.curtain->open(); }, STATE::opened, false, false, "jiazai"},
        {[](TransLayerTest& t) { t.curtain->playOpen(nullptr); }, STATE::openning, true, false, "tuichu"},
        // Opened while it plays: hidden at once; the end of "tuichu" changes nothing more.
        {[](TransLayerTest& t) { t.curtain->open(); }, STATE::opened, false, false, "tuichu"},
        {end("tuichu"), STATE::opened, false, false, "tuichu"},
        {[](TransLayerTest& t) { t.curtain->playClose(nullptr); }, STATE::closing, true, true, "jinru"},
        {end("jinru"), STATE::closed, true, true, "jiazai"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        step.act(*this);
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(curtain->getState(), step.state);
        EXPECT_EQ(curtain->isVisible(), step.shown);
        EXPECT_EQ(curtain->getBlocker()->isTouchEnabled(), step.blocking);
        EXPECT_EQ(playing(), step.animation);
    }
    // The close callback runs while the state is still closing; the open one while opening.
    EXPECT_EQ(journal, (Journal{"opened in 3", "closed in 1"}));
    EXPECT_EQ(queued("sounds/share_loading1.mp3"), 1u);
    EXPECT_EQ(queued("sounds/share_loading2.mp3"), 1u);
}

TEST_F(TransLayerTest, OpeningArmedWhileClosingWaitsForTheLoopAndRunsItsCallbackAtTheEnd)
{
    curtain->playClose(note("request sent"));
    frame(4);
    curtain->readyOpen(note("arrival"));
    EXPECT_TRUE(curtain->isArmed());
    // With the 4 frames above this makes 28, short of the 32 the animation is given. The next 8
    // bring it to 36, past the end.
    frame(kAniFrames - 8);
    EXPECT_EQ(curtain->getState(), STATE::closing) << "an opening never cuts a closing short";
    // Only the harness runs here, so the armature can end "jinru" while the curtain gets no
    // update. That leaves it closed and still armed, and the single onUpdate below shows which
    // step starts the opening.
    harness.runFrames(8);
    ASSERT_EQ(curtain->getState(), STATE::closed) << "\"jinru\" has ended";
    EXPECT_EQ(journal, (Journal{"request sent in 1"}));
    EXPECT_EQ(playing(), "jiazai");
    curtain->onUpdate(kDt);
    EXPECT_EQ(curtain->getState(), STATE::openning) << "the first update after the close opens";
    EXPECT_FALSE(curtain->isArmed());
    EXPECT_EQ(journal.size(), 1u) << "the ready-open callback waits for the end of \"tuichu\"";
    frame(kAniDone);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    EXPECT_FALSE(curtain->isVisible());
    EXPECT_EQ(journal, (Journal{"request sent in 1", "arrival in 3"}));
}

TEST_F(TransLayerTest, ArmedOnAnOpenCurtainWaitsForTheNextCloseAndUsesTheLastCallback)
{
    curtain->open();
    curtain->readyOpen(note("first"));
    curtain->readyOpen(note("second"));
    // Arming does not start anything on an opened curtain. The request is kept through these 40
    // frames until close() gives it a closed curtain to act on.
    frame(kAniDone);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    curtain->close();
    frame(kAniDone);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    EXPECT_EQ(journal, (Journal{"second in 3"}));
}

TEST_F(TransLayerTest, PlayCloseOnAClosedCurtainPlaysAgainWithTheNewCallback)
{
    curtain->close();
    curtain->playClose(note("again"));
    EXPECT_EQ(playing(), "jinru");
    frame(kAniDone);
    EXPECT_EQ(journal, (Journal{"again in 1"}));
    EXPECT_EQ(curtain->getState(), STATE::closed);
    EXPECT_EQ(playing(), "jiazai");
    EXPECT_EQ(queued("sounds/share_loading1.mp3"), 1u);
}

// An animation whose end never comes must not keep the player behind the curtain.
TEST_F(TransLayerTest, ClosingOrOpeningThatNeverEndsEndsAfterTheTimeOut)
{
    curtain->getArmature()->setTimeScale(0.0F);
    curtain->playClose(note("closed"));
    // The cast drops a fraction of a frame. One update fewer than this leaves the curtain closing,
    // and the next one reaches the limit.
    const int timeoutFrames = static_cast<int>(TransLayer::kAniTimeout / kDt);
    frame(timeoutFrames - 1);
    EXPECT_EQ(curtain->getState(), STATE::closing);
    frame();
    EXPECT_EQ(curtain->getState(), STATE::closed);
    EXPECT_TRUE(harness.log().contains("TransLayer:onUpdate the curtain's jinru has not ended after 5.0 s"));

    curtain->readyOpen(note("opened"));
    // One more frame than the limit, because the first update turns closed into openning and the
    // waiting starts after it.
    frame(timeoutFrames + 1);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    EXPECT_EQ(journal, (Journal{"closed in 1", "opened in 3"}));

    // The loop of the closed curtain is waited on without a time-out.
    curtain->close();
    frame(2 * timeoutFrames);
    EXPECT_EQ(curtain->getState(), STATE::closed);
}

TEST_F(TransLayerTest, TakesEveryTouchWhileShownAndNoneOnceOpened)
{
    int clicks = 0;
    auto button = engine::Button::create("ui/common/btn_green.png");
    button->setPosition(640.0F, 200.0F);
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });
    scene->addChild(std::move(button), -1);
    engine::TouchInjector finger;
    curtain->close();
    finger.tap({640.0F, 200.0F});
    EXPECT_EQ(clicks, 0);
    curtain->open();
    // The same tap at the same point now lands, which proves that the button was reachable and
    // that the curtain had taken the first tap.
    finger.tap({640.0F, 200.0F});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TransLayerTest, PreExitDropsTheSkeletonDataAndTheDisplay)
{
    curtain->close();
    curtain->preExit();
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData(TransLayer::_skeName));
    EXPECT_TRUE(curtain->getArmature()->isDisposed());
    frame(2);
    EXPECT_EQ(curtain->getState(), STATE::closed);
}

TEST(TransLayerWithoutArt, ClosesAndOpensAtOnce)
{
    testing_support::FrameHarness harness;
    engine::ResourceProvider::instance().reset();
    engine::ResourceProvider::instance().setSearchPaths({harness.writableDir().string()});
    engine::ArmatureFactory::shared().setFileReader([](const std::string&) { return std::optional<std::string>(); });
    engine::Scene* scene = harness.startScene();
    TransLayer* curtain = scene->addChild(std::make_unique<TransLayer>());
    EXPECT_EQ(curtain->getArmature(), nullptr);
    ASSERT_NE(curtain->getBlocker(), nullptr) << "a plain blocker takes the layout's place";
    EXPECT_TRUE(curtain->isBlockingTouches());
    Journal journal;
    // With no armature there is no end to wait for, so playClose reaches closed and runs its
    // callback before it returns.
    curtain->playClose([&] { journal.emplace_back("closed"); });
    EXPECT_EQ(curtain->getState(), STATE::closed);
    // readyOpen still waits for an update. That one update then starts and finishes the opening.
    curtain->readyOpen([&] { journal.emplace_back("opened"); });
    curtain->onUpdate(kDt);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    EXPECT_EQ(journal, (Journal{"closed", "opened"}));
    EXPECT_TRUE(harness.log().contains("TransLayer:ctor the curtain animation jiemiandonghua cannot be built"));
    engine::Director::resetInstance();
    engine::ResourceProvider::instance().reset();
}

// The scenes route the five events of their group to their curtain.
struct RouteCase {
    const char* name;
    bool hall;
};

class TransRouting : public TransLayerTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TransRouting, FiveEventsReachTheCurtain)
{
    EventMgr events;
    const TransEvents::Ids& ids = GetParam().hall ? TransEvents::hallIds() : TransEvents::gameIds();
    const TransEvents::Ids& other = GetParam().hall ? TransEvents::gameIds() : TransEvents::hallIds();
    // The curtain is handed over as a function that returns it. The fixture's this is the owner,
    // and unregisterAll below is given the same owner and ids.
    TransEvents::registerAll(events, this, ids, [this] { return curtain; });
    events.fireEventByIDWithoutTarget(other.close);
    EXPECT_FALSE(curtain->getState().has_value()) << "the other group does not reach it";
    events.fireEventByIDWithoutTarget(ids.close);
    EXPECT_EQ(curtain->getState(), STATE::closed);
    events.fireEventByIDWithoutTarget(ids.playOpen, {note("played open")});
    EXPECT_EQ(curtain->getState(), STATE::openning);
    // open() ends the opening at once and does not run the callback given to playOpen, so "played
    // open" is missing from the journal below.
    events.fireEventByIDWithoutTarget(ids.open);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    events.fireEventByIDWithoutTarget(ids.playClose, {note("played close")});
    EXPECT_EQ(curtain->getState(), STATE::closing);
    events.fireEventByIDWithoutTarget(ids.readyOpen, {note("ready")});
    EXPECT_TRUE(curtain->isArmed());
    // 120 frames, room for the rest of "jinru" and the whole of "tuichu" at no more than 32 frames
    // each.
    frame(3 * kAniDone);
    EXPECT_EQ(curtain->getState(), STATE::opened);
    // The closing replaced "tuichu" before its end, and the armed opening its callback.
    EXPECT_EQ(journal, (Journal{"played close in 1", "ready in 3"}));
    TransEvents::unregisterAll(events, this, ids);
    events.fireEventByIDWithoutTarget(ids.close);
    EXPECT_EQ(curtain->getState(), STATE::opened);
}

INSTANTIATE_TEST_SUITE_P(Groups, TransRouting, ::testing::Values(RouteCase{"Lobby", true}, RouteCase{"Battle", false}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

} // namespace
