#include "testserver/EquipService.h"

#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace testserver {

namespace {

constexpr int kWeaponPart = 5;
constexpr int kUpgradeMaterial = 13;
// Item kinds that are account values rather than bag items.
constexpr int kKindDiamonds = 1;
constexpr int kKindGold = 2;
constexpr int kKindPower = 3;

std::int64_t number(const nlohmann::json& record, const char* key, std::int64_t fallback = 0)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

const nlohmann::json* rowOf(const ConfigMgr& config, std::string_view table, std::int64_t id, bool server = true)
{
    const ConfigTable* rows = server ? config.getServerTable(table) : config.getClientTable(table);
    if (rows == nullptr) {
        return nullptr;
    }
    const auto found = rows->find(id);
    return found != rows->end() ? &found->second : nullptr;
}

nlohmann::json* findByUid(nlohmann::json& list, std::int64_t uid)
{
    for (nlohmann::json& entry : list) {
        if (number(entry, "uid", -1) == uid) {
            return &entry;
        }
    }
    return nullptr;
}

std::int64_t bagCount(const nlohmann::json& player, std::int64_t itemId)
{
    for (const nlohmann::json& item : player["bag"]) {
        if (number(item, "id") == itemId) {
            return number(item, "count");
        }
    }
    return 0;
}

// Adds (or with a negative count takes) bag items; an item at 0 leaves the bag.
void addToBag(nlohmann::json& player, std::int64_t itemId, std::int64_t count)
{
    nlohmann::json& bag = player["bag"];
    for (auto it = bag.begin(); it != bag.end(); ++it) {
        if (number(*it, "id") == itemId) {
            (*it)["count"] = number(*it, "count") + count;
            if (number(*it, "count") <= 0) {
                bag.erase(it);
            }
            return;
        }
    }
    if (count > 0) {
        bag.push_back({{"id", itemId}, {"count", count}});
    }
}

std::int64_t newUid(nlohmann::json& player)
{
    const std::int64_t uid = number(player, "nextUid", 1);
    player["nextUid"] = uid + 1;
    return uid;
}

// The lowest-id upgrade material of a part.
std::int64_t materialOf(const ConfigMgr& config, std::int64_t part)
{
    if (const ConfigTable* items = config.getServerTable("item")) {
        for (const auto& [id, row] : *items) {
            if (row.value("type", -1) == kUpgradeMaterial && row.value("type_sub", -1) == part) {
                return id;
            }
        }
    }
    return 0;
}

// The `item_equip_upgrade` row of a level, or nullptr.
const nlohmann::json* costOf(const ConfigMgr& config, std::int64_t level)
{
    if (const ConfigTable* rows = config.getServerTable("item_equip_upgrade")) {
        for (const auto& [id, row] : *rows) {
            if (row.value("level", -1) == level) {
                return &row;
            }
        }
    }
    return nullptr;
}

} // namespace

EquipService::EquipService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                           const ConfigMgr& config, Views views)
    : _router(router), _catalogue(catalogue), _store(store), _config(config), _views(std::move(views))
{
}

void EquipService::bind()
{
    using Handler = void (EquipService::*)(Session&, const nlohmann::json&);
    const std::pair<const char*, Handler> requests[] = {
        {"GS_PLAZA_EQUIP_REQ_C2S_MODIFY", &EquipService::onModify},
        {"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", &EquipService::onCompose},
        {"GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", &EquipService::onSelectHero},
        {"GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", &EquipService::onUnlockHero},
        {"GS_PLAZA_C2S_REQ_OPEN_CHEST", &EquipService::onOpenChest},
        {"GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", &EquipService::onGotoPlaza},
    };
    for (const auto& [name, handler] : requests) {
        const MsgBinding* binding = findMsgBinding(name);
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, handler](Session& session, const nlohmann::json& data) { (this->*handler)(session, data); });
    }
    for (const auto& [name, weapon] : {std::pair{"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", true},
                                       std::pair{"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", false}}) {
        const MsgBinding* binding = findMsgBinding(name);
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, weapon](Session& session, const nlohmann::json& data) { onUpgrade(session, data, weapon); });
    }
}

