/*
 * Runs the login message proxy, with the lobby proxy beside it, over a real loopback connection.
 * Server answers must come out as events, requests must arrive with the right fields, and a lost
 * connection may be reopened only by the proxy whose scene is shown. Each test calls build() first
 * and connect() where it needs the server, then pumps until a received message or a log line shows
 * the effect. Several checks compare log text, so rewording those lines in the proxies breaks
 * them.
 */
#include "LoginFixture.h"

#include "app/EventMgr/MyEvent.h"
#include "utils/KindObject.h"

namespace login_test {
namespace {

using LoginMsgProxyTest = LoginFixture;

// Collects the events that one listener gets. Its address also serves as the target of its
// registrations, which keeps the two listeners apart.
struct Listener {
    std::vector<nlohmann::json> seen;
};

// Both listeners register for both events, first before second, so the order of registration alone
// decides who is served.
TEST_F(LoginMsgProxyTest, TipsAndRegistrationResultsReachTheFirstListenerOnly)
{
    build("windows");
    connect();
    Listener first;
    Listener second;
    for (Listener* listener : {&first, &second}) {
        events.registerEventByID(
            MyEvent::LOGIN_EVENT::LOGIN_TIPS_EVENT,
            [listener](const EventTarget&, const EventArgs& args) { listener->seen.push_back(args.get<nlohmann::json>(0)); },
            listener);
        events.registerEventByID(
            LoginMsgProxy::kRegistReturnEvent,
            [listener](const EventTarget&, const EventArgs& args) { listener->seen.push_back(args.get<nlohmann::json>(0)); },
            listener);
    }
    // Numbers are passed in as text and come out as numbers where the message's field is numeric:
    // "6" is read back as 6, while szdes stays text.
    server.send("SLogin_Tips", {{"bttype", "6"}, {"szdes", "code sent"}});
    server.send("SLogin_Regedit", {{"bok", "1"}});
    ASSERT_TRUE(pumpUntil([&] { return first.seen.size() == 2; }));
    EXPECT_EQ(first.seen[0]["bttype"], 6);
    EXPECT_EQ(first.seen[0]["szdes"], "code sent");
    EXPECT_EQ(first.seen[1]["bok"], 1);
    // By now both events have been delivered, so an empty list means that the second listener was
    // passed over twice.
    EXPECT_TRUE(second.seen.empty());
}

// With no listener registered, the three answers are received and logged but cause no error and no
// lobby login.
TEST_F(LoginMsgProxyTest, NothingListensAndEchoesChangeNothing)
{
    build("windows");
    connect();
    server.send("SLogin_Tips", {{"bttype", "2"}, {"szdes", "nobody"}});
    server.send("SLogin_Regedit", {{"bok", "0"}});
    server.send("SLogin_GetVerification", {{"phone", "13800000000"}, {"requesttype", "0"}, {"btsystemtype", "0"}, {"szchannel", "0"}});
    // The pattern stops before the sub id, so one text counts all three messages. The next check
    // then looks for one sub id.
    ASSERT_TRUE(pumpUntil([&] { return log.count("LoginMsgProxy:onRecv root 1 mainid:0") == 3; }));
    EXPECT_TRUE(log.contains("LoginMsgProxy:onRecv root 1 mainid:0 subId:6"));
    EXPECT_TRUE(lobbyLogins().empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(LoginMsgProxyTest, RequestsCarryTheirFields)
{
    build("windows");
    connect();
    // The channel is read when a request is sent. The first registration therefore carries
    // "test01", and the second, sent after the reset, carries the default.
    setChannel("test01");
    loginMgr->getMsgProxy()->GetVerification("13800000000");
    loginMgr->getMsgProxy()->sendRegistInfo("13800000000", "pw1234");
    resetChannel();
    loginMgr->getMsgProxy()->sendRegistInfo("13900000000", "pw5678");
    using namespace GS_LOGIN_MSG;
    const auto root = CMD_ROOT::CMDROOT_LOGIN_MSG;
    const auto main = GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN;
    // Waiting for the second registration is enough. TCP keeps the order, so the verification
    // request sent before it has arrived as well.
    ASSERT_TRUE(pumpUntil([&] { return server.receivedOf(root, main, LOGIN_MSGID_REGEDIT).size() == 2; }));
    const auto verification = server.receivedOf(root, main, LOGIN_MSGID_GETVERIFICATION);
    ASSERT_EQ(verification.size(), 1U);
    EXPECT_EQ(verification[0]["phone"], "13800000000");
    const auto regist = server.receivedOf(root, main, LOGIN_MSGID_REGEDIT);
    // The one number passed in fills both the account and the phone field.
    EXPECT_EQ(regist[0]["account"], "13800000000");
    EXPECT_EQ(regist[0]["phone"], "13800000000");
    EXPECT_EQ(regist[0]["password"], "pw1234");
    // The verification code and the nickname are not arguments; they come from the startup config.
    EXPECT_EQ(regist[0]["szverification"], StartupConfig::get().REGIST_VERIFY_CODE);
    EXPECT_EQ(regist[0]["nickname"], StartupConfig::get().REGIST_NICKNAME);
    EXPECT_EQ(regist[0]["szchannel"], "test01");
    EXPECT_EQ(regist[1]["szchannel"], LoginMsgProxy::kDefaultRegistChannel);
}

TEST_F(LoginMsgProxyTest, ReconnectsOnlyWhileTheLoginSceneIsShown)
{
    build("windows");
    connect();
    // Changed before the close, since the proxy asks for the scene when it handles the close.
    context.inLoginScene = false;
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return !net->getSocketProxy().isConnected(); }));
    // A reconnect could still come a few steps after the close, so time has to pass before its
    // absence means anything.
    settle();
    EXPECT_FALSE(log.contains("LoginMsgProxy:reconnect"));
    EXPECT_FALSE(net->getSocketProxy().isConnecting());

