#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"

// Stand-in for the seven-day sign-in unit until it comes: it takes its place in the lobby's order and
// registers its screen when the screen table has one; it has no model or proxy yet.
class SignMgr : public IScript {
    KIND_CLASS(SignMgr)
public:
    explicit SignMgr(const PlazaServices& services);
};
