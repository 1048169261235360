#pragma once

#include <cstdint>

// A weapon in the bag, by its unique id.
struct WeaponRecord {
    std::int64_t nid = 0; // design id (item_weapon row)
    std::int64_t nuniqueid = 0;
    std::int64_t nlevel = 0;
    std::int64_t nvalidsec = 0;  // trial seconds at receipt; 0 owned for good
    std::int64_t ncountdate = 0; // device clock (whole seconds) when the bag arrived
};
