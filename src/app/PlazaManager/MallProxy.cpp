/*
 * Routes the shop's server messages into the model and sends purchases, at most one at a time.
 * Both kinds of purchase go through sendBuy and share one send time, so either kind holds back the
 * other. A tip or a real-money order clears that time; otherwise it lapses by the clock.
 */
#include "app/PlazaManager/MallProxy.h"

#include "app/Define/Language.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

#include <limits>

KIND_DEFINE(MallProxy, PlazaFeatureProxy)

MallProxy::MallProxy(SocketProxy& socket, ProtoMsgUtil& proto, MallModel& model, PlazaClock clock)
    : PlazaFeatureProxy(socket, proto), _model(model), _clock(std::move(clock))
{
    setUp({"GS_MallGoodsList", "GS_MallPrivateData", "GS_MallUpDatePrivateData", "GS_MallBuy", "GS_MallRMBBuy",
           "GS_MallRmbOrder", "GS_MallTips"},
          {"MallTagItem", "MallGoodsItem", "MallPrivateData"});
}

std::optional<std::string_view> MallProxy::tipText(std::int64_t index)
{
    // The range is checked before the narrowing cast: with a 32-bit int, 4294967297 would
    // otherwise turn into 1 and fetch the wrong tip.
    if (index < 0 || index > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return Language::mallTip(static_cast<int>(index));
}

bool MallProxy::isBuyPending() const
{
    // The limit itself is already free: a purchase sent at 100 is pending up to 109, and at 110 a
    // new one may go out.
    return _buySentAt && _clock() - *_buySentAt < kReplyWaitSeconds;
}

bool MallProxy::sendBuy(const char* message, std::int64_t rid)
{
    if (isBuyPending()) {
        engine::logInfo("MallProxy:%s of offer %lld not sent: the last purchase has no answer yet", message,
                        static_cast<long long>(rid));
        return false;
    }
    send(message, {{"nrid", rid}});
    // Recorded after the send, so a refused purchase above never prolongs the running wait.
    _buySentAt = _clock();
    return true;
}

bool MallProxy::sendMallBuy(std::int64_t rid) { return sendBuy("GS_MallBuy", rid); }

bool MallProxy::sendMallRmbBuy(std::int64_t rid) { return sendBuy("GS_MallRMBBuy", rid); }

void MallProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_MALL) {
        return;
    }
    switch (sub) {
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_GOODSLIST: _model.genGoodsList(data); break;
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_PRIVATEDATA: _model.genPrivateInfo(data); break;
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_UPPRIVATEDATA: _model.updatePrivateInfo(data); break;
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_RMBORDER:
        // The order is kept; paying it is the server's business, so nothing starts here.
        _model.genMoneyOrder(data);
        // For real money the order is the answer, so the next purchase may be sent, even when the
        // model drops the order as a repeat.
        _buySentAt.reset();
        break;
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_TIPS: {
        // A missing id becomes -1, which tipText rejects, so the message is logged as having no
        // text and still ends the wait.
        const std::int64_t index = PlazaRecord::wholeOr(data, "stipsid", -1);
        if (const auto text = tipText(index)) {
            // Copied into a string because %s needs a terminating zero, which a string_view does
            // not promise.
            engine::logInfo("购买提示：%s", std::string(*text).c_str());
        } else {
            engine::logInfo("购买提示：(tip %lld has no text)", static_cast<long long>(index));
        }
        _buySentAt.reset();
        break;
    }
    default: break;
    }
}
