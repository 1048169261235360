/*
 * Drives GameNetProxy in both directions: replies fill GameDataModel and fire events, and requests
 * must reach a loopback scene server with the expected ids and fields. The fixture ties one proxy
 * to a model, a socket, a codec, an event manager and a scripted context. A test either sends from
 * the server and pumps until an event is recorded, or calls the proxy and reads back what the
 * server got. Both ends advance through pump, so a test that uses the socket calls connect first.
 * The last test builds GameMgr instead and follows its model and proxy through repeated init and
 * destruction.
 */
#include "BattleTestSupport.h"

#include "app/Define/ServerInfo.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameDataModel.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

namespace S = GS_PLAZA_SCENE_MSG;
// Root and main id are the same for every message checked here; only the sub id tells them apart.
constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_SCENE;

// Answers the proxy from public fields and counts its calls, so a test sets the state of the
// battle by assignment and reads side effects as numbers.
class FakeContext final : public GameNetProxy::Context {
public:
    bool isInGameScene() const override { return inGame; }
    void reLogin() override { ++reLogins; }
    // Points into this object, so the result is valid only as long as the context lives.
    const ServerInfo* getAddrInfo() const override { return &entry; }
    std::array<bool, 3> getFinishedStars() const override { return stars; }
    std::vector<GameDataModel::PickItem> getCollectedItems() const override { return items; }
    std::vector<std::int64_t> getFinishedWaves() const override { return waves; }
    bool isHeroDead() const override { return heroDead; }
    void sendDeadReq() override { ++deadReqs; }
    std::optional<std::int64_t> isEnterNextGate() const override { return door; }

    bool inGame = true;
    int reLogins = 0;
    // The address expected in the socket's connect data after a lost connection. The fixture's
    // connect() does not use it; it takes the server's own port.
    ServerInfo entry{"local", "127.0.0.1", 1, "", "", ""};
    std::array<bool, 3> stars{};
    std::vector<GameDataModel::PickItem> items;
    std::vector<std::int64_t> waves;
    bool heroDead = false;
    int deadReqs = 0;
    // Empty means that no door is pending; a value is the stage id that reRequest sends as
    // nstageid.
    std::optional<std::int64_t> door;
};

std::unique_ptr<ProtoMsgUtil> clientFacade()
{
    auto options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    return ProtoAllMsgUtil::create(std::move(options));
}

// The proxy on a client connection to a loopback scene server, with its own codec facade
// that only the proxy binds.
class GameNetProxyTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so proto, events, model and context already
    // exist here. net comes first because the proxy takes its socket.
    GameNetProxyTest()
    {
        NetMgr::Options options;
        options.writableRoot = dir.path();
        net = std::make_unique<NetMgr>(*proto, options);
        proxy = std::make_unique<GameNetProxy>(model, net->getSocketProxy(), *proto, events, context);
        for (auto id : {MyEvent::GAME_STAGE::ENTER_STAGE, MyEvent::SCENE::GOTO_PLAZA, MyEvent::HALL_TRANS::OPEN}) {
            // The id is captured by value because the loop variable is gone when the event fires.
            // All three listeners append to one list, which keeps the order of events as well as
            // their number.
            events.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs&) { fired.emplace_back(id); }, EventTarget(this));
        }
    }
    ~GameNetProxyTest() override
    {
        // The proxy was given net's socket, so it goes first. Resetting both in the body also
        // means that every other member is still alive meanwhile, including fired, which is
        // declared last and would otherwise be destroyed before them.
        proxy.reset();
        net.reset();
    }

    // One step of both ends: the client advances by 1/64 s, a step that a double holds exactly,
    // and then the server handles its side.
    void pump()
    {
        net->onUpdate(1.0 / 64);
        server.pump();
    }
    bool pumpUntil(const std::function<bool()>& done)
    {
        return testing_support::pumpUntil(done, [this] { pump(); });
    }
    void connect()
    {
        net->getSocketProxy().connect("127.0.0.1", server.port());
        // Waits for both ends, since one side can see the connection before the other does.
        ASSERT_TRUE(pumpUntil([this] { return net->getSocketProxy().isConnected() && server.connected(); }));
    }
    // What the server has received of one sub id, after it has got `count` of them.
    std::vector<json> receivedOf(std::uint32_t sub, std::size_t count = 1)
    {
        // The result of the wait is not reported here. If too few messages came, the list is
        // simply shorter, so a caller that depends on the number asserts the size.
        pumpUntil([&] { return server.receivedOf(kRoot, kMain, sub).size() >= count; });
        return server.receivedOf(kRoot, kMain, sub);
    }
    // Hands the bytes straight to the proxy as an enter stage reply. No connection or pumping is
    // needed, and the effects can be checked as soon as it returns.
    void receive(const std::vector<std::uint8_t>& bytes)
    {
        proxy->onRecv(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE, bytes.data(), bytes.size());
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // objects that net and proxy refer to are likewise declared before those two and outlive them.
    engine::LogCapture log;
    testing_support::TempDir dir;
    SceneServer server;
    std::unique_ptr<ProtoMsgUtil> proto = clientFacade();
    EventMgr events;
    MonstorCacheProxy caches;
    GameDataModel model{nullptr, &caches};
    FakeContext context;
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<GameNetProxy> proxy;
    std::vector<std::string> fired;
};

