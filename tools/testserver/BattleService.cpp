/*
 * Answers a client's battle messages: it builds the whole battle for an enter-stage request from
 * the config tables, records the reports that follow and sends the settlement. The handlers work
 * on a copy of the player, so a change to its "battle" record lasts just when it is saved.
 * onEnterStage writes the stage, next gate and wave count into that record, and onWaveComplete
 * later compares the reports with them. A win or a death ends in settle, which marks the record as
 * over, so the next enter-stage starts a fresh one.
 */
#include "testserver/BattleService.h"

#include "testserver/EquipService.h"
#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using nlohmann::json;

namespace testserver {

namespace {

constexpr std::int64_t kUShortMax = 65535;
constexpr std::int64_t kUIntMax = 4294967295LL;
// Tips id of a refused enter-stage request.
constexpr std::int64_t kRefusedTips = 1;
// Tips id of the way back from a guide stage left early.
constexpr std::int64_t kLeftGuideTips = 2;
// Tips id of an enter-stage request refused for too little stamina.
constexpr std::int64_t kNoStaminaTips = 3;

// Looks up one row by id and returns a pointer into the config's own table, or nullptr when the
// table or the id is missing. Nothing is copied, so the pointer lasts no longer than the table
// does.
const json* rowOf(const ConfigMgr& config, std::string_view table, std::int64_t id)
{
    const ConfigTable* rows = config.getServerTable(table);
    if (rows == nullptr) {
        return nullptr;
    }
    const auto found = rows->find(id);
    return found != rows->end() ? &found->second : nullptr;
}

// Reads a number leniently, so that config rows, stored players and client messages can all go
// through it. find gives end() on a value that is not an object, so null or a list yields the
// fallback, as does a text or a boolean. Fractions are cut toward zero: 2.9 becomes 2.
std::int64_t intOf(const json& row, const char* key, std::int64_t fallback = 0)
{
    const auto found = row.find(key);
    if (found == row.end() || !found->is_number()) {
        return fallback;
    }
    return found->is_number_float() ? static_cast<std::int64_t>(found->get<double>()) : found->get<std::int64_t>();
}

// Elements that are not whole numbers are skipped, so later ones move up: [5, "x", 7] gives [5,
// 7]. A missing or non-list column gives an empty list.
std::vector<std::int64_t> intsOf(const json& row, const char* key)
{
    std::vector<std::int64_t> out;
    const auto found = row.find(key);
    if (found != row.end() && found->is_array()) {
        for (const json& value : *found) {
            if (value.is_number_integer()) {
                out.push_back(value.get<std::int64_t>());
            }
        }
    }
    return out;
}

// Fits a value into an unsigned message field: negatives become 0 and larger values become `high`,
// so 70000 against 65535 gives 65535 instead of wrapping round to 4464.
std::int64_t clampTo(std::int64_t value, std::int64_t high) { return std::clamp<std::int64_t>(value, 0, high); }

// "a|b|c" as whole numbers; nothing when a part is not one.
std::optional<std::vector<std::int64_t>> fieldsOf(const std::string& text)
{
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    // The loop also runs when start equals the size, so an empty text or a trailing bar gives an
    // empty last part. stoll throws on that, and "7|" is refused as a whole.
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        try {
            std::size_t used = 0;
            out.push_back(std::stoll(part, &used));
            // stoll stops at the first character it cannot use and would take "3x" as 3; comparing
            // the used length refuses such parts.
            if (used != part.size()) {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    return out;
}

// Returns the battle record inside `player`, creating it when it is missing or not an object, so
// handlers can write to it straight away. The reference points into the caller's copy; the changes
// are kept when that copy is passed to save.
json& battleOf(json& player)
{
    json& battle = player["battle"];
    if (!battle.is_object()) {
        battle = json::object();
    }
    return battle;
}

} // namespace

BattleService::BattleService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                             const ConfigMgr& config)
    : _router(router), _catalogue(catalogue), _store(store), _config(config)
{
}

// Registers a handler for each listed message name. A name without ids throws here, so a wrong
// list shows when binding and not in the middle of a battle. The callbacks hold `this`, so the
// service must live as long as the router may call them.
void BattleService::bind()
{
    const std::vector<std::pair<const char*, void (BattleService::*)(Session&, const json&)>> handlers = {
        {"GS_REQ_C2S_ENTER_STAGE", &BattleService::onEnterStage},
        {"GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE", &BattleService::onWaveComplete},
        {"GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM", &BattleService::onPickItem},
        {"GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP", &BattleService::onUseWarProp},
        {"GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE", &BattleService::onStarComplete},
        {"GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE", &BattleService::onJumpNewStage},
        {"GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA", &BattleService::onReconnectData},
        {"GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE", &BattleService::onCharacterDie},
    };
    for (const auto& [name, method] : handlers) {
        const MsgBinding* binding = findMsgBinding(name);
        if (binding == nullptr) {
            throw std::runtime_error(std::string("BattleService: no ids for ") + name);
        }
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, name = name, method = method](Session& session, const json& data) {
                           // The request is recorded before its handler runs, so requestsOf also
                           // returns those a handler ignored, refused or failed on.
                           _requests.push_back({name, data});
                           (this->*method)(session, data);
                       });
    }
}

