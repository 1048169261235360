#pragma once

#include "app/PlazaManager/PieceRecord.h"
#include "app/PlazaManager/WeaponRecord.h"

#include <cstdint>
#include <memory>

// What one worn slot holds: a weapon (main weapon, the hero's own weapon) or a piece.
struct WornItem {
    std::shared_ptr<WeaponRecord> weapon;
    std::shared_ptr<PieceRecord> piece;

    std::int64_t uniqueId() const { return weapon ? weapon->nuniqueid : piece ? piece->nuniqueid : 0; }
};
