// The test server under load and hostile clients, all on 127.0.0.1, bounded in count and time.
#include "testserver/TestServer.h"

#include "ServerHarness.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

using testserver_test::Bytes;
using testserver_test::RawClient;
using testserver_test::ServerHarness;

namespace {

// A loopback connection made with plain sockets, blocking once made; -1 when it cannot be
// made within 5 s. The server runs on this thread: while the connect is under way it is
// pumped, so a full listen queue drains instead of holding the connect (and the test) up.
int rawConnect(int port, const std::function<void()>& pump = {})
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool made = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!made && errno == EINPROGRESS) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, 1) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                made = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
                break;
            }
            if (pump) {
                pump();
            }
        }
    }
    if (!made) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Whether the server closed the raw connection (an orderly end or a reset), within 5 s.
bool closedByPeer(int fd, const std::function<void()>& pump)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pump) {
            pump();
        }
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A client that speaks the protocol, on the harness's connection service.
class Speaker {
public:
    Speaker(ServerHarness& harness) : _harness(harness) { EXPECT_TRUE(_catalogue.load()); }

    bool connect()
    {
        _client = _harness.connect();
        _read = 0;
        return _client != nullptr;
    }

    void send(const std::string& name, const nlohmann::json& values)
    {
        const MsgBinding* binding = findMsgBinding(name);
        ASSERT_TRUE(binding) << name;
        const std::optional<std::string> items = _catalogue.itemText(name, values);
        ASSERT_TRUE(items) << name;
        const auto bytes = _codec.encode(binding->root, binding->main, binding->sub, *items);
        ASSERT_TRUE(bytes) << name;
        ASSERT_TRUE(_client->socket->send(bytes->data(), bytes->size()));
    }

    // The name and record of the next message; empty when none came.
    std::pair<std::string, nlohmann::json> next(const std::function<void()>& also = {})
    {
        if (!_harness.pumpUntil([&] {
                if (also) {
                    also();
                }
                return _client->received.size() > _read || _client->closed;
            })
            || _client->received.size() <= _read) {
            return {"", nlohmann::json()};
        }
        const Bytes& bytes = _client->received[_read++];
        const auto ids = _codec.getHeadCmd(bytes.data(), bytes.size());
        if (!ids) {
            return {"", nlohmann::json()};
        }
        const auto decoded = _codec.decode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size());
        return {std::string(findMsgName(ids->root, ids->main, ids->sub)), decoded ? (*decoded)["data"] : nlohmann::json()};
    }

    // Login and lobby login to init-complete; the number of lobby messages, 0 on failure.
    int playOnce(const std::string& account, const std::function<void()>& also)
    {
        if (!connect()) {
            return 0;
        }
        send("CLogin_Login", {{"btlogintype", 0}, {"loginaccount", account}, {"loginpassword", "123456"},
                              {"szchannel", "test04"}, {"machinename", "desktop"}, {"mac", "0"}});
        auto [name, accepted] = next(also);
        if (name != "SLogin_Login") {
            return 0;
        }
        send("GS_Login", {{"btlogintype", 0}, {"nactordbid", accepted["nactordbid"]}, {"szloginkey", accepted["szkey"]}});
        for (int count = 1;; ++count) {
            const auto [message, record] = next(also);
            if (message.empty()) {
                return 0;
            }
            if (message == "GS_NOR_S2C_INIT_COMPALTE") {
                _client->socket->close();
                return count;
            }
        }
    }

    RawClient* client() { return _client; }

private:
    ServerHarness& _harness;
    native::MsgCodec _codec;
    testserver::Catalogue _catalogue{_codec};
    RawClient* _client = nullptr;
    std::size_t _read = 0;
};

testserver::ServerOptions withClientLimit(std::size_t limit)
{
    testserver::ServerOptions options = testserver_test::ephemeralOptions();
    options.maxClients = limit;
    return options;
}

TEST(TestServerLoad, ConnectionsPastTheLimitAreRefusedWithALogLineAndTheOthersServed)
{
    engine::LogCapture log;
    ServerHarness harness(withClientLimit(2));
    ASSERT_TRUE(harness.started());
    RawClient* first = harness.connect();
    RawClient* second = harness.connect();
    ASSERT_TRUE(first && second);
    harness.pumpRounds(5);
    const int refused = rawConnect(harness.server().gamePort());
    ASSERT_GE(refused, 0);
    EXPECT_TRUE(closedByPeer(refused, [&] { harness.pumpRounds(1); }));
    ::close(refused);
    EXPECT_TRUE(log.contains("refused a connection on port " + std::to_string(harness.server().gamePort())
                             + ": 2 clients are connected, the limit"));
    EXPECT_EQ(harness.server().game().clientCount(), 2U);
    EXPECT_FALSE(first->closed);

    // Once one leaves, a newcomer gets in and is served.
    first->socket->close();
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.server().game().clientCount() == 1; }));
    Speaker speaker(harness);
    EXPECT_GT(speaker.playOnce("after-the-limit", {}), 1);
}

