/*
 * Drives the registration panel and the agreement viewer through taps and typed keys, and checks
 * what they show and what the loopback server receives. Registration runs in two steps: the
 * confirm button sends a verification request, and the account goes out when the server answers
 * with the right kind of tip. Since messages cross a real socket, the tests wait with frameUntil
 * before they look at a reply's effect. The viewer's tests need no server connection and stay with
 * the scene alone.
 */
#include "LoginScreenFixture.h"

#include "app/UI/Login/Context.h"
#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Login/registLayer.h"
#include "engine/input/TextInput.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace login_test {
namespace {

using RegistLayerTest = LoginScreenFixture;
using LoginArgeementNodeTest = LoginScreenFixture;

// The account messages of the second step, kept apart from verifications() so that a test can tell
// how far a registration got.
std::vector<nlohmann::json> registrations(const FakeGameServer& server)
{
    return server.receivedOf(CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN,
                             GS_LOGIN_MSG::LOGIN_MSGID_REGEDIT);
}

std::vector<nlohmann::json> verifications(const FakeGameServer& server)
{
    return server.receivedOf(CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN,
                             GS_LOGIN_MSG::LOGIN_MSGID_GETVERIFICATION);
}

TEST_F(RegistLayerTest, InputChecksShowTheirTextsAndSendNothing)
{
    struct Case {
        const char* phone;
        const char* password;
        const char* text;
    };
    // With both fields empty the name's message wins, so the name is checked before the password.
    // The rows with a space, a letter and a full-width digit are each 11 characters long, so a
    // check of the character count alone would let them through.
    const Case cases[] = {
        {"", "", registLayer::kNoName},
        {"", "pw", "请输入用户名"},
        {"1380000000", "pw", "手机号码不合法"},   // 10 digits
        {"138000000001", "pw", "手机号码不合法"}, // 12 digits
        {"1380000 000", "pw", "手机号码不合法"},  // a space
        {"1380000a000", "pw", "手机号码不合法"},  // a letter
        {"1380000０000", "pw", "手机号码不合法"},  // a full-width digit
        {"13800000000", "", "请输入密码"},
    };
    buildScreens("windows");
    connect();
    registLayer* panel = scene->addChild(std::make_unique<registLayer>(screens));
    ASSERT_NE(panel->getNameField(), nullptr);
    ASSERT_NE(panel->getPwdField(), nullptr);
    // The field's own limit of 11 could cut the 12-digit number down to a valid length, and the
    // row would then test nothing.
    panel->getNameField()->setMaxLength(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        panel->getNameField()->setString(c.phone);
        panel->getPwdField()->setString(c.password);
        tap(panel->getSureButton());
        // Read right after the tap with no frame in between: the text has to be set while the tap
        // is handled.
        EXPECT_EQ(panel->getInfoLabel()->getString(), c.text);
    }
    // The message fades in and is gone 2.1 s later.
    harness->runFrames(7);
    EXPECT_GT(panel->getInfoLabel()->getOpacity(), 240);
    harness->runFrames(128);
    EXPECT_EQ(panel->getInfoLabel()->getOpacity(), 0);
    // Gives a wrongly sent request time to arrive; without it the empty list would prove little.
    settle();
    EXPECT_TRUE(verifications(server).empty());
}

TEST_F(RegistLayerTest, TypedFieldsGoOutAndThePasswordShowsMasked)
{
    buildScreens("windows");
    connect();
    registLayer* panel = scene->addChild(std::make_unique<registLayer>(screens));
    engine::TextInjector keys;
    tap(panel->getNameField());
    keys.type("139123456789"); // one digit past the limit of 11
    tap(panel->getPwdField());  // takes the keyboard from the phone field
    EXPECT_FALSE(panel->getNameField()->isAttachedWithIME());
    // Six characters, of which backspace removes the last. The mask counts characters, not bytes:
    // 密码pas is 9 bytes in UTF-8 but shows five asterisks.
    keys.type("密码pass");
    keys.backspace();
    keys.enter();
    // Enter gives the keyboard up, so no field is attached any more.
    EXPECT_EQ(engine::TextInputDispatcher::instance().attached(), nullptr);
    EXPECT_EQ(panel->getNameField()->getString(), "13912345678");
    EXPECT_EQ(panel->getPwdField()->getString(), "密码pas");
    EXPECT_EQ(panel->getPwdField()->getShownString(), "*****");
    tap(panel->getSureButton());
    ASSERT_TRUE(frameUntil([&] { return !verifications(server).empty(); }));
    EXPECT_EQ(verifications(server).front()["phone"], "13912345678");
}

TEST_F(RegistLayerTest, RegistersOnTheServersGoAheadAndKeepsTheAccountForTheAccountLogin)
{
    buildScreens("windows");
    connect();
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    // A child of the login layer, so the layer's own button is still there for the account login
    // once the panel has closed.
    registLayer* panel = layer->addChild(std::make_unique<registLayer>(screens), LoginLayer::kPopZ);
    panel->getNameField()->setString("13912345678");
    panel->getPwdField()->setString("reg-pass-5");
    tap(panel->getSureButton());
    ASSERT_TRUE(frameUntil([&] { return !verifications(server).empty(); }));
    EXPECT_EQ(verifications(server).front()["phone"], "13912345678");

    // The fields change after the confirm; the kept values go out.
    panel->getNameField()->setString("10000000000");
    server.send("SLogin_Tips", {{"bttype", "3"}, {"szdes", "验证码已发送"}});
    // Seeing this text proves the tip was handled, which gives the check below its meaning: a tip
    // of type 3 shows its message but starts no registration.
    ASSERT_TRUE(frameUntil([&] { return panel->getInfoLabel()->getString() == "验证码已发送"; }));
    EXPECT_TRUE(registrations(server).empty());
    // Type 6 is the go-ahead. It makes the panel send the account with the values held since the
    // confirm, not the number now in the field.
    server.send("SLogin_Tips", {{"bttype", "6"}, {"szdes", ""}});
    ASSERT_TRUE(frameUntil([&] { return !registrations(server).empty(); }));
    const nlohmann::json regist = registrations(server).front();
    EXPECT_EQ(regist["account"], "13912345678");
    EXPECT_EQ(regist["password"], "reg-pass-5");
    EXPECT_EQ(regist["szverification"], StartupConfig::get().REGIST_VERIFY_CODE);

    // Let the earlier message fade out; success shows fully all the same.
    harness->runFrames(200);
    server.send("SLogin_Regedit", {{"bok", "1"}});
    ASSERT_TRUE(frameUntil([&] { return panel->getInfoLabel()->getString() == registLayer::kRegistered; }));
    EXPECT_EQ(panel->getInfoLabel()->getOpacity(), 255);
    // Both values are in the protected storage by the time the success text shows, before the
    // panel closes.
    EXPECT_EQ(storage->getStringForKey(LoginProxy::kUserName), "13912345678");
    EXPECT_EQ(storage->getStringForKey(LoginProxy::kPassWard), "reg-pass-5");
    // The close control does nothing during the last second.
    const engine::NodeRef<registLayer> ref(panel);
    tap(panel->getCloseButton());
    // The panel is still there 32 frames after success and gone after 72, which shows that it
    // closes by itself and that the tap didn't bring this forward.
    harness->runFrames(32);
    EXPECT_TRUE(ref);
    harness->runFrames(40);
    EXPECT_FALSE(ref);

    // The next account login uses the registered account.
    tap(engine::findNodeByPath(layer->getLayout(), "/Button_1"));
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_EQ(logins().back()["loginaccount"], "13912345678");
    EXPECT_EQ(logins().back()["loginpassword"], "reg-pass-5");

    // Credentials never reach the plain settings or the log.
    const std::string settingsText = settingsFileText();
    for (const char* secret : {"13912345678", "reg-pass-5"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(settingsText.find(secret), std::string::npos);
        // Two logs are searched: the harness's records here and the login fixture's own log below.
        for (const engine::LogRecord& record : screenLog().records()) {
            EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;
        }
        EXPECT_FALSE(log.contains(secret));
    }
}

TEST_F(RegistLayerTest, RefusedRegistrationKeepsThePanelOpen)
{
    buildScreens("windows");
    connect();
    registLayer* panel = scene->addChild(std::make_unique<registLayer>(screens));
    const engine::NodeRef<registLayer> ref(panel);
    // The reply alone drives the panel; no confirm was tapped before it.
    server.send("SLogin_Regedit", {{"bok", "0"}});
    ASSERT_TRUE(frameUntil([&] { return panel->getInfoLabel()->getString() == registLayer::kRefused; }));
    // Longer than the 72 frames within which a successful panel closes, so a refused one that
    // closed the same way would be noticed.
    harness->runFrames(100);
    EXPECT_TRUE(ref);
    EXPECT_EQ(storage->getStringForKey(LoginProxy::kUserName), "");
    tap(panel->getCloseButton());
    harness->runFrame();
    EXPECT_FALSE(ref);
}

TEST_F(RegistLayerTest, OnlyTheFirstOpenPanelHearsTheServer)
{
    buildScreens("windows");
    connect();
    registLayer* first = scene->addChild(std::make_unique<registLayer>(screens));
    registLayer* second = scene->addChild(std::make_unique<registLayer>(screens));
    // Both panels are open when the tip arrives, and the one created first shows it while the
    // other stays blank.
    server.send("SLogin_Tips", {{"bttype", "2"}, {"szdes", "请稍后再试"}});
    ASSERT_TRUE(frameUntil([&] { return first->getInfoLabel()->getString() == "请稍后再试"; }));
    EXPECT_EQ(second->getInfoLabel()->getString(), "");

    // Once the first is gone the second hears them.
    first->removeFromParent();
    server.send("SLogin_Regedit", {{"bok", "0"}});
    ASSERT_TRUE(frameUntil([&] { return second->getInfoLabel()->getString() == registLayer::kRefused; }));
    second->removeFromParent();
    // An event without an entry counts as zero listeners. A panel that left its listener behind
    // when removed would show up here.
    EXPECT_EQ(events.listenerCount(LoginMsgProxy::kRegistReturnEvent).value_or(0), 0U);
}

TEST_F(LoginArgeementNodeTest, TabsSwitchTheTextsAndTheTabOnShowCannotBeTouched)
{
    buildScreens("windows");
    auto* viewer = scene->addChild(std::make_unique<LoginArgeementNode>(LoginArgeementNode::kSecretMode, screens));
    harness->runFrames(20);
    ASSERT_NE(viewer->getList(), nullptr);
    EXPECT_TRUE(viewer->isShowingSecret());
    EXPECT_EQ(viewer->getList()->getItems().size(), Context::getSecretTexts().size());
    EXPECT_EQ(Context::getSecretTexts().size(), 11U);
    EXPECT_FALSE(viewer->getSecretTab()->isTouchEnabled());
    EXPECT_TRUE(viewer->getServerTab()->isTouchEnabled());
    EXPECT_FALSE(viewer->getList()->isScrollBarEnabled());

    // Tapping the tab already on show must change nothing.
    tap(viewer->getSecretTab());
    EXPECT_TRUE(viewer->isShowingSecret());
    tap(viewer->getServerTab());
    EXPECT_FALSE(viewer->isShowingSecret());
    EXPECT_EQ(viewer->getList()->getItems().size(), Context::getServerTexts().size());
    // rfind with position 0 tests for a prefix: it gives 0 if the last paragraph starts with this
    // number, and npos otherwise.
    EXPECT_EQ(Context::getServerTexts().back().rfind("13.2　", 0), 0U);
    tap(viewer->getSecretTab());
    EXPECT_TRUE(viewer->isShowingSecret());

    // Each paragraph wraps at 500 and stands in an item of its size.
    for (engine::Node* item : viewer->getList()->getItems()) {
        ASSERT_EQ(item->getChildrenCount(), 1U);
        auto* label = dynamic_cast<engine::Text*>(item->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->getContentSize().width, 500.0F);
        EXPECT_EQ(label->getVirtualRenderer()->getLineHeight(), 30.0F);
        // The height is a whole number of 30-unit lines: three lines give 90, while 100 would
        // leave 10 and fail.
        EXPECT_EQ(static_cast<int>(label->getContentSize().height) % 30, 0);
        EXPECT_EQ(item->getContentSize(), label->getContentSize());
    }
}

TEST_F(LoginArgeementNodeTest, TheServiceAgreementScrollsAndTheCloseControlRemovesTheViewer)
{
    buildScreens("windows");
    // Opened with mode 7, the viewer shows the service agreement and not the privacy text.
    auto* viewer = scene->addChild(std::make_unique<LoginArgeementNode>(7, screens));
    harness->runFrames(20);
    EXPECT_FALSE(viewer->isShowingSecret());
    engine::ListView* list = viewer->getList();
    // Stops the test here if the text fits the list, because there would be nothing to scroll.
    ASSERT_GT(list->getInnerContainerSize().height, list->getContentSize().height);
    const engine::Vec2 before = list->getInnerContainerPosition();
    const engine::Vec2 centre = list->convertToWorldSpace({list->getContentSize().width / 2, list->getContentSize().height / 2});
    engine::TouchInjector().drag(centre, {centre.x, centre.y + 200}, 10);
    EXPECT_GT(list->getInnerContainerPosition().y, before.y);

    const engine::NodeRef<LoginArgeementNode> ref(viewer);
    tap(viewer->getCloseControl());
    // Gone as soon as the tap returns, with no further frame, so viewer must not be used after
    // this point.
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace login_test
