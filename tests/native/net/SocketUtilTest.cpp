/*
 * Drives client connections over real loopback sockets and checks the order of their callbacks,
 * the bytes that pass and the lines logged. The test plays both ends on one thread: pumping the
 * service moves the client, and calls on the peer move the server side. Callbacks run from pump()
 * and append to a Recorder, which the tests then compare with the expected sequence. Waits use
 * real time, with a limit for things that must happen and a fixed span for things that must not.
 */
#include "native/net/SocketUtil.h"

#include "LoopbackPeer.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/net/SocketServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using net_test::ClosedPort;
using net_test::LoopbackPeer;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A whole message: head with total length and ids 2,19,1, then `bodySize` patterned bytes.
Bytes message(std::size_t bodySize, std::uint8_t seed = 1)
{
    // The length includes the 10-byte head and is stored lowest byte first: a body of 300 gives
    // 310, or 36 01 00 00.
    const auto total = static_cast<std::uint32_t>(10 + bodySize);
    Bytes bytes{static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24), 2, 0, 19, 0, 1, 0};
    for (std::size_t i = 0; i < bodySize; ++i) {
        // Steps of 7 wrap at 256 and repeat only after 256 bytes, so a lost or shifted byte shows
        // in a comparison. Seed 9 gives 9, 16, 23.
        bytes.push_back(static_cast<std::uint8_t>(seed + i * 7));
    }
    return bytes;
}

// The first argument is taken by value and extended, so the caller's vector stays as it was.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a connection reported, in order.
struct Recorder {
    // Holds one entry for each callback of any kind, which makes the order between kinds
    // checkable; received and reasons keep the payloads.
    std::vector<std::string> events;
    std::vector<Bytes> received;
    std::vector<std::string> reasons;

    // The callbacks hold this recorder's address, so it has to stay in place while the socket can
    // still report.
    void attach(native::SocketUtil& socket)
    {
        socket.registerOnConnected([this] { events.push_back("connected"); });
        socket.registerOnConnectedError([this](const std::string& reason) {
            events.push_back("connect error");
            reasons.push_back(reason);
        });
        socket.registerOnRecv([this](const std::uint8_t* data, std::size_t size) {
            events.push_back("received");
            // Copies the bytes, so the comparison later doesn't depend on the buffer behind data.
            received.emplace_back(data, data + size);
        });
        socket.registerOnClosed([this] { events.push_back("closed"); });
    }
};

class SocketUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        socket = service.createSocket();
        recorder.attach(*socket);
    }

    // Pumps until the condition holds; false after five seconds of wall time.
    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            service.pump();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // For checking that something does not happen: it has no condition and pumps for the whole
    // span, so a late or repeated callback has time to show.
    void pumpFor(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            service.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Connects to the peer (unless an attempt is already under way) and accepts on its side.
    void connectTo(LoopbackPeer& peer)
    {
        // A test may have called connect() itself to look at the state before the first pump;
        // connecting again here would start a second attempt.
        if (socket->isClose()) {
            socket->connect("127.0.0.1", peer.port());
        }
        // Accepting is tried only after the first event and repeated until the peer has the
        // connection, so both ends are ready when this returns.
        ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty() && peer.tryAccept(); }));
        ASSERT_EQ(recorder.events, std::vector<std::string>{"connected"});
        // Tests then compare events without the initial "connected".
        recorder.events.clear();
    }

    std::size_t count(const char* event) const
    {
        return static_cast<std::size_t>(std::count(recorder.events.begin(), recorder.events.end(), event));
    }

    // Declared before socket, so the connection is destroyed first and its service after it.
    native::SocketServer service;
    std::unique_ptr<native::SocketUtil> socket;
    Recorder recorder;
};

TEST_F(SocketUtilTest, ConnectsSendsAndReceivesWholeMessages)
{
    LoopbackPeer peer;
    EXPECT_TRUE(socket->isClose());
    socket->connect("127.0.0.1", peer.port());
    // A connection counts as open from the moment an attempt starts, before it is established.
    EXPECT_FALSE(socket->isClose());
    EXPECT_TRUE(recorder.events.empty()); // callbacks come only from pump()
    connectTo(peer);

    const Bytes request = message(20);
    EXPECT_TRUE(socket->send(request.data(), request.size()));
    Bytes arrived;
    // readAvailable() returns only what has arrived so far, so the pieces are gathered until the
    // request is complete.
    ASSERT_TRUE(pumpUntil([&] {
        const Bytes more = peer.readAvailable();
        arrived.insert(arrived.end(), more.begin(), more.end());
        return arrived.size() >= request.size();
    }));
    EXPECT_EQ(arrived, request);

    const Bytes reply = message(300, 9);
    peer.write(reply);
    ASSERT_TRUE(pumpUntil([&] { return !recorder.received.empty(); }));
    EXPECT_EQ(recorder.received, std::vector<Bytes>{reply});
}

