#include "app/PlazaManager/MallProxy.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "engine/base/Log.h"

#include <array>

KIND_DEFINE(MallProxy, PlazaFeatureProxy)

namespace {

constexpr std::array<std::string_view, 21> kTips = {
    "购买成功",
    "背包出现异常",
    "元宝不足",
    "金币不足\t\t",
    "物品数量达到上限",
    "扣除金币失败(需要联系GM解决)",
    "扣除元宝失败(需要联系GM解决)",
    "添加物品失败(需要联系GM解决)\t",
    "数据库异常",
    "VIP等级不够",
    "售卖还未开始",
    "售卖已经结束",
    "物品不存在或者已经下架",
    "已经达到最大购买次数",
    "无法购买(某种条件没达到）",
    "消耗物品不存在或者不足",
    "用户的商城数据异常",
    "时间限制不能购买",
    "宝箱钥匙不足",
    "兑换券不足",
    "背包空间满了 无法添加",
};

} // namespace

MallProxy::MallProxy(SocketProxy& socket, ProtoMsgUtil& proto, MallModel& model, PlazaClock clock)
    : PlazaFeatureProxy(socket, proto), _model(model), _clock(std::move(clock))
{
    setUp({"GS_MallGoodsList", "GS_MallPrivateData", "GS_MallUpDatePrivateData", "GS_MallBuy", "GS_MallRMBBuy",
           "GS_MallRmbOrder", "GS_MallTips"},
          {"MallTagItem", "MallGoodsItem", "MallPrivateData"});
}

std::optional<std::string_view> MallProxy::tipText(std::int64_t index)
{
    if (index < 0 || index >= static_cast<std::int64_t>(kTips.size())) {
        return std::nullopt;
    }
    return kTips[static_cast<std::size_t>(index)];
}

bool MallProxy::isBuyPending() const
{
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
        _buySentAt.reset();
        break;
    case GS_PLAZA_MALL_MSG::PLAZA_MALL_TIPS: {
        const std::int64_t index = PlazaRecord::wholeOr(data, "stipsid", -1);
        if (const auto text = tipText(index)) {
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
