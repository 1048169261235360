/*
 * Checks the way from account login to lobby data over real connections, along with WeChat login,
 * registration and state kept over a restart. An account login yields an actor id and a one-time
 * key; the lobby login spends that key and brings the initial data, closed by the init-complete
 * message. The fixture's helpers share the current client, a read cursor and the list of names
 * seen, so calls must follow the order of the conversation. Refusals are checked by their message
 * and, where it matters, by the log and the state of the connection.
 */
#include "testserver/TestServer.h"

#include "ServerHarness.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "native/crypto/Md5.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using testserver_test::Bytes;
using testserver_test::RawClient;
using testserver_test::ServerHarness;

namespace {

// The client's side of the conversation: its own codec with the same catalogue.
class LoginFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(catalogue.load());
        client = harness.connect();
        ASSERT_TRUE(client);
    }

    // The ASSERTs end only this method, not the test: after a failed send the caller still goes on
    // to wait for an answer.
    void send(const std::string& name, const nlohmann::json& values)
    {
        const MsgBinding* binding = findMsgBinding(name);
        ASSERT_TRUE(binding) << name;
        const std::optional<std::string> items = catalogue.itemText(name, values);
        ASSERT_TRUE(items) << name;
        const auto bytes = codec.encode(binding->root, binding->main, binding->sub, *items);
        ASSERT_TRUE(bytes) << name;
        ASSERT_TRUE(client->socket->send(bytes->data(), bytes->size()));
    }

    // The name and decoded record of the next message, waiting for it.
    std::pair<std::string, nlohmann::json> next()
    {
        // The wait also ends when the connection closes. Comparing the size again tells the two
        // cases apart, so a last message sent just before the close is still read, as the refused
        // lobby login needs.
        if (!harness.pumpUntil([&] { return client->received.size() > read || client->closed; })
            || client->received.size() <= read) {
            return {"", nlohmann::json()};
        }
        const Bytes& bytes = client->received[read++];
        const auto ids = codec.getHeadCmd(bytes.data(), bytes.size());
        // An unreadable header gives an empty name, the same result as no message at all; a body
        // that fails to decode still gives its name, with a null record.
        if (!ids) {
            return {"", nlohmann::json()};
        }
        const auto decoded = codec.decode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size());
        return {std::string(findMsgName(ids->root, ids->main, ids->sub)),
                decoded ? (*decoded)["data"] : nlohmann::json()};
    }

    nlohmann::json expect(const std::string& name)
    {
        // Consumes the next message even if its name is wrong. The check is an EXPECT because
        // ASSERT needs a function that returns void.
        auto [got, data] = next();
        EXPECT_EQ(got, name);
        return data;
    }

    // For type 0 the password goes as plain text, for type 3 as its MD5 digest; the caller passes
    // the right form. A refusal shows up as a failed name check, so tests of refusals send the
    // message themselves.
    nlohmann::json login(int type, const std::string& account, const std::string& password)
    {
        send("CLogin_Login", {{"btlogintype", type}, {"loginaccount", account}, {"loginpassword", password},
                              {"szchannel", "test04"}, {"machinename", "desktop"}, {"mac", "0"}});
        return expect("SLogin_Login");
    }

    // Sends the lobby login and reads the whole initial data: name to record.
    std::map<std::string, nlohmann::json> lobbyLogin(const nlohmann::json& accepted)
    {
        send("GS_Login", {{"btlogintype", 0}, {"nactordbid", accepted["nactordbid"]}, {"szloginkey", accepted["szkey"]}});
        std::map<std::string, nlohmann::json> data;
        for (;;) {
            auto [name, record] = next();
            if (name.empty()) {
                ADD_FAILURE() << "no init-complete message";
                return data;
            }
            // The map sorts by name and merges repeats, so the arrival order is kept apart. The
            // list is not cleared between calls: a second lobby login in one test would append to
            // it.
            order.push_back(name);
            data[name] = record;
            if (name == "GS_NOR_S2C_INIT_COMPALTE") {
                return data;
            }
        }
    }

    // Further messages go to and come from `other` (a second connection).
    void switchTo(RawClient* other)
    {
        client = other;
        // Starts after what the other connection has already received, so older messages there are
        // skipped. Unread messages on the connection left behind are passed over too if the test
        // switches back.
        read = other->received.size();
    }

    static testserver::ServerOptions twoGamePorts()
    {
        testserver::ServerOptions options = testserver_test::ephemeralOptions();
        options.gamePorts = {{0, 0}, {0, 0}};
        return options;
    }

    engine::LogCapture log;
    // Two game ports, so a test can move a player from one to the other.
    ServerHarness harness{twoGamePorts()};
    native::MsgCodec codec;
    // Built from the codec, which therefore has to be declared first.
    testserver::Catalogue catalogue{codec};
    RawClient* client = nullptr;
    std::size_t read = 0;
    std::vector<std::string> order;
};

