#pragma once

#include "testserver/LobbyReplies.h"

#include <nlohmann/json.hpp>

#include <cstdint>

class ConfigMgr;

namespace testserver {

// The shop: one tab of tools from the item table, sold for coins, and of the lasting war props,
// sold for diamonds, and one offer of diamonds for real money; each offer is named and
// described by its goods' row of the client's item table. A purchase checks and takes the
// price and gives the goods, then tells the client by the account's variable update, the bag,
// a reward tip, the offer's buy record and the purchase tip; a real-money purchase only gets
// an order record: paying it is not played here, so it never gives anything.
class ShopService {
public:
    // Purchase tips of the shop (the client's table of texts).
    static constexpr int kTipSuccess = 0;
    static constexpr int kTipNoDiamonds = 2;
    static constexpr int kTipNoGold = 3;
    static constexpr int kTipNoSuchOffer = 12;

    ShopService(LobbyReplies& replies, const ConfigMgr& config);

    void bind(MessageRouter& router);
    // The goods list message of the shop.
    const nlohmann::json& goodsList() const { return _goodsList; }
    // The buy records of a player state.
    static nlohmann::json privateData(const nlohmann::json& player);
    // The offer of a record id, or nullptr.
    const nlohmann::json* offer(std::int64_t rid) const;

private:
    void onBuy(Session& session, const nlohmann::json& data);
    void onRmbBuy(Session& session, const nlohmann::json& data);

    LobbyReplies& _replies;
    nlohmann::json _goodsList;
    std::int64_t _orders = 0;
};

} // namespace testserver
