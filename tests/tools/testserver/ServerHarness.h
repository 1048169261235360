#pragma once

#include "testserver/TestServer.h"

#include "native/net/SocketServer.h"
#include "native/net/SocketUtil.h"

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver_test {

using Bytes = std::vector<std::uint8_t>;

// Options for a server on free loopback ports with the shipped tables.
testserver::ServerOptions ephemeralOptions();

// A raw client on the native connection service, recording what it gets.
struct RawClient {
    std::unique_ptr<native::SocketUtil> socket;
    bool connected = false;
    bool closed = false;
    std::vector<Bytes> received;
};

// A started test server and the clients that talk to it, all pumped on the test's thread.
class ServerHarness {
public:
    explicit ServerHarness(testserver::ServerOptions options = ephemeralOptions());

    testserver::TestServer& server() { return _server; }
    bool started() const { return _started; }

    // Connects a new client (to the first game port unless given one) and pumps until it is
    // connected; nullptr on failure.
    RawClient* connect(int port = 0);
    // Pumps the server and the clients until done() holds (10 s wall-clock guard).
    bool pumpUntil(const std::function<bool()>& done);
    // Pumps the server and the clients a number of rounds.
    void pumpRounds(int rounds);
    // A web client on the server's HTTP port.
    httplib::Client web() const;

private:
    testserver::TestServer _server;
    bool _started = false;
    native::SocketServer _sockets;
    std::vector<std::unique_ptr<RawClient>> _clients;
};

// A message: head with total length `declared` (the real length unless given) and the ids,
// then the body.
Bytes rawMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const Bytes& body = {},
                 std::int64_t declared = -1);

} // namespace testserver_test