TEST_F(LoginFlowTest, AccountLoginThenLobbyLoginBringsEveryFamilyAndInitComplete)
{
    const nlohmann::json accepted = login(0, "player-one", "123456");
    // The id must be a JSON integer: it has 19 digits, and a double is exact only up to about 16,
    // so a floating value would lose the last ones.
    ASSERT_TRUE(accepted["nactordbid"].is_number_integer());
    EXPECT_EQ(std::to_string(accepted["nactordbid"].get<std::int64_t>()).size(), 19u);
    EXPECT_EQ(accepted["szkey"].get<std::string>().size(), 32u);

    const auto data = lobbyLogin(accepted);
    // Compares the whole sequence, so a message added, dropped or moved on the server fails here,
    // not just a missing one.
    EXPECT_EQ(order, (std::vector<std::string>{"GS_ActorPrivateInfo", "GS_ActorGetPropertyInit",
                                               "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
                                               "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
                                               "GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", "GS_StageConfig",
                                               "GS_NOR_S2C_STAGE_INFO", "GS_SignConfig", "GS_SignPrivateInfo",
                                               "GS_EmailViewReturn", "GS_MallGoodsList", "GS_MallPrivateData",
                                               "GS_Tips", "GS_NOR_S2C_INIT_COMPALTE"}));
    // at() throws on a missing name, which fails the test where operator[] could not even be used
    // on the const map.
    EXPECT_EQ(data.at("GS_ActorPrivateInfo")["nactordbid"], accepted["nactordbid"]);
    EXPECT_EQ(data.at("GS_ActorPrivateInfo")["i64power"], 20);
    EXPECT_EQ(data.at("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST")["nnumhero"], 1); // 1002 is in no hero table
    EXPECT_EQ(data.at("GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST")["nheros"][0]["nid"], 1001);
    const nlohmann::json& stages = data.at("GS_NOR_S2C_STAGE_INFO");
    // The count stands beside the arrays, and the first entries tie them together: stage 101 at
    // index 0 goes with battle 10101 at the same index.
    EXPECT_EQ(stages["nnumstage"], 8);
    EXPECT_EQ(stages["nstageids"][0], 101);
    EXPECT_EQ(stages["nsubstageids"][0], 10101);
    EXPECT_GT(stages["nnumsubstages"][0].get<int>(), 0);
    EXPECT_EQ(data.at("GS_StageConfig")["uitemcount"], 9);
    EXPECT_EQ(data.at("GS_SignConfig")["btitemcount"], 7);
    EXPECT_EQ(data.at("GS_EmailViewReturn")["nitemcount"], 3);
    // Four tools for coins, the lasting war prop 3000 for diamonds and one real-money offer.
    EXPECT_EQ(data.at("GS_MallGoodsList")["ugoodscount"], 6);
    EXPECT_EQ(data.at("GS_NOR_S2C_INIT_COMPALTE")["btreson"], 0);
    EXPECT_FALSE(client->closed);
}

TEST_F(LoginFlowTest, TheSameLoginGivesTheSameActorAndAFreshKey)
{
    // No account is set up first: the first type 0 login with a new name creates it, and the
    // second finds it again. Both run on one connection, so an accepted account login does not use
    // the connection up.
    const nlohmann::json first = login(0, "player-one", "123456");
    const nlohmann::json second = login(0, "player-one", "123456");
    EXPECT_EQ(first["nactordbid"], second["nactordbid"]);
    EXPECT_NE(first["szkey"], second["szkey"]);
    // A different name gets its own actor even though the password is the same.
    EXPECT_NE(login(0, "player-two", "123456")["nactordbid"], first["nactordbid"]);
}

