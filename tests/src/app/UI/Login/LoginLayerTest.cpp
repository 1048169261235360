/*
 * Runs the login screen against the fixture's server, web reply and platform answers, tapping
 * widgets of the layout by path and checking what is sent, stored and logged. buildScreens() fills
 * the services a LoginLayer gets, so it comes before the layer is made, and connect() comes before
 * a login that should reach the server. The layer reads its settings while it is constructed, so
 * these are set beforehand, and a stored agreement changed later shows once a new layer is built.
 * The panel tests add a fixture with a list of loopback servers.
 */
#include "LoginScreenFixture.h"

#include "app/Define/ServerList.h"
#include "app/GameManager/GameMgr.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/Scences/GameScene.h"
#include "../SceneFixture.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Login/LoginTipsLayer.h"
#include "app/UI/Login/registLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "native/bridge/PlatformCommands.h"

namespace login_test {
namespace {

// Beyond the 53 bits a double holds exactly, so a trip through floating point on the way from the
// login reply to the lobby request would change the value.
constexpr std::int64_t kActorId = -1234567890123456789; // 19 digits, negative

using LoginLayerTest = LoginScreenFixture;

template <typename T>
T* childOf(engine::Node* node, const std::string& path)
{
    // Null if the path leads nowhere or to a node of another type, so a null here can also mean
    // that the layout has a different widget there.
    return dynamic_cast<T*>(engine::findNodeByPath(node, path));
}

std::size_t countChildren(const engine::Node* parent, const std::string& name)
{
    // Counts direct children by name. Two prompts or panels can share a name, and a lookup that
    // returns a single node could not tell one from two.
    std::size_t count = 0;
    for (const engine::Node* child : parent->getChildren()) {
        count += child->getName() == name ? 1 : 0;
    }
    return count;
}

TEST_F(LoginLayerTest, LoginButtonRunsTheAccountLoginToTheLobbyLogin)
{
    buildScreens("windows");
    connect();
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    // With the agreement at 1 the button logs in directly; at 0 it would open the prompt instead.
    ASSERT_EQ(layer->getCheckBoxData(), 1);
    auto* button = childOf<engine::Button>(layer->getLayout(), "/Button_1");
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_EQ(logins().front()["loginaccount"], StartupConfig::get().TEST_ACCOUNT);
    EXPECT_EQ(logins().front()["btlogintype"], 0);

    // The id is sent as text and comes back as a 64-bit integer in the lobby request, with the key
    // unchanged.
    server.send("SLogin_Login", {{"nactordbid", std::to_string(kActorId)}, {"szkey", "KEY-19"}});
    ASSERT_TRUE(frameUntil([&] { return !lobbyLogins().empty(); }));
    EXPECT_EQ(lobbyLogins().front()["nactordbid"].get<std::int64_t>(), kActorId);
    EXPECT_EQ(lobbyLogins().front()["szloginkey"], "KEY-19");
}

TEST_F(LoginLayerTest, BaseScreenShowsVersionAndHidesThePanels)
{
    buildScreens("windows");
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    auto* version = childOf<engine::Text>(layer->getLayout(), "/Text_3");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "版本号：v" + StartupConfig::get().VERSION);
    for (const char* path : {"/TextField_1", "/TextField_1_0", "/TextField_1_0_1", "/Button_2"}) {
        SCOPED_TRACE(path);
        engine::Node* node = engine::findNodeByPath(layer->getLayout(), path);
        // The nodes exist in the layout and are hidden. Asserting first keeps a renamed node from
        // being taken for a hidden one.
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_EQ(layer->getRegistEntry(), nullptr);
    EXPECT_TRUE(layer->getServerBoxes().empty());
    EXPECT_TRUE(layer->getChannelBoxes().empty());
    EXPECT_NE(engine::findNodeByPath(layer->getLayout(), "/center"), nullptr);
}

TEST_F(LoginLayerTest, MissingLoginAnimationIsLoggedAndTheScreenStillWorks)
{
    buildScreens("windows");
    // Points the shared factory at a directory without the skeleton before the layer is built. The
    // factory outlives the test, so the root is put back at the end.
    engine::ArmatureFactory::shared().setResourceRoot(dir.path().string());
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    EXPECT_EQ(layer->getLoginAni(), nullptr);
    EXPECT_TRUE(screenLog().contains("LoginLayer:ctor the login animation denglu cannot be shown"));
    layer->preExit();
    EXPECT_TRUE(layer->hasPreExited());
    engine::ArmatureFactory::shared().setResourceRoot(PROJECT_RES_DIR);
}

TEST_F(LoginLayerTest, LoginAnimationPlaysFromTheFactoryAndPreExitClearsIt)
{
    buildScreens("windows");
    // A skeleton of our own format, under the names the screen asks for.
    const std::filesystem::path root = dir.path() / "res";
    // std::ofstream does not create directories and would fail silently without them. Each file is
    // written through a temporary stream, which closes at the end of its statement, so both are
    // complete before the layer reads them.
    std::filesystem::create_directories(root / "img/login");
    std::ofstream(root / "img/login/denglu_ske.json") << R"({"name": "denglu", "frameRate": 24, "armatures": [{
        "name": "denglu", "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "displays": [{"type": "empty"}]}],
        "animations": [{"name": "jiemiandonghua", "duration": 24, "playTimes": 0,
                        "bones": [], "slots": [], "events": []}]}]})";
    std::ofstream(root / "img/login/denglu_tex.json") << R"({"image": "denglu.png", "width": 8, "height": 8, "regions": {}})";
    engine::ArmatureFactory::shared().setResourceRoot(root.string());

    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    ASSERT_NE(layer->getLoginAni(), nullptr);
    EXPECT_EQ(layer->getLoginAni()->getCurrentAnimation(), "jiemiandonghua");
    EXPECT_TRUE(layer->getLoginAni()->isPlaying());
    EXPECT_EQ(layer->getLoginAni()->getParent()->getName(), "center");
    EXPECT_TRUE(engine::ArmatureFactory::shared().hasSkeletonData("denglu"));

    layer->preExit();
    EXPECT_EQ(layer->getLoginAni(), nullptr);
    // preExit leaves no skeleton data in the factory at all, not just no denglu.
    EXPECT_EQ(engine::ArmatureFactory::shared().dataCount(), 0U);
    engine::ArmatureFactory::shared().setResourceRoot(PROJECT_RES_DIR);
}

