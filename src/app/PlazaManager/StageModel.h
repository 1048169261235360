#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

// Stand-in for the chapter model until the chapter unit comes, as far as the scenes and the
// initial data rely on it: the server's guide flags and the chapters of the stage info. A
// guide is due while its flag is 0.
class StageModel : public IScript {
    KIND_CLASS(StageModel)
public:
    struct ChapterItem {
        std::int64_t stageId = 0;
        std::int64_t subStageId = 0;
        std::int64_t stars = 0;
    };

    bool isStartNoviceGuide() const { return _noviceFlag == 0; }
    bool isStartEquipGuide() const { return _equipFlag == 0; }
    bool isStartBoxGuide() const { return _boxFlag == 0; }

    // The flags as the server sent them (before the lobby login none is due).
    void setGuideFlags(int novice, int equip, int box)
    {
        _noviceFlag = novice;
        _equipFlag = equip;
        _boxFlag = box;
    }

    const std::vector<ChapterItem>& getStageItems() const { return _stageItems; }
    std::int64_t getOpenStageIndex() const { return _openStageIndex; }

    // The record of the stage info: the three guide flags, then the first `nnumstage` chapters
    // (at most the arrays' length).
    void genScenStageData(const nlohmann::json& record);
    void reset() override;

private:
    int _noviceFlag = 1;
    int _equipFlag = 1;
    int _boxFlag = 1;
    std::vector<ChapterItem> _stageItems;
    std::int64_t _openStageIndex = 0;
};
