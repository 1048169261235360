#include "app/PlazaManager/EmailMgr.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PlazaManager/SignMgr.h"
#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(EquipMgr, IScript)
KIND_DEFINE(MallMgr, IScript)
KIND_DEFINE(SignMgr, IScript)
KIND_DEFINE(EmailMgr, IScript)

EquipMgr::EquipMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_EQUIPS);
}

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
