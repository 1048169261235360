// The lobby's main screen around the chapter map: the player bar with its recovery clock, the
// feature buttons, the reward listener, the sign-in pop-up on entering, the clouds; and the
// stamina screen the stamina button opens. Requests go to a loopback game server.
#include "app/Common/UIUTIL.h"
#include "app/EventMgr/MyEvent.h"
#include "app/PopMgr/IPop.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Plaza/PowerLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/Random.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/app/PlazaManager/PlazaFixture.h"
#include "src/app/PlazaManager/StageInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using render_test::near;

constexpr double kFrame = testing_support::FrameHarness::kFrameTime;

// A stage info of `stages` chapters; the lobby guides' flags as given (0 = due).
json stageInfo(int stages, int equipGuide = 1, int chestGuide = 1)
{
    return plaza_test::stageInfoOf(
        {.stages = stages, .openIndex = 0, .progress = 1, .equipGuide = equipGuide, .chestGuide = chestGuide});
}

// A pop-up that only remembers what it was pushed with.
class RecordedPop : public engine::Node, public IPop {
public:
    explicit RecordedPop(const EventValue& pushed) : data(pushed) { setContentSize({10.0F, 10.0F}); }
    EventValue data;
};

std::string textAt(const PlazaLayer& layer, std::string_view path)
{
    const auto* text = layer.find<engine::Text>(path);
    return text != nullptr ? text->getString() : "<no text>";
}

class PlazaMainScreenTest : public plaza_test::PlazaFixture {
protected:
    PlazaMainScreenTest()
    {
        engine::TouchDispatcher::instance().reset();
        // The shipped layouts, pictures and skeletons.
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        UIUTIL::setAudioMgr(&world.audioMgr);
        world.harness.startScene();
        account().setNickName(std::string("阿杰"));
        account().setRoleLv(12);
        account().setPower(18);
        account().setDiamondNum(2350);
        account().setCoinNum(98000);
        plaza().getPlazaActorMgr()->getCfgModel()->setMaxRecoverPower(20);
        // Today's sign-in done unless a test says otherwise.
        plaza().getSignMgr()->getModel()->genPrivateInfoData({{"btsignstate", 1}, {"btcheckindex", 0}});
    }
    ~PlazaMainScreenTest() override
    {
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    ActorModel& account() { return *plaza().getPlazaActorMgr()->getModel(); }

    // Records every push of these ids.
    void recordPops(const std::vector<std::string_view>& ids)
    {
        for (std::string_view id : ids) {
            plaza().getPopMgr()->registerCustomPopLayer(id, [this, id](const EventValue& data) -> std::unique_ptr<engine::Node> {
                pushed.emplace_back(id);
                return std::make_unique<RecordedPop>(data);
            });
        }
    }

    // The lobby with the stage info, its curtain open.
    PlazaLayer& lobby(const json& info = stageInfo(3))
    {
        plaza().getStageMgr()->getModel()->genScenStageData(info);
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        auto* scene = dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene());
        EXPECT_NE(scene, nullptr);
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrame();
        return *scene->getPlazaLayer();
    }

