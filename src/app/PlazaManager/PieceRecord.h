#pragma once

#include <cstdint>

// An equipment piece in the bag, by its unique id.
struct PieceRecord {
    std::int64_t nid = 0; // design id (item_equip row)
    std::int64_t nuniqueid = 0;
    std::int64_t nlevel = 0;
    std::int64_t nquelity = 0;  // picks the cell frame on screens
    std::int64_t nvalidsec = 0; // trial seconds at receipt; 0 owned for good
};