TEST_F(LoginFlowTest, EveryGamePortServesOneSessionSpace)
{
    const std::vector<int>& ports = harness.server().gamePorts();
    // The size is asserted first, since ports[1] below would otherwise read past the end.
    ASSERT_EQ(ports.size(), 2u);
    ASSERT_NE(ports[0], ports[1]);
    const nlohmann::json accepted = login(0, "player-one", "123456");

    // The key issued on the first port serves the lobby login on the second, as after a
    // reconnect to another port of the range.
    RawClient* other = harness.connect(ports[1]);
    ASSERT_TRUE(other);
    // From here on both send and next use the second connection, so the key from the first port is
    // spent on the other one.
    switchTo(other);
    const auto data = lobbyLogin(accepted);
    EXPECT_EQ(data.at("GS_ActorPrivateInfo")["nactordbid"], accepted["nactordbid"]);
    EXPECT_EQ(data.at("GS_NOR_S2C_INIT_COMPALTE")["btreson"], 0);

    // The account logs in on the second port as the same actor.
    EXPECT_EQ(login(0, "player-one", "123456")["nactordbid"], accepted["nactordbid"]);
    EXPECT_FALSE(other->closed);
}

TEST_F(LoginFlowTest, RefusedLoginsGetTheLoginError)
{
    // Creates the account, so that the wrong password below meets an existing record and is not
    // taken as the first login of a new name.
    login(0, "player-one", "123456");
    struct Case {
        int type;
        std::string account;
        std::string password;
        int error;
    };
    // Error 2 is a wrong password on a known account. Type 3 with the correct digest still gets 1
    // for player-one, the same answer as for the unknown wxnobody, because that account was made
    // by a type 0 login. Type 7 gets 3.
    for (const Case& c : {Case{0, "player-one", "654321", 2}, Case{0, "", "123456", 1},
                          Case{3, "player-one", native::getStringMd5("123456"), 1}, Case{3, "wxnobody", "x", 1},
                          Case{7, "player-one", "123456", 3}}) {
        SCOPED_TRACE(c.account + " type " + std::to_string(c.type));
        // All cases share one connection, so this also shows that a refused account login leaves
        // it usable.
        send("CLogin_Login", {{"btlogintype", c.type}, {"loginaccount", c.account}, {"loginpassword", c.password}});
        EXPECT_EQ(expect("SLogin_LoginError")["uerrortype"], c.error);
    }
    // The rejected password must not reach the log.
    EXPECT_FALSE(log.contains("654321"));
}

TEST_F(LoginFlowTest, WeChatLoginWithTheEndpointsAccountAndPasswordDigest)
{
    httplib::Client web = harness.web();
    const httplib::Result reply = web.Get(std::string(testserver::WebServer::kWeChatPath)
                                          + "?appid=wx&code=fake-code&buffhd=0&clienttype=1&machinename=m&gametype=1&channel=c");
    ASSERT_TRUE(reply);
    const nlohmann::json account = nlohmann::json::parse(reply->body);
    // Asserted before the account and password are read from the reply, as these are used only
    // after success.
    ASSERT_EQ(account["status"], 1);
    // The endpoint hands out the plain password; the client has to send its digest for type 3.
    const std::string digest = native::getStringMd5(account["password"].get<std::string>());

    const nlohmann::json accepted = login(3, account["account"], digest);
    EXPECT_EQ(lobbyLogin(accepted).count("GS_NOR_S2C_INIT_COMPALTE"), 1u);

    // The password itself is no WeChat-login password.
    send("CLogin_Login", {{"btlogintype", 3}, {"loginaccount", account["account"]}, {"loginpassword", account["password"]}});
    EXPECT_EQ(expect("SLogin_LoginError")["uerrortype"], 2);
}

TEST_F(LoginFlowTest, ALobbyLoginWithoutTheIssuedKeyIsRefusedAndClosed)
{
    const nlohmann::json accepted = login(0, "player-one", "123456");
    // The false key has 32 characters like a real one, so it is refused for its content and not
    // for its length.
    send("GS_Login", {{"nactordbid", accepted["nactordbid"]}, {"szloginkey", std::string(32, 'a')}});
    const nlohmann::json tip = expect("GS_Tips");
    EXPECT_EQ(tip["bttype"], PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_LOGIN);
    // The tip is read first and the close awaited after it: the client has to learn the reason
    // before the connection ends.
    EXPECT_TRUE(harness.pumpUntil([&] { return client->closed; }));
    EXPECT_TRUE(log.contains("lobby login of actor " + std::to_string(accepted["nactordbid"].get<std::int64_t>())
                             + " refused"));
}