TEST_F(SocketUtilTest, AMessageSplitOverManyReadsArrivesOnceWhole)
{
    LoopbackPeer peer;
    connectTo(peer);
    const Bytes whole = message(40);
    // Stops one byte early: 49 of the 50 bytes go out here, with a pump after each so that they
    // tend to be read separately.
    for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
        peer.write({whole[i]});
        pumpFor(1);
    }
    // Gives a premature delivery time to show before the last byte is sent.
    pumpFor(20);
    EXPECT_TRUE(recorder.received.empty());
    peer.write({whole.back()});
    ASSERT_TRUE(pumpUntil([&] { return !recorder.received.empty(); }));
    // Pumps on after the delivery, so a second copy of the message would be caught.
    pumpFor(10);
    EXPECT_EQ(recorder.received, std::vector<Bytes>{whole});
}

TEST_F(SocketUtilTest, TwoMessagesInOneReadArriveAsTwoInOrder)
{
    LoopbackPeer peer;
    connectTo(peer);
    // The burst holds 15 + 10 + 3 = 28 bytes: a message, one with an empty body, which is the
    // shortest allowed, and the start of an 80-byte one.
    const Bytes first = message(5, 1);
    const Bytes second = message(0, 2);
    const Bytes third = message(70, 3);
    // The third one's head is cut; its rest follows later.
    Bytes burst = concat(concat(first, second), Bytes(third.begin(), third.begin() + 3));
    peer.write(burst);
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= 2; }));
    // The remaining 77 bytes must join the 3 kept from the earlier read.
    peer.write(Bytes(third.begin() + 3, third.end()));
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() >= 3; }));
    EXPECT_EQ(recorder.received, (std::vector<Bytes>{first, second, third}));
}

TEST_F(SocketUtilTest, ADeclaredLengthOutsideTheLimitsDisconnectsWithALoggedReason)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {65537, "a message head declares 65537 bytes, outside 10..65536; the connection is closed"},
        {9, "a message head declares 9 bytes, outside 10..65536; the connection is closed"},
        {0xFFFFFFFF, "a message head declares 4294967295 bytes"},
    };
    for (const auto& [length, reason] : cases) {
        SCOPED_TRACE(length);
        // Assigning into the same object clears the results but keeps the address that the
        // callbacks hold. The socket was closed by the previous case, so connectTo starts a new
        // connection.
        recorder = Recorder{};
        recorder.attach(*socket);
        LoopbackPeer peer;
        connectTo(peer);
        engine::LogCapture capture;
        peer.write(message(3)); // a good one first
        // Six bytes are fewer than any whole message, yet enough to disconnect: the length is
        // judged without waiting for the rest of the head.
        peer.write({static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24), 2, 0});
        ASSERT_TRUE(pumpUntil([&] { return count("closed") == 1; }));
        // The good message is delivered before the close, so a bad head does not discard what came
        // complete ahead of it.
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"received", "closed"}));
        EXPECT_TRUE(socket->isClose());
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_TRUE(capture.errors()[0].starts_with("SocketUtil:receive failed for 127.0.0.1:")) << capture.errors()[0];
        EXPECT_NE(capture.errors()[0].find(reason), std::string::npos) << capture.errors()[0];
    }
}

// A 20-byte message arrives whole and 7 bytes of a 40-byte one follow before the peer closes. The
// whole one is delivered, and the logged count covers only the unfinished one.
TEST_F(SocketUtilTest, APeerClosingMidMessageClosesWithALoggedReason)
{
    LoopbackPeer peer;
    connectTo(peer);
    engine::LogCapture capture;
    const Bytes whole = message(10);
    const Bytes cut = message(30);
    peer.write(concat(whole, Bytes(cut.begin(), cut.begin() + 7)));
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return count("closed") == 1; }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"received", "closed"}));
    EXPECT_EQ(recorder.received, std::vector<Bytes>{whole});
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("the peer closed the connection in the middle of a message (7 bytes of it arrived)"),
              std::string::npos)
        << capture.errors()[0];
}