TEST_F(GameNetProxyTest, ListensToTheReplyTheTipsAndTheLeaveGuideIds)
{
    SocketProxy& socket = net->getSocketProxy();
    EXPECT_EQ(socket.sinkCount(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE), 1u);
    EXPECT_EQ(socket.sinkCount(kRoot, kMain, S::PLAZA_SCENE_NOR_S2C_TIPS), 1u);
    EXPECT_EQ(socket.sinkCount(kRoot, kMain, S::PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE), 1u);
    // The socket belongs to net, so the reference stays usable after the proxy is gone and can
    // show that its sink was removed.
    proxy.reset();
    EXPECT_EQ(socket.sinkCount(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE), 0u);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GameNetProxyTest, TheEnterStageReplyFillsTheModelThenFiresTheEvent)
{
    connect();
    // Both values are read from the model inside the listener. Reading them after the wait would
    // show that the model was filled, but not that this happened before the event.
    std::int64_t subSeen = 0;
    bool roleSeen = false;
    // Replaces the fixture's listener (the same target): the event reaches only the first.
    events.registerEventByID(
        MyEvent::GAME_STAGE::ENTER_STAGE,
        [&](const EventTarget&, const EventArgs&) {
            fired.emplace_back(MyEvent::GAME_STAGE::ENTER_STAGE);
            subSeen = model.getSubID();
            roleSeen = model.getRoleData().has_value();
        },
        EventTarget(this));
    server.send("GS_ACK_S2C_ENTER_STAGE", manyReply());
    ASSERT_TRUE(pumpUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired, std::vector<std::string>{std::string(MyEvent::GAME_STAGE::ENTER_STAGE)});
    EXPECT_EQ(subSeen, 20102);
    EXPECT_TRUE(roleSeen);
    EXPECT_EQ(model.getPickData().size(), 3u);
    EXPECT_EQ(caches.getListCache().getLeftWaveNum(), 2);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GameNetProxyTest, AMalformedReplyIsLoggedChangesNothingAndFiresNothing)
{
    // A good reply first, so that there is a state to lose: sub stage 20102 with two waves left.
    // The bad replies name sub stage 7, so any part of them taken over would show.
    receive(server.encode("GS_ACK_S2C_ENTER_STAGE", manyReply()));
    ASSERT_EQ(fired.size(), 1u);
    fired.clear();

    std::vector<std::uint8_t> cut = server.encode("GS_ACK_S2C_ENTER_STAGE", enterReply({{"nSubStageID", 7}}));
    // Without its last three bytes the message ends too early to be read whole.
    cut.resize(cut.size() - 3);
    // This reply is complete on the wire, so its refusal has to come from its contents, the flush
    // entry of its single wave. It covers a failure later than that of the cut message.
    const json badIndex = enterReply({{"nSubStageID", 7},
                                      {"uNumWave", 1},
                                      {"nWaveArr", {{{"uWaveID", 1}, {"uNumMonster", 1},
                                                     {"uMonsterFlushCfgs", {flush(0, 9, 0)}}}}}});
    for (const auto& bytes : {cut, server.encode("GS_ACK_S2C_ENTER_STAGE", badIndex)}) {
        // Cleared on each pass, so that an error logged for the first message cannot count for the
        // second.
        log.clear();
        receive(bytes);
        EXPECT_FALSE(log.errors().empty());
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(model.getSubID(), 20102);
        EXPECT_EQ(caches.getListCache().getLeftWaveNum(), 2);
    }
}

TEST_F(GameNetProxyTest, TheTipsMessageLeadsBackToTheLobby)
{
    connect();
    server.send("GS_PLAZA_SCENE_NOR_S2C_TIPS", {{"nTipsID", 1}});
    // Waits for two events because the order matters: GOTO_PLAZA has to come before OPEN.
    // Comparing the whole list also rules out an ENTER_STAGE among them.
    ASSERT_TRUE(pumpUntil([&] { return fired.size() >= 2; }));
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(MyEvent::SCENE::GOTO_PLAZA),
                                               std::string(MyEvent::HALL_TRANS::OPEN)}));
}