std::vector<json> BattleService::requestsOf(std::string_view name) const
{
    std::vector<json> out;
    for (const Request& request : _requests) {
        if (request.name == name) {
            out.push_back(request.data);
        }
    }
    return out;
}

// Turns named values into the message's text through the catalogue and hands it to the router.
// Either step can fail and then throws, so work that must last is saved before the call.
void BattleService::send(Session& session, const char* name, const json& values)
{
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error(std::string("cannot send ") + name);
    }
}

// Loads the stored player for the actor id kept in the session. Without a whole-number id or a
// stored player it logs `what` and returns nothing, and the handler then stops without an answer.
std::optional<json> BattleService::playerOf(Session& session, const char* what) const
{
    const json& actor = session.values()["actor"];
    std::optional<json> player = actor.is_number_integer() ? _store.player(actor.get<std::int64_t>()) : std::nullopt;
    if (!player) {
        serverError("BattleService: client %llu: %s before the lobby login; ignored",
                    static_cast<unsigned long long>(session.id()), what);
    }
    return player;
}

// Reads the actor id without a check, so it must run after playerOf has succeeded for the same
// session.
void BattleService::save(Session& session, json player)
{
    _store.setPlayer(session.values()["actor"].get<std::int64_t>(), std::move(player));
}

// Collects the hero, weapon and armour values that enterStageReply starts its message from. Values
// are added just for what the player has: no main weapon, no hero row or an armour entry that is
// not an object leaves those names out.
json BattleService::loadout(const json& player) const
{
    json values = json::object();
    const std::int64_t hero = intOf(player, "currentHero");
    values["nheroid"] = hero;
    // The conditional makes a copy of the list, and the reference keeps that copy alive to the end
    // of the method, so `main` may point into it.
    const json& weapons = player.contains("weapons") ? player["weapons"] : json::array();
    // The weapon worn in the main-weapon slot, else the first main weapon owned.
    const json* worn = player.contains("worn") && player["worn"].is_object() && player["worn"].contains("0")
                           ? &player["worn"]["0"]
                           : nullptr;
    const json* main = nullptr;
    for (const json& weapon : weapons) {
        if (!weapons.is_array() || !weapon.is_object() || !EquipService::isMainWeapon(_config, intOf(weapon, "id"))) {
            continue;
        }
        // A uid match ends the search, since the worn weapon beats the fallback. When the worn uid
        // belongs to no main weapon, nothing matches and the first main weapon is used.
        if (worn != nullptr && weapon.contains("uid") && weapon["uid"] == *worn) {
            main = &weapon;
            break;
        }
        main = main != nullptr ? main : &weapon;
    }
    if (main != nullptr) {
        values["nmainweaponid"] = intOf(*main, "id");
        values["nmainweaponlevel"] = intOf(*main, "level", 1);
    }
    // The hero starts with its own default weapon.
    if (const json* row = rowOf(_config, "unit_hero", hero)) {
        values["nsubweaponid"] = intOf(*row, "weapon_default");
        values["nsubweaponlevel"] = 1;
    }
    const char* parts[] = {"nhelmet", "nvest", "npants", "nshoes"};
    const json& equips = player.contains("equips") ? player["equips"] : json::array();
    for (std::size_t i = 0; i < 4 && equips.is_array() && i < equips.size(); ++i) {
        if (equips[i].is_object()) {
            values[std::string(parts[i]) + "id"] = intOf(equips[i], "id");
            values[std::string(parts[i]) + "level"] = intOf(equips[i], "level", 1);
            values[std::string(parts[i]) + "quality"] = intOf(equips[i], "quality", 1);
        }
    }
    return values;
}

