#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"

// Stand-in for the worn equipment unit until it comes: it takes its place in the lobby's order and
// registers its screen when the screen table has one; it has no model or proxy yet.
class EquipMgr : public IScript {
    KIND_CLASS(EquipMgr)
public:
    explicit EquipMgr(const PlazaServices& services);
};