TEST(TestServerLoad, OutOfFileDescriptorsPausesAcceptingInsteadOfSpinning)
{
    engine::LogCapture log;
    ServerHarness harness;
    ASSERT_TRUE(harness.started());
    // Two connections wait in the listener's queue while the process has no descriptor left.
    const int waiting[] = {rawConnect(harness.server().gamePort()), rawConnect(harness.server().gamePort())};
    ASSERT_GE(waiting[0], 0);
    ASSERT_GE(waiting[1], 0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    std::vector<int> fillers;
    {
        // The lowest limit that the open descriptors allow, then fill what is left.
        const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_GE(probe, 0);
        ::close(probe);
        rlimit tight = before;
        tight.rlim_cur = static_cast<rlim_t>(probe + 64);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                break;
            }
            fillers.push_back(fd);
        }
    }
    // A spinning server logs a line per round; this one logs once and waits.
    for (int round = 0; round < 50; ++round) {
        harness.server().pump(0);
    }
    const std::size_t lines = log.count("GameServer:accept failed");
    for (const int fd : fillers) {
        ::close(fd);
    }
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(lines, 1U);
    EXPECT_TRUE(log.contains("new connections wait until descriptors are free"));
    // With descriptors back, the waiting connections get in.
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.server().game().clientCount() == 2; }));
    EXPECT_TRUE(log.contains("GameServer: accepting again"));
    for (const int fd : waiting) {
        ::close(fd);
    }
}

