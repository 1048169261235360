#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/SignMgrProxy.h"
#include "app/PlazaManager/SignModel.h"

#include <memory>

// The seven-day sign-in unit: registers the sign-in screen, then makes the model and its proxy.
class SignMgr : public IScript {
    KIND_CLASS(SignMgr)
public:
    explicit SignMgr(const PlazaServices& services);

    SignModel* getModel() { return _model.get(); }
    SignMgrProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<SignModel> _model;
    std::unique_ptr<SignMgrProxy> _proxy;
};
