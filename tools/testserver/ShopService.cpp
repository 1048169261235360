#include "testserver/ShopService.h"

#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <charconv>

namespace testserver {

namespace {

constexpr std::int64_t kFirstRid = 100;
constexpr std::int64_t kRmbRid = 900;

} // namespace

ShopService::ShopService(LobbyReplies& replies, const ConfigMgr& config) : _replies(replies)
{
    // Tools (item types 9 to 13) of the item table, sold for coins.
    nlohmann::json goods = nlohmann::json::array();
    if (const ConfigTable* items = config.getServerTable("item")) {
        int index = 0;
        for (const auto& [id, row] : *items) {
            const int type = row.value("type", 0);
            if (type < 9 || type > 13) {
                continue;
            }
            goods.push_back({{"utagid", 1},
                             {"nrid", kFirstRid + index},
                             {"btquality", 1},
                             {"ngoodsid", id},
                             {"npicid", id},
                             {"sindex", index},
                             {"sboundcount", 1},
                             {"btdiscount", 100},
                             {"btpricetype", MALL_PRICETYPE::MALL_PRICETYPE_GOLD},
                             {"npricenums", 100 * (index + 1)}});
            if (++index == 4) {
                break;
            }
        }
    }
    goods.push_back({{"utagid", 2},
                     {"nrid", kRmbRid},
                     {"sztitle", "钻石"},
                     {"btquality", 2},
                     {"ngoodsid", 0},
                     {"sboundcount", 60},
                     {"btdiscount", 100},
                     {"btpricetype", MALL_PRICETYPE::MALL_PRICETYPE_RMB},
                     {"npricenums", 6}});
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

const nlohmann::json* ShopService::offer(std::int64_t rid) const
{
    for (const nlohmann::json& good : _goodsList["data2"]) {
        if (stateNumber(good, "nrid") == rid) {
            return &good;
        }
    }
    return nullptr;
}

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
    if (good == nullptr || stateNumber(*good, "btpricetype") == MALL_PRICETYPE::MALL_PRICETYPE_RMB) {
        tip = kTipNoSuchOffer;
    } else {
        const bool diamonds = stateNumber(*good, "btpricetype") == MALL_PRICETYPE::MALL_PRICETYPE_DIAMONDS;
        const char* purse = diamonds ? "diamonds" : "gold";
        const std::int64_t price = stateNumber(*good, "npricenums");
        if (stateNumber(player, purse) < price) {
            tip = diamonds ? kTipNoDiamonds : kTipNoGold;
        } else {
            player[purse] = stateNumber(player, purse) - price;
            Grant grant;
            grant.goods.emplace_back(stateNumber(*good, "ngoodsid"), std::max<std::int64_t>(1, stateNumber(*good, "sboundcount")));
            LobbyReplies::apply(player, grant);
            nlohmann::json& records = player["shopRecords"];
            const std::string key = std::to_string(rid);
            const std::int64_t count = stateNumber(records, key.c_str()) + 1;
            records[key] = count;
            _replies.store(actorId, player);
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
    const std::string order = "T" + std::to_string(found->first % 100000000) + "-" + std::to_string(++_orders);
    serverInfo("ShopService: client %llu: order %s for offer %lld; the payment is not played here",
               static_cast<unsigned long long>(session.id()), order.c_str(), static_cast<long long>(rid));
    _replies.send(session, "GS_MallRmbOrder", {{"nrid", rid}, {"szorder", order}, {"nrmb", stateNumber(*good, "npricenums")}});
}

} // namespace testserver
