/*
 * Runs the sign-in week: it publishes the rewards, moves a player's place in the week along with
 * the calendar and pays the coins for a signed day. settle brings the stored week up to date and
 * has to run before the state is read, which onSign does itself. settle only edits the JSON it is
 * given, so its caller must store the player when it returns true.
 */
#include "testserver/SignService.h"

#include "testserver/ServerLog.h"

#include "app/NetMgr/shareDefine.h"

#include <chrono>

namespace testserver {

namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t systemSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t dayReward(int day) { return 100 * day; }

} // namespace

SignService::SignService(LobbyReplies& replies) : _replies(replies), _clock(systemSeconds) {}

void SignService::bind(MessageRouter& router)
{
    const MsgBinding* check = findMsgBinding("GS_SignCheck");
    router.handle("GS_SignCheck", native::MsgIds{check->root, check->main, check->sub},
                  [this](Session& session, const nlohmann::json&) { onSign(session); });
}

nlohmann::json SignService::config() const
{
    // The design tables have no sign-in rewards: each day gives coins, named by the goods id the
    // client's item table knows as gold.
    const std::int64_t gold = _replies.goldGoodsId();
    nlohmann::json rewards = nlohmann::json::array();
    for (int day = 1; day <= kDays; ++day) {
        rewards.push_back({{"btgoodsidcount", 1},
                           {"btgoodsnumcount", 1},
                           {"ngoodsids", nlohmann::json::array({gold})},
                           {"ngoodsnums", nlohmann::json::array({dayReward(day)})}});
    }
    return {{"btupdatehour", 0}, {"btstate", 1}, {"reward", rewards}};
}

bool SignService::settle(nlohmann::json& player) const
{
    nlohmann::json& sign = player["sign"];
    if (!sign.is_object()) {
        sign = nlohmann::json::object();
    }
    // Days are whole 86400-second blocks since 1970, so the day changes at midnight UTC.
    const std::int64_t today = _clock() / kDay;
    bool changed = false;
    if (!sign.contains("bits")) {
        // An older state kept only whether today was signed.
        const std::int64_t day = stateNumber(sign, "day");
        // The old flag becomes the bit of its day: signed on day 2 gives 1 << 2 = 4.
        sign["bits"] = sign.value("signedToday", false) ? (1 << day) : 0;
        sign.erase("signedToday");
        changed = true;
    }
    const std::int64_t last = stateNumber(sign, "calendarDay", -1);
    // With no calendar day recorded yet, the current place in the week is tied to today without
    // moving.
    if (last < 0) {
        sign["calendarDay"] = today;
        return true;
    }
    // A clock that stands still or runs backwards moves nothing.
    if (today <= last) {
        return changed;
    }
    // Missed days count too: from day 2, three days later is day 5 with the days between unsigned.
    // From day 5 the same gap gives 8, which starts a new week at day 0 with no bits rather than
    // at a remainder.
    std::int64_t day = stateNumber(sign, "day") + (today - last);
    if (day >= kDays) {
        day = 0;
        sign["bits"] = 0;
    }
    sign["day"] = day;
    sign["calendarDay"] = today;
    return true;
}

// The player must already have a sign entry, as settle leaves it; a const lookup does not create
// one.
nlohmann::json SignService::privateInfo(const nlohmann::json& player)
{
    const nlohmann::json& sign = player["sign"];
    return {{"btsignstate", stateNumber(sign, "bits")}, {"btcheckindex", stateNumber(sign, "day")}};
}

void SignService::onSign(Session& session)
{
    auto found = _replies.player(session, "SignService");
    if (!found) {
        return;
    }
    auto& [actorId, player] = *found;
    bool changed = settle(player);
    nlohmann::json& sign = player["sign"];
    const std::int64_t day = stateNumber(sign, "day");
    const std::int64_t bits = stateNumber(sign, "bits");
    const bool already = ((bits >> day) & 1) != 0;
    Grant grant;
    bool accountChanged = false;
    if (!already) {
        sign["bits"] = bits | (std::int64_t{1} << day);
        // Days are stored from 0 and rewards counted from 1, so day 2 pays 100 * 3 = 300 coins.
        grant.goods.emplace_back(_replies.goldGoodsId(), dayReward(static_cast<int>(day) + 1));
        accountChanged = _replies.apply(player, grant);
        changed = true;
    }
    if (changed) {
        _replies.store(actorId, player);
    }
    serverInfo("SignService: client %llu: actor %lld signs day %lld%s", static_cast<unsigned long long>(session.id()),
               static_cast<long long>(actorId), static_cast<long long>(day + 1),
               already ? ": already signed, nothing given" : "");
    if (!grant.empty()) {
        _replies.tell(session, player, grant, accountChanged);
    }
    // The week is sent even when nothing was given, so a repeated request still gets an answer.
    _replies.send(session, "GS_SignPrivateInfo", privateInfo(player));
}

} // namespace testserver
