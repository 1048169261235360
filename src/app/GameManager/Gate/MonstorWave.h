#pragma once

#include "app/GameManager/Gate/MonstorBornGroup.h"
#include "app/GameManager/Monstor/MonstorShareData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MonstorWaveCache;
class MonstorWaveHost;

// One wave of a gate: births its groups' monsters as their delays come due, and knows by its
// finish rule when the next wave may start. A wave of id 0 is the end marker and holds nothing.
class MonstorWave {
public:
    struct FinishData {
        std::int64_t t = 0; // 0 at once, 1 alive at most, 2 seconds since it began, 3 a monster dead
        double data = 0.0;  // the argument; seconds for type 2
    };

    // The end marker.
    explicit MonstorWave(MonstorWaveHost& host);
    MonstorWave(MonstorWaveHost& host, std::int64_t id, const MonstorWaveCache& cache);

    // Advances the wave: its duration and each group by dt, at most one birth per group.
    void update(double dt);
    bool checkBornAllMonstor() const { return _groupList.empty() && _randomGroupList.empty(); }
    const FinishData& getNextWaveRule() const { return _finishData; }
    double getDuration() const { return _duration; }
    std::int64_t getWaveID() const { return _ID; }
    std::int64_t getWaveIndex() const { return _waveIndex; }
    std::int64_t getClearFlag() const { return _clearFlag; }
    std::int64_t getMonstorNums() const { return _monstorNums; }
    bool isEnd() const { return _endFlag; }
    // Reports the wave finished (once).
    void finish();
    const std::vector<std::int64_t>& getPList() const { return _pList; }
    const std::shared_ptr<MonstorShareData>& getShareData() const { return _shareData; }
    std::int64_t getWaveNumber() const { return _waveNumber; }
    void setWaveNumber(std::int64_t number) { _waveNumber = number; }

private:
    void updateGroups(std::vector<MonstorBornGroup>& groups, double dt, bool random);
    // The born rule's point for a member of a fixed group.
    std::optional<double> drawBornPoint();

    MonstorWaveHost& _host;
    std::int64_t _ID = 0;
    std::int64_t _waveIndex = 0;
    bool _endFlag = false;
    std::vector<std::int64_t> _pList;
    std::vector<MonstorBornGroup> _groupList;
    std::vector<MonstorBornGroup> _randomGroupList;
    FinishData _finishData;
    std::int64_t _clearFlag = 0;
    double _duration = 0.0;
    std::int64_t _monstorNums = 0;
    std::int64_t _waveNumber = 0;
    std::shared_ptr<MonstorShareData> _shareData;
    bool _finished = false;
};
