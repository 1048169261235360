/*
 * Builds mall, sign-in and e-mail managers whose constructors do one thing each, registering their
 * pop-up screen, and keep no reference to the services they are given.
 */
#include "app/PlazaManager/EmailMgr.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PlazaManager/SignMgr.h"
#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(MallMgr, IScript)
KIND_DEFINE(SignMgr, IScript)
KIND_DEFINE(EmailMgr, IScript)

MallMgr::MallMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_MALL);
}

SignMgr::SignMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_SIGN);
}

EmailMgr::EmailMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_EMAIL);
}
