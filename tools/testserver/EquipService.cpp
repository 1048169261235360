/*
 * Answers the lobby requests about gear, heroes, war props, guides and chests by editing the
 * player's stored JSON state. bind() routes each request to a handler, which takes a copy of the
 * player from playerOf(), checks the request against the design tables, changes the copy, writes
 * it back to the store and then sends the replies. Where a bag or account message is sent as well,
 * it goes out before the reply. Refused requests mostly get a result code or the unchanged value,
 * while some malformed ones are only logged. A change that is not passed to setPlayer() is lost
 * with the copy.
 */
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

// The `type_sub` of the upgrade material for weapons. It is no wear slot: onModify() accepts slots
// 0 to 4 only.
constexpr int kWeaponPart = 5;
constexpr int kWeaponMain = 2; // weapon kind of the main weapons, worn in slot 0
// The `type` of upgrade materials in the item table; `type_sub` then tells which part they serve.
constexpr int kUpgradeMaterial = 13;
// Item kinds that are account values rather than bag items.
constexpr int kKindDiamonds = 1;
constexpr int kKindGold = 2;
constexpr int kKindPower = 3;
// Unlike the three kinds above, war props lie in the bag: onSetWarProp() and warPropOf() both look
// for a bag count.
constexpr int kKindWarProp = 11;
// Unlock ways of the design tables ("kind:value:count") and the request's unlock types.
constexpr long long kWayDiamonds = 1;
// For this way the value is the item id of the pieces and the count is how many are needed; for
// the diamond way the value is the price.
constexpr long long kWayPieces = 4;
// The request numbers its ways differently from the tables: request type 0 pays by table kind 1,
// and request type 1 by table kind 4.
constexpr std::int64_t kUnlockByDiamonds = 0;
constexpr std::int64_t kUnlockByPieces = 1;
constexpr std::int64_t kGuideEquip = 1;
constexpr std::int64_t kGuideChest = 2;

// Reads an integer field and gives the fallback when the field is missing or holds another type,
// such as "5" or 5.0. A record that is no object also gives the fallback, so handlers can read
// request data without checking its shape first.
std::int64_t number(const nlohmann::json& record, const char* key, std::int64_t fallback = 0)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

// The result points into the configuration's table and is no copy. Null stands for a missing table
// as well as a missing row, and callers treat both as an unknown id. Pass `server` as false for
// the client's version of a table, which can hold other columns.
const nlohmann::json* rowOf(const ConfigMgr& config, std::string_view table, std::int64_t id, bool server = true)
{
    const ConfigTable* rows = server ? config.getServerTable(table) : config.getClientTable(table);
    if (rows == nullptr) {
        return nullptr;
    }
    const auto found = rows->find(id);
    return found != rows->end() ? &found->second : nullptr;
}

// An entry without a uid reads as -1, so a request that leaves its uid out (read as 0) does not
// match it. The pointer leads into the list, so adding or erasing entries makes it invalid.
nlohmann::json* findByUid(nlohmann::json& list, std::int64_t uid)
{
    for (nlohmann::json& entry : list) {
        if (number(entry, "uid", -1) == uid) {
            return &entry;
        }
    }
    return nullptr;
}

// Needs a player with a "bag" field, because reading a missing key of a const JSON object is not
// allowed. An item that is not in the bag counts as 0.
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
                // The return below has to follow at once, since erasing makes the loop's iterator
                // invalid. The method does not report a shortage, so callers compare bagCount()
                // with the price before they take items.
                bag.erase(it);
            }
            return;
        }
    }
    // Taking an item the bag does not hold changes nothing.
    if (count > 0) {
        bag.push_back({{"id", itemId}, {"count", count}});
    }
}

// The counter only moves forward, so the uid of a merged piece is not given out again. With
// nextUid at 7 the caller gets 7 and 8 is kept for the next item. The caller has to store the
// player, or the same uid comes up again.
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
    // No item has id 0 in a bag filled by the tables' ids, so a part without material ends in
    // NoMaterial whenever the cost asks for some.
    return 0;
}

// The `item_equip_upgrade` row of a level, or nullptr.
const nlohmann::json* costOf(const ConfigMgr& config, std::int64_t level)
{
    // Rows are matched by their `level` column, not by their id. No row for a level means that no
    // upgrade leads on from it.
    if (const ConfigTable* rows = config.getServerTable("item_equip_upgrade")) {
        for (const auto& [id, row] : *rows) {
            if (row.value("level", -1) == level) {
                return &row;
            }
        }
    }
    return nullptr;
}