    context.inLoginScene = true;
    // Opened by hand, because nothing has reconnected outside the login scene.
    net->getSocketProxy().connect("127.0.0.1", server.port());
    ASSERT_TRUE(pumpUntil([&] { return server.connected() && net->getSocketProxy().isConnected(); }));
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return log.contains("LoginMsgProxy:reconnect"); }));
    // The server's end has been unset since the close, so it can only be connected again by
    // accepting a new client.
    ASSERT_TRUE(pumpUntil([&] { return server.connected() && net->getSocketProxy().isConnected(); }));
}

// Making the login side is enough to register for the login's answer, with no connection needed.
// Exactly one sink is expected, so the message is not handled twice.
TEST_F(LoginMsgProxyTest, TakesTheFirstEventPosition)
{
    build("windows");
    EXPECT_TRUE(isKindOf(loginMgr->getMsgProxy(), "ISocketSink"));
    EXPECT_EQ(net->getSocketProxy().sinkCount(CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN,
                                              GS_LOGIN_MSG::LOGIN_MSGID_LOGINEND),
              1U);
}

TEST_F(LoginMsgProxyTest, TheProxiesRegistrationsEndWithThem)
{
    build("windows");
    SocketProxy& socket = net->getSocketProxy();
    // Both helpers ask the socket proxy anew at each call, so the same ones serve before and after
    // the resets.
    const auto loginEnd = [&] {
        return socket.sinkCount(CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN,
                                GS_LOGIN_MSG::LOGIN_MSGID_LOGINEND);
    };
    const auto lobbyLogin = [&] {
        return socket.sinkCount(CMD_ROOT::CMDROOT_PLAZA_MSG, GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN,
                                GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN);
    };
    EXPECT_EQ(loginEnd(), 1U);
    EXPECT_EQ(lobbyLogin(), 1U);
    // The login proxy goes first because it was given the message proxy owned by loginMgr.
    // TearDown() later finds these pointers empty, and resetting them again does nothing.
    loginProxy.reset();
    loginMgr.reset();
    plaza.reset();
    EXPECT_EQ(loginEnd(), 0U);
    EXPECT_EQ(lobbyLogin(), 0U);
    // A close after they went reaches nobody and reconnects nothing.
    connect();
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return !socket.isConnected(); }));
    settle();
    // The text without a class name matches the reconnect line of either proxy.
    EXPECT_FALSE(log.contains(":reconnect"));
}

TEST_F(LoginMsgProxyTest, LobbyMessagesBeforeTheLobbyLoginAreDroppedAndAfterItPass)
{
    build("windows");
    connect();
    // A lobby message at the login screen, before any login: logged and dropped.
    server.send("GS_Login", {{"btlogintype", "0"}, {"nactordbid", "1"}, {"szloginkey", "k"}});
    ASSERT_TRUE(pumpUntil([&] { return log.contains("SocketProxy:onRecv dropped rootID:2,mainID:6,subID:0"); }));
    EXPECT_FALSE(log.contains("PlazaMsgProxy:onRecv"));

    // The login's answer sends the lobby login; from then on the lobby's messages pass.
    server.send("SLogin_Login", {{"nactordbid", "7"}, {"szkey", "key-7"}});
    // The answer goes from the login message proxy through the context to the lobby proxy, whose
    // request is what the server sees here.
    ASSERT_TRUE(pumpUntil([&] { return lobbyLogins().size() == 1; }));
    // The same message as the one dropped above, so the different outcome comes from the login in
    // between.
    server.send("GS_Login", {{"btlogintype", "0"}, {"nactordbid", "1"}, {"szloginkey", "k"}});
    ASSERT_TRUE(pumpUntil([&] { return log.contains("PlazaMsgProxy:onRecv decoded"); }));
}

TEST_F(LoginMsgProxyTest, TheLobbyProxyReconnectsAndLogsInAgainOnlyInTheLobby)
{
    build("windows");
    connect();
    // Both flags change, as the login proxy asks one and the lobby proxy the other.
    context.inLoginScene = false;
    inPlazaScene = true;
    // The answered login proves the connection, so the reconnect after the close is at once.
    server.send("SLogin_Login", {{"nactordbid", "7"}, {"szkey", "key-7"}});
    ASSERT_TRUE(pumpUntil([&] { return lobbyLogins().size() == 1; }));
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return log.contains("PlazaMsgProxy:reconnect"); }));
    // A delay of zero or less means that the reconnect does not have to wait.
    EXPECT_LE(net->getSocketProxy().getDelay(), 0.0);
    // Back up in the lobby: the login goes out again by itself.
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_FALSE(log.contains("LoginMsgProxy:reconnect"));

    // Now neither scene is shown, so neither proxy may reconnect. The log is cleared because it
    // still holds the reconnect line from above, which would fail the last check.
    inPlazaScene = false;
    log.clear();
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return !net->getSocketProxy().isConnected(); }));
    settle();
    EXPECT_FALSE(log.contains(":reconnect"));
}

} // namespace
} // namespace login_test
