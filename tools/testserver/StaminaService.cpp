/*
 * Keeps a player's stamina up to date by the clock and answers the lobby's requests to buy, earn
 * or recover it. No timer runs: settle works out from the stored times what has fallen due
 * whenever it is called, so it has to run before stamina or the day's allowances are relied on.
 * onRequest settles, applies the request, settles again, stores the state and then sends its
 * answers. settle and spend only edit the JSON they are given, and storing it is up to their
 * caller.
 */
#include "testserver/StaminaService.h"

#include "testserver/ServerLog.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/NetMgr/shareDefine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>

namespace testserver {

namespace {

constexpr std::int64_t kDay = 86400;

// Result codes of GS_ActorTips beside the four that carry a countdown.
constexpr int kTipBuyLimit = 3;
constexpr int kTipNoDiamonds = 4;
constexpr int kTipVideoLimit = 5;
constexpr int kTipVideoInterval = 6;
constexpr int kTipPowerFull = 8;

// Looks a setting up by its name column and takes the first row that also has a value. A missing
// table or name, or a value that is no integer, gives 0.
std::int64_t initNumber(const ConfigMgr& config, std::string_view name)
{
    if (const ConfigTable* table = config.getServerTable("init")) {
        for (const auto& [id, row] : *table) {
            if (row.value("name", "") == name && row.contains("value")) {
                return ConfigMgr::toInt(&row["value"]).value_or(0);
            }
        }
    }
    return 0;
}

std::int64_t systemSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing key or a value of another type gives the fallback instead of an exception, so
// incomplete player states can be read.
std::int64_t number(const nlohmann::json& player, const char* key, std::int64_t fallback = 0)
{
    const auto found = player.find(key);
    return found != player.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

} // namespace

StaminaService::StaminaService(MessageRouter& router, const Catalogue& catalogue, PlayerStore& store,
                               const ConfigMgr& config)
    : _router(router), _catalogue(catalogue), _store(store), _clock(systemSeconds)
{
    _settings.cap = initNumber(config, "energy_limit");
    // At least 1, because settle divides by this period and a missing setting would be 0.
    _settings.recoverSeconds = std::max<std::int64_t>(1, initNumber(config, "energy_recover"));
    _settings.recoverOnce = initNumber(config, "energy_recover_for_once");
    _settings.buyPrice = initNumber(config, "energy_buy_cost_num");
    _settings.buyGain = initNumber(config, "energy_buy_gain");
    _settings.buyTimes = initNumber(config, "energy_buy_diamonds_limit");
    _settings.videoTimes = initNumber(config, "energy_buy_ad_limit");
    _settings.videoGain = initNumber(config, "energy_buy_ad_gain");
    _settings.videoInterval = initNumber(config, "energy_buy_ad_recover");
}

void StaminaService::bind()
{
    // One handler serves all three messages; the request kind captured with it tells them apart.
    const std::pair<const char*, Request> requests[] = {{"GS_ActorBuyPower", Request::Buy},
                                                        {"GS_ActorGetPowerByVideo", Request::Video},
                                                        {"GS_ActorGetPowerByRecovdry", Request::Recovery}};
    for (const auto& [name, request] : requests) {
        const MsgBinding* binding = findMsgBinding(name);
        _router.handle(name, native::MsgIds{binding->root, binding->main, binding->sub},
                       [this, request = request](Session& session, const nlohmann::json&) { onRequest(session, request); });
    }
}

// Works in two parts: the day's allowances first, then recovery. The recovery part returns early
// in several places, so those returns hand back what the first part changed.
bool StaminaService::settle(nlohmann::json& player) const
{
    const std::int64_t now = _clock();
    bool changed = false;
    const std::int64_t today = now / kDay;
    // The fallback of -1 matches no current day, so a player without this entry gets full
    // allowances at once. Views and purchases left over from another day are replaced, not added
    // to.
    if (number(player, "allowanceDay", -1) != today) {
        player["allowanceDay"] = today;
        player["powerBuyTimes"] = _settings.buyTimes;
        player["videoTimes"] = _settings.videoTimes;
        changed = true;
    }
    std::int64_t power = number(player, "power");
    std::int64_t next = number(player, "nextRecoveryTime");
    // At or above the cap no recovery is pending, and a next time of 0 marks that. Stamina above
    // the cap is kept, not cut.
    if (power >= _settings.cap) {
        if (next != 0) {
            player["nextRecoveryTime"] = 0;
            changed = true;
        }
        return changed;
    }
    if (next == 0) {
        // Below the cap with no clock running: the clock starts now.
        player["nextRecoveryTime"] = now + _settings.recoverSeconds;
        return true;
    }
    if (now < next) {
        return changed;
    }
    // The step due at next counts as the first, hence the 1. With a period of 300, next at 1000
    // and now at 1650, the steps of 1000, 1300 and 1600 give 1 + 650 / 300 = 3.
    const std::int64_t steps = 1 + (now - next) / _settings.recoverSeconds;
    power = std::min(_settings.cap, power + steps * _settings.recoverOnce);
    // Moving on from the old due time, not from now, keeps the part of a period already waited: in
    // that example next becomes 1900, 250 seconds away.
    next += steps * _settings.recoverSeconds;
    player["power"] = power;
    player["nextRecoveryTime"] = power >= _settings.cap ? 0 : next;
    return true;
}

// Gives -1 when no recovery is pending. A due time already past gives 0, since this method does
// not settle the state itself.
std::int64_t StaminaService::countdown(const nlohmann::json& player) const
{
    const std::int64_t next = number(player, "nextRecoveryTime");
    if (number(player, "power") >= _settings.cap || next == 0) {
        return -1;
    }
    return std::max<std::int64_t>(0, next - _clock());
}

nlohmann::json StaminaService::accountValues(const nlohmann::json& player) const
{
    return {{"i64powerbuytimes", number(player, "powerBuyTimes", _settings.buyTimes)},
            {"i64videotimes", number(player, "videoTimes", _settings.videoTimes)},
            // 0 would say no video view is possible at all.
            {"i64lastvideotime", std::max(number(player, "nextVideoTime"), _clock())},
            {"i64lastrecoverytime", countdown(player)}};
}

bool StaminaService::spend(nlohmann::json& player, std::int64_t cost) const
{
    // Steps already due are credited first, so a player who has recovered enough is not refused.
    // They stay in the JSON even when the spend then fails.
    settle(player);
    const std::int64_t power = number(player, "power");
    if (power < cost) {
        return false;
    }
    player["power"] = power - cost;
    // Dropping below the cap from a full state has to start the recovery clock. A clock already
    // running is left as it is.
    settle(player);
    return true;
}

void StaminaService::sendStamina(Session& session, const nlohmann::json& player)
{
    send(session, "GS_ActorVariable",
         {{"svariable", nlohmann::json::array({{{"btpropid", ActorProp::ACTOR_PROP_POWER},
                                                {"i64newvalue", number(player, "power")}}})}});
    send(session, "GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"ntimesecond", countdown(player)}});
}

void StaminaService::send(Session& session, const std::string& name, const nlohmann::json& values)
{
    // No text from the catalogue or a failed send both end in an exception, so callers need no
    // result to check.
    const std::optional<std::string> items = _catalogue.itemText(name, values);
    if (!items || !_router.send(session, name, *items)) {
        throw std::runtime_error("cannot send " + name);
    }
}

void StaminaService::onRequest(Session& session, Request request)
{
    // A session without a login gets a null entry here, which reads as actor 0 and is refused
    // below.
    const nlohmann::json& actor = session.values()["actor"];
    const std::int64_t actorId = actor.is_number_integer() ? actor.get<std::int64_t>() : 0;
    std::optional<nlohmann::json> player = actorId != 0 ? _store.player(actorId) : std::nullopt;
    if (!player) {
        serverError("StaminaService: client %llu: stamina request before the lobby login; ignored",
                    static_cast<unsigned long long>(session.id()));
        return;
    }
    // Stamina before settling is kept apart from the value after it: the difference tells whether
    // time alone gave something, which decides the recovery tip and whether the client needs an
    // update.
    const std::int64_t stored = number(*player, "power");
    bool changed = settle(*player);
    const std::int64_t before = number(*player, "power");
    const std::int64_t now = _clock();
    nlohmann::json updates = nlohmann::json::array();
    bool powerSent = false;
    // Writes a value to the state and queues the same value for the client, so the two cannot
    // differ. It also notes whether stamina is among the queued values.
    auto set = [&](const char* key, int prop, std::int64_t value) {
        (*player)[key] = value;
        updates.push_back({{"btpropid", prop}, {"i64newvalue", value}});
        powerSent = powerSent || prop == ActorProp::ACTOR_PROP_POWER;
        changed = true;
    };

    int tip = 0;
    switch (request) {
    case Request::Buy: {
        const std::int64_t left = number(*player, "powerBuyTimes");
        const std::int64_t diamonds = number(*player, "diamonds");
        // The day's limit is tested before the purse, so a player short of both is told of the
        // limit.
        if (left <= 0) {
            tip = kTipBuyLimit;
        } else if (diamonds < _settings.buyPrice) {
            tip = kTipNoDiamonds;
        } else {
            set("diamonds", ActorProp::ACTOR_PROP_DIAMONDS, diamonds - _settings.buyPrice);
            set("power", ActorProp::ACTOR_PROP_POWER, before + _settings.buyGain);
            set("powerBuyTimes", ActorProp::ACTOR_PROP_POWEBUYTIMES, left - 1);
            tip = ACTORTIPS::ACTORTIPS_BUYSUCCESS;
        }
        break;
    }
    case Request::Video: {
        // The request takes both a view left today and the end of the waiting time; a refusal uses
        // up neither.
        const std::int64_t left = number(*player, "videoTimes");
        if (left <= 0) {
            tip = kTipVideoLimit;
        } else if (now < number(*player, "nextVideoTime")) {
            tip = kTipVideoInterval;
        } else {
            set("power", ActorProp::ACTOR_PROP_POWER, before + _settings.videoGain);
            set("videoTimes", ActorProp::ACTOR_PROP_VIDEOTIMES, left - 1);
            (*player)["nextVideoTime"] = now + _settings.videoInterval;
            tip = ACTORTIPS::ACTORTIPS_VIDEOSUCCESS;
        }
        break;
    }
    case Request::Recovery:
        // settle() has given every step that fell due.
        if (before > stored) {
            // Stamina that rose during this request counts as success even if it has now reached
            // the cap. The full tip is for a player who gained nothing.
            tip = ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS;
        } else if (before >= _settings.cap) {
            tip = kTipPowerFull;
        } else {
            tip = ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT;
        }
        break;
    }
    // Gains above the cap stop the clock.
    changed = settle(*player) || changed;
    // Covers stamina gained by time when the request itself set none: going from 3 to 5 and then
    // being refused a purchase still sends 5. If the request did set it, the queued value already
    // includes that gain.
    if (!powerSent && number(*player, "power") != stored) {
        updates.push_back({{"btpropid", ActorProp::ACTOR_PROP_POWER}, {"i64newvalue", number(*player, "power")}});
    }
    // Stored before anything is sent, because send can throw and the change would otherwise be
    // lost.
    if (changed) {
        _store.setPlayer(actorId, *player);
    }
    if (!updates.empty()) {
        send(session, "GS_ActorVariable", {{"svariable", updates}});
    }
    // Read after the second settle, so a purchase that reaches the cap reports -1 and not the old
    // countdown.
    const std::int64_t clock = countdown(*player);
    send(session, "GS_ActorTips", {{"bttype", tip}, {"nvalue", clock}});
    if (tip == kTipPowerFull) {
        // At the cap the clock stops: the lobby shows none and asks no more.
        send(session, "GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", {{"ntimesecond", -1}});
    }
    serverInfo("StaminaService: client %llu: actor %lld request %d answered with tip %d, stamina %lld, countdown %lld",
               static_cast<unsigned long long>(session.id()), static_cast<long long>(actorId),
               static_cast<int>(request), tip, static_cast<long long>(number(*player, "power")),
               static_cast<long long>(clock));
}

} // namespace testserver
