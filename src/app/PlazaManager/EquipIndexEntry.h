#pragma once

#include <cstdint>

// One entry of the bag's piece list.
struct EquipIndexEntry {
    std::int64_t nid = 0;
    std::int64_t nuniqueid = 0;

    bool operator==(const EquipIndexEntry&) const = default;
};
