/*
 * Builds both tip models before the proxy that keeps references to them, which holds because the
 * members are declared in that order, then registers the reward and message pop-up ids.
 */
#include "app/PlazaManager/TipsMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(TipsMgr, IScript)

TipsMgr::TipsMgr(const PlazaServices& services)
    : _msgTipModel(std::make_unique<MsgTipModel>()), _rewardTipModel(std::make_unique<RewardTipModel>()),
      _proxy(std::make_unique<TipsProxy>(services.socket, services.proto, services.eventMgr, *_msgTipModel,
                                         *_rewardTipModel))
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_REWARD_TIPS);
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_TIP_MSG);
}