TEST(TestServerLoad, AClientThatNeverReadsIsDroppedWhileTheOthersAreServed)
{
    engine::LogCapture log;
    ServerHarness harness;
    ASSERT_TRUE(harness.started());
    // A tiny request whose answer is large, so an unread backlog builds up quickly.
    constexpr native::MsgIds kAsk{200, 1, 4};
    constexpr native::MsgIds kBulk{200, 1, 5};
    native::MsgCodec& codec = harness.server().codec();
    ASSERT_TRUE(codec.registerEx(kAsk.root, kAsk.main, kAsk.sub, "TS_Ask", "slong,1,nvalue, "));
    ASSERT_TRUE(codec.registerEx(kBulk.root, kBulk.main, kBulk.sub, "TS_Bulk", "slong,1,nvalue, stchar,60000,sztext, "));
    testserver::MessageRouter& router = harness.server().router();
    router.reply("TS_Bulk", kBulk);
    router.handle("TS_Ask", kAsk, [&router](testserver::Session& session, const nlohmann::json& data) {
        testserver::ItemText items;
        items.add(data.at("nvalue").get<std::int64_t>()).add(std::string(59000, 'x'));
        ASSERT_TRUE(router.send(session, "TS_Bulk", items));
    });
    const auto ask = [&](std::int64_t value) {
        testserver::ItemText items;
        items.add(value);
        return *codec.encode(kAsk.root, kAsk.main, kAsk.sub, items.str());
    };

    const int hog = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(hog, 0);
    const int small = 4096;
    ::setsockopt(hog, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(harness.server().gamePort()));
    ASSERT_EQ(::connect(hog, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    RawClient* reader = harness.connect();
    ASSERT_TRUE(reader);

    // The hog asks and never reads; the reader asks between its requests and is answered each time.
    const std::size_t needed = testserver::GameServer::kMaxUnsentBytes / 59000 + 200;
    std::size_t answered = 0;
    for (std::size_t i = 0; i < needed && !log.contains("bytes of replies unread"); ++i) {
        const Bytes request = ask(static_cast<std::int64_t>(i));
        if (::send(hog, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            break; // dropped already
        }
        if (i % 50 == 0) {
            const Bytes mine = ask(-1);
            ASSERT_TRUE(reader->socket->send(mine.data(), mine.size()));
            const std::size_t before = reader->received.size();
            ASSERT_TRUE(harness.pumpUntil([&] { return reader->received.size() > before; })) << "request " << i;
            ++answered;
        }
        harness.pumpRounds(1);
    }
    ASSERT_TRUE(harness.pumpUntil([&] { return log.contains("bytes of replies unread"); }));
    EXPECT_TRUE(log.contains("leaves more than " + std::to_string(testserver::GameServer::kMaxUnsentBytes)
                             + " bytes of replies unread; the connection is closed"));
    EXPECT_TRUE(closedByPeer(hog, [&] { harness.pumpRounds(1); }));
    ::close(hog);
    EXPECT_GT(answered, 2U);
    EXPECT_FALSE(reader->closed);
    EXPECT_EQ(harness.server().game().clientCount(), 1U);
}

TEST(TestServerLoad, HalfSentWebRequestsTimeOutAndNeverHoldTheEndpointsUp)
{
    testserver::ServerOptions options = testserver_test::ephemeralOptions();
    options.web.requestTimeout = std::chrono::milliseconds(300);
    ServerHarness harness(options);
    ASSERT_TRUE(harness.started());
    // More stalled requests than the web side has threads.
    std::vector<int> stalled;
    for (int i = 0; i < 40; ++i) {
        const int fd = rawConnect(harness.server().httpPort());
        ASSERT_GE(fd, 0);
        const char partial[] = "GET /Client/version?channel=1 HTTP/1.1\r\nHost: 127.";
        ASSERT_GT(::send(fd, partial, sizeof partial - 1, MSG_NOSIGNAL), 0);
        stalled.push_back(fd);
    }
    httplib::Client web = harness.web();
    const auto answer = web.Get("/Static/upload/Admin/image/7.png");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    for (const int fd : stalled) {
        EXPECT_TRUE(closedByPeer(fd, {}));
        ::close(fd);
    }
}

TEST(TestServerLoad, ALinkInTheResourceFolderIsLeftOutWithALogLine)
{
    testing_support::TempDir dir;
    const auto root = dir.path() / "res";
    std::filesystem::create_directories(root / "sub");
    std::ofstream(root / "sub" / "real.txt") << "real";
    std::ofstream(dir.path() / "outside.txt") << "secret";
    std::filesystem::create_symlink(dir.path() / "outside.txt", root / "sub" / "link.txt");
    std::filesystem::create_directory_symlink(dir.path(), root / "loop");
    std::filesystem::create_symlink(dir.path() / "missing.txt", root / "dangling.txt");

    engine::LogCapture log;
    testserver::ResourceFolder folder;
    ASSERT_TRUE(folder.open(root, "2"));
    EXPECT_EQ(folder.manifest(), "version:2\nsub/real.txt  " + std::string("4bca24304861acde5770fdbe3cc2503b") + "  4\n");
    EXPECT_EQ(log.count("is a link and is left out of the update"), 3U);
    EXPECT_EQ(folder.read("sub/real.txt"), "real");
    EXPECT_FALSE(folder.read("sub/link.txt"));
    EXPECT_FALSE(folder.read("loop/outside.txt"));
}

TEST(TestServerSoak, HundredsOfGarbageConnectionsWhileAPlayerLogsInAgainAndAgain)
{
    engine::LogCapture log;
    ServerHarness harness;
    ASSERT_TRUE(harness.started());
    const int port = harness.server().gamePort();
    std::mt19937 random(20261231);
    int opened = 0;
    // A batch of hostile connections: random bytes, an absurd head, a cut message, nothing at all.
    const auto hostileBatch = [&] {
        if (opened >= 400) {
            return;
        }
        for (int i = 0; i < 8; ++i, ++opened) {
            const int fd = rawConnect(port, [&] { harness.pumpRounds(1); });
            if (fd < 0) {
                continue;
            }
            Bytes bytes;
            switch (opened % 4) {
            case 0:
                bytes.resize(1 + random() % 300);
                for (auto& byte : bytes) {
                    byte = static_cast<std::uint8_t>(random());
                }
                break;
            case 1:
                bytes = testserver_test::rawMessage(9, 9, 9, {}, 0x7fffffff);
                break;
            case 2:
                bytes = testserver_test::rawMessage(1, 0, 1, Bytes(40, 7));
                bytes.resize(17);
                break;
            default:
                break;
            }
            if (!bytes.empty()) {
                (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    };
    Speaker speaker(harness);
    int played = 0;
    for (int round = 0; round < 6; ++round) {
        const int messages = speaker.playOnce("soak-player", hostileBatch);
        EXPECT_GT(messages, 5) << "round " << round;
        played += messages > 5 ? 1 : 0;
        hostileBatch();
    }
    while (opened < 400) {
        hostileBatch();
        harness.pumpRounds(2);
    }
    EXPECT_EQ(played, 6);
    EXPECT_GE(opened, 400);
    // The hostile ones are gone; the server still answers a fresh player at once.
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.server().game().clientCount() <= 1; }));
    EXPECT_GT(speaker.playOnce("late-player", {}), 5);
}

} // namespace
