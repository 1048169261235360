#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/MsgTipModel.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/RewardTipModel.h"
#include "app/PlazaManager/TipsProxy.h"

#include <memory>

// The tips unit: the two tip models, their proxy, and the reward pop-up and message dialog.
class TipsMgr : public IScript {
    KIND_CLASS(TipsMgr)
public:
    explicit TipsMgr(const PlazaServices& services);

    TipsProxy* getProxy() { return _proxy.get(); }
    MsgTipModel* getMsgTipModel() { return _msgTipModel.get(); }
    RewardTipModel* getRewardTipModel() { return _rewardTipModel.get(); }

private:
    std::unique_ptr<MsgTipModel> _msgTipModel;
    std::unique_ptr<RewardTipModel> _rewardTipModel;
    std::unique_ptr<TipsProxy> _proxy;
};