TEST_F(LoginFlowTest, AKeyServesOneLobbyLoginOnly)
{
    const nlohmann::json accepted = login(0, "player-one", "123456");
    lobbyLogin(accepted);
    // Same actor and same key as the login that just succeeded, so the only thing that can be
    // wrong is that the key is already spent.
    send("GS_Login", {{"nactordbid", accepted["nactordbid"]}, {"szloginkey", accepted["szkey"]}});
    EXPECT_EQ(expect("GS_Tips")["bttype"], PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_LOGIN);
}

TEST_F(LoginFlowTest, RegistrationByPhoneWithTheVerificationCode)
{
    // Read from the server's options, so the test follows whatever code the server is set to.
    const std::string code = harness.server().options().verificationCode;
    send("SLogin_GetVerification", {{"phone", "13800000000"}});
    EXPECT_EQ(expect("SLogin_Tips")["bttype"], 6);
    // Seven digits instead of eleven: the number is turned down before any registration is tried.
    send("SLogin_GetVerification", {{"phone", "1380000"}});
    EXPECT_EQ(expect("SLogin_Tips")["bttype"], testserver::LoginService::kTipBadPhone);

    // A wrong code must leave no account behind, or the same registration with the right code
    // below would fail as a duplicate.
    send("CLogin_Regedit", {{"account", "13800000000"}, {"password", "pw"}, {"phone", "13800000000"}, {"szverification", "000000"}});
    EXPECT_EQ(expect("SLogin_Regedit")["bok"], 0);
    send("CLogin_Regedit", {{"account", "13800000000"}, {"password", "pw"}, {"phone", "13800000000"}, {"szverification", code}});
    EXPECT_EQ(expect("SLogin_Regedit")["bok"], 1);
    // An exact repeat is refused because the account now exists, and from then on a request for a
    // code gets the phone-taken tip.
    send("CLogin_Regedit", {{"account", "13800000000"}, {"password", "pw"}, {"phone", "13800000000"}, {"szverification", code}});
    EXPECT_EQ(expect("SLogin_Regedit")["bok"], 0);
    send("SLogin_GetVerification", {{"phone", "13800000000"}});
    EXPECT_EQ(expect("SLogin_Tips")["bttype"], testserver::LoginService::kTipPhoneTaken);

    EXPECT_EQ(harness.server().store().findAccount("13800000000")->kind, "registered");
    // The account already exists, so this passes only if registration stored a password that
    // matches the type 0 login.
    login(0, "13800000000", "pw");
}

TEST_F(LoginFlowTest, LobbyRequestsNotPlayedYetKeepTheConnection)
{
    send("GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST", nlohmann::json::object());
    // The login doubles as a marker: messages on a connection arrive in order, so once its answer
    // is here the earlier request has been handled and the log can be checked without waiting. As
    // expect takes the very next message, it also shows that the request got no reply.
    const nlohmann::json accepted = login(0, "player-one", "123456");
    EXPECT_FALSE(client->closed);
    EXPECT_TRUE(log.contains("GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST is not played by this server yet"));
}

TEST(LoginFlowState, ASavedPlayerLogsInAgainAfterARestart)
{
    engine::LogCapture log;
    testing_support::TempDir dir;
    testserver::ServerOptions options = testserver_test::ephemeralOptions();
    options.stateFile = dir.path() / "state.json";
    std::int64_t actor = 0;
    {
        // The inner block ends the first server before the second one opens the same state file,
        // which makes this a restart rather than two servers sharing a file.
        ServerHarness harness(options);
        ASSERT_TRUE(harness.started());
        actor = harness.server().store().createAccount("saved", native::getStringMd5("pw"), "account")->actorId;
        // Works on a copy, so the new gold counts only once setPlayer hands it back.
        nlohmann::json player = *harness.server().store().player(actor);
        player["gold"] = 777;
        harness.server().store().setPlayer(actor, player);
    }
    ServerHarness harness(options);
    ASSERT_TRUE(harness.started());
    EXPECT_EQ(harness.server().store().findAccount("saved")->actorId, actor);
    // Asks the lobby for the data directly, with no connection; the list is in sending order, so
    // the actor's own record is at index 0, where the stored gold appears as i64gold.
    const auto data = harness.server().lobby().initialData(*harness.server().store().player(actor));
    EXPECT_EQ(data[0].first, "GS_ActorPrivateInfo");
    EXPECT_EQ(data[0].second["i64gold"], 777);
}

} // namespace
