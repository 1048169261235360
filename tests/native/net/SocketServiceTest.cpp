// The connection service under hostile peers: stalled messages, floods, slow name lookups.
#include "native/net/SocketServer.h"
#include "native/net/SocketUtil.h"

#include "LoopbackPeer.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using net_test::LoopbackPeer;

namespace {

using Bytes = std::vector<std::uint8_t>;
using TimePoint = std::chrono::steady_clock::time_point;

// Builds a whole message of 10 + bodySize bytes. The total is written lowest byte first, so a body
// of 30 gives 40 and starts 28 00 00 00.
Bytes message(std::size_t bodySize, std::uint8_t seed = 1)
{
    const auto total = static_cast<std::uint32_t>(10 + bodySize);
    Bytes bytes{static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24), 2, 0, 19, 0, 1, 0};
    for (std::size_t i = 0; i < bodySize; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(seed + i));
    }
    return bytes;
}

// A service whose clock the test moves, with a small delivery budget.
class SocketServiceTest : public ::testing::Test {
protected:
    // The clock lambda reads the fixture's simulated time on each call, so a service built from
    // these options must not outlive the fixture. Tests that need another resolver change the
    // returned copy and build their own service from it.
    native::SocketServer::Options options()
    {
        native::SocketServer::Options o;
        o.clock = [this] { return simulated; };
        o.deliveryBudget = 8;
        o.messageTimeout = std::chrono::milliseconds(10000);
        return o;
    }

    // All callbacks write to the fixture's vectors, so the order in events is the order of
    // delivery. A test that replaces the service and socket loses these registrations and has to
    // make its own.
    void SetUp() override
    {
        service = std::make_unique<native::SocketServer>(options());
        socket = service->createSocket();
        socket->registerOnConnected([this] { events.push_back("connected"); });
        socket->registerOnConnectedError([this](const std::string& reason) {
            events.push_back("connect error");
            reasons.push_back(reason);
        });
        socket->registerOnRecv([this](const std::uint8_t* data, std::size_t size) {
            events.push_back("received");
            received.emplace_back(data, data + size);
        });
        socket->registerOnClosed([this] { events.push_back("closed"); });
    }

