/*
 * Builds the account's two models first, then the proxy that takes references to both.
 */
#include "app/PlazaManager/PlazaActorMgr.h"

PlazaActorMgr::PlazaActorMgr(const PlazaServices& services, ActorModel::BagProvider bag)
    : _model(std::make_unique<ActorModel>(std::move(bag))), _cfgModel(std::make_unique<ActorCfgModel>()),
      _proxy(std::make_unique<ActorProxy>(services.socket, services.proto, services.eventMgr, *_model, *_cfgModel))
{
}
