#pragma once

#include <array>
#include <cstdint>

// The guide manager, as far as the registry and the scenes rely on it: its battle-step
// flags, all clear at the start. The guide's steps come with the novice guide.
class NoviceGuideMgr {
public:
    static constexpr int kBattleStepCount = 17;

    NoviceGuideMgr() { _battleSteps.fill(0); }
    NoviceGuideMgr(const NoviceGuideMgr&) = delete;
    NoviceGuideMgr& operator=(const NoviceGuideMgr&) = delete;

    // Flag of battle step n, 1 to kBattleStepCount; 0 outside.
    int getBattleStep(int n) const { return n >= 1 && n <= kBattleStepCount ? _battleSteps[n - 1] : 0; }
    void setBattleStep(int n, int flag)
    {
        if (n >= 1 && n <= kBattleStepCount) {
            _battleSteps[n - 1] = flag;
        }
    }
    // The guide stage's main id (0: none).
    std::int64_t getStageId() const { return _stageId; }
    void setStageId(std::int64_t id) { _stageId = id; }
    // Battle step k is due while its flag is still clear.
    bool getStartIndex(int k) const { return k >= 1 && k <= kBattleStepCount && _battleSteps[k - 1] == 0; }

private:
    std::array<int, kBattleStepCount> _battleSteps{};
    std::int64_t _stageId = 0;
};
