#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace testserver {

// One client connection as message handlers see it.
class Session {
public:
    virtual ~Session() = default;

    // Connection number, counted from 1 in accept order.
    virtual std::uint64_t id() const = 0;
    // Queues one whole message for the client.
    virtual void send(std::vector<std::uint8_t> message) = 0;
    // Closes the connection once what is queued has gone out.
    virtual void closeAfterSend() = 0;

    // What the handlers remember about this client (logged-in actor and the like).
    nlohmann::json& values() { return _values; }

private:
    nlohmann::json _values = nlohmann::json::object();
};

} // namespace testserver
