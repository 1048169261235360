#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class EventMgr;
class MsgTipModel;
class RewardTipModel;

// Takes the server's text tips and reward tips; a reward is announced to the first listener
// of GAME_TIP_EVENT.REWARD (the lobby screen, which opens the reward pop-up).
class TipsProxy : public PlazaFeatureProxy {
    KIND_CLASS(TipsProxy)
public:
    TipsProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, MsgTipModel& msgTipModel,
              RewardTipModel& rewardTipModel);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    EventMgr& _eventMgr;
    MsgTipModel& _msgTipModel;
    RewardTipModel& _rewardTipModel;
};
