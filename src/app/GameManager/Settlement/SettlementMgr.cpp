#include "app/GameManager/Settlement/SettlementMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/StandIns/SettlementLoseNode.h"
#include "app/GameManager/StandIns/SettlementWinNode.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "engine/base/Log.h"

KIND_DEFINE(SettlementMgr, IScript, IGameMgr)

SettlementMgr::SettlementMgr(BattleContext& ctx) : _ctx(ctx)
{
    const GameMgr::Services& services = ctx.getGameMgr().getServices();
    if (services.socket != nullptr && services.proto != nullptr) {
        _netProxy = std::make_unique<SettlementNetProxy>(ctx, _dataModel, *services.socket, *services.proto);
    }
}

SettlementMgr::~SettlementMgr() = default;

void SettlementMgr::regLayer()
{
    PopMgr* pops = _ctx.getGameMgr().getPopMgr();
    if (pops == nullptr) {
        return;
    }
    pops->registerCustomPopLayer<SettlementWinNode>(PopDefine::GAME_SETTLEMENT_WIN);
    pops->registerCustomPopLayer<SettlementLoseNode>(PopDefine::GAME_SETTLEMENT_LOSE);
}

void SettlementMgr::showSettleNode()
{
    PopMgr* pops = _ctx.getGameMgr().getPopMgr();
    if (pops == nullptr) {
        return;
    }
    const auto id = _dataModel.isWin() ? PopDefine::GAME_SETTLEMENT_WIN : PopDefine::GAME_SETTLEMENT_LOSE;
    IPop* pop = pops->pushFrontCustomPop(id, EventValue(_dataModel.getCurData()));
    auto* node = dynamic_cast<engine::Node*>(pop);
    _settlementNode = node;
    if (node == nullptr) {
        engine::logError("SettlementMgr:showSettleNode the settlement pop-up could not be opened");
    }
}

void SettlementMgr::closeSettleNode() { _settlementNode = nullptr; }

IPop* SettlementMgr::getSettleNode() const { return dynamic_cast<IPop*>(_settlementNode.get()); }
