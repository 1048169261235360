/*
 * Builds the model first, because the proxy is handed a reference to it.
 */
#include "app/PlazaManager/GoodsMgr.h"

KIND_DEFINE(GoodsModel, IScript)
KIND_DEFINE(GoodsMgr, IScript)

GoodsMgr::GoodsMgr(const PlazaServices& services)
    : _model(std::make_unique<GoodsModel>()),
      _proxy(std::make_unique<GoodsProxy>(services.socket, services.proto, *_model))
{
}
