#pragma once

#include "app/GameManager/IScript.h"
#include "app/NetMgr/ISocketSink.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ProtoMsgUtil;
class SocketProxy;

// What every lobby feature proxy shares: its messages tied to their catalogue ids once, the
// records they contain made known, their variable parts declared, and the proxy listening to
// the ids it takes; a received message is decoded and its record handed to onMessage. The
// connection events stay empty: only the lobby's own proxy acts on them.
class PlazaFeatureProxy : public IScript, public ISocketSink {
    KIND_CLASS(PlazaFeatureProxy)
public:
    ~PlazaFeatureProxy() override;
    PlazaFeatureProxy(const PlazaFeatureProxy&) = delete;
    PlazaFeatureProxy& operator=(const PlazaFeatureProxy&) = delete;

    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;

protected:
    // The connection and the codec outlive the proxy.
    PlazaFeatureProxy(SocketProxy& socket, ProtoMsgUtil& proto);

    // Binds every message, builds every record, declares the variable parts of those
    // messages and listens to each one the server sends.
    void setUp(const std::vector<std::string_view>& messages, const std::vector<std::string_view>& records);
    // Encodes the message from the values and sends it; one that cannot be encoded fails.
    // False when the connection did not take it.
    bool send(const std::string& name, const nlohmann::json& values = nlohmann::json::object());

    // The fields of a decoded message (an empty object when it had none).
    virtual void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) = 0;

    SocketProxy& _socket;
    ProtoMsgUtil& _proto;

private:
    struct Ids {
        std::uint32_t root;
        std::uint32_t main;
        std::uint32_t sub;
    };
    std::vector<Ids> _sinks;
};
