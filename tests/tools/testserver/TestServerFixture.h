#pragma once

#include "support/TempDir.h"
#include "testserver/ServerOptions.h"
#include "testserver/TestServer.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver_test {

// The player state a test server saved in its state file; null when there is none yet.
nlohmann::json readStateFile(const std::filesystem::path& file);

// The test server for client tests, inside the test process: free loopback ports, a fresh
// folder with its state file. The game side runs only in pump(), on the caller's thread, so a
// client test pumps it in the same loop as the client's NetMgr; the web endpoints answer on
// their own threads.
class InProcessTestServer {
public:
    // `configure` adjusts the options (update state, resources, ...) before every start.
    explicit InProcessTestServer(std::function<void(testserver::ServerOptions&)> configure = {});
    ~InProcessTestServer();
    InProcessTestServer(const InProcessTestServer&) = delete;
    InProcessTestServer& operator=(const InProcessTestServer&) = delete;

    // Starts on free ports the first time, on the same ports after a stop.
    [[nodiscard]] bool start();
    // Closes both ports and every connection, and saves the state file.
    void stop();
    // stop() then start(): clients see their connection closed, the state survives.
    [[nodiscard]] bool restart();
    bool running() const { return _server != nullptr; }

    // One round of the game side: accepts, reads, answers; waits up to timeoutMs for work.
    void pump(int timeoutMs = 0);
    // The server closes every game connection and keeps listening.
    void dropClients();

    testserver::TestServer& server() { return *_server; }
    // The first game port, and every one (several when `configure` gives more).
    int gamePort() const { return _gamePort; }
    const std::vector<int>& gamePorts() const { return _gamePorts; }
    int httpPort() const { return _httpPort; }
    // "http://127.0.0.1:<http port>", the base of every web endpoint.
    std::string webBase() const;
    // The fresh writable folder of this server (state file and anything a test puts there).
    const std::filesystem::path& folder() const { return _folder.path(); }
    std::filesystem::path stateFile() const { return folder() / "state.json"; }

private:
    testing_support::TempDir _folder;
    std::function<void(testserver::ServerOptions&)> _configure;
    std::unique_ptr<testserver::TestServer> _server;
    int _gamePort = 0;
    std::vector<int> _gamePorts;
    int _httpPort = 0;
};

// The testserver program as a child process: free loopback ports read from the lines it
// prints, a fresh folder with its state file, its log lines in <folder>/testserver.log.
// Nothing of it shares the test's memory or log.
class TestServerProcess {
public:
    // `args` are further flags (--update-state 1, --resources DIR, ...); the fixture sets
    // --port (one free port), --http-port and --state itself. A --port or --online-range in
    // `args` adds game ports beside the fixture's.
    explicit TestServerProcess(std::vector<std::string> args = {});
    ~TestServerProcess();
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    // Starts the program and waits for its port lines (on free ports the first time, the same
    // ports after a stop). False with the reason in lastError() when it does not come up.
    [[nodiscard]] bool start();
    // SIGTERM and the exit status (the program saves its state on the way out); -1 when it
    // was not running or did not exit normally.
    int stop();
    // stop() then start() on the same ports: connections close, the state survives.
    [[nodiscard]] bool restart();
    bool running() const { return _pid > 0; }

    // The first game port (the fixture's own), and every one the program printed (ascending).
    int gamePort() const { return _gamePort; }
    const std::vector<int>& gamePorts() const { return _gamePorts; }
    int httpPort() const { return _httpPort; }
    std::string webBase() const;
    const std::filesystem::path& folder() const { return _folder.path(); }
    std::filesystem::path stateFile() const { return folder() / "state.json"; }
    std::filesystem::path logFile() const { return folder() / "testserver.log"; }
    const std::string& lastError() const { return _lastError; }

    // The program's path in this build.
    static std::filesystem::path binary();

private:
    testing_support::TempDir _folder;
    std::vector<std::string> _args;
    pid_t _pid = -1;
    std::FILE* _out = nullptr;
    int _gamePort = 0;
    std::vector<int> _gamePorts;
    int _httpPort = 0;
    std::string _lastError;
};

} // namespace testserver_test