// Builds the enter-stage message by following the wave chain of the sub-stage. Monster types and
// groups go into shared lists once, and the waves refer to them by index, so a repeated type is
// not sent again. Returns nothing when the sub-stage has no row; a missing stage row still gives a
// reply, with type 0 and star requirements of -1.
std::optional<json> BattleService::enterStageReply(const json& player, std::int64_t subStageID,
                                                   std::int64_t token) const
{
    const json* battleRow = rowOf(_config, "stage_battle", subStageID);
    if (battleRow == nullptr) {
        return std::nullopt;
    }
    const std::int64_t stageID = intOf(*battleRow, "stage_id");
    const json* stageRow = rowOf(_config, "stage", stageID);
    json reply = loadout(player);
    reply["nmainstageid"] = stageID;
    reply["nsubstageid"] = subStageID;
    reply["nnextid"] = intOf(*battleRow, "next_battle");
    const auto special = _specialGates.find(subStageID);
    reply["nspecialid"] = special != _specialGates.end() ? special->second : 0;
    reply["nsubindex"] = intOf(*battleRow, "battle");
    reply["nstagetype"] = stageRow != nullptr ? intOf(*stageRow, "type") : 0;
    reply["ntoken"] = clampTo(token, kUIntMax);
    for (int k = 1; k <= 3; ++k) {
        const std::string key = "star_" + std::to_string(k) + "_require";
        const std::vector<std::int64_t> ids = stageRow != nullptr ? intsOf(*stageRow, key.c_str()) : std::vector<std::int64_t>{};
        reply["nstarrequire" + std::to_string(k)] = ids.empty() ? -1 : ids.front();
    }

    // Monster types carry final values, so one type per monster id and set of wave fixes.
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>, std::size_t> typeIndex;
    json monsters = json::array();
    std::map<std::int64_t, std::size_t> groupIndex;
    json groups = json::array();
    json waves = json::array();
    json drops = json::array();

    std::int64_t waveID = intOf(*battleRow, "start_wave");
    // kMaxWaves also ends a chain that leads back to an earlier wave, which would otherwise never
    // stop.
    while (waveID > 0 && waves.size() < kMaxWaves) {
        const json* tableRow = rowOf(_config, "stage_wave", waveID);
        if (tableRow == nullptr) {
            serverError("BattleService: sub-stage %lld: wave %lld has no row; the chain ends there",
                        static_cast<long long>(subStageID), static_cast<long long>(waveID));
            break;
        }
        // A copy, because the overrides set for this sub-stage are written over it and the config
        // table must keep its own values. They apply to every wave of the chain.
        json row = *tableRow;
        if (const auto fields = _waveFields.find(subStageID); fields != _waveFields.end() && fields->second.is_object()) {
            // The chain itself stays the table's.
            for (const auto& [key, value] : fields->second.items()) {
                if (key != "next_wave" && key != "id") {
                    row[key] = value;
                }
            }
        }
        const json* wave = &row;
        const std::int64_t hpFix = intOf(*wave, "hp_fix", 100);
        const std::int64_t damageFix = intOf(*wave, "damage_fix", 100);
        const std::int64_t defFix = intOf(*wave, "def_fix", 100);
        json flush = json::array();
        // Adds a group's monsters to the current wave. It writes to the shared monster and group
        // lists by reference, while `flush` starts empty for each wave. A group without a row adds
        // nothing.
        auto addGroup = [&](std::int64_t groupID, std::int64_t radius) {
            const json* group = rowOf(_config, "unit_group", groupID);
            if (group == nullptr) {
                return;
            }
            if (!groupIndex.contains(groupID)) {
                // A full list turns away new groups; one that was added earlier keeps its index
                // and still brings its monsters.
                if (groups.size() == kMaxGroups) {
                    return;
                }
                groupIndex[groupID] = groups.size();
                groups.push_back({{"udelay", clampTo(intOf(*group, "delay"), kUIntMax)}});
            }
            const std::vector<std::int64_t> members = intsOf(*group, "member");
            const std::int64_t count = intOf(*group, "born_num");
            for (std::int64_t n = 0; n < count && !members.empty() && flush.size() < kMaxFlush; ++n) {
                // The members are used in turn until born_num is reached: members [11, 12] with a
                // born_num of 5 give 11, 12, 11, 12, 11. A member without a row uses up its turn.
                const std::int64_t monsterID = members[static_cast<std::size_t>(n) % members.size()];
                const json* monster = rowOf(_config, "unit_monster", monsterID);
                if (monster == nullptr) {
                    continue;
                }
                // The fixes belong to the key because they are worked into the values below:
                // monster 11 at 100 and at 150 percent hp makes two types, while two waves with
                // equal fixes share one.
                const auto key = std::make_tuple(monsterID, hpFix, damageFix, defFix);
                if (!typeIndex.contains(key)) {
                    if (monsters.size() == kMaxMonsterTypes) {
                        continue;
                    }
                    typeIndex[key] = monsters.size();
                    auto fixed = [&](const char* column, std::int64_t fix) {
                        // The fix is a percentage. Multiplying comes first because the division
                        // drops fractions: 250 at 150 percent gives 375, while 150 / 100 would
                        // give 1 and leave 250. Results above 65535 are cut to it.
                        return clampTo(intOf(*monster, column) * fix / 100, kUShortMax);
                    };
                    monsters.push_back({{"uid", monsterID},
                                        {"utype", clampTo(intOf(*monster, "type_sub"), 255)},
                                        {"umaxhp", fixed("hp", hpFix)},
                                        {"udef", fixed("def", defFix)},
                                        {"uspead", clampTo(intOf(*monster, "spd"), kUShortMax)},
                                        {"ucdmg", fixed("cdmg", damageFix)},
                                        {"uadmg", fixed("admg", damageFix)},
                                        {"urdmg", fixed("rdmg", damageFix)},
                                        {"ueva", clampTo(intOf(*monster, "eva"), kUShortMax)},
                                        {"ucri", clampTo(intOf(*monster, "cri"), kUIntMax)},
                                        {"uchd", clampTo(intOf(*monster, "chd"), kUShortMax)},
                                        {"uchr", clampTo(intOf(*monster, "cdr"), kUShortMax)},
                                        {"urdr", clampTo(intOf(*monster, "rdr"), kUShortMax)},
                                        {"uadr", clampTo(intOf(*monster, "adr"), kUShortMax)}});
                }
                flush.push_back({{"ugroupindex", groupIndex[groupID]},
                                 {"umonsterindex", typeIndex[key]},
                                 {"uradios", std::clamp<std::int64_t>(radius, 0, 32767)}});
            }
        };
        const std::vector<std::int64_t> fixedGroups = intsOf(*wave, "unit_group_pool");
        // A first id of 0 or less means the wave has no such groups, and the whole list is
        // skipped.
        if (!fixedGroups.empty() && fixedGroups.front() > 0) {
            for (std::int64_t id : fixedGroups) {
                addGroup(id, 0);
            }
        }
        const std::vector<std::int64_t> ringGroups = intsOf(*wave, "unit_group_arround");
        if (!ringGroups.empty() && ringGroups.front() > 0) {
            for (std::int64_t id : ringGroups) {
                if (id > 0) {
                    // The radius is at least 1 here, so ring groups stay distinct from the pool
                    // groups above, which pass 0.
                    addGroup(id, std::max<std::int64_t>(1, intOf(*wave, "unit_group_radius")));
                }
            }
        }
        // Kill rewards ("reward|chance|count"): the first `count` monsters of the wave carry one.
        const std::size_t waveIndex = waves.size();
        // Counts on across the rewards, so a monster carries at most one drop: counts of 2 and 2
        // in a wave of five go to monsters 0 and 1, then 2 and 3.
        std::size_t carrier = 0;
        if (const auto rewards = wave->find("reward_kill"); rewards != wave->end() && rewards->is_array()) {
            for (const json& text : *rewards) {
                const auto fields = text.is_string() ? fieldsOf(text.get<std::string>()) : std::nullopt;
                if (!fields || fields->size() != 3) {
                    continue;
                }
                const json* reward = rowOf(_config, "reward_ran", (*fields)[0]);
                std::int64_t dropID = 0;
                if (reward != nullptr) {
                    if (const auto members = reward->find("member"); members != reward->end() && members->is_array() &&
                                                                     !members->empty() && (*members)[0].is_string()) {
                        const auto member = fieldsOf((*members)[0].get<std::string>());
                        dropID = member && !member->empty() ? member->front() : 0;
                    }
                }
                const std::int64_t dropType = reward != nullptr ? intOf(*reward, "drop_type") : 0;
                // A reward gives fewer drops than its count when the wave runs out of monsters or
                // the drop list is full. A drop id of 0 or a type outside 1 to 3 gives none.
                for (std::int64_t n = 0; n < (*fields)[2] && carrier < flush.size() && drops.size() < kMaxMonsterDrops &&
                                         dropID != 0 && dropType >= 1 && dropType <= 3;
                     ++n) {
                    drops.push_back({{"uwaveindex", waveIndex},
                                     {"umonsterindex", carrier++},
                                     {"utype", dropType},
                                     {"uid", dropID},
                                     {"unum", 1}});
                }
            }
        }
        waves.push_back({{"uwaveid", waveID},
                         {"ufixhp", clampTo(hpFix, kUShortMax)},
                         {"fixdamage", clampTo(damageFix, kUShortMax)},
                         {"ufixdef", clampTo(defFix, kUShortMax)},
                         {"uclearmonster", clampTo(intOf(*wave, "wave_clear"), 1)},
                         {"ufinishtype", clampTo(intOf(*wave, "finish_type"), 255)},
                         {"ufinisharg", clampTo(intOf(*wave, "finish_argument"), kUIntMax)},
                         {"unummonster", flush.size()},
                         {"umonsterflushcfgs", flush},
                         {"unumdroup", 0}});
        waveID = intOf(*wave, "next_wave");
    }
    reply["unummonster"] = monsters.size();
    reply["nmonsterarr"] = monsters;
    reply["unumwave"] = waves.size();
    reply["nwavearr"] = waves;
    reply["unumgroup"] = groups.size();
    reply["ngrouparr"] = groups;
    reply["unummonsterdrop"] = drops.size();
    reply["nmonsterdroparr"] = drops;
    reply["pickitemarr"] = json::array();
    return reply;
}

