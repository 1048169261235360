#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Settlement/SettleDataModel.h"
#include "app/GameManager/Settlement/SettlementNetProxy.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <memory>

class BattleContext;
class IPop;

// Ends a stage: keeps the balance reply and shows the win or the lose pop-up for it.
class SettlementMgr : public IScript, public IGameMgr {
    KIND_CLASS(SettlementMgr)
public:
    explicit SettlementMgr(BattleContext& ctx);
    ~SettlementMgr() override;

    void init() override {}
    void reset() override {}
    void exit() override {}
    void onPreUpdate(double) override {}
    void onUpdate(double) override {}
    void onLateUpdate(double) override {}

    // The win and lose pop-ups at the battle's pop-up manager.
    void regLayer();
    // The win pop-up on a won stage, else the lose pop-up, with the settlement record.
    void showSettleNode();
    void closeSettleNode();
    // The pop-up shown while its view is alive, else nullptr.
    IPop* getSettleNode() const;

    SettlementNetProxy* getNetProxy() const { return _netProxy.get(); }
    SettleDataModel* getDataModel() { return &_dataModel; }

private:
    BattleContext& _ctx;
    SettleDataModel _dataModel;
    std::unique_ptr<SettlementNetProxy> _netProxy;
    engine::NodeRef<engine::Node> _settlementNode;
};
