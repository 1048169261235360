// The client's connection pieces (NetMgr, SocketProxy, the codec facade over the shipped
// catalogue) against the test server: login, lobby login with its initial data, init-complete,
// then a server-side disconnect and the client's reconnect.
#include "tools/testserver/TestServerFixture.h"

#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 64.0;

// The codec facade as the client builds it: the shipped modules, every message bound to the
// ids of the shared header, every other rule a record, every variable part declared.
std::unique_ptr<ProtoMsgUtil> clientFacade()
{
    ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    std::unique_ptr<ProtoMsgUtil> facade = ProtoAllMsgUtil::create(options);
    std::set<std::string> bound;
    for (const MsgBinding& binding : MSG_BINDINGS) {
        if (!facade->bind(binding.name, binding.root, binding.main, binding.sub)) {
            return nullptr;
        }
        bound.emplace(binding.name);
    }
    for (const auto& [name, rule] : facade->g_proto()) {
        if (!bound.contains(name) && !facade->buildRule(name)) {
            return nullptr;
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        if (!facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey)) {
            return nullptr;
        }
    }
    return facade;
}

// Hears the connection events (as a registered proxy) and every message the server can send
// (as a sink of each), decoding each by its ids with the client's facade.
class Listener : public ISocketSink {
public:
    Listener(SocketProxy& proxy, ProtoMsgUtil& facade) : _proxy(proxy), _facade(facade)
    {
        _proxy.regProxy(this, 1);
        for (const MsgBinding& binding : MSG_BINDINGS) {
            if (binding.direction == MsgDirection::ServerToClient) {
                _proxy.addSink(binding.root, binding.main, binding.sub, this);
            }
        }
    }
    ~Listener() override
    {
        for (const MsgBinding& binding : MSG_BINDINGS) {
            if (binding.direction == MsgDirection::ServerToClient) {
                _proxy.delSink(binding.root, binding.main, binding.sub, this);
            }
        }
    }

    void onConnected() override { ++connects; }
    void onConnectedErr(const std::string&) override { ++errors; }
    void onClosed() override { ++closes; }
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override
    {
        json data;
        const bool decoded =
            _facade.unEncode(root, main, sub, buffer, length, [&](const json& message) { data = message["data"]; });
        messages.emplace_back(decoded ? std::string(findMsgName(root, main, sub)) : std::string("<undecodable>"),
                              std::move(data));
    }

    int connects = 0;
    int errors = 0;
    int closes = 0;
    std::vector<std::pair<std::string, json>> messages;

private:
    SocketProxy& _proxy;
    ProtoMsgUtil& _facade;
};

// One client and one server, pumped frame by frame; `serverPump` runs the in-process server's
// game side in the same loop (nothing for a server in its own process).
class ClientSide {
public:
    explicit ClientSide(std::function<void()> serverPump = {}) : _serverPump(std::move(serverPump))
    {
        NetMgr::Options options;
        options.writableRoot = _folder.path();
        net = std::make_unique<NetMgr>(*facade, options);
        listener = std::make_unique<Listener>(net->getSocketProxy(), *facade);
    }
    ~ClientSide()
    {
        listener.reset();
        net.reset();
    }

    SocketProxy& proxy() { return net->getSocketProxy(); }

    void frame()
    {
        if (_serverPump) {
            _serverPump();
        }
        net->onUpdate(kFrame);
    }
    bool frameUntil(const std::function<bool()>& done)
    {
        return testing_support::pumpUntil(done, [this] { frame(); });
    }

    bool connect(int port)
    {
        const int before = listener->connects;
        proxy().connect("127.0.0.1", port);
        return frameUntil([&] { return listener->connects > before; }) && proxy().isConnected();
    }

    // Sends a message and waits until `name` arrives (or the connection closes); answers its
    // record, null when it did not come.
    json request(const std::string& sendName, const json& values, const std::string& name)
    {
        const std::size_t from = listener->messages.size();
        proxy().sendMsg(sendName, values);
        return waitFor(name, from);
    }
    json waitFor(const std::string& name, std::size_t from)
    {
        const int closes = listener->closes;
        std::size_t index = from;
        json found;
        frameUntil([&] {
            for (; index < listener->messages.size(); ++index) {
                if (listener->messages[index].first == name) {
                    found = listener->messages[index].second;
                    return true;
                }
            }
            return listener->closes > closes;
        });
        return found;
    }

    // As the login proxy does, an answered login proves the connection (the back-off starts anew).
    json login(const std::string& account, const std::string& password)
    {
        json reply = request("CLogin_Login",
                             {{"btLoginType", 0}, {"loginAccount", account}, {"loginPassword", password},
                              {"szChannel", "test04"}, {"machineName", "desktop"}, {"mac", "0"}},
                             "SLogin_Login");
        if (reply.is_object()) {
            proxy().confirmConnection();
        }
        return reply;
    }

    // The lobby login and every message up to init-complete, name to record, in order.
    std::vector<std::pair<std::string, json>> lobbyLogin(const json& accepted)
    {
        const std::size_t from = listener->messages.size();
        request("GS_Login", {{"btLoginType", 0}, {"nActorDBID", accepted["nactordbid"]}, {"szLoginKey", accepted["szkey"]}},
                "GS_NOR_S2C_INIT_COMPALTE");
        return {listener->messages.begin() + static_cast<std::ptrdiff_t>(from), listener->messages.end()};
    }

    std::unique_ptr<ProtoMsgUtil> facade = clientFacade();
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<Listener> listener;

private:
    testing_support::TempDir _folder;
    std::function<void()> _serverPump;
};