    void runSeconds(double seconds) { world.harness.runFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    void tap(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        finger.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    std::vector<std::string> pushed;
    engine::TouchInjector finger;
};

TEST_F(PlazaMainScreenTest, PlayerBarShowsTheAccountAndRedrawsEverySecond)
{
    account().setLastRecoveryTime(61);
    PlazaLayer& layer = lobby();
    EXPECT_EQ(textAt(layer, "/topBg/nameText"), "阿杰");
    EXPECT_EQ(textAt(layer, "/topBg/lvText"), "lv.12");
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/powerText"), "18/20");
    EXPECT_EQ(textAt(layer, "/topBg/diamondBg/diamondText"), "2350");
    EXPECT_EQ(textAt(layer, "/topBg/goldBg/goldText"), "98000");

    // A countdown of 61: one minute and no seconds, and the model keeps 60.
    ASSERT_NE(layer.getClock(), nullptr);
    EXPECT_TRUE(layer.getClock()->isVisible());
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/clock/clockText"), "01:00");
    EXPECT_EQ(account().getLastRecoveryTime(), 60);

    // The bar reads the bag's currencies; a VIP rise leaves the level; all within a second.
    plaza().getContainerMgr()->getModel()->setDiamondNum(2400);
    account().setVipLv(5);
    account().setPower(19);
    runSeconds(1.0);
    EXPECT_EQ(textAt(layer, "/topBg/diamondBg/diamondText"), "2400");
    EXPECT_EQ(textAt(layer, "/topBg/lvText"), "lv.12");
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/powerText"), "19/20");
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/clock/clockText"), "00:59");
    EXPECT_EQ(account().getLastRecoveryTime(), 59);
    runSeconds(3.0);
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/clock/clockText"), "00:56");

    // The clock shook once when it was built and has settled at its own size.
    EXPECT_FLOAT_EQ(layer.getClock()->getRotation(), 0.0F);
    EXPECT_FLOAT_EQ(layer.getClock()->getScaleX(), 1.0F);

    // The shop and sign-in buttons are skeletal, playing their loop.
    for (const char* data : {PlazaLayer::kShopData, PlazaLayer::kSignData}) {
        engine::Armature* display = layer.getButtonDisplay(data);
        ASSERT_NE(display, nullptr) << data;
        EXPECT_EQ(display->getCurrentAnimation(), "jiemiandonghua");
        EXPECT_TRUE(display->isPlaying());
    }
    EXPECT_EQ(layer.getButtonDisplay(PlazaLayer::kShopData)->getArmatureName(), "shangdian");
    EXPECT_EQ(layer.getButtonDisplay(PlazaLayer::kSignData)->getArmatureName(), "qiandao");

    // Leaving the lobby lets the buttons' skeletons go with the chapters'.
    world.sceneMgr->gotoLoginScene();
    world.harness.runFrame();
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData(PlazaLayer::kShopData));
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData(PlazaLayer::kSignData));
}

TEST_F(PlazaMainScreenTest, TheClockShakesOnceThenSettles)
{
    PlazaLayer& layer = lobby();
    engine::Node* clock = layer.getClock();
    ASSERT_NE(clock, nullptr);
    // To -5 degrees, to 5, back to 0; then a 2 s wait and back to its own size.
    float lowest = 0.0F;
    float highest = 0.0F;
    for (int i = 0; i < static_cast<int>(0.3 / kFrame); ++i) {
        world.harness.runFrame();
        lowest = std::min(lowest, clock->getRotation());
        highest = std::max(highest, clock->getRotation());
    }
    EXPECT_NEAR(lowest, -5.0F, 1.0F);
    EXPECT_NEAR(highest, 5.0F, 1.0F);
    EXPECT_FLOAT_EQ(clock->getRotation(), 0.0F);
    EXPECT_GT(clock->getScaleX(), 1.0F) << "still waiting";
    runSeconds(2.2);
    EXPECT_FLOAT_EQ(clock->getScaleX(), 1.0F);
    // Once only.
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(clock->getRotation(), 0.0F);
}

TEST_F(PlazaMainScreenTest, RecoveryCountdownShowsTheClockOrAsksTheServer)
{
    struct Case {
        const char* what;
        std::optional<std::int64_t> countdown;
        bool clock;
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"counting", 600, true, 0},
        {"reached zero", 0, false, 1},
        {"negative", -1, false, 0},
        {"not known yet", std::nullopt, false, 0},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = sent("GS_ActorGetPowerByRecovdry").size();
        account().setLastRecoveryTime(c.countdown);
        PlazaLayer& layer = lobby();
        EXPECT_EQ(layer.getClock()->isVisible(), c.clock);
        EXPECT_EQ(sent("GS_ActorGetPowerByRecovdry").size() - before, c.requests);
        if (c.countdown && *c.countdown < 0) {
            EXPECT_EQ(account().getLastRecoveryTime(), c.countdown) << "a negative countdown is left alone";
        }
        world.sceneMgr->gotoLoginScene();
        world.harness.runFrame();
    }
}