TEST_F(LoginLayerTest, ClearedAgreementOpensThePromptAndSurvivesARestart)
{
    buildScreens("windows");
    connect();
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    engine::CheckBox* box = layer->getAgreementBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    tap(box);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(layer->getCheckBoxData(), 0);
    // The tap has written the file already, with no save call in the test.
    EXPECT_NE(settingsFileText().find("\"LoginLayer_agreement\": 0"), std::string::npos);

    // A new screen (after a restart) reads the cleared box back.
    layer->removeFromParent();
    // The assignment destroys the old settings object, so the old layer is removed first and the
    // raw pointer in screens is renewed before the new layer uses it.
    settings = std::make_unique<engine::UserDefault>(dir.path() / engine::UserDefault::kFileName);
    screens.settings = settings.get();
    layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    EXPECT_EQ(layer->getCheckBoxData(), 0);
    EXPECT_FALSE(layer->getAgreementBox()->isSelected());

    // Calls the handler directly. With the agreement at 0 it shows the prompt and sends nothing;
    // settle() gives a stray login time to arrive before the empty check.
    layer->onLogin();
    EXPECT_EQ(countChildren(layer, "LoginTipsLayer"), 1U);
    settle();
    EXPECT_TRUE(logins().empty());
}

TEST_F(LoginLayerTest, AgreeStoresTheAgreementAndLogsInWhileThePromptStays)
{
    buildScreens("windows");
    connect();
    settings->setIntegerForKey(LoginLayer::agreement, 0);
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    layer->onLogin();
    auto* prompt = dynamic_cast<LoginTipsLayer*>(layer->getChildByName("LoginTipsLayer"));
    ASSERT_NE(prompt, nullptr);
    auto* agree = childOf<engine::Widget>(prompt->getLayout(), "/AniNode/tipPanel/Button_1_0");
    ASSERT_NE(agree, nullptr);
    harness->runFrames(20); // the opening animation
    tap(agree);
    ASSERT_TRUE(waitForLogins(1));
    // The default here is 0 and the refusal test below uses 1, each the opposite of the expected
    // value, so a missing key cannot pass for a stored one.
    EXPECT_EQ(settings->getIntegerForKey(LoginLayer::agreement, 0), 1);
    EXPECT_NE(settingsFileText().find("\"LoginLayer_agreement\": 1"), std::string::npos);
    EXPECT_EQ(layer->getChildByName("LoginTipsLayer"), prompt);
    // A second agree sends a second login.
    tap(agree);
    ASSERT_TRUE(waitForLogins(2));

    // The screen keeps showing the cleared box until it is built again.
    EXPECT_EQ(layer->getCheckBoxData(), 0);
    EXPECT_FALSE(layer->getAgreementBox()->isSelected());
    tap(childOf<engine::Widget>(prompt->getLayout(), "/AniNode/tipPanel/Button_3"));
    harness->runFrame();
    EXPECT_EQ(countChildren(layer, "LoginTipsLayer"), 0U);
    // The store holds 1 by now, but the layer still goes by the 0 it read when it was built, so a
    // new prompt opens and the count of logins stays at 2.
    layer->onLogin();
    EXPECT_EQ(countChildren(layer, "LoginTipsLayer"), 1U);
    settle();
    EXPECT_EQ(logins().size(), 2U);
}