// The first `unlock` way of a row with that kind, as (value, count).
std::optional<std::pair<long long, long long>> wayOf(const nlohmann::json& row, long long wanted)
{
    const auto ways = row.find("unlock");
    if (ways == row.end() || !ways->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& way : *ways) {
        long long kind = -1;
        long long value = 0;
        long long count = 0;
        // Each way must parse into three numbers. With 1 wanted, "1:300:0" gives (300, 0), while
        // "1:300" yields two numbers and is passed over.
        if (way.is_string() && std::sscanf(way.get<std::string>().c_str(), "%lld:%lld:%lld", &kind, &value, &count) == 3 &&
            kind == wanted) {
            return std::make_pair(value, count);
        }
    }
    return std::nullopt;
}

} // namespace

EquipService::EquipService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                           const ConfigMgr& config, Views views)
    : _router(router), _catalogue(catalogue), _store(store), _config(config), _views(std::move(views))
{
}

// The routes keep `this`, so the service has to live as long as the router may call them. A
// request name added here also needs an entry in the message bindings, which supply the ids it is
// routed by.
void EquipService::bind()
{
    using Handler = void (EquipService::*)(Session&, const nlohmann::json&);
    const std::pair<const char*, Handler> requests[] = {
        {"GS_PLAZA_EQUIP_REQ_C2S_MODIFY", &EquipService::onModify},
        {"GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", &EquipService::onSubWeaponUpgrade},
        {"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", &EquipService::onCompose},
        {"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", &EquipService::onUnlockWeapon},
        {"GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", &EquipService::onSetWarProp},
        {"GS_PLAZA_C2S_NOR_TEACH_COMPLATE", &EquipService::onGuideDone},
        {"GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", &EquipService::onSelectHero},
        {"GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", &EquipService::onUnlockHero},
        {"GS_PLAZA_C2S_REQ_OPEN_CHEST", &EquipService::onOpenChest},
        {"GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO", &EquipService::onGotoPlaza},
    };
    // The handler is copied into the lambda because the request table is a local that ends with
    // bind(); a reference to it would dangle by the time a message arrives.
    for (const auto& [name, handler] : requests) {
        const MsgBinding* binding = findMsgBinding(name);
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, handler = handler](Session& session, const nlohmann::json& data) { (this->*handler)(session, data); });
    }
    // Both upgrade requests share one handler; the flag chooses the list, the design table and the
    // reply name.
    for (const auto& [name, weapon] : {std::pair{"GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", true},
                                       std::pair{"GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", false}}) {
        const MsgBinding* binding = findMsgBinding(name);
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, weapon = weapon](Session& session, const nlohmann::json& data) { onUpgrade(session, data, weapon); });
    }
}

// Only weapons of this kind may go into slot 0. An id without a row is no main weapon.
bool EquipService::isMainWeapon(const ConfigMgr& config, std::int64_t weaponId)
{
    const nlohmann::json* row = rowOf(config, "item_weapon", weaponId);
    return row != nullptr && row->value("type", 0) == kWeaponMain;
}

// Brings a player's state up to what the handlers rely on: a uid on each weapon and piece, a
// counter above those uids and a "worn" object. Calling it again on the result changes nothing and
// returns false. It edits only the JSON it is given, so storing it is up to the caller.
bool EquipService::ensureIds(const ConfigMgr& config, nlohmann::json& player)
{
    bool changed = false;
    std::int64_t next = number(player, "nextUid", 1);
    // The highest uid of both lists is needed before the first new one is given out, or a new uid
    // could equal one further down. With uid 4 on one weapon and none on another, next becomes 5,
    // the second weapon gets 5 and nextUid ends at 6.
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
    // The first main weapon is put on only when there is no "worn" record yet. A player who has
    // emptied slot 0 still has the record, so the slot stays empty.
    if (!player.contains("worn") || !player["worn"].is_object()) {
        player["worn"] = nlohmann::json::object();
        for (const nlohmann::json& weapon : player["weapons"]) {
            if (isMainWeapon(config, number(weapon, "id"))) {
                player["worn"]["0"] = weapon["uid"];
                break;
            }
        }
        changed = true;
    }
    return changed;
}

