/*
 * Routes tip messages into the two tip models. Messages of another root or main id are dropped
 * first, then the sub id picks the model. A text tip is only stored, while a reward tip is stored
 * and then announced by an event.
 */
#include "app/PlazaManager/TipsProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/MsgTipModel.h"
#include "app/PlazaManager/RewardTipModel.h"

KIND_DEFINE(TipsProxy, PlazaFeatureProxy)

TipsProxy::TipsProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, MsgTipModel& msgTipModel,
                     RewardTipModel& rewardTipModel)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _msgTipModel(msgTipModel),
      _rewardTipModel(rewardTipModel)
{
    setUp({"GS_Tips", "GS_RewardTips"}, {"RewardGoods"});
}

void TipsProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_TIPS) {
        return;
    }
    if (sub == GS_PLAZA_TIPS_MSG::PLAZA_TIPS_MSG) {
        _msgTipModel.genData(data);
    } else if (sub == GS_PLAZA_TIPS_MSG::PLAZA_TIPS_REWARD) {
        // Filled before the event fires, so a listener that reads the model sees the new reward
        // and not the previous one.
        _rewardTipModel.genData(data);
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::GAME_TIP_EVENT::REWARD);
    }
}
