// The testserver program itself: flags, the ports it prints, serving, and the state it saves
// when it is stopped.
#include "tools/testserver/TestServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using testserver_test::TestServerProcess;

// The first of `count` neighbouring loopback ports that were all free a moment ago, or 0.
int freePortRun(int count)
{
    // Each attempt binds port 0 to let the system choose the first port, then tries the following
    // numbers: for a count of 3 and a first port of 40000, also 40001 and 40002. If one is taken,
    // the attempt ends short and a new first port is drawn.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<int> fds;
        int first = 0;
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(first == 0 ? 0 : first + i));
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
                if (fd >= 0) {
                    ::close(fd);
                }
                break;
            }
            fds.push_back(fd);
            if (first == 0) {
                // Asks the system which port it chose; the answer arrives in network byte order.
                socklen_t size = sizeof(address);
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
                first = ntohs(address.sin_port);
                // A run must end at 65535 or below. With a count of 3, a first port of 65534 would
                // need 65536, so the attempt stops with one socket and fails the size check below.
                if (first + count - 1 > 65535) {
                    break;
                }
            }
        }
        // The sockets stay open until the whole run has been tried and are closed here in either
        // case, so that the program can bind the ports itself.
        for (const int fd : fds) {
            ::close(fd);
        }
        if (static_cast<int>(fds.size()) == count) {
            return first;
        }
    }
    return 0;
}

// Whether the program's log says it found one of the `count` ports from `low` taken.
bool portOfRunTaken(const std::filesystem::path& log, int low, int count)
{
    // A log that does not exist reads as empty text, and the answer is then false.
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int port = low; port < low + count; ++port) {
        // The colon after the number keeps a search for port 4000 from matching a line about
        // 40001.
        if (text.find("GameServer:listen failed on 127.0.0.1:" + std::to_string(port) + ": Address already in use") !=
            std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(TestServerProgram, PrintsItsFreePortsServesAndSavesTheStateWhenStopped)
{
    TestServerProcess program;
    ASSERT_TRUE(program.start()) << program.lastError();
    EXPECT_GT(program.gamePort(), 0);
    EXPECT_GT(program.httpPort(), 0);
    EXPECT_NE(program.gamePort(), 1100);
    EXPECT_EQ(program.gamePorts(), std::vector<int>{program.gamePort()});

    // This client is used again after the restart below, which works only because the program
    // comes back on the same HTTP port.
    httplib::Client web("127.0.0.1", program.httpPort());
    const httplib::Result reply =
        web.Get("/Weixin/login?appid=a&code=process-code&buffhd=0&clienttype=0&machinename=m&gametype=1&channel=c");
    ASSERT_TRUE(reply);
    const nlohmann::json answer = nlohmann::json::parse(reply->body);
    EXPECT_EQ(answer["status"], 1);

    // A 0 means the program handled SIGTERM and exited by itself; being killed by the signal would
    // give -1.
    EXPECT_EQ(program.stop(), 0);
    const nlohmann::json saved = testserver_test::readStateFile(program.stateFile());
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved["accounts"].contains(answer["account"].get<std::string>()));

    // Started again on the same ports, it serves the saved accounts.
    const int httpPort = program.httpPort();
    ASSERT_TRUE(program.start()) << program.lastError();
    EXPECT_EQ(program.httpPort(), httpPort);
    const httplib::Result again =
        web.Get("/Weixin/login?appid=a&code=process-code&buffhd=0&clienttype=0&machinename=m&gametype=1&channel=c");
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json::parse(again->body)["account"], answer["account"]);
}

TEST(TestServerProgram, ListensOnEveryPortOfARangeAndPrintsThem)
{
    // Between the pick and the program's bind another process (a test running beside this one)
    // may take a port of the run; the program then ends naming it, and a fresh run is picked.
    std::unique_ptr<TestServerProcess> program;
    int low = 0;
    for (int attempt = 0; attempt < 10 && program == nullptr; ++attempt) {
        low = freePortRun(3);
        ASSERT_GT(low, 0);
        const std::string range = std::to_string(low) + "-" + std::to_string(low + 2);
        // A new fixture for each attempt has its own folder, so the log searched below holds only
        // this attempt's lines.
        auto started = std::make_unique<TestServerProcess>(std::vector<std::string>{"--port", range});
        if (started->start()) {
            program = std::move(started);
            break;
        }
        // Only a port lost to another process earns another attempt; any other start failure ends
        // the test here with its reason.
        ASSERT_TRUE(portOfRunTaken(started->logFile(), low, 3)) << started->lastError();
    }
    ASSERT_NE(program, nullptr) << "every picked run was taken before the program bound it";
    // The fixture's own port is chosen by the system and may lie below or above the run, so the
    // four are sorted to match the ascending list that the program prints.
    std::vector<int> expected = {program->gamePort(), low, low + 1, low + 2};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(program->gamePorts(), expected);
    for (const int port : expected) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        // A successful connect is enough to show that the port is being listened on; no game
        // message is sent.
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << port;
        ::close(fd);
    }
    EXPECT_EQ(program->stop(), 0);
}

// Calls the program through the shell instead of the fixture, whose start() reports failure
// without the exit status. The flags cover a value out of range, a port above 65535, a range that
// runs backwards, a range that must be refused, an unknown flag and a flag without its value.
TEST(TestServerProgram, RefusesBadFlagsWithUsage)
{
    for (const char* flags : {"--update-state 5", "--port 70000", "--port 2010-2000", "--port 1000-1100",
                              "--no-such-flag 1", "--state"}) {
        const std::string command = TestServerProcess::binary().string() + " " + flags + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, so the exit code may be read only after this check. A
        // program the shell cannot find would give 127, not the expected 2.
        ASSERT_TRUE(WIFEXITED(status)) << flags;
        EXPECT_EQ(WEXITSTATUS(status), 2) << flags;
    }
}

} // namespace
