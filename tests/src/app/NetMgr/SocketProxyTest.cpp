/*
 * Drives SocketProxy against loopback sockets and a closed port, and NetMgr on top of it. A
 * connect only arms an attempt: OnUpdate counts the delay down and hands the attempt to the native
 * layer, whose results arrive through the server's pump, so tests that wait for the network must
 * run both. RecordingSink writes what it hears into a journal that tests compare as a whole, which
 * checks order as well as content. SocketProxyDelay covers the back-off, SocketProxyLoopback the
 * events, messages, sessions and handles of a live connection.
 */
#include "app/NetMgr/SocketProxy.h"

#include "NetTestSupport.h"
#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/NetMgr.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/net/SocketServer.h"
#include "native/net/SocketUtil.h"
#include "support/TempDir.h"
#include "native/net/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using net_test::Bytes;

namespace {

// A power of two, so it is exact in binary: 64 frames add up to exactly one second, and frame
// counts can be compared for equality.
constexpr double kFrame = 1.0 / 64.0;

// A sink that writes what it hears into a shared journal, with the connected flag it saw.
class RecordingSink : public ISocketSink {
public:
    // Without a proxy the journal lines carry no flag; with one, the connection events end in "up"
    // or "down". The sink keeps a pointer to the journal, which must outlive it.
    RecordingSink(std::string name, std::vector<std::string>& journal, const SocketProxy* proxy = nullptr)
        : _name(std::move(name)), _journal(&journal), _proxy(proxy)
    {
    }

    void onConnected() override { note("connected"); }
    void onConnectedErr(const std::string& reason) override
    {
        // Kept apart from the journal, so that journals can be compared without knowing the text
        // of the failure.
        reasons.push_back(reason);
        note("error");
    }
    void onClosed() override
    {
        note("closed");
        // The hook comes after the note, so a reconnect made in it cannot change the flag recorded
        // for this event.
        if (onClosedHook) {
            onClosedHook();
        }
    }
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override
    {
        // Copied, so that a test can compare and decode the message after the dispatch is over.
        received.emplace_back(buffer, buffer + length);
        _journal->push_back(_name + " recv " + std::to_string(root) + "," + std::to_string(main) + ","
                            + std::to_string(sub));
        // The line is already written, so a hook that throws still leaves its trace in the
        // journal.
        if (onRecvHook) {
            onRecvHook();
        }
    }

    std::vector<Bytes> received;
    std::vector<std::string> reasons;
    std::function<void()> onClosedHook;
    std::function<void()> onRecvHook;

private:
    void note(const std::string& event)
    {
        std::string line = _name + " " + event;
        // Read at the moment of the event, which shows whether the flag changed before or after
        // the proxies were told.
        if (_proxy != nullptr) {
            line += _proxy->isConnected() ? " up" : " down";
        }
        _journal->push_back(line);
    }

    std::string _name;
    std::vector<std::string>* _journal;
    const SocketProxy* _proxy;
};

// The back-off needs no peer: it is counted before anything reaches the native layer.
class SocketProxyDelay : public ::testing::Test {
protected:
    std::unique_ptr<ProtoMsgUtil> facade = net_test::fixtureFacade();
    native::SocketServer server;
    // Built on the server and the facade, so it is declared after them and destroyed before them.
    SocketProxy proxy{server, *facade};
    net_test::ClosedPort closed;

