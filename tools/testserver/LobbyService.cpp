/*
 * Serves the lobby: it registers the message names with the router, checks the lobby login and
 * then sends the client its starting data. bind() has to run before requests can arrive.
 * onLobbyLogin() ties the actor to the session, brings the stored state up to date and sends what
 * initialData() lists, in that order. The builder methods turn one player state into the values of
 * one message each without changing it, and some are also handed to the equipment and reply
 * helpers as callbacks.
 */
#include "testserver/LobbyService.h"

#include "testserver/ItemText.h"
#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <stdexcept>

namespace testserver {

namespace {

// The lobby's arrays of chapters hold this many entries.
constexpr std::size_t kMaxStages = 32;
// Limit of the hero list built by heroes(); further heroes are left out of the message but stay in
// the state.
constexpr std::size_t kMaxHeroes = 32;

// Searches the rows by their "name" column, since the table's key is an id. A missing table, an
// unknown name and a row without a "value" all give nothing.
std::optional<std::string> initText(const ConfigMgr& config, std::string_view name)
{
    if (const ConfigTable* table = config.getServerTable("init")) {
        for (const auto& [id, row] : *table) {
            if (row.value("name", "") == name && row.contains("value")) {
                return ConfigMgr::toText(&row["value"]);
            }
        }
    }
    return std::nullopt;
}

// The player's name as the name fields take it. Names come only from the state file (no
// request renames a player), so a longer one is cut on a character boundary for the wire and
// kept whole in the state.
std::string shownName(const nlohmann::json& player, bool report = true)
{
    const auto found = player.find("name");
    // A missing name or one that is not a string is shown as an empty name.
    const std::string name = found != player.end() && found->is_string() ? found->get<std::string>() : std::string();
    std::string shown = fitText(name, NAME_LEN_DB_32);
    // A caller that builds a second message from the same state passes report = false, so one
    // login does not log the same cut twice.
    if (report && shown.size() != name.size()) {
        serverError("LobbyService: actor %lld: name of %zu bytes is longer than %d; sent cut to \"%s\"",
                    static_cast<long long>(stateNumber(player, "actorId")), name.size(), NAME_LEN_DB_32, shown.c_str());
    }
    return shown;
}

} // namespace

// The lambdas capture this, so the helpers build their messages through this very object, which
// must therefore stay at its address for as long as they can be called.
LobbyService::LobbyService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                           const ConfigMgr& config)
    : _router(router), _catalogue(catalogue), _store(store), _config(config),
      _stamina(router, catalogue, store, config),
      _equip(router, catalogue, store, config,
             EquipService::Views{[this](const nlohmann::json& p) { return bag(p); },
                                 [this](const nlohmann::json& p) { return heroes(p); },
                                 [this](const nlohmann::json& p) { return equipment(p); },
                                 [this](const nlohmann::json& p) { return stageInfo(p); }}),
      _replies(router, catalogue, store, config, [this](const nlohmann::json& p) { return bag(p); }),
      _shop(_replies, config),
      _mail(_replies), _sign(_replies)
{
}

void LobbyService::bind()
{
    // The loop runs before the specific registrations because it also visits names that get a real
    // handler further down, and gives plaza requests a handler that only logs. Moving it to the
    // end would register that placeholder after the real one.
    for (const MsgBinding& binding : MSG_BINDINGS) {
        const native::MsgIds ids{binding.root, binding.main, binding.sub};
        if (binding.direction == MsgDirection::ServerToClient) {
            _router.reply(std::string(binding.name), ids);
        } else if (binding.root == CMD_ROOT::CMDROOT_PLAZA_MSG) {
            // The handler owns its name as a std::string, so c_str() is valid whenever a message
            // arrives, long after the loop has ended.
            _router.handle(std::string(binding.name), ids, [name = std::string(binding.name)](Session& session,
                                                                                              const nlohmann::json&) {
                serverInfo("LobbyService: client %llu: %s is not played by this server yet",
                           static_cast<unsigned long long>(session.id()), name.c_str());
            });
        }
    }
    const MsgBinding* login = findMsgBinding("GS_Login");
    _router.handle("GS_Login", native::MsgIds{login->root, login->main, login->sub},
                   [this](Session& session, const nlohmann::json& data) { onLobbyLogin(session, data); });
    _stamina.bind();
    _equip.bind();
    _shop.bind(_router);
    _mail.bind(_router);
    _sign.bind(_router);
}

// Throws when the values cannot be turned into item text or the router refuses the message, so a
// sequence of sends stops at the first failure.
void LobbyService::send(Session& session, const std::string& name, const nlohmann::json& values)
{
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error("cannot send " + name);
    }
}

