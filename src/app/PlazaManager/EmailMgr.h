#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"

// Stand-in for the mail unit until it comes: it takes its place in the lobby's order and
// registers its screen when the screen table has one; it has no model or proxy yet.
class EmailMgr : public IScript {
    KIND_CLASS(EmailMgr)
public:
    explicit EmailMgr(const PlazaServices& services);
};