    // Pumps (real sockets, simulated time standing still) until done; false after 5 s of wall time.
    bool pumpUntil(const std::function<bool()>& done)
    {
        // The deadline uses the real clock. Simulated time stands still in this loop, so a
        // deadline on it would not be reached.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            service->pump();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Leaves events empty, so a test counts only what happens after the connection is up. A failed
    // ASSERT in here returns from this helper, not from the calling test.
    void connectTo(LoopbackPeer& peer)
    {
        socket->connect("127.0.0.1", peer.port());
        // The peer is asked to accept only once an event has been reported; if no connection is
        // pending yet, the next round tries again.
        ASSERT_TRUE(pumpUntil([&] { return !events.empty() && peer.tryAccept(); }));
        ASSERT_EQ(events, std::vector<std::string>{"connected"});
        events.clear();
    }

    std::size_t count(const std::string& event) const
    {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }

    // Declared before service and so destroyed after it, because the service's clock reads this
    // value.
    TimePoint simulated = TimePoint{} + std::chrono::hours(1);
    std::unique_ptr<native::SocketServer> service;
    std::unique_ptr<native::SocketUtil> socket;
    std::vector<std::string> events;
    std::vector<std::string> reasons;
    std::vector<Bytes> received;
};

// Each case sends a complete 14-byte message followed by the first 3 or 17 bytes of a 40-byte one,
// then moves the simulated clock to the edge of the time-out.
TEST_F(SocketServiceTest, AMessageThatStopsHalfwayClosesAfterTheTimeOutWithALoggedReason)
{
    const struct {
        const char* what;
        std::size_t cut; // bytes of a 40-byte message that arrive
    } cases[] = {{"part of the head", 3}, {"the head and part of the body", 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same socket serves both cases, so the "closed" left by the first has to go before
        // connectTo compares events.
        events.clear();
        LoopbackPeer peer;
        connectTo(peer);
        engine::LogCapture log;
        const Bytes whole = message(30);
        // The delivery of this complete message tells the test that the service has begun reading
        // the buffer, which can't be seen from the partial message alone.
        Bytes bytes = message(4);
        bytes.insert(bytes.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.cut));
        peer.write(bytes);
        ASSERT_TRUE(pumpUntil([&] { return count("received") == 1; }));
        // Silence: just under the time-out nothing happens...
        simulated += std::chrono::milliseconds(9999);
        // Several pumps at 9999 ms show that it is elapsed time, not the number of frames, that
        // ends the wait.
        for (int i = 0; i < 20; ++i) {
            service->pump();
        }
        EXPECT_EQ(count("closed"), 0U);
        EXPECT_FALSE(socket->isClose());
        // ...and at the time-out the connection closes, as any other close.
        simulated += std::chrono::milliseconds(1);
        // The clock now stands at exactly 10000 ms, so the limit itself already counts as too
        // late.
        ASSERT_TRUE(pumpUntil([&] { return count("closed") == 1; }));
        ASSERT_EQ(log.errors().size(), 1U);
        // The count covers the unfinished message alone: 3 or 17, without the 14 bytes delivered
        // before it.
        EXPECT_NE(log.errors()[0].find("a message stayed incomplete for 10000 ms (" + std::to_string(c.cut)
                                       + " bytes of it arrived)"),
                  std::string::npos)
            << log.errors()[0];
        EXPECT_TRUE(socket->isClose());
    }
}

// The second message starts at 6 s and ends at 12 s, so it is 6 s old when it completes. A timer
// still running from the first message would have passed 10 s and closed the connection.
TEST_F(SocketServiceTest, TheTimeOutCountsFromTheStartOfEachMessage)
{
    LoopbackPeer peer;
    connectTo(peer);
    const Bytes first = message(20, 1);
    const Bytes second = message(20, 2);
    // Half of the first, 6 s, the rest of it with half of the second, 6 s: nothing is late.
    peer.write(Bytes(first.begin(), first.begin() + 12));
    // The condition holds at once, so this pumps exactly twice. It gives the service a chance to
    // read the first 12 bytes before the clock moves.
    ASSERT_TRUE(pumpUntil([&] { service->pump(); return true; }));
    simulated += std::chrono::seconds(6);
    Bytes more(first.begin() + 12, first.end());
    // 18 bytes finish the first message and 12 begin the second, so one message ends and the next
    // starts at the same simulated time.
    more.insert(more.end(), second.begin(), second.begin() + 12);
    peer.write(more);
    ASSERT_TRUE(pumpUntil([&] { return count("received") == 1; }));
    simulated += std::chrono::seconds(6);
    peer.write(Bytes(second.begin() + 12, second.end()));
    ASSERT_TRUE(pumpUntil([&] { return count("received") == 2; }));
    EXPECT_EQ(count("closed"), 0U);
    EXPECT_EQ(received, (std::vector<Bytes>{first, second}));
}

// Sends 1000 messages of 11 bytes and closes at once, so the service can learn of the close while
// messages still wait for delivery.
TEST_F(SocketServiceTest, AFloodOfTinyMessagesIsHandedOverAcrossFramesWithNoneDropped)
{
    LoopbackPeer peer;
    connectTo(peer);
    constexpr int kMessages = 1000;
    Bytes flood;
    for (int i = 0; i < kMessages; ++i) {
        // The single body byte is the message's number modulo 256, which lets the loop below check
        // the order.
        const Bytes one = message(1, static_cast<std::uint8_t>(i));
        flood.insert(flood.end(), one.begin(), one.end());
    }
    peer.write(flood);
    peer.closeConnection();
    int pumps = 0;
    std::size_t most = 0;
    std::size_t before = 0;
    // The condition runs once after each pump, so the growth of received since the last call is
    // what that one pump delivered.
    ASSERT_TRUE(pumpUntil([&] {
        ++pumps;
        most = std::max(most, received.size() - before);
        before = received.size();
        return count("closed") == 1;
    }));
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kMessages));
    for (int i = 0; i < kMessages; ++i) {
        // Index 10 is the first byte after the head. Message 256 carries 0 again.
        ASSERT_EQ(received[static_cast<std::size_t>(i)][10], static_cast<std::uint8_t>(i)) << i;
    }
    // Eight a frame, and the close only after the last of them.
    EXPECT_LE(most, 8U);
    // At most 8 a pump means at least 1000 / 8 = 125 pumps.
    EXPECT_GE(pumps, kMessages / 8);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(SocketServiceTest, ASlowNameLookupLeavesTheFramesGoingOn)
{
    std::promise<void> release;
    // A shared future can be copied, which the resolver lambda needs in order to be stored in a
    // std::function.
    std::shared_future<void> released = release.get_future().share();
    LoopbackPeer peer;
    native::SocketServer::Options o = options();
    // A resolver that takes up to a second: it answers once the test lets it, or after 1 s.
    o.resolver = [released](const std::string& host, int p) {
        released.wait_for(std::chrono::seconds(1));
        // Resolves the loopback address whatever the host, so the test needs no real entry for the
        // name. The check below turns any host other than the one passed to connect() into a
        // failed lookup.
        native::ResolveResult result = native::SocketServer::systemResolve("127.0.0.1", p);
        if (host != "game.test") {
            result.addresses.clear();
            result.error = "unknown host";
        }
        return result;
    };
    // Replaces the service made in SetUp while its socket still exists; the next line then
    // replaces that socket.
    service = std::make_unique<native::SocketServer>(o);
    socket = service->createSocket();
    socket->registerOnConnected([this] { events.push_back("connected"); });

    const auto started = std::chrono::steady_clock::now();
    socket->connect("game.test", peer.port());
    int frames = 0;
    for (; frames < 64; ++frames) {
        service->pump();
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // 64 frames went by while the name was still being looked up.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(socket->isClose());
    // The resolver waits up to 1 s and is not released until after this check. A lookup run inside
    // connect() or pump() would therefore take the loop past 900 ms.
    EXPECT_LT(elapsed, std::chrono::milliseconds(900));
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return !events.empty() && peer.tryAccept(); }));
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
}

