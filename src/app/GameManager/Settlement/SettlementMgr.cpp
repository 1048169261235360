/*
 * Connects the stored balance record with the pop-up that shows it. The net proxy writes replies
 * into the data model owned here, regLayer gives the pop-up manager the makers of both views, and
 * showSettleNode picks one by the record's result. The record should therefore be filled before
 * showSettleNode is called. The open view is tracked through a NodeRef and is not owned here.
 */
#include "app/GameManager/Settlement/SettlementMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "app/UI/Game/Settlement/SettlementLoseNode.h"
#include "app/UI/Game/Settlement/SettlementWinNode.h"
#include "engine/base/Log.h"

KIND_DEFINE(SettlementMgr, IScript, IGameMgr)

SettlementMgr::SettlementMgr(BattleContext& ctx) : _ctx(ctx)
{
    const GameMgr::Services& services = ctx.getGameMgr().getServices();
    // Without a socket or a codec there is no proxy, and getNetProxy returns nullptr. The proxy
    // refers to _dataModel, which is declared before it and so outlives it.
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
    GameMgr& game = _ctx.getGameMgr();
    // Runs each time a pop-up is made, so the services are read at that moment. The game is
    // captured by reference and must outlive the registered makers.
    const auto context = [&game] {
        return SettlementContext{.game = game, .audio = game.getServices().audioMgr,
                                 .reqGotoPlaza = game.getServices().reqGotoPlaza};
    };
    // The maker holds its own copy of the lambda, as it is called after regLayer has returned.
    pops->registerCustomPopLayer(PopDefine::GAME_SETTLEMENT_WIN,
                                 [context](const EventValue&) -> std::unique_ptr<engine::Node> {
                                     return std::make_unique<SettlementWinNode>(context());
                                 });
    pops->registerCustomPopLayer(PopDefine::GAME_SETTLEMENT_LOSE,
                                 [context](const EventValue&) -> std::unique_ptr<engine::Node> {
                                     return std::make_unique<SettlementLoseNode>(context());
                                 });
}

void SettlementMgr::showSettleNode()
{
    PopMgr* pops = _ctx.getGameMgr().getPopMgr();
    if (pops == nullptr) {
        return;
    }
    const auto id = _dataModel.isWin() ? PopDefine::GAME_SETTLEMENT_WIN : PopDefine::GAME_SETTLEMENT_LOSE;
    IPop* pop = pops->pushFrontCustomPop(id, EventValue(_dataModel.getCurData()));
    // The pop-up comes back as an IPop, and the cast reaches its node side; a null pop-up stays
    // null.
    auto* node = dynamic_cast<engine::Node*>(pop);
    // Assigned before the check, so a failed opening also clears the reference to an earlier
    // pop-up.
    _settlementNode = node;
    if (node == nullptr) {
        engine::logError("SettlementMgr:showSettleNode the settlement pop-up could not be opened");
    }
}

// Only forgets the view; it does not itself close the pop-up.
void SettlementMgr::closeSettleNode() { _settlementNode = nullptr; }

IPop* SettlementMgr::getSettleNode() const { return dynamic_cast<IPop*>(_settlementNode.get()); }
