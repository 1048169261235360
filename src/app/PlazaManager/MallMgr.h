#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"

// Stand-in for the shop unit until it comes: it takes its place in the lobby's order and
// registers its screen when the screen table has one; it has no model or proxy yet.
class MallMgr : public IScript {
    KIND_CLASS(MallMgr)
public:
    explicit MallMgr(const PlazaServices& services);
};
