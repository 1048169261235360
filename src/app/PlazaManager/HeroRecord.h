#pragma once

#include "app/PlazaManager/WeaponRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An owned hero with its own weapons.
struct HeroRecord {
    std::int64_t nid = 0; // unit_hero row
    std::int64_t nuniqueid = 0;
    std::int64_t nalivesec = 0;  // trial seconds left at receipt; 0 or less owned for good
    std::int64_t ncountdate = 0; // device clock (whole seconds) when the list arrived
    std::int64_t skillid = 0;    // the active skill
    std::string skillBigImg;     // its icon
    std::int64_t nweaponuniqueid = 0;
    std::vector<std::shared_ptr<WeaponRecord>> nweapons;
    // The entry of nweapons the hero holds (the same object), or nothing.
    std::shared_ptr<WeaponRecord> wearweapon;
};
