#pragma once

#include "testserver/Catalogue.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

class ConfigMgr;

namespace testserver {

// The stamina requests of the lobby: buy with diamonds, a video view and recovery by time.
// Stamina, the day's allowances and the recovery clock live in the player state, with the
// amounts and prices of the design table `init`. Every answer is a variable update of what
// changed (if anything) and a stamina tip whose value is the recovery countdown.
class StaminaService {
public:
    // Seconds since 1970.
    using Clock = std::function<std::int64_t()>;

    StaminaService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, const ConfigMgr& config);

    void bind();
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Applies the recovery steps that fell due and the start of a new day's allowances; true
    // when the state changed.
    bool settle(nlohmann::json& player) const;
    // The stamina values of the account message: purchases and views left, the recovery
    // countdown (-1 at the cap) and the time of the next possible video view.
    nlohmann::json accountValues(const nlohmann::json& player) const;
    // Takes a battle's stamina cost; false, with nothing taken, when the player has less. Below
    // the cap the recovery clock runs.
    bool spend(nlohmann::json& player, std::int64_t cost) const;
    // Tells the client the stamina and the recovery countdown after a spend.
    void sendStamina(Session& session, const nlohmann::json& player);

    struct Settings {
        std::int64_t cap = 0;
        std::int64_t recoverSeconds = 0;
        std::int64_t recoverOnce = 0;
        std::int64_t buyPrice = 0;
        std::int64_t buyGain = 0;
        std::int64_t buyTimes = 0;
        std::int64_t videoTimes = 0;
        std::int64_t videoGain = 0;
        std::int64_t videoInterval = 0;
    };
    const Settings& settings() const { return _settings; }

private:
    enum class Request { Buy, Video, Recovery };

    void onRequest(Session& session, Request request);
    std::int64_t countdown(const nlohmann::json& player) const;
    void send(Session& session, const std::string& name, const nlohmann::json& values);

    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    Settings _settings;
    Clock _clock;
};

} // namespace testserver
