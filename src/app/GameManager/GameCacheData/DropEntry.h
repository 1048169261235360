#pragma once

#include <cstdint>

// One drop a monster or a wave carries into the battle.
struct DropEntry {
    // Who produced it: a monster or the wave itself.
    static constexpr int kProducerMonstor = 0;
    static constexpr int kProducerWave = 1;

    std::int64_t type = 0; // 1 active skill, 2 passive skill, 3 item
    std::int64_t id = 0;
    std::int64_t num = 0;
    int producerType = kProducerMonstor;
    std::int64_t waveID = 0;

    bool operator==(const DropEntry&) const = default;
};
