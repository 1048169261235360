// The test server: a scripted game server and its web endpoints on 127.0.0.1.
#include "testserver/TestServer.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool help = false;
    const std::optional<testserver::ServerOptions> options = testserver::ServerOptions::parse(args, error, help);
    if (help) {
        std::fputs(testserver::ServerOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "testserver: %s\n%s", error.c_str(), testserver::ServerOptions::usage().c_str());
        return 2;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGPIPE, SIG_IGN);
    testserver::TestServer server(*options);
    if (!server.start()) {
        return 1;
    }
    // The first two lines keep one shape whatever the ports, for readers that take only them.
    std::printf("testserver: game port %d\ntestserver: http port %d\n", server.gamePort(), server.httpPort());
    if (server.gamePorts().size() > 1) {
        std::printf("testserver: game ports %s\n", testserver::describePorts(server.gamePorts()).c_str());
    }
    std::fflush(stdout);
    while (!stopRequested) {
        server.pump(100);
    }
    server.stop();
    return 0;
}