TEST_F(LoginLayerTest, RefuseAndCloseOnlyRemoveThePrompt)
{
    buildScreens("windows");
    settings->setIntegerForKey(LoginLayer::agreement, 0);
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    // Refusing and closing have the same effect: the prompt goes and the stored 0 stays, so the
    // next round can open a new prompt on the same layer.
    for (const char* path : {"/AniNode/tipPanel/Button_1", "/AniNode/tipPanel/Button_3"}) {
        SCOPED_TRACE(path);
        layer->onLogin();
        auto* prompt = dynamic_cast<LoginTipsLayer*>(layer->getChildByName("LoginTipsLayer"));
        ASSERT_NE(prompt, nullptr);
        harness->runFrames(20);
        tap(childOf<engine::Widget>(prompt->getLayout(), path));
        harness->runFrame();
        EXPECT_EQ(countChildren(layer, "LoginTipsLayer"), 0U);
        EXPECT_EQ(settings->getIntegerForKey(LoginLayer::agreement, 1), 0);
    }
}

TEST_F(LoginLayerTest, PromptOpensTheAgreementViewer)
{
    buildScreens("windows");
    settings->setIntegerForKey(LoginLayer::agreement, 0);
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    layer->onLogin();
    auto* prompt = dynamic_cast<LoginTipsLayer*>(layer->getChildByName("LoginTipsLayer"));
    ASSERT_NE(prompt, nullptr);
    harness->runFrames(20);
    auto* entry = childOf<engine::Widget>(prompt->getLayout(), "/AniNode/tipPanel/Image_6");
    ASSERT_NE(entry, nullptr);
    // The press factor applies to the widget's own scale, so the check is relative: a scale of 0.5
    // would go to 0.45 and back.
    const float scale = entry->getScale();
    engine::TouchInjector touch;
    touch.down(centreOf(entry));
    EXPECT_FLOAT_EQ(entry->getScale(), scale * 0.9F);
    touch.up(centreOf(entry));
    EXPECT_FLOAT_EQ(entry->getScale(), scale);
    EXPECT_NE(prompt->getChildByName("LoginArgeementNode"), nullptr);
}

