#pragma once

#include "app/GameManager/GameCacheData/MonstorListCache.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Builds the wave caches of one gate, one wave at a time (beginWave, its fields and groups,
// endWave), and hands them to the gate oldest first.
class MonstorCacheProxy {
public:
    void beginWave(std::int64_t waveID, std::int64_t index);
    void addClearMonstor(std::int64_t flag);
    void addWaveRule(std::int64_t type, std::int64_t params);
    void addWaveDrops(std::vector<DropEntry> drops);
    // An absent drop list is an empty one.
    MonstorCacheData createMonstor(std::int64_t dbID, std::int64_t monstorID, std::int64_t bornPos,
                                   std::optional<std::vector<DropEntry>> drops, std::int64_t state,
                                   MonstorCacheData::Attributes attributes) const;
    MonstorGroupCache createGroup(std::vector<MonstorCacheData> records, std::int64_t delay,
                                  std::optional<std::int64_t> radius) const;
    void addFixGroup(MonstorGroupCache group);
    void addRandomGroup(MonstorGroupCache group);
    // Nothing (0) for the last wave.
    void endWave(std::optional<std::int64_t> nextID);

    std::optional<MonstorWaveCache> getNextWaveData() { return _listCache.popWaveMonstor(); }
    void clear();

    const MonstorListCache& getListCache() const { return _listCache; }
    bool hasCurWave() const { return _curWave.has_value(); }

    // A monster's database id from its wave's and its own 0-based positions.
    static std::int64_t encodeMonstorDBID(std::int64_t waveIndex, std::int64_t entryIndex)
    {
        return waveIndex * 100 + entryIndex;
    }
    static std::pair<std::int64_t, std::int64_t> decodeMonstorDBID(std::int64_t dbID);

private:
    // The wave under construction; a call outside beginWave .. endWave is reported.
    MonstorWaveCache* curWave(const char* operation);

    std::optional<MonstorWaveCache> _curWave;
    MonstorListCache _listCache;
};
