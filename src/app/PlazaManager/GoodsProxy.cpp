/*
 * Passes two goods message names to the shared setUp and holds a reference to the model.
 */
#include "app/PlazaManager/GoodsProxy.h"

#include "app/PlazaManager/GoodsModel.h"

KIND_DEFINE(GoodsProxy, PlazaFeatureProxy)

GoodsProxy::GoodsProxy(SocketProxy& socket, ProtoMsgUtil& proto, GoodsModel& model)
    : PlazaFeatureProxy(socket, proto), _model(model)
{
    setUp({"GS_GoodsInfoReturn", "GS_GoodIDList"}, {"GoodsInfo"});
}