TEST_F(PlazaMainScreenTest, AtZeroTheRecoveryIsAskedForUntilTheServerSetsAnotherCountdown)
{
    connect();
    account().setLastRecoveryTime(0);
    PlazaLayer& layer = lobby();
    EXPECT_EQ(sent("GS_ActorGetPowerByRecovdry").size(), 1U);
    // The server answers with 0 again: the next tick asks again.
    receive("GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"ntimesecond", 0}});
    runSeconds(1.0);
    EXPECT_EQ(sent("GS_ActorGetPowerByRecovdry").size(), 2U);
    // A new countdown stops the requests and shows the clock.
    receive("GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"ntimesecond", 300}});
    runSeconds(1.0);
    EXPECT_EQ(sent("GS_ActorGetPowerByRecovdry").size(), 2U);
    EXPECT_TRUE(layer.getClock()->isVisible());
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/clock/clockText"), "04:59");
}

TEST_F(PlazaMainScreenTest, EachButtonOpensItsScreenWithTheButtonSound)
{
    recordPops({PopDefine::PLAZA_EQUIPS, PopDefine::PLAZA_EMAIL, PopDefine::PLAZA_PACKAGE, PopDefine::PLAZA_SETTING,
                PopDefine::PLAZA_MALL, PopDefine::PLAZA_SIGN, PopDefine::PLAZA_TIP_MSG});
    PlazaLayer& layer = lobby();
    struct Case {
        const char* path;
        std::string_view pop;
        bool sound;
    };
    const std::vector<Case> cases = {
        {"/bottomBg/actorBT", PopDefine::PLAZA_EQUIPS, true},  {"/emailBT", PopDefine::PLAZA_EMAIL, true},
        {"/bottomBg/exchangeBT", PopDefine::PLAZA_PACKAGE, true}, {"/topBg/settingBT", PopDefine::PLAZA_SETTING, true},
        {"/bottomBg/mallBT", PopDefine::PLAZA_MALL, true},     {"/signBT", PopDefine::PLAZA_SIGN, true},
        {"/bottomBg/taskBT", PopDefine::PLAZA_TIP_MSG, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pushed.clear();
        world.audio.clearCalls();
        tap(layer.find(c.path));
        world.audioMgr.onUpdate(kFrame);
        EXPECT_EQ(pushed, std::vector<std::string>{std::string(c.pop)});
        EXPECT_EQ(world.audio.count("playEffect"), c.sound ? 1U : 0U);
        EXPECT_EQ(layer.getPowerLayer(), nullptr);
        // The pushed pop-up leaves again, so the next button is reachable.
        if (IPop* pop = plaza().getPopMgr()->getCustomPop(c.pop)) {
            plaza().getPopMgr()->popCustomPop(pop);
        }
        world.harness.runFrame();
    }
    // The task button's notice: one button, "敬请期待".
    tap(layer.find("/bottomBg/taskBT"));
    auto* notice = dynamic_cast<RecordedPop*>(plaza().getPopMgr()->getCustomPop(PopDefine::PLAZA_TIP_MSG));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->data.is<MsgTipsData>());
    EXPECT_EQ(notice->data.get<MsgTipsData>().info, "敬请期待");
    EXPECT_EQ(notice->data.get<MsgTipsData>().type, 1);
}

TEST_F(PlazaMainScreenTest, AScreenNotBuiltYetIsLoggedAndIgnored)
{
    PlazaLayer& layer = lobby();
    tap(layer.find("/bottomBg/actorBT"));
    EXPECT_TRUE(world.harness.log().contains("not has script ID[PopDefine_PLAZA_EQUIPS]"));
    EXPECT_TRUE(plaza().getPopMgr()->getCustomStack().empty());
    // The lobby goes on: a drag still turns the page.
    finger.drag({640, 360}, {300, 360}, 5);
    EXPECT_EQ(layer.getCurPage(), 1);
}

TEST_F(PlazaMainScreenTest, TheRewardEventPushesTheRewardPopUpWhileTheLobbyIsShown)
{
    recordPops({PopDefine::PLAZA_REWARD_TIPS});
    lobby();
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::REWARD);
    EXPECT_EQ(pushed, std::vector<std::string>{std::string(PopDefine::PLAZA_REWARD_TIPS)});
    // Out of the lobby nothing listens.
    world.sceneMgr->gotoLoginScene();
    world.harness.runFrames(2);
    world.eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::REWARD);
    EXPECT_EQ(pushed.size(), 1U);
}

