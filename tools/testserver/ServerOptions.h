#pragma once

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

struct ServerOptions {
    int gamePort = 0; // the localServer entry's port unless a flag says otherwise
    int httpPort = kDefaultHttpPort;
    WebConfig web;
    std::filesystem::path stateFile;            // empty: state in memory only
    std::vector<std::filesystem::path> dataRoots; // empty: the shipped design tables
    std::string verificationCode = kDefaultVerificationCode;

    ServerOptions();

    // Reads the command line; nothing, with the reason in `error`, on a bad flag. `help` is
    // set for --help.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error, bool& help);
    static std::string usage();
};

} // namespace testserver