bool EquipService::ensureIds(nlohmann::json& player)
{
    bool changed = false;
    std::int64_t next = number(player, "nextUid", 1);
    for (const char* list : {"weapons", "equips"}) {
        for (const nlohmann::json& entry : player[list]) {
            next = std::max(next, number(entry, "uid", 0) + 1);
        }
    }
    for (const char* list : {"weapons", "equips"}) {
        for (nlohmann::json& entry : player[list]) {
            if (!entry.contains("uid")) {
                entry["uid"] = next++;
                changed = true;
            }
        }
    }
    if (number(player, "nextUid", 0) != next) {
        player["nextUid"] = next;
        changed = true;
    }
    if (!player.contains("worn") || !player["worn"].is_object()) {
        player["worn"] = nlohmann::json::object();
        if (!player["weapons"].empty()) {
            player["worn"]["0"] = player["weapons"][0]["uid"];
        }
        changed = true;
    }
    return changed;
}

std::optional<std::pair<std::int64_t, nlohmann::json>> EquipService::playerOf(Session& session, const char* request)
{
    const nlohmann::json& actor = session.values()["actor"];
    const std::int64_t actorId = actor.is_number_integer() ? actor.get<std::int64_t>() : 0;
    std::optional<nlohmann::json> player = actorId != 0 ? _store.player(actorId) : std::nullopt;
    if (!player) {
        serverError("EquipService: client %llu: %s before the lobby login; ignored",
                    static_cast<unsigned long long>(session.id()), request);
        return std::nullopt;
    }
    ensureIds(*player);
    return std::make_pair(actorId, std::move(*player));
}

void EquipService::send(Session& session, const std::string& name, const nlohmann::json& values)
{
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error("cannot send " + name);
    }
}

void EquipService::sendAccount(Session& session, const nlohmann::json& player)
{
    send(session, "GS_ActorVariable",
         {{"svariable", nlohmann::json::array({{{"btpropid", ActorProp::ACTOR_PROP_GOLD}, {"i64newvalue", player["gold"]}},
                                               {{"btpropid", ActorProp::ACTOR_PROP_DIAMONDS},
                                                {"i64newvalue", player["diamonds"]}},
                                               {{"btpropid", ActorProp::ACTOR_PROP_POWER},
                                                {"i64newvalue", player["power"]}}})}});
}

void EquipService::onModify(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a wear request");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t slot = number(data, "nequiptype", -1);
    const std::int64_t uid = number(data, "nuniqueid");
    const bool wear = number(data, "nmodifytype") != 0;
    if (slot < 0 || slot > 4) {
        serverError("EquipService: client %llu: wear request for slot %lld refused",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(slot));
        return;
    }
    const std::string key = std::to_string(slot);
    bool fits = false;
    if (wear) {
        if (slot == 0) {
            fits = findByUid(player["weapons"], uid) != nullptr;
        } else if (const nlohmann::json* piece = findByUid(player["equips"], uid)) {
            const nlohmann::json* row = rowOf(_config, "item_equip", number(*piece, "id"));
            fits = row != nullptr && row->value("part", -1) == slot;
        }
    }
    if (wear && fits) {
        player["worn"][key] = uid;
    } else if (!wear) {
        player["worn"].erase(key);
    } else {
        serverError("EquipService: client %llu: %lld cannot be worn in slot %lld",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(uid),
                    static_cast<long long>(slot));
    }
    _store.setPlayer(actorId, player);
    // The reply tells what the slot holds now.
    const nlohmann::json& worn = player["worn"];
    const bool holds = worn.contains(key);
    send(session, "GS_PLAZA_EQUIP_ACK_C2S_MODIFY",
         {{"nmodifytype", holds ? 1 : 0}, {"nequiptype", slot}, {"nuniqueid", holds ? worn[key] : nlohmann::json(0)}});
}

