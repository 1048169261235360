#pragma once

#include "testserver/ItemText.h"
#include "testserver/Session.h"

#include "native/codec/MsgCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace testserver {

// Ties message ids to handlers and sends replies by message name. The messages themselves
// (ids and rules) are registered on the codec by whoever loads the rule modules.
class MessageRouter {
public:
    // The decoded record (the fields under "data") of a received message.
    using Handler = std::function<void(Session& session, const nlohmann::json& data)>;

    explicit MessageRouter(native::MsgCodec& codec) : _codec(codec) {}

    native::MsgCodec& codec() { return _codec; }

    // A message the server accepts; an empty handler accepts it and does nothing.
    void handle(std::string name, const native::MsgIds& ids, Handler handler);
    // A message the server sends, so that send() finds its ids by name.
    void reply(std::string name, const native::MsgIds& ids);

    // Decodes one whole message and runs its handler. False, with one error line, when the
    // message is unknown, does not decode or its handler fails: the caller closes the connection.
    [[nodiscard]] bool dispatch(Session& session, const std::uint8_t* message, std::size_t length);

    // Encodes a reply registered by reply() and queues it on the session.
    [[nodiscard]] bool send(Session& session, std::string_view name, const ItemText& items);
    [[nodiscard]] bool send(Session& session, std::string_view name, std::string_view items);

private:
    struct Route {
        std::string name;
        Handler handler;
    };
    static std::uint64_t key(const native::MsgIds& ids);

    native::MsgCodec& _codec;
    std::map<std::uint64_t, Route> _routes;
    std::map<std::string, native::MsgIds, std::less<>> _replies;
};

} // namespace testserver
