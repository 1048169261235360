#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/EquipProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The worn-equipment unit: its model, its proxy and the equipment screen.
class EquipMgr : public IScript {
    KIND_CLASS(EquipMgr)
public:
    EquipMgr(const PlazaServices& services, EquipModel::Links links);

    EquipModel* getModel() { return _model.get(); }
    EquipProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<EquipModel> _model;
    std::unique_ptr<EquipProxy> _proxy;
};
