/*
 * Maps message ids to handlers on the way in and reply names to ids on the way out, with the codec
 * doing the conversion in both directions. Routes and replies have to be registered before
 * dispatch() or send() can find them. Failures are logged here and returned as false.
 */
#include "testserver/MessageRouter.h"

#include "testserver/ServerLog.h"

#include <exception>
#include <utility>

namespace testserver {

// Packs the three ids into one map key. Ids 1/2/3 give 1 * 2^32 + 2 * 2^16 + 3 = 4295098371. Main
// and sub must each fit in 16 bits, or different messages would share a key.
std::uint64_t MessageRouter::key(const native::MsgIds& ids)
{
    return static_cast<std::uint64_t>(ids.root) << 32 | static_cast<std::uint64_t>(ids.main) << 16 | ids.sub;
}

void MessageRouter::handle(std::string name, const native::MsgIds& ids, Handler handler)
{
    // Registering the same ids again replaces the earlier route.
    _routes[key(ids)] = Route{std::move(name), std::move(handler)};
}

void MessageRouter::reply(std::string name, const native::MsgIds& ids)
{
    _replies[std::move(name)] = ids;
}

bool MessageRouter::dispatch(Session& session, const std::uint8_t* message, std::size_t length)
{
    const std::optional<native::MsgIds> ids = _codec.getHeadCmd(message, length);
    if (!ids) {
        serverError("MessageRouter:dispatch failed for client %llu: not one whole message (%zu bytes)",
                    static_cast<unsigned long long>(session.id()), length);
        return false;
    }
    const auto route = _routes.find(key(*ids));
    if (route == _routes.end()) {
        serverError("MessageRouter:dispatch failed for client %llu: unknown message %u/%u/%u",
                    static_cast<unsigned long long>(session.id()), ids->root, ids->main, ids->sub);
        return false;
    }
    const std::optional<nlohmann::json> decoded = _codec.decode(ids->root, ids->main, ids->sub, message, length);
    if (!decoded) {
        serverError("MessageRouter:dispatch failed for client %llu: %s (%u/%u/%u) does not decode",
                    static_cast<unsigned long long>(session.id()), route->second.name.c_str(), ids->root, ids->main,
                    ids->sub);
        return false;
    }
    // Tested after decoding, so a malformed message is refused even when nobody handles it.
    if (!route->second.handler) {
        return true;
    }
    try {
        // A record without "data" reaches the handler as an empty object, so its reads with
        // defaults still work.
        route->second.handler(session, decoded->value("data", nlohmann::json::object()));
    } catch (const std::exception& error) {
        // Also catches the JSON library's exceptions for fields of the wrong type. Replies the
        // handler sent before it threw are not taken back.
        serverError("MessageRouter:dispatch failed for client %llu: handler of %s: %s",
                    static_cast<unsigned long long>(session.id()), route->second.name.c_str(), error.what());
        return false;
    }
    return true;
}

bool MessageRouter::send(Session& session, std::string_view name, const ItemText& items)
{
    return send(session, name, std::string_view(items.str()));
}

bool MessageRouter::send(Session& session, std::string_view name, std::string_view items)
{
    // The map's transparent comparison finds a string_view without building a string.
    const auto ids = _replies.find(name);
    if (ids == _replies.end()) {
        serverError("MessageRouter:send failed: %.*s is not a reply of this server", static_cast<int>(name.size()),
                    name.data());
        return false;
    }
    std::optional<std::vector<std::uint8_t>> message =
        _codec.encode(ids->second.root, ids->second.main, ids->second.sub, items);
    if (!message) {
        serverError("MessageRouter:send failed: %.*s does not encode", static_cast<int>(name.size()), name.data());
        return false;
    }
    session.send(std::move(*message));
    return true;
}

} // namespace testserver
