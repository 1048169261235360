#pragma once

#include "app/NoviceGuideMgr/GuideStep.h"
#include "app/NoviceGuideMgr/NoviceGuideData.h"

#include <array>
#include <cstdint>
#include <optional>

// The guide's one manager: the guide stage, which of the battle guide's steps have run (in
// memory only, for the life of the process) and the step lists, built when asked.
class NoviceGuideMgr {
public:
    static constexpr int kBattleStepCount = NoviceGuideData::kBattleListCount;
    static constexpr int kLobbyStepCount = NoviceGuideData::kLobbyListCount;

    explicit NoviceGuideMgr(NoviceGuideData::Sources sources = {});
    NoviceGuideMgr(const NoviceGuideMgr&) = delete;
    NoviceGuideMgr& operator=(const NoviceGuideMgr&) = delete;

    // The guide stage's main id (0: none); gender 2 asks for the women's guide stage.
    std::int64_t getStageId(std::optional<int> gender = std::nullopt) const;
    // Battle step k is due: it is the first or the one before it has run, and it has not run.
    bool getStartIndex(int k) const;
    // Battle step k has run.
    bool getNoviceIndex(int k) const;
    void setIndexData(int k, int value);

    // Battle list k (1..17), empty when it cannot be built now.
    GuideStepList getIndexData(int k);
    // Lobby list k (1..14), nullopt for any other k.
    std::optional<GuideStepList> getEquipData(int k);

    NoviceGuideData& getNoviceData() { return NoviceData; }

private:
    int flag(int k) const { return k >= 1 && k <= kBattleStepCount ? stageDataIndex[k - 1] : 0; }

    NoviceGuideData NoviceData;
    std::array<int, kBattleStepCount> stageDataIndex{};
};