void LobbyService::onLobbyLogin(Session& session, const nlohmann::json& data)
{
    // A request without these fields is checked as actor 0 with an empty key.
    const std::int64_t actorId = data.value("nactordbid", std::int64_t{0});
    const std::string key = data.value("szloginkey", "");
    // The key is checked before the state is read, and a key that fits an actor without a stored
    // state is refused just like a wrong key.
    std::optional<nlohmann::json> player = _store.takeLoginKey(actorId, key) ? _store.player(actorId) : std::nullopt;
    if (!player) {
        serverError("LobbyService: client %llu: lobby login of actor %lld refused: not the key of its last login",
                    static_cast<unsigned long long>(session.id()), static_cast<long long>(actorId));
        // The tip is queued before closeAfterSend(), so the client can learn the reason before its
        // connection ends.
        send(session, "GS_Tips", {{"bttype", PLAZA_TIPS_ID::PLAZA_TIPS_ERROR_LOGIN}, {"szdes", "登录已失效，请重新登录"}});
        session.closeAfterSend();
        return;
    }
    // From here on the session counts as logged in: LobbyReplies::player() reads this value and
    // turns requests away while it is missing.
    session.values()["actor"] = actorId;
    // Both calls change the player and stand in statements of their own on purpose. Written behind
    // a || they would be skipped as soon as an earlier operand was true; _stamina.settle() comes
    // first in the condition below for the same reason.
    const bool ids = EquipService::ensureIds(_config, *player);
    const bool week = _sign.settle(*player);
    if (_stamina.settle(*player) || ids || week) {
        // Saved before anything is sent, so the data the client receives matches the stored state.
        _store.setPlayer(actorId, *player);
    }
    for (const auto& [name, values] : initialData(*player)) {
        send(session, name, values);
    }
}

namespace {

// True for a battle object that has a "subStage" and is not marked over: {"subStage": 3} counts,
// {"subStage": 3, "over": true} does not, nor does a state with no battle at all.
bool battleInProgress(const nlohmann::json& player)
{
    const auto battle = player.find("battle");
    return battle != player.end() && battle->is_object() && battle->contains("subStage") &&
           !battle->value("over", false);
}

} // namespace

// The order of this list is the order on the wire, with GS_NOR_S2C_INIT_COMPALTE last, after all
// the data it follows. A new message belongs before that entry.
std::vector<std::pair<std::string, nlohmann::json>> LobbyService::initialData(const nlohmann::json& player) const
{
    return {
        {"GS_ActorPrivateInfo", accountInfo(player)},
        {"GS_ActorGetPropertyInit", accountSettings()},
        {"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", bag(player)},
        {"GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST", heroes(player)},
        {"GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", equipment(player)},
        {"GS_StageConfig", stageConfig()},
        {"GS_NOR_S2C_STAGE_INFO", stageInfo(player)},
        {"GS_SignConfig", _sign.config()},
        {"GS_SignPrivateInfo", SignService::privateInfo(player)},
        {"GS_EmailViewReturn", MailService::titleList(player)},
        {"GS_MallGoodsList", _shop.goodsList()},
        {"GS_MallPrivateData", ShopService::privateData(player)},
        {"GS_Tips",
         {{"bttype", PLAZA_TIPS_ID::PLAZA_TIPS_NORMAL},
          {"szdes", fitText("欢迎回来，" + shownName(player, false), DES_LEN)}}},
        // Reason 1: a battle entered and not yet settled, which a reconnecting client resumes.
        {"GS_NOR_S2C_INIT_COMPALTE", {{"btreson", battleInProgress(player) ? 1 : 0}}},
    };
}

// The state must already hold each key read with [] here: on a const object nlohmann's operator[]
// does not create a missing key, and reading one is undefined. The same goes for the other
// builders.
nlohmann::json LobbyService::accountInfo(const nlohmann::json& player) const
{
    nlohmann::json values = {{"nactordbid", player["actorId"]},
                             {"szname", shownName(player)},
                             {"i64gold", player["gold"]},
                             {"i64diamonds", player["diamonds"]},
                             {"i64level", player["level"]},
                             {"i64exp", player["exp"]},
                             {"i64power", player["power"]}};
    // update() overwrites equal keys, so where the stamina service supplies a value set above, its
    // value is the one sent.
    values.update(_stamina.accountValues(player));
    return values;
}

