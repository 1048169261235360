/*
 * Sells the lobby's offers and counts what a player has bought of each. The goods list is built
 * once, in the constructor, from the server and client item tables; the list message and both
 * request handlers read that same list, so a purchase is charged at the listed price. A purchase
 * for coins or diamonds edits the player state, stores it and then answers the client. A
 * real-money request leaves the player state alone and is answered with an order. bind must run
 * before requests can reach the handlers.
 */
#include "testserver/ShopService.h"

#include "testserver/ItemText.h"
#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <charconv>

namespace testserver {

namespace {

constexpr std::int64_t kFirstRid = 100;
// Counted record ids run up from 100 and must stay below this one: offer() returns the first
// match, so a counted offer with id 900 would hide the real-money offer.
constexpr std::int64_t kRmbRid = 900;
constexpr std::int64_t kWarPropPrice = 20;
// Widths of the offer's name and description fields.
constexpr std::size_t kTitleBytes = 32;
constexpr std::size_t kDescriptionBytes = 128;
// Item kinds of the item table.
constexpr int kKindDiamonds = 1;
constexpr int kKindWarProp = 11;

} // namespace

// Either item table may be absent. Without the server table the list holds the real-money offer
// alone; without the client table offers carry no title or description, and no war prop is listed.
ShopService::ShopService(LobbyReplies& replies, const ConfigMgr& config) : _replies(replies)
{
    const ConfigTable* shown = config.getClientTable("item");
    // An offer's name and description are its goods' row of the client's item table.
    const auto offer = [&](std::int64_t tag, std::int64_t rid, std::int64_t goodsId, std::int64_t count,
                           int priceType, std::int64_t price) {
        // The index is the record id less 100, so id 102 gets index 2. This matches the place in
        // the list as long as ids are handed out without gaps.
        nlohmann::json good = {{"utagid", tag},
                               {"nrid", rid},
                               {"btquality", 1},
                               {"ngoodsid", goodsId},
                               {"npicid", goodsId},
                               {"sindex", rid - kFirstRid},
                               {"sboundcount", count},
                               {"btdiscount", 100},
                               {"btpricetype", priceType},
                               {"npricenums", price}};
        // The default iterator is a placeholder for a missing client table; the null test below
        // comes first, so it is never compared.
        const auto row = shown != nullptr ? shown->find(goodsId) : ConfigTable::const_iterator();
        if (shown != nullptr && row != shown->end()) {
            good["sztitle"] = fitText(row->second.value("item", ""), kTitleBytes);
            good["szdes"] = fitText(row->second.value("description", ""), kDescriptionBytes);
        }
        return good;
    };
    nlohmann::json goods = nlohmann::json::array();
    std::int64_t rid = kFirstRid;
    if (const ConfigTable* items = config.getServerTable("item")) {
        // Tools (item types 9 to 13, war props aside) for coins.
        int tools = 0;
        // The first four matching rows are taken and priced 100, 200, 300 and 400 by their turn,
        // whatever the item is. A row without a type reads as 0 and is passed over.
        for (const auto& [id, row] : *items) {
            const int type = row.value("type", 0);
            if (type < 9 || type > 13 || type == kKindWarProp) {
                continue;
            }
            goods.push_back(offer(1, rid, id, 1, MALL_PRICETYPE::MALL_PRICETYPE_GOLD, 100 * (tools + 1)));
            ++rid;
            if (++tools == 4) {
                break;
            }
        }
        // Every war prop that never runs out, for diamonds: the war-prop purchase pop-up lists them.
        for (const auto& [id, row] : *items) {
            // The kind is read from the server row and the lasting time from the client row, so an
            // item needs both. A client row without a time reads as 0, not -1, and is left out.
            const auto client = shown != nullptr ? shown->find(id) : ConfigTable::const_iterator();
            if (row.value("type", 0) == kKindWarProp && shown != nullptr && client != shown->end()
                && client->second.value("time", 0) == -1) {
                goods.push_back(offer(1, rid, id, 1, MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS, kWarPropPrice));
                ++rid;
            }
        }
    }
    // Diamonds for real money: named by the first diamond row.
    std::int64_t diamond = 0;
    if (shown != nullptr) {
        for (const auto& [id, row] : *shown) {
            if (row.value("type", 0) == kKindDiamonds) {
                diamond = id;
                break;
            }
        }
    }
    // The diamond id goes in first because the title and description are looked up by it; only
    // then is the goods id cleared.
    nlohmann::json rmb = offer(2, kRmbRid, diamond, 60, MALL_PRICETYPE::MALL_PRICETYPE_RMB, 6);
    rmb["btquality"] = 2;
    rmb["ngoodsid"] = 0; // paying is not played here, so the offer gives nothing
    rmb["npicid"] = 0;
    // The id formula would give 900 - 100 = 800 here. The list size continues the run instead:
    // after four tools and two war props the index is 6.
    rmb["sindex"] = goods.size();
    goods.push_back(rmb);
    // The uid of a tab is the utagid its offers carry: 1 for tools and war props, 2 for the
    // real-money offer.
    _goodsList = {{"data1", nlohmann::json::array({{{"uid", 1}, {"usortid", 1}, {"szname", "道具"}},
                                                   {{"uid", 2}, {"usortid", 2}, {"szname", "钻石"}}})},
                  {"data2", goods}};
}

nlohmann::json ShopService::privateData(const nlohmann::json& player)
{
    nlohmann::json records = nlohmann::json::array();
    const auto found = player.find("shopRecords");
    if (found != player.end() && found->is_object()) {
        for (const auto& [key, count] : found->items()) {
            std::int64_t rid = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), rid);
            // The whole key has to be a number: "101" becomes record 101, while "10x" stops before
            // its end and is skipped.
            if (error != std::errc() || end != key.data() + key.size()) {
                continue;
            }
            records.push_back({{"nid", rid},
                               {"btidtype", 0},
                               {"nbuycount", count.is_number_integer() ? count.get<std::int64_t>() : 0},
                               {"nnextbuytime", 0}});
        }
    }
    return {{"data", records}};
}

