#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <vector>

// Stand-in for the map model until it lands: only the door slots the battle manager reads.
class Map {
public:
    void addNextMissionPos(engine::Vec2 position) { _nextGatePosList.push_back(position); }
    // Slots are 1-based; none outside 1..count.
    std::optional<engine::Vec2> getNextMissionPos(int slot) const
    {
        if (slot < 1 || slot > getNextMissionPosCount()) {
            return std::nullopt;
        }
        return _nextGatePosList[static_cast<std::size_t>(slot - 1)];
    }
    int getNextMissionPosCount() const { return static_cast<int>(_nextGatePosList.size()); }

private:
    std::vector<engine::Vec2> _nextGatePosList;
};