nlohmann::json LobbyService::accountSettings() const
{
    // Account settings by their ids, each from its row of the start-up value table.
    const std::vector<std::pair<int, const char*>> rows = {
        {PROPERTY_INIT::PROPERTY_INIT_ACTORLEVELMAX, "level_limit"},
        {PROPERTY_INIT::PROPERTY_INIT_BUYPOWERONECE, "energy_buy_gain"},
        {PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICENUM, "energy_buy_cost_num"},
        {PROPERTY_INIT::PROPERTY_INIT_BUYPOWERPRICETYPE, "energy_buy_cost_type"},
        {PROPERTY_INIT::PROPERTY_INIT_BUYPOWERTIMEMAX, "energy_buy_diamonds_limit"},
        {PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERMAX, "energy_limit"},
        {PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERONCE, "energy_recover_for_once"},
        {PROPERTY_INIT::PROPERTY_INIT_RECOVERPOWERTIME, "energy_recover"},
        {PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERMAX, "energy_buy_ad_limit"},
        {PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERONCE, "energy_buy_ad_gain"},
        {PROPERTY_INIT::PROPERTY_INIT_VIDEOPOWERTIME, "energy_buy_ad_recover"},
        {PROPERTY_INIT::PROPERTY_INIT_EQUIPUPDATEMAX, "equip_upgrade_color_require"},
    };
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, name] : rows) {
        // A setting without a row in the table is left out rather than sent empty, so the list may
        // hold fewer entries than rows.
        if (const std::optional<std::string> value = initText(_config, name)) {
            list.push_back({{"nid", id}, {"bttype", 1}, {"szvalue", *value}});
        }
    }
    return {{"configlist", list}};
}

// Weapons go to data1, worn and unworn equipment to data2 and counted items to data4. The state
// must hold the "weapons", "equips" and "bag" keys, though each may be empty.
nlohmann::json LobbyService::bag(const nlohmann::json& player) const
{
    nlohmann::json guns = nlohmann::json::array();
    // Fallback ids for entries without a "uid". The counter moves on for each entry and runs
    // through from weapons to equips, so two weapons and one piece without uids get 1, 2 and 3 and
    // no two share an id.
    std::int64_t unique = 1;
    for (const nlohmann::json& weapon : player["weapons"]) {
        guns.push_back({{"nid", weapon["id"]}, {"nuniqueid", weapon.value("uid", unique)}, {"nlevel", weapon.value("level", 1)}});
        ++unique;
    }
    nlohmann::json equips = nlohmann::json::array();
    for (const nlohmann::json& equip : player["equips"]) {
        equips.push_back({{"nid", equip["id"]}, {"nuniqueid", equip.value("uid", unique)}, {"nlevel", equip.value("level", 1)},
                          {"nquelity", equip.value("quality", 1)}});
        ++unique;
    }
    nlohmann::json props = nlohmann::json::array();
    for (const nlohmann::json& item : player["bag"]) {
        props.push_back({{"nid", item["id"]}, {"ncounter", item.value("count", 1)}});
    }
    return {{"ndiamond", player["diamonds"]}, {"ncoin", player["gold"]}, {"data1", guns}, {"data2", equips},
            {"data4", props}};
}

// A hero's unique id is its place in the state's list, counted from 1, so reordering that list
// changes the ids the client sees. Each record carries the first weapon of the state, if there is
// one.
nlohmann::json LobbyService::heroes(const nlohmann::json& player) const
{
    nlohmann::json list = nlohmann::json::array();
    std::int64_t current = 0;
    std::int64_t unique = 1;
    const nlohmann::json& weapons = player["weapons"];
    for (const nlohmann::json& hero : player["heroes"]) {
        if (list.size() == kMaxHeroes) {
            break;
        }
        nlohmann::json record = {{"nid", hero}, {"nuniqueid", unique}};
        if (!weapons.empty()) {
            // The fallback of 1 equals the id bag() gives a first weapon without a "uid", so both
            // messages name the same weapon.
            const std::int64_t weaponUid = weapons[0].value("uid", std::int64_t{1});
            record["nweaponuniqueid"] = weaponUid;
            record["nnumweapon"] = 1;
            record["nweapons"] = nlohmann::json::array(
                {{{"nid", weapons[0]["id"]}, {"nuniqueid", weaponUid}, {"nlevel", weapons[0].value("level", 1)}}});
        }
        // nherouniqueid carries the place, not the hero's own id: with heroes 101 and 205 and
        // currentHero 205 it is 2. It stays 0 when the current hero is not among those listed.
        if (hero == player["currentHero"]) {
            current = unique;
        }
        list.push_back(record);
        ++unique;
    }
    return {{"nherouniqueid", current}, {"nnumhero", list.size()}, {"nheros", list}};
}

