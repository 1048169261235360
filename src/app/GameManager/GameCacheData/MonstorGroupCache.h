#pragma once

#include "app/GameManager/GameCacheData/MonstorCacheData.h"

#include <cstdint>
#include <optional>
#include <vector>

// One birth group: its monsters in birth order, the delay between two births and, for a
// group born round the hero, the ring radius.
class MonstorGroupCache {
public:
    // Replaces the member list.
    void addMonstorCacheData(std::vector<MonstorCacheData> list) { _monstorList = std::move(list); }
    const std::vector<MonstorCacheData>& getMonstorList() const { return _monstorList; }
    // Milliseconds between two births.
    void setDelay(std::int64_t delay) { _delay = delay; }
    std::int64_t getDelay() const { return _delay; }
    // Pixels; nothing for a group born at born points.
    void setRandomDis(std::optional<std::int64_t> radius) { _randomDis = radius; }
    const std::optional<std::int64_t>& getRandomDis() const { return _randomDis; }

    void clear()
    {
        _monstorList.clear();
        _delay = 0;
    }

private:
    std::vector<MonstorCacheData> _monstorList;
    std::int64_t _delay = 0;
    std::optional<std::int64_t> _randomDis;
};