TEST_F(PlazaMainScreenTest, TheSignInPopUpComesAFrameAfterEnteringWhenDue)
{
    struct Case {
        const char* what;
        int signedBits;
        int equipGuide;
        int chestGuide;
        bool pushed;
    };
    const std::vector<Case> cases = {
        {"not signed, no guide", 0, 1, 1, true},
        {"signed today", 1, 1, 1, false},
        {"equipment guide due", 0, 0, 1, false},
        {"chest guide due", 0, 1, 0, false},
    };
    recordPops({PopDefine::PLAZA_SIGN});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pushed.clear();
        plaza().getSignMgr()->getModel()->genPrivateInfoData({{"btsignstate", c.signedBits}, {"btcheckindex", 0}});
        plaza().getStageMgr()->getModel()->genScenStageData(stageInfo(3, c.equipGuide, c.chestGuide));
        world.sceneMgr->gotoPlazaScene();
        EXPECT_TRUE(pushed.empty()) << "not while the lobby is built";
        world.harness.runFrames(2);
        EXPECT_EQ(!pushed.empty(), c.pushed);
        // It joins the lobby scene, not the one before.
        if (IPop* pop = plaza().getPopMgr()->getCustomPop(PopDefine::PLAZA_SIGN)) {
            EXPECT_EQ(dynamic_cast<engine::Node*>(pop)->getParent(), world.sceneMgr->getCurScene());
            EXPECT_NE(dynamic_cast<PlazaScene*>(world.sceneMgr->getCurScene()), nullptr);
        }
        world.sceneMgr->gotoLoginScene();
        world.harness.runFrames(2);
    }
}

TEST_F(PlazaMainScreenTest, CloudsDriftThereAndBackForEver)
{
    // Cloud 1 drifts 80 to the right over 5 s; the others take what comes.
    engine::Random::getInstance().clearQueued();
    engine::Random::getInstance().queueInt(80);
    engine::Random::getInstance().queueReal(0.0);
    PlazaLayer& layer = lobby();
    engine::Node* cloud = layer.find("/cloud1");
    ASSERT_NE(cloud, nullptr);
    const float home = cloud->getPositionX() ;
    runSeconds(5.0);
    EXPECT_NEAR(cloud->getPositionX() - home, 80.0F, 3.0F);
    runSeconds(5.0);
    EXPECT_NEAR(cloud->getPositionX() - home, 0.0F, 3.0F);
    runSeconds(2.5);
    EXPECT_GT(cloud->getPositionX() - home, 20.0F) << "and out again";
    for (int i = 2; i <= PlazaLayer::kClouds; ++i) {
        EXPECT_NE(layer.find("/cloud" + std::to_string(i)), nullptr) << i;
    }
}

TEST_F(PlazaMainScreenTest, TheLobbyAsAPlayerSeesIt)
{
    render_test::OffscreenFrame frame;
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    account().setLastRecoveryTime(125);
    PlazaLayer& layer = lobby(stageInfo(8));
    runSeconds(2.5);
    frame.render(*world.harness.director().getRunningScene(), "lobby_player_bar");
    // The top bar is dark over the sky; the stamina capsule's plus is green; the clock shows.
    EXPECT_LT(frame.at(640, 710).b, 90);
    // (off the plus sign itself)
    const render_test::Pixel plus = frame.at(480 - 105 + 188 - 11, 678 + 8);
    EXPECT_GT(plus.g, 150);
    EXPECT_LT(plus.r, 150);
    EXPECT_EQ(textAt(layer, "/topBg/powerBg/clock/clockText"), "02:02");
    // The sky is lighter above the hills than at the foot of the map.
    EXPECT_GT(frame.at(640, 600).b, frame.at(20, 140).b);
    // The bag and equipment buttons: teal and blue on the bottom bar; the shop badge gold.
    const render_test::Pixel equip = frame.at(160, 50);
    EXPECT_GT(equip.b, 180);
    const render_test::Pixel bag = frame.at(340, 50);
    EXPECT_GT(bag.g, 150);
    const render_test::Pixel shop = frame.at(1120, 90);
    EXPECT_GT(shop.r, 180);
    EXPECT_GT(shop.g, 120);
    // Chapter 1's button shows its place, the camp, not a number: the green tent and the red one.
    EXPECT_TRUE(near(frame.at(650, 369), 125, 140, 58, 24));
    EXPECT_TRUE(near(frame.at(710, 359), 160, 64, 0, 24));
}

