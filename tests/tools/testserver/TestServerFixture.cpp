/*
 * Runs the test server for tests in two ways: as an object inside the test process, and as a
 * forked child whose ports are read from a pipe on its standard output. In both, start() stores
 * the ports only once the server is up, and stop() leaves them in place, so a later start() asks
 * for the same ones; a stored 0 is what the first start passes. The destructors call stop(), which
 * does nothing more when nothing is running. For the child, start() also calls stop() on its late
 * failures, so the process is reaped and the pipe closed on one path.
 */
#include "tools/testserver/TestServerFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace testserver_test {

namespace {

// How long the program may take to print its ports; a guard against a hung start, not a
// speed goal.
constexpr auto kStartLimit = std::chrono::seconds(20);

// The ports of a "testserver: game ports 1100 2000-2010" line; empty when it is not one.
std::vector<int> portsOfLine(const std::string& line)
{
    const std::string prefix = "testserver: game ports ";
    std::vector<int> ports;
    if (line.rfind(prefix, 0) != 0) {
        return ports;
    }
    std::istringstream words(line.substr(prefix.size()));
    std::string word;
    while (words >> word) {
        int low = 0;
        int high = 0;
        // "2000-2010" fills both numbers and read is 2, giving 11 ports; "1100" gives read 1 and
        // leaves high at 0, so the loop below must end at low instead.
        const int read = std::sscanf(word.c_str(), "%d-%d", &low, &high);
        // One word that is no number discards the whole list, which start() then notices as a
        // wrong port count.
        if (read < 1) {
            return {};
        }
        for (int port = low; port <= (read == 2 ? high : low); ++port) {
            ports.push_back(port);
        }
    }
    return ports;
}

} // namespace

// A file that cannot be opened and one that does not hold valid JSON both come back as null, so
// callers check is_object() before they look inside.
nlohmann::json readStateFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off: bad text gives a discarded value, which the next line turns
    // into null.
    nlohmann::json state = nlohmann::json::parse(text.str(), nullptr, false);
    return state.is_discarded() ? nlohmann::json(nullptr) : state;
}

// --- in-process ---------------------------------------------------------------------------

InProcessTestServer::InProcessTestServer(std::function<void(testserver::ServerOptions&)> configure)
    : _configure(std::move(configure))
{
}

InProcessTestServer::~InProcessTestServer()
{
    stop();
}

bool InProcessTestServer::start()
{
    if (_server) {
        return true;
    }
    testserver::ServerOptions options;
    options.gamePorts = {{_gamePort, _gamePort}};
    options.httpPort = _httpPort;
    options.stateFile = stateFile();
    // Runs after the fixture's own values are set, so the callback can override any of them, the
    // ports included.
    if (_configure) {
        _configure(options);
    }
    auto server = std::make_unique<testserver::TestServer>(std::move(options));
    if (!server->start()) {
        return false;
    }
    // The ports are read back from the running server because the options may have asked for port
    // 0. A failed start returns above and leaves the earlier ports untouched.
    _gamePort = server->gamePort();
    _gamePorts = server->gamePorts();
    _httpPort = server->httpPort();
    _server = std::move(server);
    return true;
}

void InProcessTestServer::stop()
{
    if (_server) {
        _server->stop();
        _server.reset();
    }
}

bool InProcessTestServer::restart()
{
    stop();
    return start();
}

void InProcessTestServer::pump(int timeoutMs)
{
    if (_server) {
        _server->pump(timeoutMs);
    }
}

void InProcessTestServer::dropClients()
{
    if (_server) {
        _server->game().dropClients();
    }
}

std::string InProcessTestServer::webBase() const
{
    return "http://127.0.0.1:" + std::to_string(_httpPort);
}

// --- child process ------------------------------------------------------------------------

TestServerProcess::TestServerProcess(std::vector<std::string> args) : _args(std::move(args)) {}

TestServerProcess::~TestServerProcess()
{
    stop();
}

std::filesystem::path TestServerProcess::binary()
{
    return TESTSERVER_BINARY;
}

