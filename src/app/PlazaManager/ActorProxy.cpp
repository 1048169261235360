/*
 * Turns the account's server messages into model changes and holds back repeated stamina requests.
 * A request sets its flag once it is sent, and onMessage or onTips clears the flag when a matching
 * answer arrives, so the two flags are the state that both directions share. Private, variable and
 * settings messages fill a model first and then fire the refresh event, so a listener reads the
 * new values. Tips and the countdown message change state without firing that event.
 */
#include "app/PlazaManager/ActorProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/ActorCfgModel.h"
#include "app/PlazaManager/ActorModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>

KIND_DEFINE(ActorProxy, PlazaFeatureProxy)

namespace {

using R = PlazaRecord;

// The position is the tip kind, so the order must stay as it is: kind 0 is the first text and kind
// 20 the last. A text put in the middle would shift the log text of every later kind.
constexpr std::array<std::string_view, 21> kTipTexts = {
    "钻石购买体力成功",
    "看视频兑换体力成功",
    "自动恢复体力成功",
    "体力购买次数限制",
    "体力购买钻石不足",
    "看视频兑换体力次数限制",
    "看视频兑换体力时间间隔不足",
    "恢复体力时间没到",
    "体力已满不能恢复",
    "扣除钻石失败(需要联系GM解决)",
    "添加物品失败(需要联系GM解决)",
    "数据库异常",
    "VIP等级不够",
    "售卖还未开始",
    "售卖已经结束",
    "物品不存在或者已经下架",
    "已经达到最大购买次数",
    "无法购买(某种条件没达到",
    "消耗物品不存在或者不足",
    "用户的商城数据异常",
    "时间限制不能购买",
};

// The tip kinds that carry the recovery countdown.
constexpr std::array<int, 4> kCountdownTips = {ACTORTIPS::ACTORTIPS_RECOVERYSUCCESS, ACTORTIPS::ACTORTIPS_BUYSUCCESS,
                                               ACTORTIPS::ACTORTIPS_VIDEOSUCCESS,
                                               ACTORTIPS::ACTORTIPS_RECOVERYPOWER_TIMELIMIT};
// The tip kinds that answer a purchase: bought, no purchase left, too few diamonds, and
// the server's own failures.
constexpr std::array<int, 6> kPurchaseAnswers = {0, 3, 4, 9, 10, 11};

// The value stays 64 bits wide for the comparison, so a large kind from the server is not cut down
// to an int that happens to match.
template <std::size_t N>
bool contains(const std::array<int, N>& list, std::int64_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

ActorProxy::ActorProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ActorModel& model,
                       ActorCfgModel& cfgModel)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _model(model), _cfgModel(cfgModel)
{
    setUp({"GS_ActorPrivateInfo", "GS_ActorVariable", "GS_ActorTips", "GS_ActorGetPropertyInit",
           "GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC", "GS_ActorBuyPower", "GS_ActorGetPowerByVideo",
           "GS_ActorGetPowerByRecovdry"},
          {"Variable", "PropertyItem"});
}

std::optional<std::string_view> ActorProxy::tipText(std::int64_t kind)
{
    // The range is tested before the cast because a negative kind would become a huge index. With
    // 21 texts, 20 gives the last one, while 21 and -1 give nothing.
    if (kind < 0 || kind >= static_cast<std::int64_t>(kTipTexts.size())) {
        return std::nullopt;
    }
    return kTipTexts[static_cast<std::size_t>(kind)];
}

bool ActorProxy::buyPower()
{
    if (_buyPending) {
        engine::logInfo("ActorProxy:buyPower the last purchase has had no answer yet; not sent again");
        return false;
    }
    send("GS_ActorBuyPower");
    // Stays set until a new account record or one of the kPurchaseAnswers tips; a variable update
    // alone does not clear it.
    _buyPending = true;
    return true;
}

bool ActorProxy::recoveryPower()
{
    if (_recoveryHeld) {
        return false;
    }
    send("GS_ActorGetPowerByRecovdry");
    _recoveryHeld = true;
    return true;
}

bool ActorProxy::buyPowerByVideo()
{
    send("GS_ActorGetPowerByVideo");
    return true;
}

void ActorProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    // Both ids must match before sub is looked at, as sub numbers have a meaning only within their
    // own group.
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_ACTOR) {
        return;
    }
    using namespace GS_PLAZA_ACTORINFO_MSG;
    switch (sub) {
    case PLAZA_ACTOR_PRIVATE:
        _model.genActor(data);
        // A whole new account record (after a login) answers whatever was on its way.
        _buyPending = false;
        _recoveryHeld = false;
        _eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE);
        break;
    case PLAZA_ACTOR_VARIABLE: {
        // Copied before the update, which overwrites it. A change from 30 to 29 ends the hold, and
        // so does a first value after an empty one; an update that leaves 30 at 30 keeps it.
        const ActorModel::Number power = _model.getPower();
        _model.updateVariable(data);
        if (_model.getPower() != power) {
            _recoveryHeld = false;
        }
        _eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE);
        break;
    }
    case PLAZA_ACTOR_TIPS:
        onTips(data);
        break;
    case PLAZA_ACTOR_GETPROPERTY_CONFIG:
        _cfgModel.genData(data);
        _eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_REFRESH_ROLE_INFO::UPDATE);
        break;
    case PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC:
        _model.setLastRecoveryTime(R::wholeAt(data, "ntimesecond"));
        _recoveryHeld = false;
        break;
    default:
        break;
    }
}

void ActorProxy::onTips(const nlohmann::json& data)
{
    // A tip without a kind becomes -1, which is in neither list and has no text, so it changes
    // nothing and logs an empty text.
    const std::int64_t kind = R::wholeOr(data, "bttype", -1);
    const ActorModel::Number value = R::wholeAt(data, "nvalue");
    if (value && contains(kCountdownTips, kind)) {
        _model.setLastRecoveryTime(value);
        _recoveryHeld = false;
    }
    // Tested apart from the countdown, since a kind may be in both lists. Kind 4, too few
    // diamonds, frees the next purchase whether or not the tip carries a value.
    if (contains(kPurchaseAnswers, kind)) {
        _buyPending = false;
    }
    const std::optional<std::string_view> text = tipText(kind);
    // The copy gives the format a terminated string, which a string_view does not promise; the
    // temporary lives until the end of this statement.
    engine::logTagged("ActorProxy:onRecv", "info:[%s]", text ? std::string(*text).c_str() : "");
}