// With no partial message left over, the end of the stream is an ordinary close: it is logged, but
// not as an error.
TEST_F(SocketUtilTest, APeerClosingBetweenMessagesClosesQuietly)
{
    LoopbackPeer peer;
    connectTo(peer);
    engine::LogCapture capture;
    peer.write(message(4));
    peer.closeConnection();
    ASSERT_TRUE(pumpUntil([&] { return count("closed") == 1; }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"received", "closed"}));
    EXPECT_TRUE(capture.errors().empty());
    EXPECT_TRUE(capture.contains("SocketUtil:the peer closed the connection to 127.0.0.1:" + std::to_string(peer.port())));
    EXPECT_TRUE(socket->isClose());
}

TEST_F(SocketUtilTest, AConnectToAClosedPortReportsAConnectError)
{
    // Stays alive for the whole test and keeps the port bound, so nothing else can start listening
    // on it.
    ClosedPort closed;
    socket->connect("127.0.0.1", closed.port());
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));
    // Catches a second report, or a "closed" after the failed attempt.
    pumpFor(10);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect error"});
    ASSERT_EQ(recorder.reasons.size(), 1u);
    EXPECT_EQ(recorder.reasons[0], "connect to 127.0.0.1:" + std::to_string(closed.port()) + " failed: Connection refused");
    EXPECT_TRUE(socket->isClose());
}

TEST_F(SocketUtilTest, BadAddressesReportAConnectError)
{
    socket->connect("127.0.0.1", 0);
    // Registered after connect() and still called, because the error is held back until the next
    // pump. It replaces the recorder's callback, so only reasons grows here.
    socket->registerOnConnectedError([this](const std::string& reason) { recorder.reasons.push_back(reason); });
    service.pump();
    ASSERT_EQ(recorder.reasons.size(), 1u);
    EXPECT_EQ(recorder.reasons[0], "connect to 127.0.0.1:0 failed: the port is out of range");

    // A name is looked up off the frame: its failure arrives in a later pump.
    socket->connect("not an address", 5000);
    ASSERT_TRUE(pumpUntil([&] { return recorder.reasons.size() == 2; }));
    // Only the start is compared, since the rest is the resolver's own wording.
    EXPECT_TRUE(recorder.reasons[1].starts_with("connect to not an address:5000 failed: ")) << recorder.reasons[1];
}

TEST_F(SocketUtilTest, AConnectThatIsNeverAnsweredTimesOut)
{
    // With a backlog of 0 the listener holds one unaccepted connection; further SYNs are dropped.
    LoopbackPeer peer(0);
    // Keeps the filling connections alive, so they go on occupying the listener's queue while the
    // real attempt waits.
    std::vector<std::unique_ptr<native::SocketUtil>> fillers;
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(service.createSocket());
        fillers.back()->connect("127.0.0.1", peer.port());
    }
    // Gives the fillers time to take the queue before the measured attempt starts.
    pumpFor(50);
    socket->connect("127.0.0.1", peer.port(), 200);
    ASSERT_TRUE(pumpUntil([&] { return !recorder.events.empty(); }));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect error"});
    EXPECT_EQ(recorder.reasons[0], "connect to 127.0.0.1:" + std::to_string(peer.port()) + " timed out after 200 ms");
}

TEST_F(SocketUtilTest, ALargeSendIsBufferedAndWrittenOverManyPumps)
{
    // The small receive buffer on the peer's side makes the connection fill up early, so most of
    // the data has to wait in the client.
    LoopbackPeer peer(4, 4096);
    connectTo(peer);
    Bytes big(16 * 1024 * 1024);
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The first term repeats after 256 bytes; the second adds one for each 8192 bytes, so
        // swapped or repeated blocks of that size also show.
        big[i] = static_cast<std::uint8_t>(i * 131 + (i >> 13));
    }
    ASSERT_TRUE(socket->send(big.data(), big.size()));
    EXPECT_GT(socket->pendingSendBytes(), 0u); // the socket could not take it at once
    // These 22 bytes are queued behind the 16 MiB and must not overtake them.
    const Bytes tail = message(12);
    ASSERT_TRUE(socket->send(tail.data(), tail.size()));

    Bytes arrived;
    arrived.reserve(big.size() + tail.size());
    // Each round lets the client write and then empties the peer. Without the reads the buffers
    // would stay full and sending would stall.
    ASSERT_TRUE(pumpUntil([&] {
        const Bytes more = peer.readAvailable();
        arrived.insert(arrived.end(), more.begin(), more.end());
        return arrived.size() >= big.size() + tail.size();
    }));
    EXPECT_EQ(socket->pendingSendBytes(), 0u);
    ASSERT_EQ(arrived.size(), big.size() + tail.size());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), arrived.begin()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), arrived.begin() + static_cast<std::ptrdiff_t>(big.size())));
}

