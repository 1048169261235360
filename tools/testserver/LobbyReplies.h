#pragma once

#include "testserver/Catalogue.h"
#include "testserver/MessageRouter.h"
#include "testserver/PlayerStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ConfigMgr;

namespace testserver {

// What the shop, the mailbox and the sign-in give: coins, diamonds and items by goods id
// (the item table's kind of a goods id says whether it is an account value or a bag item).
struct Grant {
    std::int64_t gold = 0;
    std::int64_t diamonds = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> goods; // (goods id, count)
    bool empty() const { return gold == 0 && diamonds == 0 && goods.empty(); }
};

// The shared side of the lobby's request services: sending by name, the player of a
// session, and a grant written into the player state and told to the client as the other
// units hear of it: the account's variable update, the whole bag and a reward tip.
class LobbyReplies {
public:
    // The bag's all-things message of a player state.
    using BagMessage = std::function<nlohmann::json(const nlohmann::json& player)>;

    LobbyReplies(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store, const ConfigMgr& config,
                 BagMessage bag)
        : _router(router), _catalogue(catalogue), _store(store), _config(config), _bag(std::move(bag))
    {
    }

    void send(Session& session, const std::string& name, const nlohmann::json& values) const;
    // The session's actor id and state; nothing (with a log line) before its lobby login.
    std::optional<std::pair<std::int64_t, nlohmann::json>> player(Session& session, const char* service) const;
    void store(std::int64_t actorId, nlohmann::json player) const { _store.setPlayer(actorId, std::move(player)); }

    // Adds the grant to the player state: goods of the diamond, gold and stamina kinds of the
    // client's item table go to those account values, every other goods to the bag. True when
    // an account value moved.
    bool apply(nlohmann::json& player, const Grant& grant) const;
    // The goods id of the coins: the first gold row of the client's item table (0 without one).
    std::int64_t goldGoodsId() const;
    // The variable update of coins, diamonds and stamina (when the change moved them), the bag and the
    // reward tip of the grant.
    void tell(Session& session, const nlohmann::json& player, const Grant& grant, bool currencyChanged) const;

private:
    MessageRouter& _router;
    const Catalogue& _catalogue;
    PlayerStore& _store;
    const ConfigMgr& _config;
    BagMessage _bag;
};

// A whole number of a player state's object, or the fallback.
std::int64_t stateNumber(const nlohmann::json& object, const char* key, std::int64_t fallback = 0);

} // namespace testserver