// ---- the stamina screen

class PowerLayerTest : public PlazaMainScreenTest {
protected:
    PowerLayer* open(PlazaLayer& layer)
    {
        tap(layer.find("/topBg/powerBg/getPower"));
        world.audioMgr.onUpdate(kFrame);
        world.harness.runFrame();
        return layer.getPowerLayer();
    }
    void at(std::int64_t seconds) { world.clockSeconds = seconds; }
    static bool enabled(PowerLayer* power, std::string_view path)
    {
        auto* widget = power->find<engine::Widget>(path);
        return widget != nullptr && widget->isEnabled();
    }
    static std::string text(PowerLayer* power, std::string_view path)
    {
        auto* label = power->find<engine::Text>(path);
        return label != nullptr ? label->getString() : "<no text>";
    }
};

TEST_F(PowerLayerTest, ShowsTheAllowancesAndTheNextVideoTime)
{
    struct Case {
        const char* what;
        std::int64_t buys;
        std::int64_t videos;
        std::int64_t nextVideo; // from now; 0 is no video offer
        bool buyOn;
        bool videoOn;
        std::optional<std::string> clock;
    };
    const std::int64_t now = world.clockSeconds;
    const std::vector<Case> cases = {
        {"video in 90 s", 0, 3, 90, false, false, "01:30"},
        {"video due, none left today", 5, 0, -10, true, true, std::nullopt},
        {"no video offer", 2, 1, 0, true, false, std::nullopt},
        {"over an hour", 1, 1, 3725, true, false, "02:05"},
    };
    PlazaLayer& layer = lobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account().setBuyPowerTimes(c.buys);
        account().setLookVideoTimes(c.videos);
        account().setLastVideoTime(c.nextVideo == 0 ? 0 : now + c.nextVideo);
        at(now);
        PowerLayer* power = open(layer);
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->getParent(), &layer);
        EXPECT_EQ(power->engine::Node::getPosition(), engine::Vec2(640.0F, 360.0F));
        EXPECT_EQ(text(power, "/1/bt/leftDescText"), "今日可兑换次数:" + std::to_string(c.buys));
        EXPECT_EQ(text(power, "/2/bt/desc"), "今日可看次数:" + std::to_string(c.videos));
        EXPECT_EQ(enabled(power, "/1/bt"), c.buyOn);
        EXPECT_EQ(enabled(power, "/2/bt"), c.videoOn);
        EXPECT_EQ(power->find("/2/clockNode")->isVisible(), c.clock.has_value());
        if (c.clock) {
            EXPECT_EQ(text(power, "/2/clockNode/n/txt"), *c.clock);
        }
        power->onClose();
        runSeconds(1.0);
        EXPECT_EQ(layer.getPowerLayer(), nullptr);
    }
}