const std::vector<std::string> kInitialData = {
    "GS_ActorPrivateInfo", "GS_ActorGetPropertyInit", "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
    "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", "GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", "GS_StageConfig",
    "GS_NOR_S2C_STAGE_INFO", "GS_SignConfig", "GS_SignPrivateInfo", "GS_EmailViewReturn", "GS_MallGoodsList",
    "GS_MallPrivateData", "GS_Tips", "GS_NOR_S2C_INIT_COMPALTE"};

std::vector<std::string> namesOf(const std::vector<std::pair<std::string, json>>& messages)
{
    std::vector<std::string> names;
    for (const auto& [name, data] : messages) {
        names.push_back(name);
    }
    return names;
}

const json& recordOf(const std::vector<std::pair<std::string, json>>& messages, const std::string& name)
{
    static const json none;
    for (const auto& [got, data] : messages) {
        if (got == name) {
            return data;
        }
    }
    return none;
}

TEST(ClientAgainstTestServer, LoginLobbyLoginInitialDataThenAServerRestartAndTheReconnectWithBackOff)
{
    testserver_test::TestServerProcess server;
    ASSERT_TRUE(server.start()) << server.lastError();
    ClientSide client;
    ASSERT_TRUE(client.facade);
    ASSERT_TRUE(client.connect(server.gamePort()));

    const json accepted = client.login("player-one", "secret");
    ASSERT_TRUE(accepted.is_object());
    const std::int64_t actorId = accepted["nactordbid"].get<std::int64_t>();
    EXPECT_EQ(std::to_string(actorId).size(), 19u);
    EXPECT_EQ(accepted["szkey"].get<std::string>().size(), 32u);

    const auto initial = client.lobbyLogin(accepted);
    EXPECT_EQ(namesOf(initial), kInitialData);
    EXPECT_EQ(recordOf(initial, "GS_ActorPrivateInfo")["nactordbid"].get<std::int64_t>(), actorId);
    EXPECT_FALSE(recordOf(initial, "GS_ActorPrivateInfo")["szname"].get<std::string>().empty());
    EXPECT_GT(recordOf(initial, "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST")["nnumhero"].get<int>(), 0);
    EXPECT_GT(recordOf(initial, "GS_NOR_S2C_STAGE_INFO")["nnumstage"].get<int>(), 0);
    EXPECT_EQ(recordOf(initial, "GS_MallGoodsList")["data2"].size(),
              recordOf(initial, "GS_MallGoodsList")["ugoodscount"].get<std::size_t>());
    EXPECT_EQ(recordOf(initial, "GS_NOR_S2C_INIT_COMPALTE")["btreson"], 0);
    EXPECT_TRUE(client.proxy().isConnected());

    // The server goes away: the client hears the close, and its attempts fail while the port
    // is shut, each one waiting a second longer than the one before.
    const int closes = client.listener->closes;
    EXPECT_EQ(server.stop(), 0);
    ASSERT_TRUE(client.frameUntil([&] { return client.listener->closes > closes; }));
    EXPECT_FALSE(client.proxy().isConnected());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int errors = client.listener->errors;
        client.proxy().connect("127.0.0.1", server.gamePort());
        EXPECT_DOUBLE_EQ(client.proxy().getDelay(), attempt);
        ASSERT_TRUE(client.frameUntil([&] { return client.listener->errors > errors; }));
    }

    // Back on the same port with the saved state: the next attempt (2 s later) gets in, and the
    // same account comes back as the same actor.
    ASSERT_TRUE(server.start()) << server.lastError();
    ASSERT_TRUE(client.connect(server.gamePort()));
    EXPECT_EQ(client.proxy().getDelayTimes(), -1);
    const json again = client.login("player-one", "secret");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["nactordbid"].get<std::int64_t>(), actorId);
    EXPECT_NE(again["szkey"], accepted["szkey"]);
    EXPECT_EQ(namesOf(client.lobbyLogin(again)), kInitialData);
}

TEST(ClientAgainstTestServer, AServerSideDropThenTheOldKeyIsRefusedAndAFreshLoginGetsIn)
{
    engine::LogCapture log;
    testserver_test::InProcessTestServer server;
    ASSERT_TRUE(server.start());
    ClientSide client([&] { server.pump(0); });
    ASSERT_TRUE(client.facade);
    ASSERT_TRUE(client.connect(server.gamePort()));
    const json accepted = client.login("player-two", "secret");
    ASSERT_TRUE(accepted.is_object());
    EXPECT_EQ(namesOf(client.lobbyLogin(accepted)), kInitialData);

    const int closes = client.listener->closes;
    server.dropClients();
    ASSERT_TRUE(client.frameUntil([&] { return client.listener->closes > closes; }));
    EXPECT_TRUE(log.contains("closing the connection of client 1"));

    // A key serves one lobby login: the reconnected client must log in again.
    ASSERT_TRUE(client.connect(server.gamePort()));
    const std::size_t from = client.listener->messages.size();
    const json refused = client.request(
        "GS_Login", {{"btLoginType", 0}, {"nActorDBID", accepted["nactordbid"]}, {"szLoginKey", accepted["szkey"]}},
        "GS_Tips");
    EXPECT_EQ(refused["bttype"], PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_LOGIN);
    ASSERT_TRUE(client.frameUntil([&] { return !client.proxy().isConnected(); }));
    EXPECT_EQ(client.listener->messages.size(), from + 1);

    ASSERT_TRUE(client.connect(server.gamePort()));
    const json again = client.login("player-two", "secret");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["nactordbid"], accepted["nactordbid"]);
    EXPECT_EQ(namesOf(client.lobbyLogin(again)), kInitialData);
}

} // namespace
