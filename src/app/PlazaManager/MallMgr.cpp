/*
 * Its constructor wires up the shop; afterwards, server messages reach the model through the
 * proxy.
 */
#include "app/PlazaManager/MallMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(MallMgr, IScript)

MallMgr::MallMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_MALL);
    _mallModel = std::make_unique<MallModel>();
    // Needs the finished model, since it keeps a reference to it.
    _mallProxy = std::make_unique<MallProxy>(services.socket, services.proto, *_mallModel, services.clock);
}