void EquipService::onUpgrade(Session& session, const nlohmann::json& data, bool weapon)
{
    auto found = playerOf(session, "an upgrade request");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t uid = number(data, "nuniqueid");
    nlohmann::json* item = findByUid(player[weapon ? "weapons" : "equips"], uid);
    const nlohmann::json* row = item != nullptr ? rowOf(_config, weapon ? "item_weapon" : "item_equip", number(*item, "id"))
                                                : nullptr;
    const std::int64_t level = item != nullptr ? std::max<std::int64_t>(1, number(*item, "level", 1)) : 0;
    const nlohmann::json* cost = costOf(_config, level);
    const std::int64_t part = weapon ? kWeaponPart : (row != nullptr ? row->value("part", 0) : 0);
    const std::int64_t material = materialOf(_config, part);
    int result = UpgradeOk;
    if (item == nullptr || row == nullptr) {
        result = BadUniqueId;
    } else if (row->value("can_upgrade", 1) == 0) {
        result = NotUpgradable;
    } else if (cost == nullptr || (row->contains("upgrade_limit") && level >= row->value("upgrade_limit", 0))) {
        result = MaxLevel;
    } else if (number(player, "level", 1) < cost->value("player_level_require", 0)) {
        result = LevelTooLow;
    } else if (number(player, "gold") < cost->value("coin_cost", 0)) {
        result = NoCoins;
    } else if (bagCount(player, material) < cost->value("material_cost", 0)) {
        result = NoMaterial;
    }
    if (result == UpgradeOk) {
        player["gold"] = number(player, "gold") - cost->value("coin_cost", 0);
        addToBag(player, material, -cost->value("material_cost", 0));
        (*item)["level"] = level + 1;
        _store.setPlayer(actorId, player);
        // The bag first: the reply then patches the fresh records.
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    const std::int64_t newLevel = item != nullptr ? number(*item, "level", 1) : 0;
    send(session, weapon ? "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE" : "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE",
         {{"nres", result}, {"nuniqueid", uid}, {"nlevel", newLevel}});
    serverInfo("EquipService: client %llu: upgrade of %lld answered %d, level %lld",
               static_cast<unsigned long long>(session.id()), static_cast<long long>(uid), result,
               static_cast<long long>(newLevel));
}

void EquipService::onCompose(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a merge request");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t uids[] = {number(data, "nuniqueid1"), number(data, "nuniqueid2"), number(data, "nuniqueid3")};
    nlohmann::json& equips = player["equips"];
    std::vector<const nlohmann::json*> pieces;
    for (std::int64_t uid : uids) {
        if (const nlohmann::json* piece = findByUid(equips, uid)) {
            pieces.push_back(piece);
        }
    }
    const bool distinct = uids[0] != uids[1] && uids[1] != uids[2] && uids[0] != uids[2];
    int result = ComposeOk;
    std::int64_t product = 0;
    if (pieces.size() != 3 || !distinct) {
        result = ComposeBadUniqueId;
    } else if (number(*pieces[0], "id") != number(*pieces[1], "id") || number(*pieces[1], "id") != number(*pieces[2], "id")) {
        result = NotAlike;
    } else {
        const nlohmann::json* row = rowOf(_config, "item_equip", number(*pieces[0], "id"));
        product = row != nullptr ? row->value("next_id", 0) : 0;
        if (product == 0 || rowOf(_config, "item_equip", product) == nullptr) {
            result = TopQuality;
        }
    }
    nlohmann::json reply = {{"nres", result}, {"nremoveuid1", uids[0]}, {"nremoveuid2", uids[1]}, {"nremoveuid3", uids[2]}};
    if (result == ComposeOk) {
        const nlohmann::json* row = rowOf(_config, "item_equip", product);
        const std::int64_t uid = newUid(player);
        const std::int64_t quality = row->value("color", 1);
        for (auto it = equips.begin(); it != equips.end();) {
            it = std::find(std::begin(uids), std::end(uids), number(*it, "uid")) != std::end(uids) ? equips.erase(it)
                                                                                                 : std::next(it);
        }
        equips.push_back({{"id", product}, {"level", 1}, {"quality", quality}, {"uid", uid}});
        nlohmann::json& worn = player["worn"];
        for (auto it = worn.begin(); it != worn.end();) {
            const std::int64_t wornUid = it->is_number_integer() ? it->get<std::int64_t>() : 0;
            it = std::find(std::begin(uids), std::end(uids), wornUid) != std::end(uids) ? worn.erase(it) : std::next(it);
        }
        _store.setPlayer(actorId, player);
        reply.update({{"ncfgid", product}, {"nuniqueid", uid}, {"nlevel", 1}, {"nquelity", quality}, {"nvalidsec", 0}});
    }
    send(session, "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE", reply);
}

void EquipService::onSelectHero(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a hero select");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    // Hero unique ids are positions in the owned list, counted from 1.
    const std::int64_t uid = number(data, "nherouniqueid");
    const nlohmann::json& heroes = player["heroes"];
    const bool owned = uid >= 1 && uid <= static_cast<std::int64_t>(heroes.size());
    const nlohmann::json heroId = owned ? heroes[static_cast<std::size_t>(uid - 1)] : nlohmann::json(0);
    if (owned) {
        player["currentHero"] = heroId;
        _store.setPlayer(actorId, player);
    }
    send(session, "GS_PLAZA_HERO_ACK_S2C_SELECT_HERO",
         {{"nres", owned ? HeroOk : BadHero}, {"nheroid", heroId}, {"nherouniqueid", owned ? uid : 0}});
}

void EquipService::onUnlockHero(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a hero unlock");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t heroId = number(data, "nheroid");
    nlohmann::json& heroes = player["heroes"];
    const nlohmann::json* row = rowOf(_config, "unit_hero", heroId, false);
    int result = CannotPay;
    if (row == nullptr) {
        result = BadHero;
    } else if (std::find(heroes.begin(), heroes.end(), heroId) != heroes.end()) {
        result = AlreadyOwned;
    } else {
        // The first of the hero's unlock ways ("kind:a:b") that the player can pay.
        for (const nlohmann::json& way : row->value("unlock", nlohmann::json::array())) {
            long long kind = -1;
            long long a = 0;
            long long b = 0;
            if (!way.is_string() || std::sscanf(way.get<std::string>().c_str(), "%lld:%lld:%lld", &kind, &a, &b) != 3) {
                continue;
            }
            if (kind == 0) {
                result = HeroOk;
            } else if (kind == 1 && number(player, "diamonds") >= a) {
                player["diamonds"] = number(player, "diamonds") - a;
                result = HeroOk;
            } else if (kind == 4 && bagCount(player, a) >= b) {
                addToBag(player, a, -b);
                result = HeroOk;
            }
            if (result == HeroOk) {
                break;
            }
        }
    }
    std::int64_t uid = 0;
    if (result == HeroOk) {
        heroes.push_back(heroId);
        uid = static_cast<std::int64_t>(heroes.size());
        _store.setPlayer(actorId, player);
        // The new hero's list comes before the reply that names it.
        send(session, "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", _views.heroes(player));
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    send(session, "GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", result}, {"nheroid", heroId}, {"nuniqueid", uid}});
}