// Starts a battle or its next gate. The reply is built first, so an unknown sub-stage is refused
// before stamina is spent or anything is saved. Saving comes before sending, and a battle won at
// once is settled after the client has been sent its stage.
void BattleService::onEnterStage(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "enter-stage");
    if (!player) {
        return;
    }
    const std::int64_t subStageID = intOf(data, "nstageid");
    json& battle = battleOf(*player);
    // Read now because a new record below wipes the old token; the count goes on from battle to
    // battle, 7 becoming 8.
    const std::int64_t token = intOf(battle, "token") + 1;
    const std::optional<json> reply = enterStageReply(*player, subStageID, token);
    if (!reply) {
        serverError("BattleService: client %llu: enter-stage of unknown sub-stage %lld refused",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(subStageID));
        send(session, "GS_PLAZA_SCENE_NOR_S2C_TIPS", {{"ntipsid", kRefusedTips}});
        return;
    }
    const std::int64_t stageID = (*reply)["nmainstageid"].get<std::int64_t>();
    // A finished battle counts as new even on the same stage, so a retry begins without the old
    // stars and picks.
    const bool newRecord = intOf(battle, "stage") != stageID || battle.value("over", false);
    // A battle begun from the lobby costs stamina; the next gate of a running one does not.
    const bool nextGate = !newRecord && intOf(battle, "nextID") == subStageID;
    const json* stageRow = rowOf(_config, "stage", stageID);
    // Without a stamina service the cost is 0, which keeps the null pointer from being used here
    // and below.
    const std::int64_t cost = nextGate || stageRow == nullptr || _stamina == nullptr ? 0 : intOf(*stageRow, "cost_enegy");
    if (cost > 0 && !_stamina->spend(*player, cost)) {
        serverInfo("BattleService: client %llu: enter-stage %lld refused: stamina %lld, the stage costs %lld",
                   static_cast<unsigned long long>(session.id()), static_cast<long long>(subStageID),
                   static_cast<long long>(intOf(*player, "power")), static_cast<long long>(cost));
        // Recovery steps that fell due are kept.
        save(session, *player);
        send(session, "GS_PLAZA_SCENE_NOR_S2C_TIPS", {{"ntipsid", kNoStaminaTips}});
        return;
    }
    // A new stage starts its record; the next gate of the same stage keeps stars and picks.
    if (newRecord) {
        battle = {{"stage", stageID}, {"stars", json::array()}, {"picks", json::array()}, {"tools", json::array()},
                  {"dead", false}, {"over", false}};
    }
    battle["token"] = token;
    battle["subStage"] = subStageID;
    battle["nextID"] = (*reply)["nnextid"];
    battle["waveCount"] = (*reply)["unumwave"];
    // Wave indexes start again at each gate, so the reports of the gate before must not count
    // towards this one.
    battle["waves"] = json::array();
    serverInfo("BattleService: client %llu: enters sub-stage %lld of stage %lld (%zu waves)",
               static_cast<unsigned long long>(session.id()), static_cast<long long>(subStageID),
               static_cast<long long>(stageID), (*reply)["nwavearr"].size());
    const bool finishedAtOnce = (*reply)["nnextid"] == 0 && (*reply)["unumwave"] == 0;
    save(session, *player);
    if (cost > 0) {
        _stamina->sendStamina(session, *player);
    }
    send(session, "GS_ACK_S2C_ENTER_STAGE", *reply);
    // A last gate without waves is won as it starts.
    if (finishedAtOnce) {
        settle(session, *player, true);
    }
}