TEST_F(LoginLayerTest, GeneratorPanelShowsInTheGeneratorMode)
{
    buildScreens("windows", {false, 1});
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    for (const char* path : {"/TextField_1", "/TextField_1_0", "/TextField_1_0_1", "/Button_2"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(engine::findNodeByPath(layer->getLayout(), path)->isVisible());
    }
    // Without a scene manager or a battle manager the button only logs.
    auto* root = childOf<engine::TextField>(layer->getLayout(), "/TextField_1");
    root->setString("101");
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1_0")->setString("10101");
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1_0_1")->setString("x");
    // Both complaints come from one call: the missing scene manager does not stop it from reading
    // the fields, where "x" is no whole number. With 2 in that field the second call gets as far
    // as the battle manager.
    layer->onGenMap();
    EXPECT_TRUE(screenLog().contains("LoginLayer:onGenMap there is no scene manager"));
    EXPECT_TRUE(screenLog().contains("LoginLayer:onGenMap the stage main id, gate id and map index must be whole numbers"));
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1_0_1")->setString("2");
    layer->onGenMap();
    EXPECT_TRUE(screenLog().contains("LoginLayer:onGenMap rootID101 gateID10101 mapID2"));
    EXPECT_TRUE(screenLog().contains("LoginLayer:onGenMap there is no battle manager"));
}

TEST_F(LoginLayerTest, GeneratorButtonOpensTheBattleOnTheChosenGate)
{
    buildScreens("windows", {false, 1});
    scene_testing::FakeSceneContext sceneContext;
    sceneContext.eventMgr = &events;
    GameMgr game(GameMgr::Services{.eventMgr = events, .configMgr = sharedConfig()});
    sceneContext.gameMgr = &game;
    SceneMgr scenes(events, sceneContext);
    screens.scenes = &scenes;
    screens.game = &game;
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1")->setString("101");
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1_0")->setString("10101");
    childOf<engine::TextField>(layer->getLayout(), "/TextField_1_0_1")->setString("2");
    tap(engine::findNodeByPath(layer->getLayout(), "/Button_2"));
    // The tap may leave the battle scene pending or already current, depending on whether a frame
    // has made the change, so both pass.
    EXPECT_TRUE(scenes.isInGameScene() || dynamic_cast<GameScene*>(scenes.getPendingScene()) != nullptr);
    EXPECT_TRUE(game.canStartGate());
    EXPECT_TRUE(screenLog().contains("LoginLayer:onGenMap rootID101 gateID10101 mapID2"));
    EXPECT_TRUE(logins().empty());
}

// The test panel's server picker and channel buttons, over a server list of loopback hosts.
class LoginTestPanelTest : public LoginScreenFixture {
protected:
    void SetUp() override
    {
        // Distinct loopback addresses let a check tell entries apart by host, and a connection
        // attempt to one stays on this machine.
        ServerSettings hosts = ServerSettings::buildDefaults();
        hosts.localHost = "127.0.0.1";
        hosts.testServerSvrHost = "127.0.0.2";
        hosts.testSeverClientHost = "127.0.0.3";
        hosts.testSeverSvr2Host = "127.0.0.4";
        hosts.testSeverSvr3Host = "127.0.0.5";
        hosts.onlineHost = "127.0.0.6";
        // Drops a list loaded earlier, so the entries come from these hosts.
        ServerList::unload();
        ServerList::load(hosts);
        servers = ServerList::serverList();
        ASSERT_GE(servers.size(), 3U);
    }
    void TearDown() override
    {
        // The base goes first, while the list is still loaded.
        LoginScreenFixture::TearDown();
        ServerList::unload();
    }
    std::vector<ServerEntry> servers;
};

TEST_F(LoginTestPanelTest, PickerSelectsAnotherEntryAndRemembersIt)
{
    buildScreens("windows", {true, 0});
    selectServer(servers[0].info);
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    const auto& boxes = layer->getServerBoxes();
    ASSERT_EQ(boxes.size(), servers.size());
    const engine::Color4B black{0, 0, 0, 255};
    const engine::Color4B white{255, 255, 255, 255};
    EXPECT_EQ(boxes[0].label->getTextColor(), black);
    EXPECT_EQ(boxes[1].label->getTextColor(), white);
    EXPECT_EQ(boxes[0].label->getString(), servers[0].info.name + "\n" + servers[0].info.ipAddr);
    EXPECT_FLOAT_EQ(boxes[0].box->getPositionY() - boxes[1].box->getPositionY(), 120.0F);

    // The selected entry does nothing.
    tap(boxes[0].box.get());
    EXPECT_FALSE(settings->hasKey(LoginLayer::lastIp));
    EXPECT_FALSE(net->getSocketProxy().isConnecting());

    tap(boxes[2].box.get());
    // One tap changes three things: the address in the shared config, the remembered host in the
    // settings and their file, and the colours, with black moving from entry 0 to 2.
    EXPECT_EQ(*sharedConfig().getAddrInfo(), servers[2].info);
    EXPECT_EQ(settings->getStringForKey(LoginLayer::lastIp), "127.0.0.3");
    EXPECT_NE(settingsFileText().find("\"lastIp\": \"127.0.0.3\""), std::string::npos);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].label->getTextColor(), i == 2 ? black : white);
    }
}

