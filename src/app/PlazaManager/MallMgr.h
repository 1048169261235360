#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/MallProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The shop unit: registers the shop screen, then makes the model and its proxy.
class MallMgr : public IScript {
    KIND_CLASS(MallMgr)
public:
    explicit MallMgr(const PlazaServices& services);

    MallModel* getModel() { return _mallModel.get(); }
    MallProxy* getProxy() { return _mallProxy.get(); }

private:
    std::unique_ptr<MallModel> _mallModel;
    std::unique_ptr<MallProxy> _mallProxy;
};