// Describes what is worn: the "worn" object maps slot "0" to the uid of a weapon and "1" to "4" to
// uids of equipment pieces. A slot that is empty, or whose uid matches nothing owned, simply has
// no key in the result.
nlohmann::json LobbyService::equipment(const nlohmann::json& player) const
{
    nlohmann::json values = nlohmann::json::object();
    const nlohmann::json& weapons = player["weapons"];
    // Gives 0 for an empty slot, a missing slot and a value that is not an integer, so 0 can never
    // name a worn item.
    const auto wornUid = [&](const char* slot) -> std::int64_t {
        const auto worn = player.find("worn");
        if (worn == player.end() || !worn->is_object() || !worn->contains(slot) || !(*worn)[slot].is_number_integer()) {
            return 0;
        }
        return (*worn)[slot].get<std::int64_t>();
    };
    // This early return also leaves out the armour slots and the values of warPropOf().
    if (!player.contains("worn")) {
        // A state from before unique ids were kept: the first weapon, by its place.
        if (!weapons.empty()) {
            values["nguninfo"] = {{"nid", weapons[0]["id"]}, {"nuniqueid", 1}, {"nlevel", weapons[0].value("level", 1)}};
        }
        return values;
    }
    for (const nlohmann::json& weapon : weapons) {
        // The test against 0 matters: a weapon without a "uid" reads as 0 too and would otherwise
        // match an empty slot.
        if (weapon.value("uid", std::int64_t{0}) == wornUid("0") && wornUid("0") != 0) {
            values["nguninfo"] = {{"nid", weapon["id"]}, {"nuniqueid", weapon["uid"]}, {"nlevel", weapon.value("level", 1)}};
        }
    }
    const std::pair<const char*, const char*> slots[] = {{"1", "nhelmet"}, {"2", "nvest"}, {"3", "npants"}, {"4", "nshoes"}};
    for (const auto& [slot, key] : slots) {
        for (const nlohmann::json& piece : player["equips"]) {
            // With worn {"1": 7}, the piece whose uid is 7 is sent as nhelmet. As with the weapon,
            // 0 is excluded so that pieces without a uid do not fill empty slots.
            if (wornUid(slot) != 0 && piece.value("uid", std::int64_t{0}) == wornUid(slot)) {
                values[key] = {{"nid", piece["id"]}, {"nuniqueid", piece["uid"]}, {"nlevel", piece.value("level", 1)},
                               {"nquelity", piece.value("quality", 1)}};
            }
        }
    }
    values.update(EquipService::warPropOf(_config, player));
    return values;
}

// Depends on the server table alone, not on the player. Absent columns are sent as 0, and without
// the table the list is empty.
nlohmann::json LobbyService::stageConfig() const
{
    nlohmann::json list = nlohmann::json::array();
    if (const ConfigTable* table = _config.getServerTable("stage")) {
        for (const auto& [id, row] : *table) {
            list.push_back({{"uid", id},
                            {"upreid", row.value("pre_steage", 0)},
                            {"unextid", row.value("next_stage", 0)},
                            {"nsubstageid", row.value("start_battle", 0)},
                            {"btcostenegy", row.value("cost_enegy", 0)}});
        }
    }
    return {{"configlist", list}};
}

// Builds five parallel arrays: the entries at one index all describe the same chapter, so each
// pass of the loop must append to every array exactly once.
nlohmann::json LobbyService::stageInfo(const nlohmann::json& player) const
{
    nlohmann::json ids = nlohmann::json::array();
    nlohmann::json subStages = nlohmann::json::array();
    nlohmann::json chests = nlohmann::json::array();
    nlohmann::json stars = nlohmann::json::array();
    nlohmann::json counts = nlohmann::json::array();
    const ConfigTable* battles = _config.getServerTable("stage_battle");
    for (const nlohmann::json& chapter : player["chapters"]) {
        // Checked before anything is appended, so the arrays stay equally long and chapters past
        // the limit are dropped from the message.
        if (ids.size() == kMaxStages) {
            break;
        }
        int count = 0;
        if (battles) {
            for (const auto& [id, row] : *battles) {
                // Counts the battle rows that belong to this chapter: three rows with stage_id 2
                // give chapter 2 a count of 3. Without the table the count is 0.
                count += row.value("stage_id", 0) == chapter["id"] ? 1 : 0;
            }
        }
        ids.push_back(chapter["id"]);
        subStages.push_back(chapter["subStage"]);
        chests.push_back(chapter.value("chests", 0));
        stars.push_back(chapter.value("stars", 0));
        counts.push_back(count);
    }
    // Must be an object, even if an empty one: value() falls back to 0 for a missing key but
    // throws on any other JSON type.
    const nlohmann::json& guide = player["guide"];
    return {{"nnumstage", ids.size()},
            {"nopenstageindex", player.value("openChapter", 0)},
            {"nlaststagepro", player.value("chapterProgress", 0)},
            {"nstageids", ids},
            {"nsubstageids", subStages},
            {"nboxusetags", chests},
            {"nstagestars", stars},
            {"nnumsubstages", counts},
            {"btnewuserstate", guide.value("novice", 0)},
            {"btequipteachstate", guide.value("equip", 0)},
            {"btchestteachstate", guide.value("chest", 0)}};
}

} // namespace testserver
