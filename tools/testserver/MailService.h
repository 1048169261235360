#pragma once

#include "testserver/LobbyReplies.h"

#include <nlohmann/json.hpp>

namespace testserver {

// The mailbox of the player state: the title list, a mail's body (which marks it read),
// claiming a mail's coins and goods (once: a claimed mail gives nothing again) and deleting.
class MailService {
public:
    // A mail that was opened; the catalogue names only new (0) and claimed (2).
    static constexpr int kStateRead = 1;

    explicit MailService(LobbyReplies& replies) : _replies(replies) {}

    void bind(MessageRouter& router);
    // The list answer of a player state.
    static nlohmann::json titleList(const nlohmann::json& player);

private:
    void onView(Session& session);
    void onText(Session& session, const nlohmann::json& data);
    void onPick(Session& session, const nlohmann::json& data);
    void onDelete(Session& session, const nlohmann::json& data);

    LobbyReplies& _replies;
};

} // namespace testserver