// The pointer leads into _goodsList, which does not change after construction, so it stays valid
// for the life of the service.
const nlohmann::json* ShopService::offer(std::int64_t rid) const
{
    for (const nlohmann::json& good : _goodsList["data2"]) {
        if (stateNumber(good, "nrid") == rid) {
            return &good;
        }
    }
    return nullptr;
}

// The handlers capture this, so the service must live as long as the router may call them.
void ShopService::bind(MessageRouter& router)
{
    const MsgBinding* buy = findMsgBinding("GS_MallBuy");
    router.handle("GS_MallBuy", native::MsgIds{buy->root, buy->main, buy->sub},
                  [this](Session& session, const nlohmann::json& data) { onBuy(session, data); });
    const MsgBinding* rmb = findMsgBinding("GS_MallRMBBuy");
    router.handle("GS_MallRMBBuy", native::MsgIds{rmb->root, rmb->main, rmb->sub},
                  [this](Session& session, const nlohmann::json& data) { onRmbBuy(session, data); });
}

void ShopService::onBuy(Session& session, const nlohmann::json& data)
{
    auto found = _replies.player(session, "ShopService");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t rid = stateNumber(data, "nrid");
    const nlohmann::json* good = offer(rid);
    int tip = kTipSuccess;
    // A real-money offer is refused here like an unknown id; otherwise its price of 6 would be
    // charged in gold by the purse choice below.
    if (good == nullptr || stateNumber(*good, "btpricetype") == MALL_PRICETYPE::MALL_PRICETYPE_RMB) {
        tip = kTipNoSuchOffer;
    } else {
        const bool diamonds = stateNumber(*good, "btpricetype") == MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS;
        const char* purse = diamonds ? "diamonds" : "gold";
        const std::int64_t price = stateNumber(*good, "npricenums");
        // A purse that holds exactly the price is enough and ends at 0.
        if (stateNumber(player, purse) < price) {
            tip = diamonds ? kTipNoDiamonds : kTipNoGold;
        } else {
            player[purse] = stateNumber(player, purse) - price;
            Grant grant;
            grant.goods.emplace_back(stateNumber(*good, "ngoodsid"), std::max<std::int64_t>(1, stateNumber(*good, "sboundcount")));
            (void)_replies.apply(player, grant);
            // On a first purchase this creates an empty entry, and the assignment by key below
            // turns it into an object. Keys are record ids as text, the form privateData parses
            // back.
            nlohmann::json& records = player["shopRecords"];
            const std::string key = std::to_string(rid);
            const std::int64_t count = stateNumber(records, key.c_str()) + 1;
            records[key] = count;
            // The new state is stored before the client hears of it, so the messages report a
            // purchase that is already recorded.
            _replies.store(actorId, player);
            // The account update is asked for outright, because the price has left the purse
            // whatever the grant itself changed.
            _replies.tell(session, player, grant, true);
            _replies.send(session, "GS_MallUpDatePrivateData",
                          {{"nid", rid}, {"btidtype", 0}, {"nbuycount", count}, {"nnextbuytime", 0}});
        }
    }
    serverInfo("ShopService: client %llu: actor %lld buys offer %lld: tip %d", static_cast<unsigned long long>(session.id()),
               static_cast<long long>(actorId), static_cast<long long>(rid), tip);
    _replies.send(session, "GS_MallTips", {{"stipsid", tip}});
}

void ShopService::onRmbBuy(Session& session, const nlohmann::json& data)
{
    auto found = _replies.player(session, "ShopService");
    if (!found) {
        return;
    }
    const std::int64_t rid = stateNumber(data, "nrid");
    const nlohmann::json* good = offer(rid);
    if (good == nullptr || stateNumber(*good, "btpricetype") != MALL_PRICETYPE::MALL_PRICETYPE_RMB) {
        _replies.send(session, "GS_MallTips", {{"stipsid", kTipNoSuchOffer}});
        return;
    }
    // The order number joins the last eight digits of the actor id, without leading zeros, to a
    // counter shared by all players: actor 1234567890 with the first order gives T34567890-1. The
    // counter starts again with a new service object.
    const std::string order = "T" + std::to_string(found->first % 100000000) + "-" + std::to_string(++_orders);
    serverInfo("ShopService: client %llu: order %s for offer %lld; the payment is not played here",
               static_cast<unsigned long long>(session.id()), order.c_str(), static_cast<long long>(rid));
    _replies.send(session, "GS_MallRmbOrder", {{"nrid", rid}, {"szorder", order}, {"nrmb", stateNumber(*good, "npricenums")}});
}

} // namespace testserver
