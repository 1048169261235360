/*
 * Builds the mail unit, model before proxy, because the proxy keeps a reference to the model it is
 * given.
 */
#include "app/PlazaManager/EmailMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(EmailMgr, IScript)

EmailMgr::EmailMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_EMAIL);
    _model = std::make_unique<EmailModel>();
    _proxy = std::make_unique<EmailProxy>(services.socket, services.proto, services.eventMgr, *_model, services.clock);
}
