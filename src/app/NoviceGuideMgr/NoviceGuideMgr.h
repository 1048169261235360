#pragma once

#include <array>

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

private:
    std::array<int, kBattleStepCount> _battleSteps{};
};
