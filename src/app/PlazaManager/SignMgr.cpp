/*
 * Builds the sign-in unit, the model before the proxy, because the proxy keeps a reference to the
 * model.
 */
#include "app/PlazaManager/SignMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(SignMgr, IScript)

SignMgr::SignMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_SIGN);
    _model = std::make_unique<SignModel>();
    _proxy = std::make_unique<SignMgrProxy>(services.socket, services.proto, services.eventMgr, *_model);
}