TEST_F(SocketUtilTest, ClosingInsideACallbackDropsWhatWasPendingAndReportsClosed)
{
    LoopbackPeer peer;
    connectTo(peer);
    // Replaces the recorder's callback with one that closes the connection during the first
    // delivery, while a second message may already be waiting.
    socket->registerOnRecv([this](const std::uint8_t* data, std::size_t size) {
        recorder.received.emplace_back(data, data + size);
        recorder.events.push_back("received");
        socket->close();
    });
    peer.write(concat(message(1), message(2)));
    ASSERT_TRUE(pumpUntil([&] { return count("closed") == 1; }));
    // Gives the second message time to appear if it had survived the close.
    pumpFor(20);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"received", "closed"}));
    EXPECT_TRUE(socket->isClose());
    // The bytes only serve as something to send; a closed connection must refuse them.
    EXPECT_FALSE(socket->send(recorder.received[0].data(), recorder.received[0].size()));
}

TEST_F(SocketUtilTest, DestroyingTheConnectionInsideItsCallbackIsSafe)
{
    LoopbackPeer peer;
    connectTo(peer);
    int calls = 0;
    socket->registerOnRecv([this, &calls](const std::uint8_t*, std::size_t) {
        ++calls;
        // Destroys the connection while its own receive callback is still running. The count of 1
        // checked below shows that the second message isn't delivered afterwards.
        socket.reset();
    });
    peer.write(concat(message(1), message(2)));
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    pumpFor(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(SocketUtilTest, AFailingCallbackIsReportedAndTheNextMessageStillArrives)
{
    LoopbackPeer peer;
    connectTo(peer);
    engine::LogCapture capture;
    int calls = 0;
    socket->registerOnRecv([&calls](const std::uint8_t*, std::size_t) {
        // Only the first delivery fails; the second proves that the failure ended neither the
        // connection nor the delivery of later messages.
        if (++calls == 1) {
            engine::fail("handler broke");
        }
    });
    peer.write(concat(message(1), message(2)));
    ASSERT_TRUE(pumpUntil([&] { return calls == 2; }));
    EXPECT_TRUE(capture.contains("handler broke"));
}

TEST_F(SocketUtilTest, CloseReportsClosedOnlyForAConnectionThatWasUp)
{
    LoopbackPeer abandoned;
    socket->connect("127.0.0.1", abandoned.port());
    socket->close(); // an attempt under way is dropped without a report
    // Gives the dropped attempt time to report if it were still being followed.
    pumpFor(30);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(socket->isClose());

    LoopbackPeer peer;
    connectTo(peer);
    socket->close();
    EXPECT_TRUE(socket->isClose());
    // close() changes the state at once, but its report waits for the next pump.
    service.pump();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"closed"});
}

// Connecting again needs no close() first: the old connection is ended by the new attempt, and its
// "closed" comes before "connected".
TEST_F(SocketUtilTest, ReconnectingWhileUpReportsTheOldCloseThenTheNewConnection)
{
    LoopbackPeer first;
    connectTo(first);
    LoopbackPeer second;
    socket->connect("127.0.0.1", second.port());
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() >= 2; }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"closed", "connected"}));
    // The client can be connected before the peer accepts, because the kernel completes the
    // handshake for a listening socket.
    ASSERT_TRUE(pumpUntil([&] { return second.tryAccept(); }));
    second.write(message(3));
    ASSERT_TRUE(pumpUntil([&] { return recorder.received.size() == 1; }));
}

TEST_F(SocketUtilTest, SendingWithoutAConnectionFailsWithOneLine)
{
    engine::LogCapture capture;
    const Bytes bytes = message(1);
    EXPECT_FALSE(socket->send(bytes.data(), bytes.size()));
    // Comparing the whole list checks the text and also that no second error line follows.
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"SocketUtil:send failed: not connected"});
}

TEST_F(SocketUtilTest, ConnectionsOutliveTheirServiceSafely)
{
    LoopbackPeer peer;
    connectTo(peer);
    // A separate service, so that it can be destroyed while the fixture's own stays in use.
    auto other = std::make_unique<native::SocketServer>();
    auto orphan = other->createSocket();
    orphan->connect("127.0.0.1", peer.port());
    // Destroys the service while the attempt is under way, which must leave the connection closed.
    other.reset();
    EXPECT_TRUE(orphan->isClose());
    // With its service gone a connection can't be opened again: the call returns and the state
    // stays closed.
    orphan->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(orphan->isClose());
}

} // namespace
