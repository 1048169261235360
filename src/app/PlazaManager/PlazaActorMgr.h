/*
 * Owns the account model, the settings model and the proxy working on both, and lends them out as
 * plain pointers valid while the unit lives.
 */
#pragma once

#include "app/PlazaManager/ActorCfgModel.h"
#include "app/PlazaManager/ActorModel.h"
#include "app/PlazaManager/ActorProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The account unit: the account, its settings and their proxy. It registers no pop-up.
class PlazaActorMgr {
public:
    PlazaActorMgr(const PlazaServices& services, ActorModel::BagProvider bag);
    PlazaActorMgr(const PlazaActorMgr&) = delete;
    PlazaActorMgr& operator=(const PlazaActorMgr&) = delete;

    ActorModel* getModel() { return _model.get(); }
    ActorCfgModel* getCfgModel() { return _cfgModel.get(); }
    ActorProxy* getProxy() { return _proxy.get(); }

private:
    // Both models stand before the proxy, which refers to them: built before it, destroyed after
    // it.
    std::unique_ptr<ActorModel> _model;
    std::unique_ptr<ActorCfgModel> _cfgModel;
    std::unique_ptr<ActorProxy> _proxy;
};
