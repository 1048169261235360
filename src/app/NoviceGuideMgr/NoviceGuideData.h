#pragma once

#include "app/NoviceGuideMgr/GuideStep.h"

#include <cstdint>

class ConfigMgr;

// What the lists are built from.
struct NoviceGuideSources {
    const ConfigMgr* config = nullptr;
};

// Builds the guide's step lists when a step starts (never ahead: the records carry live screen
// positions) and knows the guide stages of the stage table.
class NoviceGuideData {
public:
    static constexpr int kBattleListCount = 17;
    static constexpr int kLobbyListCount = 14;

    using Sources = NoviceGuideSources;

    explicit NoviceGuideData(Sources sources = {});

    // The guide stage of a gender: the stage row of type 2 for gender 2, else of type 1; 0 when
    // the table has none.
    std::int64_t getStageGuideId(int gender) const;

    // Battle list k (1..17); empty when it cannot be built now.
    GuideStepList buildBattleList(int k);
    // Lobby list k (1..14); empty when it cannot be built now.
    GuideStepList buildLobbyList(int k);

    std::int64_t manStageGuideId = 0;
    std::int64_t womanStageGuideId = 0;

private:
    Sources _sources;
};
