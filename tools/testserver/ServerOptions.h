#pragma once

#include "testserver/GameServer.h"
#include "testserver/WebServer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// The version check's request key and the registration's verification code as the client
// build has them (tools/testserver/CMakeLists.txt); flags replace them at run time.
inline constexpr const char* kDefaultRequestKey = TESTSERVER_REQUEST_KEY;
inline constexpr const char* kDefaultVerificationCode = TESTSERVER_VERIFICATION_CODE;
// The web endpoints' port when no flag gives one.
inline constexpr int kDefaultHttpPort = 8100;
// Most game ports one server listens on, so a typo in a range cannot open thousands.
inline constexpr int kMaxGamePorts = 64;
// The most game clients --max-clients takes.
inline constexpr std::size_t kMaxMaxClients = 100000;

// Game ports low to high, both included; {0, 0} is one free port.
struct PortRange {
    int low = 0;
    int high = 0;
    int size() const { return high - low + 1; }
    bool operator==(const PortRange&) const = default;
};

// "N" (0..65535, 0 = a free port) or "A-B" (1 <= A <= B <= 65535, at most kMaxGamePorts
// ports); nothing, with the reason in `error`, otherwise.
std::optional<PortRange> parsePortRange(const std::string& text, std::string& error);
// Bound ports as the program prints them: ascending, runs of neighbours as "A-B",
// separated by blanks ("1100 2000-2010").
std::string describePorts(std::vector<int> ports);

struct ServerOptions {
    // Every game port; all share one player state and one session space, so a client may
    // log in on one and reconnect on another. The localServer entry's port unless flags say
    // otherwise: --port flags replace it and add up, --online-range adds the live entry's range.
    std::vector<PortRange> gamePorts;
    int httpPort = kDefaultHttpPort;
    WebConfig web;
    std::filesystem::path stateFile;            // empty: state in memory only
    std::vector<std::filesystem::path> dataRoots; // empty: the shipped design tables
    std::string verificationCode = kDefaultVerificationCode;
    // Game clients served at once; more are refused with a log line.
    std::size_t maxClients = GameServer::kDefaultMaxClients;

    ServerOptions();

    // Reads the command line; nothing, with the reason in `error`, on a bad flag. `help` is
    // set for --help.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error, bool& help);
    static std::string usage();
};

} // namespace testserver
