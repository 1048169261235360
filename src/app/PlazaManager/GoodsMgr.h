#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/GoodsModel.h"
#include "app/PlazaManager/GoodsProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The goods unit: no screen, a model and its proxy.
class GoodsMgr : public IScript {
    KIND_CLASS(GoodsMgr)
public:
    explicit GoodsMgr(const PlazaServices& services);

    GoodsModel* getModel() { return _model.get(); }
    GoodsProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<GoodsModel> _model;
    std::unique_ptr<GoodsProxy> _proxy;
};
