#pragma once

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace login_test {

// A codec facade with the login, lobby-login and tips rule modules loaded.
std::unique_ptr<ProtoMsgUtil> loginFacade();

// The game server's side of one connection on 127.0.0.1, pumped by the test: it accepts one
// client, decodes whole messages with its own codec facade and sends replies by message name.
class FakeGameServer {
public:
    struct Received {
        std::uint32_t root = 0;
        std::uint32_t main = 0;
        std::uint32_t sub = 0;
        nlohmann::json data;
    };

    // With the login facade (login and lobby-login messages bound) or the given one.
    FakeGameServer();
    explicit FakeGameServer(std::unique_ptr<ProtoMsgUtil> facade);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return _port; }
    bool connected() const { return _conn >= 0; }
    // Accepts, reads and decodes what has arrived.
    void pump();
    void send(const std::string& name, const nlohmann::json& values);
    // The whole message, head included, as this end encodes it; empty when it cannot.
    std::vector<std::uint8_t> encode(const std::string& name, const nlohmann::json& values);
    void closeConnection();

    const std::vector<Received>& received() const { return _received; }
    // The records of every received message of those ids.
    std::vector<nlohmann::json> receivedOf(std::uint32_t root, std::uint32_t main, std::uint32_t sub) const;
    ProtoMsgUtil& facade() { return *_facade; }

private:
    std::unique_ptr<ProtoMsgUtil> _facade;
    int _listener = -1;
    int _conn = -1;
    int _port = 0;
    std::vector<std::uint8_t> _pending;
    std::vector<Received> _received;
};

} // namespace login_test