TEST_F(LoginTestPanelTest, LastIpSwitchesTheServerAtConstruction)
{
    buildScreens("windows", {true, 0});
    connect();
    struct Case {
        const char* lastIp;
        std::optional<std::size_t> switchesTo;
    };
    const Case cases[] = {
        {"", std::nullopt},             // nothing remembered
        {"203.0.113.77", std::nullopt}, // matches no entry
        {"127.0.0.1", std::nullopt},    // the selected entry's host
        {"127.0.0.4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastIp);
        // Puts the fixture's own server back for each case, since a switch in one case would
        // otherwise be the starting point of the next.
        selectServer(context.entry);
        settings->setStringForKey(LoginLayer::lastIp, c.lastIp);
        LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
        if (c.switchesTo) {
            EXPECT_EQ(*sharedConfig().getAddrInfo(), servers[*c.switchesTo].info);
        } else {
            EXPECT_EQ(*sharedConfig().getAddrInfo(), context.entry);
            // No switch also means that the live connection is kept.
            EXPECT_TRUE(net->getSocketProxy().isConnected());
        }
        layer->removeFromParent();
    }
}

TEST_F(LoginTestPanelTest, ChannelButtonsSetTheGlobalChannel)
{
    buildScreens("android", {true, 0});
    setChannel("platform-channel");
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    const auto& boxes = layer->getChannelBoxes();
    ASSERT_EQ(boxes.size(), 4U);
    const engine::Color4B blue{0, 0, 255, 255};
    const engine::Color4B cyan{0, 255, 255, 255};
    // The screen's order, which does not follow the numbers: index 2 carries test01.
    const char* expected[] = {"测试渠道\ntest02", "开发渠道\ntest04", "策划渠道\ntest01", "稳定渠道\ntest03"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].label->getString(), expected[i]);
        EXPECT_EQ(boxes[i].label->getTextColor(), i == 1 ? blue : cyan);
    }
    // Entry 1 is highlighted from the start, but the channel is left as it was set above until a
    // button is tapped.
    EXPECT_EQ(channel(), "platform-channel");

    tap(boxes[2].box.get());
    EXPECT_EQ(channel(), "test01");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].label->getTextColor(), i == 2 ? blue : cyan);
    }

    // The chosen channel reaches the WeChat-login web request, not the login request.
    connect();
    // Both answers are scripted before the tap, so they are ready when asked for. The platform
    // returns C1, the web reply supplies an account, and the login request follows.
    backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "C1"));
    setWebReply(R"({"status": 1, "account": "acc", "password": "pw"})");
    tap(childOf<engine::Widget>(layer->getLayout(), "/Button_1"));
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_EQ(webRequests().back().params.at("channel"), "test01");
    EXPECT_EQ(logins().back()["szchannel"], kPlatformChannel);
}

TEST_F(LoginTestPanelTest, RegistrationEntryOpensANewPanelEachTime)
{
    buildScreens("windows", {true, 0});
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    ASSERT_NE(layer->getRegistEntry(), nullptr);
    // The caption is the entry's last child, so a node added after it would break this cast or the
    // text check.
    auto* label = dynamic_cast<engine::Text*>(layer->getRegistEntry()->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Login");
    tap(layer->getRegistEntry());
    EXPECT_EQ(countChildren(layer, "registLayer"), 1U);
    layer->getChildByName("registLayer")->setVisible(false); // let the touch reach the entry again
    // A second panel is added next to the first instead of reusing it, so the hidden one still
    // counts and the total is 2.
    tap(layer->getRegistEntry());
    EXPECT_EQ(countChildren(layer, "registLayer"), 2U);
}

} // namespace
} // namespace login_test