// Records a cleared wave and settles the battle as won when the last gate has all its waves. A
// report for another sub-stage, such as a late one from the gate before, changes nothing.
void BattleService::onWaveComplete(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "wave report");
    if (!player) {
        return;
    }
    json& battle = battleOf(*player);
    const std::int64_t index = intOf(data, "nwaveindex");
    if (intOf(data, "nstageid") != intOf(battle, "subStage")) {
        serverError("BattleService: client %llu: wave report of sub-stage %lld, not the one entered; ignored",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(intOf(data, "nstageid")));
        return;
    }
    json& waves = battle["waves"];
    // A wave reported twice counts once; otherwise reports of 0 and 0 would win a battle of two
    // waves.
    if (std::find(waves.begin(), waves.end(), json(index)) == waves.end()) {
        waves.push_back(index);
    }
    // A next gate of 0 marks the last one, and the `over` test keeps a late report from settling
    // the battle twice.
    const bool won = intOf(battle, "nextID") == 0 && !battle.value("over", false) &&
                     static_cast<std::int64_t>(waves.size()) >= intOf(battle, "waveCount");
    save(session, *player);
    if (won) {
        settle(session, *player, true);
    }
}

// Adds up picks by item id, so two reports of 3 and 2 for one id become a single entry of 5 that
// keeps the type and wave of the first.
void BattleService::onPickItem(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "pick report");
    if (!player) {
        return;
    }
    json& picks = battleOf(*player)["picks"];
    if (!picks.is_array()) {
        picks = json::array();
    }
    const std::int64_t id = intOf(data, "uid");
    const std::int64_t num = intOf(data, "unum");
    bool added = false;
    for (json& pick : picks) {
        if (intOf(pick, "id") == id) {
            pick["num"] = intOf(pick, "num") + num;
            added = true;
        }
    }
    if (!added) {
        picks.push_back({{"id", id}, {"num", num}, {"type", intOf(data, "utype")}, {"wave", intOf(data, "uwaveid")}});
    }
    save(session, *player);
}