// Returns the actor id together with a copy of the stored player. The id comes from the session,
// not from the request, so a client can act only on the player it logged in as. Without a login,
// or for an id the store does not know, the request is logged and gets no answer.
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
    ensureIds(_config, *player);
    return std::make_pair(actorId, std::move(*player));
}

// Throws when the values do not encode or the router does not take the message, so the rest of the
// handler is skipped. Handlers store the player before they send, which means a change already
// made is kept in that case.
void EquipService::send(Session& session, const std::string& name, const nlohmann::json& values)
{
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error("cannot send " + name);
    }
}

// Sends the new totals, not the differences. The player must have "gold", "diamonds" and "power",
// as they are read from a const object.
void EquipService::sendAccount(Session& session, const nlohmann::json& player)
{
    send(session, "GS_ActorVariable",
         {{"svariable", nlohmann::json::array({{{"btpropid", ActorProp::ACTOR_PROP_GOLD}, {"i64newvalue", player["gold"]}},
                                               {{"btpropid", ActorProp::ACTOR_PROP_DIAMONDS},
                                                {"i64newvalue", player["diamonds"]}},
                                               {{"btpropid", ActorProp::ACTOR_PROP_POWER},
                                                {"i64newvalue", player["power"]}}})}});
}

// Slot 0 takes a main weapon by its uid; slots 1 to 4 take a piece whose `part` equals the slot
// number. Putting something on replaces what the slot held, and taking off ignores the uid. A slot
// outside 0 to 4, or a missing one (read as -1), is logged without a reply.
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
            const nlohmann::json* weapon = findByUid(player["weapons"], uid);
            fits = weapon != nullptr && isMainWeapon(_config, number(*weapon, "id"));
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
    // After a refused wear the slot still holds its earlier item, or nothing, and the reply says
    // so. It has no result code, so this is how the client learns of the refusal.
    const bool holds = worn.contains(key);
    send(session, "GS_PLAZA_EQUIP_ACK_C2S_MODIFY",
         {{"nmodifytype", holds ? 1 : 0}, {"nequiptype", slot}, {"nuniqueid", holds ? worn[key] : nlohmann::json(0)}});
}

