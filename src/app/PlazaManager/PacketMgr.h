#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PacketProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The bag unit: registers the bag screen, then makes the model and its proxy.
class PacketMgr : public IScript {
    KIND_CLASS(PacketMgr)
public:
    explicit PacketMgr(const PlazaServices& services);

    PacketModel* getModel() { return _model.get(); }
    PacketProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<PacketModel> _model;
    std::unique_ptr<PacketProxy> _proxy;
};