void BattleService::onUseWarProp(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "tool report");
    if (!player) {
        return;
    }
    json& tools = battleOf(*player)["tools"];
    if (!tools.is_array()) {
        tools = json::array();
    }
    tools.push_back(intOf(data, "upropid"));
    save(session, *player);
}

void BattleService::onStarComplete(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "star report");
    if (!player) {
        return;
    }
    const std::int64_t index = intOf(data, "nstarindex");
    json& stars = battleOf(*player)["stars"];
    if (!stars.is_array()) {
        stars = json::array();
    }
    // Star numbers run from 1 to 3, the ones balanceReply looks for. Others and repeats are
    // dropped, so settle can use the list's size as the star count.
    if (index >= 1 && index <= 3 && std::find(stars.begin(), stars.end(), json(index)) == stars.end()) {
        stars.push_back(index);
    }
    save(session, *player);
}

// Ends the battle without a settlement. With `over` set, later wave reports cannot win it and the
// next enter-stage starts a new record.
void BattleService::onJumpNewStage(Session& session, const json&)
{
    std::optional<json> player = playerOf(session, "leave-guide-stage");
    if (!player) {
        return;
    }
    json& battle = battleOf(*player);
    battle["leftGuide"] = true;
    battle["over"] = true;
    // Leaving the guide stage ends the new-user guide; the scene tip takes the client back.
    (*player)["guide"]["novice"] = 1;
    save(session, *player);
    if (_stageInfo) {
        send(session, "GS_NOR_S2C_STAGE_INFO", _stageInfo(*player));
    }
    send(session, "GS_PLAZA_SCENE_NOR_S2C_TIPS", {{"ntipsid", kLeftGuideTips}});
}