void EquipService::onOpenChest(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a chest request");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t stageId = number(data, "nmainstageid");
    const std::int64_t index = number(data, "nchestindex", -1);
    nlohmann::json& chapters = player["chapters"];
    const std::int64_t completed = number(player, "openChapter");
    const std::int64_t progress = number(player, "chapterProgress");
    nlohmann::json* chapter = nullptr;
    std::int64_t position = 0;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        if (number(chapters[i], "id") == stageId) {
            chapter = &chapters[i];
            position = static_cast<std::int64_t>(i) + 1;
            break;
        }
    }
    const bool reached = chapter != nullptr && index >= 0 && index < 8 &&
                         (position <= completed || (position == completed + 1 && index < progress));
    const std::int64_t bits = chapter != nullptr ? number(*chapter, "chests") : 0;
    nlohmann::json reply = {{"nmainstageid", stageId}, {"nchestindex", index}, {"nres", 1}, {"nitemarrsize", 0}};
    if (!reached || ((bits >> index) & 1) == 0) {
        send(session, "GS_PLAZA_C2S_ACK_OPEN_CHEST", reply);
        return;
    }
    (*chapter)["chests"] = bits & ~(std::int64_t{1} << index);
    // The chest gives the first-pass rewards of its sub-stage.
    std::int64_t subStage = _config.getClientInt("stage", stageId, "start_battle").value_or(0);
    for (std::int64_t step = 0; step < index && subStage != 0; ++step) {
        subStage = _config.getServerInt("stage_battle", subStage, "next_battle").value_or(0);
    }
    nlohmann::json items = nlohmann::json::array();
    const nlohmann::json* cells = subStage != 0 ? _config.getClientProp("stage_battle", subStage, "firstpass_reward_show")
                                                : nullptr;
    for (const nlohmann::json& cell : cells != nullptr && cells->is_array() ? *cells : nlohmann::json::array()) {
        long long goods = 0;
        long long count = 0;
        if (!cell.is_string() || std::sscanf(cell.get<std::string>().c_str(), "%lld|%lld", &goods, &count) != 2 ||
            goods == 0 || count <= 0 || items.size() == 10) {
            continue;
        }
        const nlohmann::json* item = rowOf(_config, "item", goods, false);
        const int kind = item != nullptr ? item->value("type", 0) : 0;
        if (kind == kKindDiamonds) {
            player["diamonds"] = number(player, "diamonds") + count;
        } else if (kind == kKindGold) {
            player["gold"] = number(player, "gold") + count;
        } else if (kind == kKindPower) {
            player["power"] = number(player, "power") + count;
        } else {
            addToBag(player, goods, count);
        }
        items.push_back({{"nid", goods}, {"nnum", count}});
    }
    _store.setPlayer(actorId, player);
    reply.update({{"nres", 0}, {"nitemarrsize", items.size()}, {"nitemarr", items}});
    send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
    sendAccount(session, player);
    send(session, "GS_NOR_S2C_STAGE_INFO", _views.stageInfo(player));
    send(session, "GS_PLAZA_C2S_ACK_OPEN_CHEST", reply);
}

void EquipService::recordWin(nlohmann::json& player, std::int64_t stageId)
{
    nlohmann::json& chapters = player["chapters"];
    const std::int64_t completed = number(player, "openChapter");
    if (completed < 0 || completed >= static_cast<std::int64_t>(chapters.size()) ||
        number(chapters[static_cast<std::size_t>(completed)], "id") != stageId) {
        return;
    }
    nlohmann::json& chapter = chapters[static_cast<std::size_t>(completed)];
    chapter["chests"] = 0x1F; // five sub-stages, each chest earned on first pass
    player["openChapter"] = completed + 1;
    player["chapterProgress"] = 0;
}

void EquipService::onGotoPlaza(Session& session, const nlohmann::json&)
{
    auto found = playerOf(session, "a return to the lobby");
    if (!found) {
        return;
    }
    send(session, "GS_NOR_S2C_STAGE_INFO", _views.stageInfo(found->second));
    send(session, "GS_NOR_S2C_INIT_COMPALTE", {{"btreson", 0}});
}

} // namespace testserver
