#pragma once

#include <cstdint>
#include <vector>

// The timed batches of one war prop, summed.
struct PropSummary {
    struct Batch {
        std::int64_t ncounter = 0;
        std::int64_t nvalidsec = 0;
        std::int64_t ncountdate = 0;
    };

    std::int64_t nid = 0;
    std::int64_t ncounter = 0;
    std::int64_t nvalidsec = 0;
    std::int64_t ncountdate = 0;
    std::vector<Batch> info; // one per timed batch, in bag order
};