// Does the work for all three upgrade requests and returns the result code; the caller stores the
// player and sends the messages. `item` must point into `player` or be null, and null gives
// BadUniqueId. Every check comes before the first change, so a refusal leaves gold, materials and
// level as they were.
int EquipService::upgrade(nlohmann::json& player, nlohmann::json* item, bool weapon)
{
    const nlohmann::json* row = item != nullptr ? rowOf(_config, weapon ? "item_weapon" : "item_equip", number(*item, "id"))
                                                : nullptr;
    if (item == nullptr || row == nullptr) {
        return BadUniqueId;
    }
    // The cost is that of the current level: going from 3 to 4 is paid by the row with level 3. A
    // missing level, or one below 1, counts as 1.
    const std::int64_t level = std::max<std::int64_t>(1, number(*item, "level", 1));
    const nlohmann::json* cost = costOf(_config, level);
    const std::int64_t material = materialOf(_config, weapon ? kWeaponPart : row->value("part", 0));
    if (row->value("can_upgrade", 1) == 0) {
        return NotUpgradable;
    }
    // The limit is the highest level that can be reached: with `upgrade_limit` 10, level 9 may
    // still rise to 10, and level 10 is refused. A row without a limit ends where the cost table
    // ends.
    if (cost == nullptr || (row->contains("upgrade_limit") && level >= row->value("upgrade_limit", 0))) {
        return MaxLevel;
    }
    if (number(player, "level", 1) < cost->value("player_level_require", 0)) {
        return LevelTooLow;
    }
    if (number(player, "gold") < cost->value("coin_cost", 0)) {
        return NoCoins;
    }
    if (bagCount(player, material) < cost->value("material_cost", 0)) {
        return NoMaterial;
    }
    player["gold"] = number(player, "gold") - cost->value("coin_cost", 0);
    addToBag(player, material, -cost->value("material_cost", 0));
    (*item)["level"] = level + 1;
    return UpgradeOk;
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
    const int result = upgrade(player, item, weapon);
    if (result == UpgradeOk) {
        _store.setPlayer(actorId, player);
        // The bag first: the reply then patches the fresh records.
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    // `item` points into the player, so this is the raised level after a success and the old one
    // after a refusal. It is 0 when the uid was not found.
    const std::int64_t newLevel = item != nullptr ? number(*item, "level", 1) : 0;
    send(session, weapon ? "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE" : "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE",
         {{"nres", result}, {"nuniqueid", uid}, {"nlevel", newLevel}});
    serverInfo("EquipService: client %llu: upgrade of %lld answered %d, level %lld",
               static_cast<unsigned long long>(session.id()), static_cast<long long>(uid), result,
               static_cast<long long>(newLevel));
}

void EquipService::onSubWeaponUpgrade(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a hero weapon upgrade");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t heroUid = number(data, "nherouid");
    const std::int64_t weaponUid = number(data, "nweaponuid");
    // Every hero holds the first weapon of the state (see the hero list), so only that one fits.
    const bool owned = heroUid >= 1 && heroUid <= static_cast<std::int64_t>(player["heroes"].size());
    nlohmann::json& weapons = player["weapons"];
    // The weapon counts only if the hero's position is within the owned list and the uid is that
    // of the first weapon. With two heroes, hero uids 1 and 2 pass and 3 does not. A mismatch
    // leaves null, which upgrade() answers with BadUniqueId.
    nlohmann::json* weapon = owned && !weapons.empty() && number(weapons[0], "uid", -1) == weaponUid ? &weapons[0]
                                                                                                   : nullptr;
    const int result = upgrade(player, weapon, true);
    if (result == UpgradeOk) {
        _store.setPlayer(actorId, player);
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    send(session, "GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE",
         {{"nres", result},
          {"nherouid", heroUid},
          {"nweaponuid", weaponUid},
          {"nlevel", weapon != nullptr ? number(*weapon, "level", 1) : 0}});
}

// Merges three different pieces with the same design id into one piece of the id in their row's
// `next_id`. The new piece starts at level 1, whatever levels the three had. No bag message is
// sent here: the reply carries the uids to remove and the values of the new piece.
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
    // Three pieces found does not mean three different ones: the same uid sent three times is
    // found each time, and one piece would pay for the whole merge.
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
        // Both a missing `next_id` and one without a row end as TopQuality, so the row read again
        // for the product further down is there.
        if (product == 0 || rowOf(_config, "item_equip", product) == nullptr) {
            result = TopQuality;
        }
    }
    nlohmann::json reply = {{"nres", result}, {"nremoveuid1", uids[0]}, {"nremoveuid2", uids[1]}, {"nremoveuid3", uids[2]}};
    if (result == ComposeOk) {
        const nlohmann::json* row = rowOf(_config, "item_equip", product);
        const std::int64_t uid = newUid(player);
        const std::int64_t quality = row->value("color", 1);
        // The pointers in `pieces` lead into this list and must not be used once the erasing
        // starts. Both loops go on from the iterator that erase() returns, since the erased one is
        // no longer valid.
        for (auto it = equips.begin(); it != equips.end();) {
            it = std::find(std::begin(uids), std::end(uids), number(*it, "uid")) != std::end(uids) ? equips.erase(it)
                                                                                                 : std::next(it);
        }
        equips.push_back({{"id", product}, {"level", 1}, {"quality", quality}, {"uid", uid}});
        nlohmann::json& worn = player["worn"];
        // A merged piece may have been worn, so its slot is emptied too; otherwise it would name a
        // uid that is gone. The new piece is not put on by itself.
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
    // With three heroes, uid 2 picks heroes[1], while 0 and 4 are refused. The range check must
    // come before the index is used. A refusal answers with zeros and keeps the current hero.
    const bool owned = uid >= 1 && uid <= static_cast<std::int64_t>(heroes.size());
    const nlohmann::json heroId = owned ? heroes[static_cast<std::size_t>(uid - 1)] : nlohmann::json(0);
    if (owned) {
        player["currentHero"] = heroId;
        _store.setPlayer(actorId, player);
    }
    send(session, "GS_PLAZA_HERO_ACK_S2C_SELECT_HERO",
         {{"nres", owned ? HeroOk : BadHero}, {"nheroid", heroId}, {"nherouniqueid", owned ? uid : 0}});
}

// The request names only the hero; the server chooses how it is paid. The result starts as
// CannotPay and stays so when the row lists no way the player can afford.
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
            // Kind 0 is free, kind 1 costs `a` diamonds and kind 4 costs `b` items of id `a`. With
            // "1:500:0" and "4:20:10", a player with 300 diamonds and 12 of item 20 pays 10 of
            // those items. The loop stops at the first success so that only one way is charged.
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
        // The uid is the new position, counted from 1: a third hero gets 3. This holds only while
        // heroes are added at the end, since removing or reordering them would change the uids of
        // others.
        uid = static_cast<std::int64_t>(heroes.size());
        _store.setPlayer(actorId, player);
        // The new hero's list comes before the reply that names it.
        send(session, "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", _views.heroes(player));
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    send(session, "GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO", {{"nres", result}, {"nheroid", heroId}, {"nuniqueid", uid}});
}

