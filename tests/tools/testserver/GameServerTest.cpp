#include "testserver/GameServer.h"

#include "ServerHarness.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using testserver_test::Bytes;
using testserver_test::rawMessage;
using testserver_test::RawClient;
using testserver_test::ServerHarness;

namespace {

// Test-only messages on a root the catalogue does not use.
constexpr native::MsgIds kEcho{200, 1, 1};
constexpr native::MsgIds kEchoReply{200, 1, 2};
constexpr native::MsgIds kFailing{200, 1, 3};
constexpr const char* kEchoRule = "slong,1,nvalue, stchar,16,sztext, ";

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.started());
        native::MsgCodec& codec = harness.server().codec();
        ASSERT_TRUE(codec.registerEx(kEcho.root, kEcho.main, kEcho.sub, "TS_Echo", kEchoRule));
        ASSERT_TRUE(codec.registerEx(kEchoReply.root, kEchoReply.main, kEchoReply.sub, "TS_EchoReply", kEchoRule));
        ASSERT_TRUE(codec.registerEx(kFailing.root, kFailing.main, kFailing.sub, "TS_Failing", ""));
        testserver::MessageRouter& router = harness.server().router();
        router.reply("TS_EchoReply", kEchoReply);
        router.handle("TS_Echo", kEcho, [&router](testserver::Session& session, const nlohmann::json& data) {
            testserver::ItemText items;
            items.add(data.at("nvalue").get<std::int64_t>() + 1).add(data.at("sztext").get<std::string>());
            ASSERT_TRUE(router.send(session, "TS_EchoReply", items));
        });
        router.handle("TS_Failing", kFailing,
                      [](testserver::Session&, const nlohmann::json&) { throw std::runtime_error("no such state"); });
    }

    Bytes echo(std::int64_t value, const std::string& text)
    {
        testserver::ItemText items;
        items.add(value).add(text);
        return *harness.server().codec().encode(kEcho.root, kEcho.main, kEcho.sub, items.str());
    }

    static bool send(RawClient& client, const Bytes& bytes)
    {
        return client.socket->send(bytes.data(), bytes.size());
    }

    nlohmann::json reply(const Bytes& bytes)
    {
        return harness.server()
            .codec()
            .decode(kEchoReply.root, kEchoReply.main, kEchoReply.sub, bytes.data(), bytes.size())
            .value_or(nlohmann::json())["data"];
    }

    engine::LogCapture log;
    ServerHarness harness;
};

TEST_F(GameServerTest, AnswersEveryClientOnItsOwnConnection)
{
    RawClient* first = harness.connect();
    RawClient* second = harness.connect();
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(send(*first, echo(41, "one")));
    ASSERT_TRUE(send(*second, echo(-8, "二")));
    ASSERT_TRUE(harness.pumpUntil([&] { return first->received.size() == 1 && second->received.size() == 1; }));

    EXPECT_EQ(reply(first->received[0]), (nlohmann::json{{"nvalue", 42}, {"sztext", "one"}}));
    EXPECT_EQ(reply(second->received[0]), (nlohmann::json{{"nvalue", -7}, {"sztext", "二"}}));
    EXPECT_EQ(harness.server().game().clientCount(), 2u);
}

TEST_F(GameServerTest, FramesByTheHeadLengthAcrossPiecesAndWithinOneWrite)
{
    RawClient* client = harness.connect();
    ASSERT_TRUE(client);
    const Bytes a = echo(1, "a");
    const Bytes b = echo(2, "b");

    // A message cut after its first three bytes, then its rest and a second one in one write.
    ASSERT_TRUE(send(*client, Bytes(a.begin(), a.begin() + 3)));
    harness.pumpRounds(20);
    EXPECT_TRUE(client->received.empty());
    Bytes rest(a.begin() + 3, a.end());
    rest.insert(rest.end(), b.begin(), b.end());
    ASSERT_TRUE(send(*client, rest));
    ASSERT_TRUE(harness.pumpUntil([&] { return client->received.size() == 2; }));

    EXPECT_EQ(reply(client->received[0])["nvalue"], 2);
    EXPECT_EQ(reply(client->received[1])["nvalue"], 3);
    EXPECT_FALSE(client->closed);
}

