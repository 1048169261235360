#pragma once

#include "testserver/Catalogue.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"
#include "testserver/StaminaService.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigMgr;

namespace testserver {

// The battle of a logged-in player: the enter-stage reply of a sub-stage built from the design
// tables (waves, birth groups, monsters with the wave's fixes, kill drops, the current hero's
// loadout), the reports of waves, picks, stars and tools and the reconnect data, kept in the
// player's state under "battle"; the balance-accounts reply after the last wave of a stage's
// last gate (a win) or the hero's death (a loss).
class BattleService {
public:
    // Wire limits of the enter-stage reply.
    static constexpr std::size_t kMaxWaves = 32;
    static constexpr std::size_t kMaxFlush = 64;
    static constexpr std::size_t kMaxGroups = 16;
    static constexpr std::size_t kMaxMonsterTypes = 16;
    static constexpr std::size_t kMaxMonsterDrops = 500;
    static constexpr std::size_t kMaxPicks = 30;

    BattleService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, const ConfigMgr& config);

    // Takes the battle's requests over from the lobby's catch-all; call after the lobby's bind.
    void bind();

    // The lobby's stage info of a player, sent before the lobby comes back from the guide stage.
    void setStageInfo(std::function<nlohmann::json(const nlohmann::json& player)> stageInfo)
    {
        _stageInfo = std::move(stageInfo);
    }

    // The stamina a battle begun from the lobby costs (the stage's `cost_enegy`) is taken here;
    // without it battles cost nothing.
    void setStamina(StaminaService* stamina) { _stamina = stamina; }

    // Gives a sub-stage a special gate (behind the red door), which the tables do not: for
    // tests of the special gate's road.
    void setSpecialGate(std::int64_t subStageID, std::int64_t specialID) { _specialGates[subStageID] = specialID; }
    // Fields laid over the table row of every wave of a sub-stage ("hp_fix", "damage_fix",
    // "finish_type", ...): for tests that need a gate fought quickly or a hero that falls.
    void setWaveFields(std::int64_t subStageID, nlohmann::json fields) { _waveFields[subStageID] = std::move(fields); }

    // The enter-stage reply of a sub-stage for the player, or nothing for an unknown sub-stage.
    std::optional<nlohmann::json> enterStageReply(const nlohmann::json& player, std::int64_t subStageID,
                                                  std::int64_t token) const;
    // The balance-accounts reply of the player's battle record.
    nlohmann::json balanceReply(const nlohmann::json& battle, bool win) const;

    // Every battle request received since the start, in arrival order: for tests that check
    // what was sent and how often.
    struct Request {
        std::string name;
        nlohmann::json data;
    };
    const std::vector<Request>& requests() const { return _requests; }
    // The received requests of that name, in arrival order.
    std::vector<nlohmann::json> requestsOf(std::string_view name) const;

private:
    std::optional<nlohmann::json> playerOf(Session& session, const char* what) const;
    void save(Session& session, nlohmann::json player);
    void send(Session& session, const char* name, const nlohmann::json& values);

    void onEnterStage(Session& session, const nlohmann::json& data);
    void onWaveComplete(Session& session, const nlohmann::json& data);
    void onPickItem(Session& session, const nlohmann::json& data);
    void onUseWarProp(Session& session, const nlohmann::json& data);
    void onStarComplete(Session& session, const nlohmann::json& data);
    void onJumpNewStage(Session& session, const nlohmann::json& data);
    void onReconnectData(Session& session, const nlohmann::json& data);
    void onCharacterDie(Session& session, const nlohmann::json& data);

    nlohmann::json loadout(const nlohmann::json& player) const;
    void settle(Session& session, nlohmann::json player, bool win);

    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    const ConfigMgr& _config;
    std::vector<Request> _requests;
    std::map<std::int64_t, std::int64_t> _specialGates;
    std::map<std::int64_t, nlohmann::json> _waveFields;
    std::function<nlohmann::json(const nlohmann::json& player)> _stageInfo;
    StaminaService* _stamina = nullptr;
};

} // namespace testserver