// Here the request chooses the way, and that way must be in the weapon's row. The result starts as
// WeaponOk, and each branch either sets a refusal or takes the payment, so a result still at
// WeaponOk means the weapon is paid for.
void EquipService::onUnlockWeapon(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a weapon unlock");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t weaponId = number(data, "nweaponid");
    const std::int64_t type = number(data, "nunlocktype", -1);
    const std::int64_t itemId = number(data, "nitemid");
    nlohmann::json& weapons = player["weapons"];
    const nlohmann::json* row = rowOf(_config, "item_weapon", weaponId);
    const bool owned = std::any_of(weapons.begin(), weapons.end(),
                                   [&](const nlohmann::json& weapon) { return number(weapon, "id") == weaponId; });
    int result = WeaponOk;
    if (row == nullptr) {
        result = WeaponSystemError;
    } else if (owned) {
        result = WeaponOwned;
    } else if (type == kUnlockByDiamonds) {
        const auto way = wayOf(*row, kWayDiamonds);
        if (!way) {
            result = NoDiamondWay;
        } else if (number(player, "diamonds") < way->first) {
            result = NoDiamonds;
        } else {
            player["diamonds"] = number(player, "diamonds") - way->first;
        }
    } else if (type == kUnlockByPieces) {
        const auto way = wayOf(*row, kWayPieces);
        if (!way) {
            result = NoPieceWay;
        } else if (itemId != way->first) {
            result = WrongPiece;
        } else if (bagCount(player, itemId) < way->second) {
            result = NoPieces;
        } else {
            addToBag(player, itemId, -way->second);
        }
    } else {
        result = UnknownWay;
    }
    std::int64_t uid = 0;
    if (result == WeaponOk) {
        uid = newUid(player);
        // The row cannot be null here, as a missing one has already set WeaponSystemError.
        weapons.push_back({{"id", weaponId}, {"level", row->value("level_default", 1)}, {"uid", uid}});
        _store.setPlayer(actorId, player);
        // The new weapon reaches the client's bag only with this message, before the reply that names it.
        send(session, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", _views.bag(player));
        sendAccount(session, player);
    }
    // A missing unlock type was read as -1 and goes out as 0; the result code still says
    // UnknownWay if nothing else was wrong.
    send(session, "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK",
         {{"nres", result}, {"ntype", std::max<std::int64_t>(type, 0)}, {"nweaponid", weaponId}, {"nuniqueid", uid}});
    serverInfo("EquipService: client %llu: unlock of weapon %lld answered %d",
               static_cast<unsigned long long>(session.id()), static_cast<long long>(weaponId), result);
}

// Works out what the player takes into battle from the chosen prop and the bag. The choice stays
// in the state when the last prop is used up, and then both fields are 0 until the bag holds some
// again.
nlohmann::json EquipService::warPropOf(const ConfigMgr& config, const nlohmann::json& player)
{
    const std::int64_t propId = number(player, "warProp");
    const nlohmann::json* row = propId != 0 ? rowOf(config, "item", propId, false) : nullptr;
    const std::int64_t count = bagCount(player, propId);
    if (row == nullptr || count <= 0) {
        return {{"nwarpropid", 0}, {"nwarpropnum", 0}};
    }
    // No more than a battle takes along (`carry_num`, 0 for no bound), and the field is one byte.
    const std::int64_t carry = row->value("carry_num", 0);
    // With 7 in the bag and `carry_num` 3 this gives 3; with 300 in the bag and no bound it gives
    // 255.
    const std::int64_t num = std::min<std::int64_t>(carry > 0 ? std::min(count, carry) : count, 255);
    return {{"nwarpropid", propId}, {"nwarpropnum", num}};
}

// At least one prop of the right kind must be in the bag. The number carried is not stored, as
// warPropOf() computes it from the bag for each reply.
void EquipService::onSetWarProp(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a war-prop choice");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t propId = number(data, "npropid");
    const nlohmann::json* row = rowOf(_config, "item", propId, false);
    if (row != nullptr && row->value("type", -1) == kKindWarProp && bagCount(player, propId) > 0) {
        player["warProp"] = propId;
        _store.setPlayer(actorId, player);
    } else {
        // The reply has no result code: it tells the prop still carried.
        serverError("EquipService: client %llu: war prop %lld is not in the bag; the carried one stays",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(propId));
    }
    send(session, "GS_PLAZA_EQUIP_ACK_SET_WAR_PROP", warPropOf(_config, player));
}

void EquipService::onGuideDone(Session& session, const nlohmann::json& data)
{
    auto found = playerOf(session, "a guide report");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    const std::int64_t kind = number(data, "btteachtype");
    // Kind 1 sets the "equip" flag and kind 2 the "chest" flag. Other kinds are dropped before the
    // state is touched, so no unknown guide names get into it.
    const char* guide = kind == kGuideEquip ? "equip" : kind == kGuideChest ? "chest" : nullptr;
    if (guide == nullptr) {
        serverError("EquipService: client %llu: guide report of kind %lld ignored",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(kind));
        return;
    }
    // No reply: the flag reaches the client with the next stage info.
    player["guide"][guide] = 1;
    _store.setPlayer(actorId, player);
}

// Opens one chest of a chapter: checks that the player has reached it, clears its bit, pays out
// its rewards and sends bag, account and stage info before the reply. The index counts from 0, and
// a missing one reads as -1 and is refused.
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
    // `openChapter` counts completed chapters, and `position` starts at 1 to match it. With 2
    // completed and progress 3, chapters 1 and 2 are open, chapter 3 is open for indexes 0 to 2,
    // and chapter 4 is closed.
    const bool reached = chapter != nullptr && index >= 0 && index < 8 &&
                         (position <= completed || (position == completed + 1 && index < progress));
    const std::int64_t bits = chapter != nullptr ? number(*chapter, "chests") : 0;
    // The reply starts as a refusal with nres 1 and no items; the end of the method replaces those
    // fields on success.
    nlohmann::json reply = {{"nmainstageid", stageId}, {"nchestindex", index}, {"nres", 1}, {"nitemarrsize", 0}};
    // A set bit is a chest still to be opened. The order of the two tests matters, because only a
    // reached chest has an index that is valid for the shift.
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
        // A cell such as "5|100" is 100 of item 5. Cells that do not parse or give nothing are
        // skipped, and so are those after the tenth item, so the player receives just what the
        // reply lists.
        if (!cell.is_string() || std::sscanf(cell.get<std::string>().c_str(), "%lld|%lld", &goods, &count) != 2 ||
            goods == 0 || count <= 0 || items.size() == 10) {
            continue;
        }
        const nlohmann::json* item = rowOf(_config, "item", goods, false);
        // An item without a row gets kind 0 and goes into the bag, like other kinds that are not
        // account values.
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

// Counts a win only for the next unfinished chapter, so winning an earlier one again does not
// refill chests that were opened. It changes just the JSON passed in, and the caller has to store
// it.
void EquipService::recordWin(nlohmann::json& player, std::int64_t stageId)
{
    nlohmann::json& chapters = player["chapters"];
    const std::int64_t completed = number(player, "openChapter");
    // The number of completed chapters is also the index of the next one: with `openChapter` 2,
    // chapters[2] must have this stage id. When all chapters are done the index is past the end,
    // and nothing changes.
    if (completed < 0 || completed >= static_cast<std::int64_t>(chapters.size()) ||
        number(chapters[static_cast<std::size_t>(completed)], "id") != stageId) {
        return;
    }
    nlohmann::json& chapter = chapters[static_cast<std::size_t>(completed)];
    chapter["chests"] = 0x1F; // five sub-stages, each chest earned on first pass
    // Once the chapter counts as completed, onOpenChest() no longer looks at the progress for it,
    // so the progress can start at 0 for the chapter that follows.
    player["openChapter"] = completed + 1;
    player["chapterProgress"] = 0;
}

// Changes nothing in the state. The stage info goes first, so the client has it when the message
// that ends the initialisation arrives.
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
