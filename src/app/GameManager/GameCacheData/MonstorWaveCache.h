#pragma once

#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/GameCacheData/MonstorGroupCache.h"

#include <cstdint>
#include <vector>

// One wave of a gate: its groups, its finish rule, its own drops and whether it clears the
// field when it starts.
class MonstorWaveCache {
public:
    // Finish rules: none, at most this many monsters alive, this many ms since the wave
    // began, the monster with this id has died in this wave.
    static constexpr int kRuleNone = 0;
    static constexpr int kRuleAliveAtMost = 1;
    static constexpr int kRuleTime = 2;
    static constexpr int kRuleMonstorDead = 3;

    struct WaveRule {
        std::int64_t type = kRuleNone;
        std::int64_t params = 0;
        bool operator==(const WaveRule&) const = default;
    };

    explicit MonstorWaveCache(std::int64_t id = 0) : _id(id) {}

    std::int64_t getID() const { return _id; }
    // 0-based position of the wave in its gate.
    void setWaveIndex(std::int64_t index) { _index = index; }
    std::int64_t getWaveIndex() const { return _index; }
    void addFixGroup(MonstorGroupCache group) { _fixGroup.push_back(std::move(group)); }
    void addRandomGroup(MonstorGroupCache group) { _randomGroup.push_back(std::move(group)); }
    const std::vector<MonstorGroupCache>& getFixMonstorCacheData() const { return _fixGroup; }
    const std::vector<MonstorGroupCache>& getRandomGroupCacheData() const { return _randomGroup; }
    void setWaveRule(std::int64_t type, std::int64_t params) { _rule = {type, params}; }
    const WaveRule& getWaveRule() const { return _rule; }
    // 1: the field is cleared when the wave starts.
    void setClearFlag(std::int64_t flag) { _clearFlag = flag; }
    std::int64_t getClearFlag() const { return _clearFlag; }
    void setDropList(std::vector<DropEntry> drops) { _dropList = std::move(drops); }
    const std::vector<DropEntry>& getDropList() const { return _dropList; }
    // The following wave's id; 0 for the last.
    void setNextWaveID(std::int64_t id) { _nextID = id; }
    std::int64_t getNextWaveID() const { return _nextID; }

    void clear()
    {
        for (MonstorGroupCache& group : _fixGroup) {
            group.clear();
        }
        for (MonstorGroupCache& group : _randomGroup) {
            group.clear();
        }
        _id = 0;
        _fixGroup.clear();
        _randomGroup.clear();
        _nextID = 0;
        _rule = {};
    }

private:
    std::int64_t _id = 0;
    std::int64_t _index = 0;
    std::vector<MonstorGroupCache> _fixGroup;
    std::vector<MonstorGroupCache> _randomGroup;
    WaveRule _rule;
    std::vector<DropEntry> _dropList;
    std::int64_t _clearFlag = 0;
    std::int64_t _nextID = 0;
};