TEST_F(PowerLayerTest, RedrawsEverySecondFromTheAccount)
{
    PlazaLayer& layer = lobby();
    const std::int64_t now = world.clockSeconds;
    account().setBuyPowerTimes(0);
    account().setLookVideoTimes(0);
    account().setLastVideoTime(now + 90);
    PowerLayer* power = open(layer);
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(enabled(power, "/1/bt"));
    // A second later: the clock counts down, and a raised allowance enables the purchase.
    account().setBuyPowerTimes(1);
    at(now + 1);
    runSeconds(1.0);
    EXPECT_TRUE(enabled(power, "/1/bt"));
    EXPECT_EQ(text(power, "/1/bt/leftDescText"), "今日可兑换次数:1");
    EXPECT_EQ(text(power, "/2/clockNode/n/txt"), "01:29");
    // When the time passes the clock hides and the video button enables, none left or not.
    at(now + 90);
    runSeconds(1.0);
    EXPECT_FALSE(power->find("/2/clockNode")->isVisible());
    EXPECT_TRUE(enabled(power, "/2/bt"));
    // The redraw event does the same at once.
    account().setBuyPowerTimes(0);
    world.eventMgr.fireAllEventByIDWithoutTarget(MyEvent::GETPOWER_EVENT::UPDATE_DATA);
    EXPECT_FALSE(enabled(power, "/1/bt"));
}

TEST_F(PowerLayerTest, BuysWithoutSoundAndClosesAfterItsClosingAnimation)
{
    connect();
    account().setBuyPowerTimes(3);
    PlazaLayer& layer = lobby();
    PowerLayer* power = open(layer);
    ASSERT_NE(power, nullptr);
    // The role stands in its holder, idling for ever.
    ASSERT_NE(power->getRole(), nullptr);
    EXPECT_EQ(power->getRole()->getParent(), power->find("/donghua/roleNode"));
    EXPECT_EQ(power->getRole()->getCurrentAnimation(), "Positive_Idle");
    EXPECT_TRUE(engine::ArmatureFactory::shared().hasSkeletonData(PowerLayer::kRoleData));

    world.audio.clearCalls();
    runSeconds(0.5);
    tap(power->find("/1/bt"));
    world.audioMgr.onUpdate(kFrame);
    EXPECT_EQ(world.audio.count("playEffect"), 0U) << "the purchase button is silent";
    EXPECT_EQ(sent("GS_ActorBuyPower").size(), 1U);

    // The close button plays "out" first; the screen goes when it ends.
    tap(power->find("/donghua/closeBT"));
    world.audioMgr.onUpdate(kFrame);
    EXPECT_EQ(world.audio.count("playEffect"), 0U);
    EXPECT_TRUE(power->isClosing());
    world.harness.runFrame();
    EXPECT_NE(layer.getPowerLayer(), nullptr) << "still closing";
    runSeconds(0.5);
    EXPECT_EQ(layer.getPowerLayer(), nullptr);
    EXPECT_FALSE(engine::ArmatureFactory::shared().hasSkeletonData(PowerLayer::kRoleData));
    // The lobby takes touches again.
    finger.drag({640, 360}, {300, 360}, 5);
    EXPECT_EQ(layer.getCurPage(), 1);
}

TEST_F(PowerLayerTest, TheStaminaScreenAsAPlayerSeesIt)
{
    render_test::OffscreenFrame frame;
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    const std::int64_t now = world.clockSeconds;
    account().setBuyPowerTimes(8);
    account().setLookVideoTimes(4);
    account().setLastVideoTime(now + 150);
    PlazaLayer& layer = lobby(stageInfo(8));
    PowerLayer* power = open(layer);
    ASSERT_NE(power, nullptr);
    runSeconds(0.6);
    frame.render(*world.harness.director().getRunningScene(), "lobby_power_layer");
    EXPECT_EQ(text(power, "/2/clockNode/n/txt"), "02:30");
    // The lobby is dimmed round the frame; the purchase button is gold, the video one grey.
    EXPECT_TRUE(near(frame.at(20, 300), 0x0b, 0x11, 0x18, 40));
    const render_test::Pixel buy = frame.at(630 - 80, 250);
    EXPECT_GT(buy.r, 180);
    EXPECT_GT(buy.g, 120);
    EXPECT_LT(buy.b, 120);
    const render_test::Pixel video = frame.at(930 - 80, 250);
    EXPECT_LT(std::abs(static_cast<int>(video.r) - static_cast<int>(video.g)), 30) << "disabled: grey";
}

} // namespace