// The resolver waits up to 5 s of real time, while the 200 ms limit runs on the simulated clock,
// so the time-out comes first without a real wait.
TEST_F(SocketServiceTest, ALookupThatOutlastsTheConnectTimeOutIsAConnectError)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    native::SocketServer::Options o = options();
    o.resolver = [released](const std::string&, int) {
        released.wait_for(std::chrono::seconds(5));
        return native::ResolveResult{{}, "late"};
    };
    service = std::make_unique<native::SocketServer>(o);
    socket = service->createSocket();
    socket->registerOnConnectedError([this](const std::string& reason) { reasons.push_back(reason); });
    socket->connect("slow.test", 4000, 200);
    // No simulated time has passed yet, so this pump must report nothing.
    service->pump();
    EXPECT_TRUE(reasons.empty());
    simulated += std::chrono::milliseconds(200);
    // One pump is enough: the clock stands exactly at the limit, and the lookup's answer is not
    // needed.
    service->pump();
    ASSERT_EQ(reasons.size(), 1U);
    EXPECT_EQ(reasons[0], "connect to slow.test:4000 timed out after 200 ms looking the name up");
    EXPECT_TRUE(socket->isClose());
    // The lookup's thread ends on its own; the service and the connection may go first.
    socket.reset();
    service.reset();
    // Set only after both are gone, so the resolver's answer finds neither of them there to take
    // it.
    release.set_value();
}

} // namespace
