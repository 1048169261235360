#pragma once

#include <cstdint>

// An owned hero: its row id in the hero table and its id among the player's heroes.
struct HeroRecord {
    std::int64_t nid = 0;
    std::int64_t uniqueId = 0;
};