// Takes the client's own account after a reconnect: its stars and cleared waves replace the stored
// ones and are not merged with them. No answer is sent.
void BattleService::onReconnectData(Session& session, const json& data)
{
    std::optional<json> player = playerOf(session, "reconnect data");
    if (!player) {
        return;
    }
    json& battle = battleOf(*player);
    json stars = json::array();
    for (int k = 1; k <= 3; ++k) {
        if (intOf(data, ("btstar" + std::to_string(k)).c_str()) != 0) {
            stars.push_back(k);
        }
    }
    battle["stars"] = stars;
    json waves = json::array();
    const auto list = [&data](const char* key) {
        const auto found = data.find(key);
        if (found == data.end()) {
            return json::array();
        }
        // A value that is not a list is wrapped in one, so {"btindex": 2} and [{"btindex": 2}]
        // both give wave 2.
        return found->is_array() ? *found : json::array({*found});
    };
    for (const json& wave : list("data1")) {
        waves.push_back(intOf(wave, "btindex"));
    }
    battle["waves"] = waves;
    battle["reconnectItems"] = list("data2");
    battle["reconnects"] = intOf(battle, "reconnects") + 1;
    save(session, *player);
}

void BattleService::onCharacterDie(Session& session, const json&)
{
    std::optional<json> player = playerOf(session, "character die");
    if (!player) {
        return;
    }
    json& battle = battleOf(*player);
    battle["dead"] = true;
    if (battle.value("over", false)) {
        // A death report sent again after a reconnect gets the same settlement.
        send(session, "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", balanceReply(battle, false));
        return;
    }
    settle(session, *player, false);
}