TEST_F(GameNetProxyTest, EveryRequestEncodesToItsIdsAndFields)
{
    connect();
    struct Case {
        const char* label;
        std::function<void()> send;
        std::uint32_t sub;
        json fields;
    };
    // Each row has its own sub id, which lets the loop expect exactly one message per row; a
    // second row with the same id would find two. The request without fields expects
    // json::object(), because a default json is null and does not equal an empty object.
    const std::vector<Case> cases = {
        {"enter stage", [&] { proxy->sendEnterStageReq(20103); }, S::PLAZA_SCENE_REQ_C2S_ENTER_STAGE,
         {{"nstageid", 20103}}},
        {"wave complete", [&] { proxy->sendWaveCompleteReq(20102, 2); }, S::PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE,
         {{"nstageid", 20102}, {"nwaveindex", 2}}},
        {"pick item", [&] { proxy->send2SvrPickItem(3, 3001, 2, 1, 2010201); }, S::PLAZA_SCENE_NOR_C2S_PICK_ITEM,
         {{"utype", 3}, {"uid", 3001}, {"unum", 2}, {"uproductertype", 1}, {"uwaveid", 2010201}}},
        {"use tool", [&] { proxy->send2SvrUseTool(3000); }, S::PLAZA_SCENE_NOR_C2S_USE_WAR_PROP,
         {{"upropid", 3000}}},
        {"star rule", [&] { proxy->sendStarRule(3); }, S::PLAZA_SCENE_NOR_C2S_STAR_COMPLATE, {{"nstarindex", 3}}},
        {"leave the guide stage", [&] { proxy->skillGuideStage(); }, S::PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE,
         json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.send();
        const std::vector<json> got = receivedOf(c.sub);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], c.fields);
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GameNetProxyTest, TheReconnectDataReportsTheBattlesProgress)
{
    connect();
    // Fills the model before any report is built. No connection is needed for this step, only for
    // the reports sent below.
    receive(server.encode("GS_ACK_S2C_ENTER_STAGE", manyReply()));
    struct Case {
        const char* label;
        std::array<bool, 3> stars;
        std::vector<std::int64_t> waves;
        std::vector<GameDataModel::PickItem> items;
        json expected;
    };
    // The fields that are the same in every report. The token 4000000000 is above the signed
    // 32-bit maximum of 2147483647 but fits an unsigned one, so a signed conversion on the way
    // would change it.
    const json head = {{"uiteminfosize", 8}, {"uwaveinfosize", 1}, {"ntoken", 4000000000U}};
    // Copies head for each row and lays the row's fields over it, so rows do not affect each
    // other.
    auto with = [&](json more) {
        json all = head;
        all.update(more);
        return all;
    };
    // The shape of data1 (waves) and data2 (items) follows their number: absent for none, a plain
    // object for one, an array for several. The waves 0, 2, 1 must arrive in that order, not
    // sorted.
    const std::vector<Case> cases = {
        {"before any star, wave or item", {false, false, false}, {}, {},
         with({{"btstar1", 0}, {"btstar2", 0}, {"btstar3", 0}, {"uitemarrcount", 0}, {"uwavearrcount", 0}})},
        {"one wave and one item", {false, true, false}, {1}, {{3001, 2}},
         with({{"btstar1", 0}, {"btstar2", 1}, {"btstar3", 0}, {"uitemarrcount", 1}, {"uwavearrcount", 1},
               {"data1", {{"btindex", 1}}}, {"data2", {{"nid", 3001}, {"nnum", 2}}}})},
        {"many waves and items", {true, false, true}, {0, 2, 1}, {{3001, 2}, {3002, 5}},
         with({{"btstar1", 1}, {"btstar2", 0}, {"btstar3", 1}, {"uitemarrcount", 2}, {"uwavearrcount", 3},
               {"data1", {{{"btindex", 0}}, {{"btindex", 2}}, {{"btindex", 1}}}},
               {"data2", {{{"nid", 3001}, {"nnum", 2}}, {{"nid", 3002}, {"nnum", 5}}}}})},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        context.stars = c.stars;
        context.waves = c.waves;
        context.items = c.items;
        proxy->requestReconnect();
        // The server keeps earlier reports, so the expected number grows with each pass: the third
        // waits for three messages and compares the last.
        const std::vector<json> got = receivedOf(S::PLAZA_SCENE_NOR_C2S_RECONNECT_DATA, ++sent);
        ASSERT_EQ(got.size(), sent);
        EXPECT_EQ(got.back(), c.expected);
    }
}