struct BadInput {
    const char* name;
    Bytes bytes;
    const char* logged;
};

TEST_F(GameServerTest, BadInputClosesThatConnectionAndTheServerServesOthers)
{
    const Bytes good = echo(5, "ok");
    const std::vector<BadInput> cases = {
        {"unknown ids", rawMessage(200, 1, 9), "unknown message 200/1/9"},
        {"unknown root", rawMessage(77, 0, 0, {1, 2, 3}), "unknown message 77/0/0"},
        {"body shorter than its rule", rawMessage(kEcho.root, kEcho.main, kEcho.sub, {1, 0}), "TS_Echo (200/1/1) does not decode"},
        {"body longer than its rule", [&] {
             Bytes body(good.begin() + 10, good.end());
             body.push_back(0);
             return rawMessage(kEcho.root, kEcho.main, kEcho.sub, body);
         }(), "TS_Echo (200/1/1) does not decode"},
        {"length above the limit", rawMessage(kEcho.root, kEcho.main, kEcho.sub, {}, 65537), "declaring 65537 bytes, outside 10..65536"},
        {"huge length", rawMessage(kEcho.root, kEcho.main, kEcho.sub, {}, 0xFFFFFFFF), "declaring 4294967295 bytes"},
        {"length below the head", rawMessage(kEcho.root, kEcho.main, kEcho.sub, {}, 4), "declaring 4 bytes, outside 10..65536"},
        {"handler that fails", rawMessage(kFailing.root, kFailing.main, kFailing.sub), "handler of TS_Failing: no such state"},
    };
    RawClient* bystander = harness.connect();
    ASSERT_TRUE(bystander);
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.name);
        log.clear();
        RawClient* offender = harness.connect();
        ASSERT_TRUE(offender);
        // A good message first: it is answered before the bad one ends the connection.
        Bytes stream = good;
        stream.insert(stream.end(), bad.bytes.begin(), bad.bytes.end());
        ASSERT_TRUE(send(*offender, stream));
        ASSERT_TRUE(harness.pumpUntil([&] { return offender->closed; }));
        EXPECT_EQ(offender->received.size(), 1u);
        EXPECT_TRUE(log.contains(bad.logged)) << (log.errors().empty() ? "" : log.errors().back());

        const std::size_t before = bystander->received.size();
        ASSERT_TRUE(send(*bystander, echo(9, "still")));
        ASSERT_TRUE(harness.pumpUntil([&] { return bystander->received.size() == before + 1; }));
        EXPECT_EQ(reply(bystander->received.back())["nvalue"], 10);
    }
    EXPECT_FALSE(bystander->closed);
    EXPECT_EQ(harness.server().game().clientCount(), 1u);
}

TEST_F(GameServerTest, AClientLeavingInsideAMessageIsLoggedAndForgotten)
{
    RawClient* client = harness.connect();
    ASSERT_TRUE(client);
    const Bytes a = echo(1, "a");
    ASSERT_TRUE(send(*client, Bytes(a.begin(), a.begin() + 12)));
    harness.pumpRounds(20);
    client->socket->close();
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.server().game().clientCount() == 0; }));
    EXPECT_TRUE(log.contains("closed the connection in the middle of a message (12 bytes of it arrived)"));
}

TEST_F(GameServerTest, TellsWhoseConnectionEnded)
{
    std::vector<std::uint64_t> ended;
    harness.server().game().setOnClosed([&](testserver::Session& session) { ended.push_back(session.id()); });
    RawClient* first = harness.connect();
    RawClient* second = harness.connect();
    ASSERT_TRUE(first && second);
    second->socket->close();
    ASSERT_TRUE(harness.pumpUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector<std::uint64_t>{2});
    harness.server().game().setOnClosed(nullptr);
}

TEST(GameServerListen, RefusesABusyPort)
{
    engine::LogCapture log;
    native::MsgCodec codec;
    testserver::MessageRouter router(codec);
    testserver::GameServer first(router);
    ASSERT_TRUE(first.listen(0));
    testserver::GameServer second(router);
    EXPECT_FALSE(second.listen(first.port()));
    EXPECT_TRUE(log.contains("GameServer:listen failed on 127.0.0.1:" + std::to_string(first.port())));
}

} // namespace