// Builds the settlement from the stored battle and the stage row without changing either, so
// onCharacterDie can send it again. nstate is 0 for a win and 1 for a loss.
json BattleService::balanceReply(const json& battle, bool win) const
{
    const json* stageRow = rowOf(_config, "stage", intOf(battle, "stage"));
    json reply = {{"nstate", win ? 0 : 1}};
    const json& stars = battle.contains("stars") ? battle["stars"] : json::array();
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const std::vector<std::int64_t> require =
            stageRow != nullptr ? intsOf(*stageRow, ("star_" + n + "_require").c_str()) : std::vector<std::int64_t>{};
        reply["nstarrequire" + n] = require.empty() ? -1 : require.front();
        const bool earned = win && std::find(stars.begin(), stars.end(), json(k)) != stars.end();
        json pool = json::array();
        const std::int64_t rewardID = stageRow != nullptr ? intOf(*stageRow, ("star_" + n + "_reward").c_str()) : 0;
        if (rewardID != 0) {
            pool.push_back({{"nid", rewardID}, {"nnum", 1}});
        }
        // The status is the size of the pool, so an earned star gives 1 when the stage has a
        // reward for it and 0 when it has none.
        reply["nstarstatus" + n] = earned ? pool.size() : 0;
        reply["nstar" + n + "pool"] = pool;
    }
    json picks = json::array();
    if (const auto found = battle.find("picks"); found != battle.end() && found->is_array()) {
        for (const json& pick : *found) {
            if (picks.size() == kMaxPicks) {
                break;
            }
            picks.push_back({{"nid", intOf(pick, "id")}, {"nnum", clampTo(intOf(pick, "num"), kUShortMax)}});
        }
    }
    reply["npickarrsize"] = picks.size();
    reply["npickarr"] = picks;
    return reply;
}

// Closes the battle: marks the record, updates the chapter and the guide, saves, then sends the
// settlement. `player` is a copy, so the caller's json does not show these changes. The `battle`
// reference survives the keys added to `player` below, since a json object keeps its entries in
// place as it grows.
void BattleService::settle(Session& session, json player, bool win)
{
    json& battle = battleOf(player);
    battle["over"] = true;
    battle["won"] = win;
    if (win) {
        // The chapter keeps its best star count.
        const std::int64_t earned = battle.contains("stars") ? static_cast<std::int64_t>(battle["stars"].size()) : 0;
        if (json& chapters = player["chapters"]; chapters.is_array()) {
            for (json& chapter : chapters) {
                if (intOf(chapter, "id") == intOf(battle, "stage")) {
                    chapter["stars"] = std::max(intOf(chapter, "stars"), earned);
                }
            }
        }
        EquipService::recordWin(player, intOf(battle, "stage"));
    }
    // A guide stage played to its end finishes the new-user guide, won or lost.
    if (const json* stageRow = rowOf(_config, "stage", intOf(battle, "stage"));
        stageRow != nullptr && intOf(*stageRow, "type") != 0) {
        player["guide"]["novice"] = 1;
    }
    const json reply = balanceReply(battle, win);
    // Saved before sending, so the result is stored even when send throws.
    save(session, player);
    serverInfo("BattleService: client %llu: stage %lld %s", static_cast<unsigned long long>(session.id()),
               static_cast<long long>(intOf(battle, "stage")), win ? "won" : "lost");
    send(session, "GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS", reply);
}

} // namespace testserver
