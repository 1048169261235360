#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/StageModel.h"
#include "app/PlazaManager/StageProxy.h"

#include <memory>

// The chapter unit (its model and proxy are stand-ins until the unit comes).
class StageMgr : public IScript {
    KIND_CLASS(StageMgr)
public:
    explicit StageMgr(const PlazaServices& services);

    StageModel* getModel() { return _model.get(); }
    StageProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<StageModel> _model;
    std::unique_ptr<StageProxy> _proxy;
};
