#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/StageModel.h"
#include "app/PlazaManager/StageProxy.h"

#include <memory>

// The chapter unit: its model, its proxy and the chapter entry pop-up.
class StageMgr : public IScript {
    KIND_CLASS(StageMgr)
public:
    StageMgr(const PlazaServices& services, StageProxy::Links links);

    StageModel* getModel() { return _model.get(); }
    StageProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<StageModel> _model;
    std::unique_ptr<StageProxy> _proxy;
};
