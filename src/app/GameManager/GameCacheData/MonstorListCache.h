#pragma once

#include "app/GameManager/GameCacheData/MonstorWaveCache.h"

#include <cstdint>
#include <map>
#include <optional>

// The waves of one gate, first in first out. Waves are kept at positions begin + 1 .. end.
class MonstorListCache {
public:
    void pushWaveMonstor(MonstorWaveCache wave)
    {
        ++_end;
        _waves.insert_or_assign(_end, std::move(wave));
    }
    // The oldest wave; nothing when the list is empty.
    std::optional<MonstorWaveCache> popWaveMonstor()
    {
        if (_begin == _end) {
            return std::nullopt;
        }
        ++_begin;
        auto found = _waves.find(_begin);
        MonstorWaveCache wave = std::move(found->second);
        _waves.erase(found);
        return wave;
    }
    bool isEmpty() const { return _begin == _end; }
    std::int64_t getLeftWaveNum() const { return _end - _begin; }
    std::int64_t getBegin() const { return _begin; }
    std::int64_t getEnd() const { return _end; }

    void clear()
    {
        for (auto& [position, wave] : _waves) {
            wave.clear();
        }
        _waves.clear();
        _begin = 0;
        _end = 0;
    }

private:
    std::map<std::int64_t, MonstorWaveCache> _waves;
    std::int64_t _begin = 0;
    std::int64_t _end = 0;
};