TEST_F(GameNetProxyTest, ReRequestSendsTheDeathOrThePendingDoorAgain)
{
    connect();
    // Nothing pending: nothing is sent.
    proxy->reRequest();
    EXPECT_EQ(context.deadReqs, 0);

    context.door = 20103;
    proxy->reRequest();
    const std::vector<json> entered = receivedOf(S::PLAZA_SCENE_REQ_C2S_ENTER_STAGE);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], (json{{"nstageid", 20103}}));

    // A dead hero is reported again instead of the door.
    context.heroDead = true;
    // The door is still 20103 here, so this call has both a death and a door to choose from.
    proxy->reRequest();
    EXPECT_EQ(context.deadReqs, 1);
    proxy->sendStarRule(1); // a marker: everything sent before it has arrived when it has
    receivedOf(S::PLAZA_SCENE_NOR_C2S_STAR_COMPLATE);
    // Still the one request from before the death, so the last reRequest did not send the door as
    // well.
    EXPECT_EQ(server.receivedOf(kRoot, kMain, S::PLAZA_SCENE_REQ_C2S_ENTER_STAGE).size(), 1u);
}

TEST_F(GameNetProxyTest, ConnectionEventsActOnlyInTheBattleScene)
{
    SocketProxy& socket = net->getSocketProxy();
    // Outside the battle scene the same three calls must leave no trace: no error counted, no
    // login and no address set for a new connection.
    context.inGame = false;
    proxy->onClosed();
    proxy->onConnectedErr("refused");
    proxy->onConnected();
    EXPECT_EQ(proxy->getErrTimes(), 0);
    EXPECT_EQ(context.reLogins, 0);
    EXPECT_FALSE(socket.getConnectData().has_value());

    context.inGame = true;
    proxy->onClosed();
    proxy->onConnectedErr("refused");
    // The close and the refused attempt count as one error each.
    EXPECT_EQ(proxy->getErrTimes(), 2);
    ASSERT_TRUE(socket.getConnectData().has_value());
    EXPECT_EQ(socket.getConnectData()->host, "127.0.0.1");
    EXPECT_EQ(socket.getConnectData()->port, 1);
    // Each attempt waits one second more.
    EXPECT_EQ(socket.getDelay(), 1.0);

    // A successful connection clears the error count and logs in again, once.
    proxy->onConnected();
    EXPECT_EQ(proxy->getErrTimes(), 0);
    EXPECT_EQ(context.reLogins, 1);
}

TEST(GameMgrBattleData, OwnsTheModelAndTheProxy)
{
    testing_support::TempDir dir;
    auto proto = clientFacade();
    NetMgr::Options options;
    options.writableRoot = dir.path();
    NetMgr net(*proto, options);
    EventMgr events;
    ConfigMgr config;
    {
        // Lives in its own block so that it is destroyed before net, whose sink count is checked
        // afterwards.
        GameMgr game(GameMgr::Services{
            .eventMgr = events, .configMgr = config, .socket = &net.getSocketProxy(), .proto = proto.get()});
        game.init();
        ASSERT_NE(game.getDataModel(), nullptr);
        ASSERT_NE(game.getNetProxy(), nullptr);
        ASSERT_NE(game.getMonstorCacheProxy(), nullptr);
        EXPECT_FALSE(game.isEnterNextGate().has_value());
        EXPECT_EQ(net.getSocketProxy().sinkCount(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE), 1u);
        GameNetProxy* first = game.getNetProxy();
        // A second init must keep the first proxy. The count staying at 1 shows that no second
        // sink was added either.
        game.init();
        EXPECT_EQ(game.getNetProxy(), first);
        EXPECT_EQ(net.getSocketProxy().sinkCount(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE), 1u);

        // The reply's monsters reach the caches of the monster manager.
        SceneServer server;
        const auto bytes = server.encode("GS_ACK_S2C_ENTER_STAGE", manyReply());
        game.getNetProxy()->onRecv(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE, bytes.data(), bytes.size());
        EXPECT_EQ(game.getDataModel()->getSubID(), 20102);
        EXPECT_EQ(game.getMonstorCacheProxy()->getListCache().getLeftWaveNum(), 2);

        // What the scenes call still works.
        game.startGateByID(2, 20102, 20103, 0, 1);
        EXPECT_TRUE(game.canStartGate());
        game.startGame();
        EXPECT_FALSE(game.canStartGate());
        game.exitGame();
        EXPECT_EQ(game.getPopMgr()->getState(), GAME_STATE::exit);
    }
    // Destroying the GameMgr destroyed its proxy too, which took its sink off the socket.
    EXPECT_EQ(net.getSocketProxy().sinkCount(kRoot, kMain, S::PLAZA_SCENE_ACK_S2C_ENTER_STAGE), 0u);

    // Without a connection the battle has its model but no message proxy.
    GameMgr offline(GameMgr::Services{.eventMgr = events, .configMgr = config});
    offline.init();
    EXPECT_NE(offline.getDataModel(), nullptr);
    EXPECT_EQ(offline.getNetProxy(), nullptr);
}

} // namespace
} // namespace battle_test
