#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/ChapterItem.h"
#include "utils/BaseModel.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

class ConfigMgr;

// The player's progress through the chapters as the server reports it, and the server half of
// the stage, wave and star tables that the server's messages overwrite for the battle. A guide
// is due while its flag is 0; before the first stage info none is.
class StageModel : public IScript, public BaseModel {
    KIND_CLASS(StageModel)
public:
    explicit StageModel(ConfigMgr& config);

    const std::vector<ChapterItem>& getStageInfo() const { return _stageItems; }
    const ChapterItem* getStageItemById(std::int64_t stageId) const;

    bool isStartNoviceGuide() const { return _isNoviceGuide == 0; }
    bool isStartEquipGuide() const { return _isEquipGuide == 0; }
    bool isStartBoxGuide() const { return _isBoxGuide == 0; }

    // The goods ids that the chapter's sub-stages give on first pass, from its current
    // sub-stage to the end of the chain.
    std::set<std::int64_t> getStageDrop(std::int64_t stageId) const;

    // The stage info: guide flags, the chapters (at most 32), and `start_battle` of each listed
    // chapter's server row set to its current sub-stage.
    void genScenStageData(const nlohmann::json& record);
    // Rows of the server `stage_wave` and `stars_require` tables from the configuration lists
    // (a list of one may come as the bare record).
    void genStageWaveConfig(const nlohmann::json& list);
    void genStageStarConfig(const nlohmann::json& list);

    // The chest state of sub-stage j (1-based) of a chapter from its reached sub-stages and its
    // chest bits.
    static int chestState(bool open, bool complete, std::int64_t maxSubId, std::int64_t j, std::int64_t bits);

    void reset() override;

private:
    ConfigMgr& _config;
    std::vector<ChapterItem> _stageItems;
    std::int64_t _isNoviceGuide = 1;
    std::int64_t _isEquipGuide = 1;
    std::int64_t _isBoxGuide = 1;
};
