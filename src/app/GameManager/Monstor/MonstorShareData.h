#pragma once

#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/IScript.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class EventMgr;

// The one record all spawn records of a wave share: how many of the wave's monsters are
// still to go, the wave's own drops and the wave's index in the enter-stage reply.
class MonstorShareData : public IScript {
    KIND_CLASS(MonstorShareData)
public:
    MonstorShareData() = default;

    // A count below 0 is kept as 0.
    void setWaveMonstorNums(std::int64_t count) { _waveMonstorNums = count < 0 ? 0 : count; }
    std::int64_t getWaveMonstorNums() const { return _waveMonstorNums; }
    void setWaveDropList(std::vector<DropEntry> drops) { _waveDropList = std::move(drops); }
    // Empty while unset.
    const std::vector<DropEntry>& getWaveDropList() const { return _waveDropList; }
    void setSvrWaveIndex(std::int64_t index) { _svrWaveIndex = index; }
    std::optional<std::int64_t> getSveWaveIndex() const { return _svrWaveIndex; }

    // One monster of the wave is gone (died, or cleared from the field) at `position`: the
    // count falls while it is above 1; the last one drops the wave's list where it went.
    // True when the wave's drops were fired.
    bool monstorGone(EventMgr& events, engine::Vec2 position);

private:
    std::int64_t _waveMonstorNums = 0;
    std::vector<DropEntry> _waveDropList;
    std::optional<std::int64_t> _svrWaveIndex;
};
