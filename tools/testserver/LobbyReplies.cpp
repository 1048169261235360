/*
 * Finds the player state behind a session, changes it by a Grant and tells the client the result.
 * The methods fit together in one order: player() hands out a copy of the state, apply() changes
 * that copy, store() writes it back, and tell() reports it, taking apply()'s result as its
 * currencyChanged. apply() touches only the JSON it is given, so a change that is not stored
 * afterwards is lost.
 */
#include "testserver/LobbyReplies.h"

#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <stdexcept>

namespace testserver {

namespace {

// Item kinds of the client's item table that are account values rather than bag items.
constexpr int kKindDiamonds = 1;
constexpr int kKindGold = 2;
constexpr int kKindPower = 3;

} // namespace

// A missing key, a non-object and a value of another type all give the fallback; a floating-point
// 5.0 counts as another type, so it is not read as 5.
std::int64_t stateNumber(const nlohmann::json& object, const char* key, std::int64_t fallback)
{
    if (!object.is_object()) {
        return fallback;
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

void LobbyReplies::send(Session& session, const std::string& name, const nlohmann::json& values) const
{
    // An empty result from the catalogue and a refusal by the router end the same way, in an
    // exception, so code after a send() runs only if the message was accepted.
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error("cannot send " + name);
    }
}

std::optional<std::pair<std::int64_t, nlohmann::json>> LobbyReplies::player(Session& session,
                                                                            const char* service) const
{
    const nlohmann::json& actor = session.values()["actor"];
    // Id 0 stands for no login: a session without an integer "actor" value gets it, and the store
    // is then not asked at all.
    const std::int64_t actorId = actor.is_number_integer() ? actor.get<std::int64_t>() : 0;
    std::optional<nlohmann::json> state = actorId != 0 ? _store.player(actorId) : std::nullopt;
    if (!state) {
        serverError("%s: client %llu: request before the lobby login; ignored", service,
                    static_cast<unsigned long long>(session.id()));
        return std::nullopt;
    }
    return std::make_pair(actorId, std::move(*state));
}

std::int64_t LobbyReplies::goldGoodsId() const
{
    if (const ConfigTable* items = _config.getClientTable("item")) {
        // The first match in the table's own iteration order wins, so with several gold rows the
        // later ones are ignored.
        for (const auto& [id, row] : *items) {
            if (row.value("type", 0) == kKindGold) {
                return id;
            }
        }
    }
    return 0;
}

bool LobbyReplies::apply(nlohmann::json& player, const Grant& grant) const
{
    bool accountChanged = grant.gold != 0 || grant.diamonds != 0;
    player["gold"] = stateNumber(player, "gold") + grant.gold;
    player["diamonds"] = stateNumber(player, "diamonds") + grant.diamonds;
    // This reference stays valid while keys such as "power" are added to player below, because
    // nlohmann::json keeps object members in a std::map.
    nlohmann::json& bag = player["bag"];
    if (!bag.is_array()) {
        bag = nlohmann::json::array();
    }
    const ConfigTable* items = _config.getClientTable("item");
    for (const auto& [id, count] : grant.goods) {
        // Without the item table the iterator is a placeholder that is never compared or read;
        // kind becomes 0 and the goods land in the bag. An id missing from the table ends the same
        // way.
        const auto row = items != nullptr ? items->find(id) : ConfigTable::const_iterator();
        const int kind = items != nullptr && row != items->end() ? row->second.value("type", 0) : 0;
        const char* value = kind == kKindDiamonds ? "diamonds"
                            : kind == kKindGold   ? "gold"
                            : kind == kKindPower  ? "power"
                                                  : nullptr;
        if (value != nullptr) {
            // Adds on top of the grant's own amounts: gold 10 in the grant plus a gold-kind goods
            // entry of 50 raises the account by 60.
            player[value] = stateNumber(player, value) + count;
            accountChanged = accountChanged || count != 0;
            continue;
        }
        bool found = false;
        for (nlohmann::json& item : bag) {
            if (stateNumber(item, "id") == id) {
                // An entry without a count stands for one piece, so granting 3 makes it 4.
                item["count"] = stateNumber(item, "count", 1) + count;
                found = true;
                break;
            }
        }
        // Because the new entry goes straight into the bag, a second grant line with the same id
        // finds it and adds to it instead of creating a duplicate.
        if (!found) {
            bag.push_back({{"id", id}, {"count", count}});
        }
    }
    return accountChanged;
}

void LobbyReplies::tell(Session& session, const nlohmann::json& player, const Grant& grant,
                        bool currencyChanged) const
{
    if (currencyChanged) {
        send(session, "GS_ActorVariable",
             {{"svariable", nlohmann::json::array({{{"btpropid", ActorProp::ACTOR_PROP_GOLD},
                                                    {"i64newvalue", stateNumber(player, "gold")}},
                                                   {{"btpropid", ActorProp::ACTOR_PROP_DIAMONDS},
                                                    {"i64newvalue", stateNumber(player, "diamonds")}},
                                                   {{"btpropid", ActorProp::ACTOR_PROP_POWER},
                                                    {"i64newvalue", stateNumber(player, "power")}}})}});
    }
    // Sent even for an empty grant, so tell() also serves changes that only took something from
    // the player; only the reward tip is left out then.
    send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _bag(player));
    if (grant.empty()) {
        return;
    }
    nlohmann::json goods = nlohmann::json::array();
    for (const auto& [id, count] : grant.goods) {
        goods.push_back({{"sgoodsid", id}, {"sgoodsnum", count}});
    }
    send(session, "GS_RewardTips",
         {{"bttype", 0}, {"ngold", grant.gold}, {"ndiamonds", grant.diamonds},
          {"urewardgoodsitemcount", goods.size()}, {"goodslist", goods}});
}

} // namespace testserver
