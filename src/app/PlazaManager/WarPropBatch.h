#pragma once

#include <cstdint>

// One batch of a war prop in the bag.
struct WarPropBatch {
    std::int64_t nid = 0;        // item id of the war prop
    std::int64_t ncounter = 0;   // count in this batch
    std::int64_t nvalidsec = 0;  // seconds of validity at receipt; 0 never expires
    std::int64_t ncountdate = 0; // device clock (whole seconds) when the bag arrived
};