    // Updates of 1/64 s until the armed attempt is handed to the native connection.
    int framesUntilAttempt()
    {
        // The limit is ten seconds of frames, twice the longest delay; -1 means that the attempt
        // never started. The server is not pumped here, so no result of an earlier attempt is
        // delivered while frames are counted.
        for (int frames = 1; frames <= 64 * 10; ++frames) {
            proxy.OnUpdate(kFrame);
            if (proxy.isConnecting()) {
                return frames;
            }
        }
        return -1;
    }
};

TEST_F(SocketProxyDelay, ConsecutiveConnectsWaitZeroToFiveSeconds)
{
    EXPECT_EQ(proxy.getDelayTimes(), -1);
    // The delay grows by one second with each connect and stays at five from the sixth on, while
    // the attempt counter runs on from 0 to 7.
    const std::vector<int> seconds = {0, 1, 2, 3, 4, 5, 5, 5};
    for (std::size_t k = 0; k < seconds.size(); ++k) {
        // Each connect arms a new attempt and takes isConnecting down again, so the frames are
        // counted afresh.
        proxy.connect("127.0.0.1", closed.port());
        EXPECT_EQ(proxy.getDelayTimes(), static_cast<int>(k));
        EXPECT_DOUBLE_EQ(proxy.getDelay(), seconds[k]);
        // The delay must fall strictly below zero: k seconds of 1/64 s frames, then one more.
        EXPECT_EQ(framesUntilAttempt(), seconds[k] * 64 + 1) << "attempt " << k;
    }
}

TEST_F(SocketProxyDelay, AZeroFrameTimeStartsNothing)
{
    proxy.connect("127.0.0.1", closed.port());
    // The first delay is zero, and an update of zero leaves it there, not below, so nothing starts
    // until a real frame comes.
    proxy.OnUpdate(0.0);
    EXPECT_FALSE(proxy.isConnecting());
    proxy.OnUpdate(kFrame);
    EXPECT_TRUE(proxy.isConnecting());
    // Once handed over, further updates count nothing down.
    const double delay = proxy.getDelay();
    proxy.OnUpdate(kFrame);
    EXPECT_DOUBLE_EQ(proxy.getDelay(), delay);
}

TEST_F(SocketProxyDelay, NothingIsArmedBeforeTheFirstConnect)
{
    // Ten seconds of updates, longer than the longest back-off, start nothing: the countdown needs
    // an armed attempt.
    for (int i = 0; i < 10; ++i) {
        proxy.OnUpdate(1.0);
    }
    EXPECT_FALSE(proxy.isConnecting());
    EXPECT_TRUE(proxy.isClose());
}

// Pumps the service and counts the connection down until the condition holds (5 s of wall time).
bool pumpUntil(native::SocketServer& server, SocketProxy& proxy, const std::function<bool()>& done,
               const std::function<void()>& also = {})
{
    // Each round counts 1/64 s of back-off but sleeps for about a millisecond, so a one-second
    // delay of 65 frames passes quickly while the sockets still get real time. The condition is
    // checked after the pump, the update and `also`, so one round runs even when it already holds.
    // A timeout gives false and no test failure, so callers must check the result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        server.pump();
        proxy.OnUpdate(kFrame);
        if (also) {
            also();
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(SocketProxyDelay, RegProxyInsertsAtItsPosition)
{
    // Positions count from 1. b goes in at 1, a at 1 pushes it to 2, and c takes 3; late, at 5, is
    // behind the gap and hears nothing. Position 0 is refused with an exception.
    std::vector<std::string> journal;
    RecordingSink a("a", journal), b("b", journal), c("c", journal), late("late", journal);
    proxy.regProxy(&b, 1);
    proxy.regProxy(&a, 1); // moves b back
    proxy.regProxy(&c, 3);
    proxy.regProxy(&late, 5); // leaves position 4 empty, which ends every walk
    EXPECT_THROW(proxy.regProxy(&a, 0), engine::ScriptError);

    engine::LogCapture log;
    proxy.connect("127.0.0.1", closed.port());
    // The proxies are all told of the failure in one walk, so the journal is complete as soon as
    // it is not empty.
    ASSERT_TRUE(pumpUntil(server, proxy, [&] { return !journal.empty(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"a error", "b error", "c error"}));
    EXPECT_NE(a.reasons.at(0).find("127.0.0.1"), std::string::npos);
    EXPECT_TRUE(log.contains("SocketProxy:onConnectedErr !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_FALSE(proxy.isConnected());
}

// A connection to a loopback peer, the messages it sends and the sinks that hear them.
class SocketProxyLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body. The ids bound below are the triples that the
        // tests pass to addSink and expect in the journal.
        ASSERT_NE(facade, nullptr);
        ASSERT_TRUE(facade->buildRule("sItemInfo"));
        ASSERT_TRUE(facade->bind("T_Tips", 2, 5, 1));
        ASSERT_TRUE(facade->bind("T_Num", 2, 8, 1));
        ASSERT_TRUE(facade->bind("T_Login", 1, 0, 3));
        ASSERT_TRUE(facade->bind("T_Bool", 2, 5, 2));
        // Registered this way they hear connection events, not messages; those go to sinks added
        // with addSink or listen.
        proxy.regProxy(&login, 1);
        proxy.regProxy(&plaza, 2);
        proxy.regProxy(&game, 3);
    }

    // The peer tries to accept in every round, so a test need not do so itself while it waits for
    // the proxy.
    bool pump(const std::function<bool()>& done) { return pumpUntil(server, proxy, done, [this] { peer.tryAccept(); }); }

    void connectUp()
    {
        proxy.connect("127.0.0.1", peer.port());
        // The two ends come up independently, so both are awaited before a test writes to or
        // closes the peer's end. The journal is then cleared to drop the three connected lines.
        ASSERT_TRUE(pump([&] { return proxy.isConnected() && peer.accepted(); }));
        journal.clear();
    }

    Bytes message(const std::string& name, const json& values) { return net_test::encoded(*facade, name, values); }

    // Sends the messages from the peer, then pumps until `count` more messages reached the connection.
    void deliver(const std::vector<Bytes>& messages, const std::function<bool()>& done)
    {
        for (const Bytes& bytes : messages) {
            peer.write(bytes);
        }
        // A failure here ends only this helper; the test body goes on to its own checks.
        ASSERT_TRUE(pump(done));
    }

    std::unique_ptr<ProtoMsgUtil> facade = net_test::fixtureFacade();
    native::SocketServer server;
    SocketProxy proxy{server, *facade};
    net_test::LoopbackPeer peer;
    std::vector<std::string> journal;
    // The sinks read the proxy's flag and write to the journal, so both are declared before them.
    RecordingSink login{"login", journal, &proxy};
    RecordingSink plaza{"plaza", journal, &proxy};
    RecordingSink game{"game", journal, &proxy};
    engine::LogCapture log;
};

TEST_F(SocketProxyLoopback, EventsReachTheProxiesInPositionOrderWithTheFlagBeforeTheEvent)
{
    proxy.connect("127.0.0.1", peer.port());
    ASSERT_TRUE(pump([&] { return journal.size() == 3; }));
    // The flags change before the proxies hear of a connection...
    EXPECT_EQ(journal, (std::vector<std::string>{"login connected up", "plaza connected up", "game connected up"}));
    EXPECT_TRUE(log.contains("SocketProxy:onConnected !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    // Here -1 says that no attempt is being counted. The back-off is not forgotten yet: until the
    // connection has proved itself, the next connect still waits longer than the last one.
    EXPECT_EQ(proxy.getDelayTimes(), -1);
    EXPECT_FALSE(proxy.isConnecting());

    // ...and after they hear of a close.
    journal.clear();
    // The proxy can be up before the peer has accepted, and then there would be no connection to
    // close.
    ASSERT_TRUE(pump([&] { return peer.accepted(); }));
    peer.closeConnection();
    ASSERT_TRUE(pump([&] { return journal.size() == 3; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"login closed up", "plaza closed up", "game closed up"}));
    EXPECT_FALSE(proxy.isConnected());
    // Matched by tag and exact text: the close is logged as a warning once, not once for each
    // proxy.
    const auto warnings = std::count_if(log.records().begin(), log.records().end(), [](const engine::LogRecord& r) {
        return r.tag == "warning" && r.text == "SocketProxy:onClosed !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(SocketProxyLoopback, ACloseOfAProvedConnectionFollowedByConnectRetriesAtOnce)
{
    // Two ways to prove a connection: the application confirms it, or it stays up for kProvenAfter
    // seconds. After either one the next connect is attempt 0 again and has no delay.
    const struct {
        const char* how;
        std::function<void()> prove;
    } cases[] = {
        {"answered", [&] { proxy.confirmConnection(); }},
        {"stayed up", [&] {
             // The time is counted in frames, so kProvenAfter * 64 updates stand for the whole
             // period without waiting for it in real time.
             for (int i = 0; i < static_cast<int>(SocketProxy::kProvenAfter * 64); ++i) {
                 server.pump();
                 proxy.OnUpdate(kFrame);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        connectUp();
        c.prove();
        // The scene proxy reconnects from its close handler, as the login proxy does.
        login.onClosedHook = [&] { proxy.connect("127.0.0.1", peer.port()); };
        peer.closeConnection();
        ASSERT_TRUE(pump([&] { return proxy.isConnecting(); }));
        EXPECT_EQ(proxy.getDelayTimes(), 0);
        EXPECT_FALSE(proxy.isConnected());
        ASSERT_TRUE(pump([&] { return proxy.isConnected(); }));
        // Taken out before the deliberate close below, which would otherwise start another
        // reconnect from the handler.
        login.onClosedHook = {};
        proxy.close();
        ASSERT_TRUE(pump([&] { return !proxy.isConnected(); }));
        peer.closeConnection();
    }
}

TEST_F(SocketProxyLoopback, AServerThatAcceptsAndDropsIsRetriedAtTheGrowingInterval)
{
    // Every connection is taken and closed at once; the proxy reconnects from its close handler.
    std::vector<double> delays;
    login.onClosedHook = [&] {
        proxy.connect("127.0.0.1", peer.port());
        delays.push_back(proxy.getDelay());
    };
    // This first connect has no delay and is not recorded. Each drop comes before the connection
    // has proved itself, so the delays go on with 1, 2, 3 and 4 although the attempts themselves
    // succeed.
    proxy.connect("127.0.0.1", peer.port());
    ASSERT_TRUE(pumpUntil(server, proxy, [&] { return delays.size() >= 4; }, [&] {
        if (peer.tryAccept()) {
            peer.closeConnection();
        }
    }));
    EXPECT_EQ(delays, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_GE(log.count("SocketProxy:onConnected !!!"), 4U);
}

TEST_F(SocketProxyLoopback, ALateCloseReportLeavesTheFlagDownUntilTheNewConnection)
{
    connectUp();
    // The server switch: close, then connect at once; the close is reported on the next pump,
    // while the new attempt is under way.
    proxy.close();
    proxy.connect("127.0.0.1", peer.port());
    EXPECT_TRUE(proxy.isConnected()); // nothing reported yet
    peer.closeConnection();
    // The late close still reaches the handlers and takes the flag down, but it must not cancel
    // the new attempt, which comes up in the end.
    ASSERT_TRUE(pump([&] { return !journal.empty(); }));
    EXPECT_EQ(journal.front(), "login closed up");
    EXPECT_FALSE(proxy.isConnected());
    ASSERT_TRUE(pump([&] { return proxy.isConnected(); }));
    EXPECT_EQ(journal.back(), "game connected up");
}

TEST_F(SocketProxyLoopback, AConnectDuringAnAttemptIsCancelledWhenTheEarlierOneComesUp)
{
    proxy.connect("127.0.0.1", peer.port());
    // The first delay is zero, so a single frame hands the attempt to the native layer.
    proxy.OnUpdate(kFrame);
    ASSERT_TRUE(proxy.isConnecting());
    proxy.connect("127.0.0.1", peer.port()); // armed again, one second away
    EXPECT_FALSE(proxy.isConnecting());
    EXPECT_EQ(proxy.getDelayTimes(), 1);
    ASSERT_TRUE(pump([&] { return proxy.isConnected(); }));
    // The earlier attempt came up: the second one is disarmed and never replaces it.
    EXPECT_EQ(proxy.getDelayTimes(), -1);
    // Two seconds of frames, twice the delay of the second attempt: had it stayed armed, it would
    // have started within this loop.
    for (int i = 0; i < 2 * 64; ++i) {
        server.pump();
        proxy.OnUpdate(kFrame);
    }
    EXPECT_TRUE(proxy.isConnected());
    EXPECT_EQ(journal, (std::vector<std::string>{"login connected up", "plaza connected up", "game connected up"}));
}

TEST_F(SocketProxyLoopback, ASendWhileDisconnectedIsReported)
{
    // Encoding needs no connection, so the bytes are made first and serve both halves of the test.
    const Bytes bytes = message("T_Tips", {{"bttype", 1}});
    EXPECT_FALSE(proxy.sendData(bytes.data(), bytes.size()));
    EXPECT_FALSE(proxy.sendMsg("T_Tips", {{"BtType", 1}})) << "the request form says so too";
    EXPECT_TRUE(log.contains("SocketUtil:send failed: not connected"));

    connectUp();
    EXPECT_TRUE(proxy.sendData(bytes.data(), bytes.size()));
    Bytes got;
    // TCP keeps no message borders, so one read may give only a part; the parts are gathered until
    // enough bytes have come.
    ASSERT_TRUE(pump([&] {
        const Bytes more = peer.readAvailable();
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= bytes.size();
    }));
    EXPECT_EQ(got, bytes);

    // The request form: encode and send in one, an unencodable message fails loudly.
    got.clear();
    EXPECT_TRUE(proxy.sendMsg("T_Tips", {{"BtType", 1}}));
    ASSERT_TRUE(pump([&] {
        const Bytes more = peer.readAvailable();
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= bytes.size();
    }));
    // The key is spelled BtType in this request and bttype in the bytes made at the start; both
    // must give the same message.
    EXPECT_EQ(got, bytes);
    // sendMsg has two kinds of failure: without a connection it returns false, for a message that
    // cannot be encoded it throws.
    EXPECT_THROW(proxy.sendMsg("T_Text", {{"val", "x"}}), engine::ScriptError); // never bound
}

TEST_F(SocketProxyLoopback, MessagesReachEverySinkOfTheirExactTriple)
{
    // first and second share a triple and are called in the order they were added; other differs
    // from them in the sub id alone.
    RecordingSink first("first", journal), second("second", journal), other("other", journal);
    proxy.addSink(2, 5, 1, &first);
    proxy.addSink(2, 5, 1, &second);
    proxy.addSink(2, 5, 2, &other);
    connectUp();

    const Bytes tips = message("T_Tips", {{"bttype", 6}, {"szdes", "hello"}});
    const Bytes flag = message("T_Bool", {{"val", 1}});
    deliver({tips, flag}, [&] { return journal.size() == 3; });
    EXPECT_EQ(journal, (std::vector<std::string>{"first recv 2,5,1", "second recv 2,5,1", "other recv 2,5,2"}));
    // A sink gets the whole message with its head, byte for byte, not just the fields.
    EXPECT_EQ(first.received.at(0), tips);
    EXPECT_EQ(second.received.at(0), tips);
    EXPECT_TRUE(log.contains("onRecv rootID:2,mainID:5,subID:1"));

    // Each sink decodes the message itself.
    json decoded;
    ASSERT_TRUE(facade->unEncode(2, 5, 1, first.received[0].data(), first.received[0].size(),
                                 [&](const json& m) { decoded = m; }));
    EXPECT_EQ(decoded["data"]["szdes"], "hello");
}

TEST_F(SocketProxyLoopback, AMessageWithoutSinksIsLoggedOnceAndReachesNobody)
{
    RecordingSink sink("sink", journal);
    proxy.addSink(2, 5, 1, &sink);
    connectUp();
    // Root 2 with the chat main id, which no proxy uses; then a known one to know both arrived.
    deliver({message("T_Num", {{"val", 1}}), message("T_Tips", {{"bttype", 1}})},
            [&] { return journal.size() == 1; });
    // This count names the exact triple; the next one, without ids, shows that no other message
    // lacked a sink.
    EXPECT_EQ(log.count("onRecv has not addSink rootID:2,mainID:8,subID:1"), 1U);
    EXPECT_EQ(log.count("onRecv has not addSink"), 1U);
    EXPECT_EQ(journal, (std::vector<std::string>{"sink recv 2,5,1"}));
}

TEST_F(SocketProxyLoopback, SinksAddedTwiceHearTwiceAndLeaveOneAtATime)
{
    RecordingSink sink("sink", journal);
    // The same sink may be added twice for one triple; each entry is called once per message and
    // removed on its own.
    proxy.addSink(1, 0, 3, &sink);
    proxy.addSink(1, 0, 3, &sink);
    EXPECT_EQ(proxy.sinkCount(1, 0, 3), 2U);
    proxy.delSink(7, 7, 7, &sink); // never added: nothing happens
    proxy.delSink(1, 0, 4, &sink);
    EXPECT_EQ(proxy.sinkCount(1, 0, 3), 2U);
    connectUp();

    const Bytes reply = message("T_Login", {{"nactordbid", 1}, {"szkey", "k"}});
    deliver({reply}, [&] { return journal.size() == 2; });
    proxy.delSink(1, 0, 3, &sink);
    EXPECT_EQ(proxy.sinkCount(1, 0, 3), 1U);
    deliver({reply}, [&] { return journal.size() == 3; });
    proxy.delSink(1, 0, 3, &sink);
    // Nobody listens to either message now, so the journal cannot show that they arrived. The wait
    // is for the receive line of T_Tips, which is sent after the login reply.
    deliver({reply, message("T_Tips", {{"bttype", 1}})}, [&] { return log.count("onRecv rootID:2,mainID:5") == 1; });
    // An emptied list calls nobody and is not reported as unsunk.
    EXPECT_EQ(journal.size(), 3U);
    EXPECT_EQ(log.count("onRecv has not addSink rootID:1"), 0U);
}

TEST_F(SocketProxyLoopback, ASinkRemovedDuringDispatchIsNotCalledAndAFailingSinkStopsNoOther)
{
    RecordingSink thrower("thrower", journal), removed("removed", journal), last("last", journal);
    // The hook does two things in the middle of the walk: it removes the next sink, then throws.
    // The walk must skip the removed sink, log the error and go on to last.
    thrower.onRecvHook = [&] {
        proxy.delSink(2, 5, 1, &removed);
        engine::fail("sink failed");
    };
    proxy.addSink(2, 5, 1, &thrower);
    proxy.addSink(2, 5, 1, &removed);
    proxy.addSink(2, 5, 1, &last);
    connectUp();
    deliver({message("T_Tips", {{"bttype", 1}})}, [&] { return journal.size() == 2; });
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower recv 2,5,1", "last recv 2,5,1"}));
    EXPECT_TRUE(log.contains("sink failed"));
}

TEST_F(SocketProxyLoopback, AHandleRemovesItsSinkAndAProxyThatWentHearsNothingMore)
{
    RecordingSink kept("kept", journal);
    auto gone = std::make_unique<RecordingSink>("gone", journal);
    // listen adds an entry as addSink does, but returns a handle that removes this entry when it
    // is reset or destroyed.
    SocketProxy::Registration keptSink = proxy.listen(2, 5, 1, kept);
    SocketProxy::Registration goneSink = proxy.listen(2, 5, 1, *gone);
    EXPECT_EQ(proxy.sinkCount(2, 5, 1), 2U);
    {
        // A second entry for a sink that already has one: the end of the block removes this entry
        // and leaves the first in place.
        SocketProxy::Registration scoped = proxy.listen(2, 5, 1, kept);
        EXPECT_TRUE(scoped.active());
        EXPECT_EQ(proxy.sinkCount(2, 5, 1), 3U);
    }
    EXPECT_EQ(proxy.sinkCount(2, 5, 1), 2U);
    // A moved handle keeps the entry; the emptied one removes nothing.
    SocketProxy::Registration moved = std::move(goneSink);
    EXPECT_FALSE(goneSink.active());
    // Resetting the emptied handle must not touch the entry, which now belongs to moved.
    goneSink.reset();
    EXPECT_EQ(proxy.sinkCount(2, 5, 1), 2U);

    connectUp();
    // The first sink destroys the second while the message is dispatched.
    kept.onRecvHook = [&] {
        // The handle is reset first, so the proxy has let go of the sink before the sink is
        // destroyed.
        moved.reset();
        gone.reset();
    };
    deliver({message("T_Tips", {{"bttype", 1}})}, [&] { return journal.size() == 1; });
    EXPECT_EQ(journal, (std::vector<std::string>{"kept recv 2,5,1"}));
    EXPECT_EQ(proxy.sinkCount(2, 5, 1), 1U);
}

TEST_F(SocketProxyLoopback, AnAttachedProxyRemovedDuringAnEventIsNotCalledAndTheOthersMoveUp)
{
    // A proxy of its own, because the fixture's already has login, plaza and game at these
    // positions. The waits below pass it to pumpUntil so that its countdown runs.
    SocketProxy bare{server, *facade};
    std::vector<std::string> events;
    RecordingSink first("first", events);
    auto second = std::make_unique<RecordingSink>("second", events);
    RecordingSink third("third", events);
    // Declared after the sinks, so at the end of the test the handles are destroyed first and
    // detach sinks that still exist.
    SocketProxy::Registration one = bare.attach(first, 1);
    SocketProxy::Registration two = bare.attach(*second, 2);
    SocketProxy::Registration three = bare.attach(third, 3);
    // Removing second in the middle of the walk moves third to position 2; third must still be
    // called, and only once.
    first.onClosedHook = [&] {
        two.reset();
        second.reset();
    };
    bare.connect("127.0.0.1", peer.port());
    ASSERT_TRUE(pumpUntil(server, bare, [&] { return events.size() == 3; }, [&] { peer.tryAccept(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"first connected", "second connected", "third connected"}));
    events.clear();
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil(server, bare, [&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"first closed", "third closed"}));

    // Position 2 is third's now: a proxy inserted there comes before it.
    RecordingSink late("late", events);
    SocketProxy::Registration four = bare.attach(late, 2);
    events.clear();
    net_test::ClosedPort closedPort;
    // A failed connect makes one more event walk the list and so shows the new order.
    bare.connect("127.0.0.1", closedPort.port());
    ASSERT_TRUE(pumpUntil(server, bare, [&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"first error", "late error", "third error"}));
}

TEST(SocketProxyHandle, AHandleThatOutlivesTheConnectionIsHarmless)
{
    auto facade = net_test::fixtureFacade();
    native::SocketServer server;
    std::vector<std::string> journal;
    RecordingSink sink("sink", journal);
    // Declared outside the block below, so that both handles are still there when the proxy is
    // destroyed.
    SocketProxy::Registration sinkHandle;
    SocketProxy::Registration proxyHandle;
    {
        SocketProxy proxy{server, *facade};
        sinkHandle = proxy.listen(1, 0, 3, sink);
        proxyHandle = proxy.attach(sink, 1);
        EXPECT_TRUE(sinkHandle.active());
    }
    // The handle reads as inactive once its proxy is gone, although nobody has reset it.
    EXPECT_FALSE(sinkHandle.active());
    sinkHandle.reset();
    // Assigning over a handle whose proxy is gone must be as harmless as reset().
    proxyHandle = SocketProxy::Registration();
}

TEST_F(SocketProxyLoopback, MessagesOfASessionRootPassOnlyAfterItsLoginOnThisConnection)
{
    RecordingSink lobby("lobby", journal);
    RecordingSink loginSink("loginSink", journal);
    SocketProxy::Registration lobbySink = proxy.listen(2, 5, 1, lobby);
    SocketProxy::Registration loginHandle = proxy.listen(1, 0, 3, loginSink);
    // From here on messages of root 2 pass only while its session is open; root 1, which carries
    // the login reply, is not restricted.
    proxy.requireSession(2);
    connectUp();
    const Bytes tips = message("T_Tips", {{"bttype", 1}});
    const Bytes reply = message("T_Login", {{"nactordbid", 1}, {"szkey", "k"}});
    // Before the lobby login: the lobby's message is logged and dropped, the login's passes.
    deliver({tips, reply}, [&] { return journal.size() == 1; });
    EXPECT_EQ(journal, (std::vector<std::string>{"loginSink recv 1,0,3"}));
    EXPECT_TRUE(log.contains("SocketProxy:onRecv dropped rootID:2,mainID:5,subID:1"));

    proxy.openSession(2);
    deliver({tips}, [&] { return journal.size() == 2; });
    EXPECT_EQ(journal.back(), "lobby recv 2,5,1");

    // A new connection needs a new lobby login.
    peer.closeConnection();
    // The close ends the session, but the rule set by requireSession stays, so root 2 is blocked
    // again on the next connection.
    ASSERT_TRUE(pump([&] { return !proxy.isConnected(); }));
    EXPECT_FALSE(proxy.isSessionOpen(2));
    connectUp();
    // The first connection has already logged a dropped line, which would satisfy the check below.
    log.clear();
    deliver({tips, reply}, [&] { return journal.size() == 1; });
    EXPECT_EQ(journal, (std::vector<std::string>{"loginSink recv 1,0,3"}));
    EXPECT_TRUE(log.contains("SocketProxy:onRecv dropped rootID:2"));
}

TEST(NetMgrTest, UpdatePumpsTheServiceThenCountsDown)
{
    testing_support::TempDir dir;
    auto facade = net_test::fixtureFacade();
    NetMgr::Options options;
    options.writableRoot = dir.path();
    NetMgr net(*facade, options);
    net_test::LoopbackPeer peer;
    std::vector<std::string> journal;
    RecordingSink login("login", journal, &net.getSocketProxy());
    net.getSocketProxy().regProxy(&login, 1);
    // A reconnect made in a failure handler is counted down in the same frame.
    net_test::ClosedPort closed;
    int failures = 0;
    class Reconnecting : public ISocketSink {
    public:
        std::function<void()> onError;
        // Calls onError unchecked, so it has to be set before the first connect: an empty
        // std::function throws when called.
        void onConnectedErr(const std::string&) override { onError(); }
    } reconnecting;
    // Only the first failure leads to the peer. A further one goes to the closed port again and
    // would show in the count.
    reconnecting.onError = [&] {
        ++failures;
        net.getSocketProxy().connect("127.0.0.1", failures == 1 ? peer.port() : closed.port());
    };
    // Placed behind login, so the journal has its error line before this handler arms the next
    // attempt.
    net.getSocketProxy().regProxy(&reconnecting, 2);
    net.getSocketProxy().connect("127.0.0.1", closed.port());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!net.getSocketProxy().isConnected() && std::chrono::steady_clock::now() < deadline) {
        // This one call both pumps the service and runs the countdown; the test does neither
        // itself, so the connection comes up only if NetMgr does both.
        net.onUpdate(kFrame);
        peer.tryAccept();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(net.getSocketProxy().isConnected());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"login error down", "login connected up"}));
}

} // namespace
