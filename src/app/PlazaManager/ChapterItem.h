#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One chapter of the stage info, built anew for every message.
struct ChapterItem {
    // One sub-stage's chest: 0 still ahead, 1 can be opened, 2 opened.
    struct Chest {
        int bpick = 0;
    };

    std::int64_t stageId = 0;    // stage row
    std::int64_t subStageId = 0; // the sub-stage the fight button enters (stage_battle row)
    std::int64_t starLevel = 0;
    std::int64_t subStageNum = 0;
    bool isOpen = false;
    bool isComplete = false;
    std::int64_t stageMaxSubId = 0; // highest reached sub-stage
    std::string stageSpineRes;      // skeletal-animation data of the chapter button
    std::vector<Chest> stageReward; // sub-stage 1 first
};
