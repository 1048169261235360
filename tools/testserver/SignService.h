#pragma once

#include "testserver/LobbyReplies.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace testserver {

// The seven-day sign-in: the week's rewards (coins growing by the day), and in the player
// state today's place in the week, the signed days as bits and the calendar day they belong
// to. Signing gives today's reward once; a second request the same day gives nothing. A new
// calendar day moves today on; after the seventh day a new week starts.
class SignService {
public:
    static constexpr int kDays = 7;
    using Clock = std::function<std::int64_t()>; // seconds since 1970

    explicit SignService(LobbyReplies& replies);

    void bind(MessageRouter& router);
    void setClock(Clock clock) { _clock = std::move(clock); }

    // The configuration message of the week.
    nlohmann::json config() const;
    // Moves the player's week to today; true when it changed.
    bool settle(nlohmann::json& player) const;
    // The private-info message of a player state.
    static nlohmann::json privateInfo(const nlohmann::json& player);

private:
    void onSign(Session& session);

    LobbyReplies& _replies;
    Clock _clock;
};

} // namespace testserver