bool TestServerProcess::start()
{
    if (_pid > 0) {
        return true;
    }
    // The child's argv points into these strings, so the vector must not change between here and
    // the exec.
    std::vector<std::string> args = {binary().string(),       "--port",  std::to_string(_gamePort),
                                     "--http-port",           std::to_string(_httpPort),
                                     "--state",               stateFile().string()};
    args.insert(args.end(), _args.begin(), _args.end());
    // With several game ports the program prints a third line listing them.
    std::size_t portCount = 1;
    {
        std::string error;
        bool help = false;
        // Parses the same flags the program will get, minus the program name, to know how many
        // ports to expect. A single fixture port beside "--port 2000-2010" makes 1 + 11 = 12, so
        // three lines. Flags that do not parse leave the count at 1.
        const std::vector<std::string> flags(args.begin() + 1, args.end());
        if (const auto options = testserver::ServerOptions::parse(flags, error, help)) {
            portCount = 0;
            for (const testserver::PortRange& range : options->gamePorts) {
                portCount += static_cast<std::size_t>(range.size());
            }
        }
    }
    const int expectedLines = portCount > 1 ? 3 : 2;
    int out[2];
    // Close-on-exec keeps the program from inheriting the two raw pipe ends. The copy that dup2
    // places on standard output does not carry the flag, so that one survives the exec.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        _lastError = "pipe failed";
        return false;
    }
    const std::string log = logFile().string();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        _lastError = "fork failed";
        return false;
    }
    if (pid == 0) {
        // A test program that dies leaves no server behind.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        // Appending keeps the log lines of earlier runs when the program is started again in the
        // same folder.
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // Set before the reading starts, so that stop() on the failure paths below finds the child and
    // reaps it.
    _pid = pid;

    // The port lines, read byte by byte so nothing after them is swallowed.
    std::string text;
    // One deadline covers all the lines together; output that trickles in does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    int lines = 0;
    while (lines < expectedLines) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            _lastError = "no port lines in time";
            break;
        }
        char c = 0;
        // With the parent's write end closed above, a read of 0 bytes means that the child's end
        // is gone too.
        if (::read(out[0], &c, 1) != 1) {
            _lastError = "the program ended before it printed its ports (see " + log + ")";
            break;
        }
        text += c;
        lines += c == '\n' ? 1 : 0;
    }
    // From here _out owns the read end, and stop() closes it. It stays open while the program
    // runs, so later writes to standard output do not hit a closed pipe.
    _out = ::fdopen(out[0], "r");
    int game = 0;
    int http = 0;
    if (lines < expectedLines || std::sscanf(text.c_str(), "testserver: game port %d\ntestserver: http port %d", &game, &http) != 2) {
        if (_lastError.empty()) {
            _lastError = "unexpected start lines: " + text;
        }
        stop();
        return false;
    }
    std::vector<int> ports = {game};
    if (expectedLines == 3) {
        // Skips two newlines to reach the third line, then drops its final newline. For
        // "ab\ncd\nef\n" the newlines are at 2 and 5, so third is 6 and the length is 9 - 6 - 1 =
        // 2, which gives "ef".
        const std::size_t third = text.find('\n', text.find('\n') + 1) + 1;
        ports = portsOfLine(text.substr(third, text.size() - third - 1));
        if (ports.size() != portCount) {
            _lastError = "unexpected game ports line: " + text.substr(third);
            stop();
            return false;
        }
    }
    _gamePort = game;
    _gamePorts = std::move(ports);
    _httpPort = http;
    _lastError.clear();
    return true;
}

int TestServerProcess::stop()
{
    int code = -1;
    // The guard matters: kill() with -1 would signal every process this user may signal.
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        // Blocks until the program has ended, so its state file can be read once stop() returns.
        int status = 0;
        if (::waitpid(_pid, &status, 0) == _pid && WIFEXITED(status)) {
            code = WEXITSTATUS(status);
        }
        // Forgetting the pid makes a second stop(), such as the destructor's, harmless even if the
        // system has reused the number.
        _pid = -1;
    }
    // Closed only after the wait, so the program can still write to its standard output while it
    // shuts down.
    if (_out) {
        std::fclose(_out);
        _out = nullptr;
    }
    return code;
}

bool TestServerProcess::restart()
{
    stop();
    return start();
}

std::string TestServerProcess::webBase() const
{
    return "http://127.0.0.1:" + std::to_string(_httpPort);
}

} // namespace testserver_test
