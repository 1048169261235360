/*
 * Runs a test server inside the test process and drives it with raw socket clients. The
 * constructor starts the server, and connect() adds a client whose callbacks write into its
 * RawClient record. Server and clients are pumped in turn on the caller's thread, so a test pumps
 * between sending and reading the record.
 */
#include "ServerHarness.h"

#include "native/http/support/LoopbackHttpServer.h"

namespace testserver_test {

testserver::ServerOptions ephemeralOptions()
{
    testserver::ServerOptions options;
    options.gamePorts = {{0, 0}};
    // Port 0 lets the system pick a free port, which is why connect() and web() ask the server for
    // its port numbers.
    options.httpPort = 0;
    return options;
}

ServerHarness::ServerHarness(testserver::ServerOptions options) : _server(std::move(options))
{
    _started = _server.start();
}

RawClient* ServerHarness::connect(int port)
{
    auto client = std::make_unique<RawClient>();
    RawClient* raw = client.get();
    raw->socket = _sockets.createSocket();
    // The callbacks hold a bare pointer. It stays valid after a failed connect and when the vector
    // grows, because _clients owns the heap object.
    raw->socket->registerOnConnected([raw] { raw->connected = true; });
    raw->socket->registerOnConnectedError([raw](const std::string&) { raw->closed = true; });
    raw->socket->registerOnRecv(
        [raw](const std::uint8_t* data, std::size_t size) { raw->received.emplace_back(data, data + size); });
    raw->socket->registerOnClosed([raw] { raw->closed = true; });
    raw->socket->connect("127.0.0.1", port != 0 ? port : _server.gamePort());
    _clients.push_back(std::move(client));
    if (!pumpUntil([raw] { return raw->connected || raw->closed; }) || !raw->connected) {
        return nullptr;
    }
    return raw;
}

bool ServerHarness::pumpUntil(const std::function<bool()>& done)
{
    return testing_support::pumpUntil(done, [this] {
        _server.pump(1);
        _sockets.pump();
    });
}

void ServerHarness::pumpRounds(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        _server.pump(1);
        _sockets.pump();
    }
}

httplib::Client ServerHarness::web() const
{
    httplib::Client client("127.0.0.1", _server.httpPort());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    return client;
}

Bytes rawMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const Bytes& body, std::int64_t declared)
{
    // The head takes 10 bytes: a 4-byte total and three 2-byte ids, low byte first. A 3-byte body
    // gives 13, sent as 0D 00 00 00; a `declared` of 0 or more replaces only that number.
    const auto total = static_cast<std::uint32_t>(declared >= 0 ? declared : static_cast<std::int64_t>(10 + body.size()));
    Bytes bytes;
    bytes.reserve(10 + body.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(total >> shift));
    }
    for (const std::uint32_t id : {root, main, sub}) {
        bytes.push_back(static_cast<std::uint8_t>(id));
        bytes.push_back(static_cast<std::uint8_t>(id >> 8));
    }
    for (const std::uint8_t byte : body) {
        bytes.push_back(byte);
    }
    return bytes;
}

} // namespace testserver_test
