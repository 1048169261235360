#include "app/NoviceGuideMgr/NoviceGuideData.h"

#include "app/ConfigMgr/ConfigMgr.h"

NoviceGuideData::NoviceGuideData(Sources sources) : _sources(sources)
{
    const ConfigTable* stages = _sources.config != nullptr ? _sources.config->getServerTable("stage") : nullptr;
    if (stages == nullptr) {
        return;
    }
    for (const auto& [id, row] : *stages) {
        const std::optional<std::int64_t> type =
            ConfigMgr::toInt(row.is_object() && row.contains("type") ? &row["type"] : nullptr);
        if (type == 1) {
            manStageGuideId = id;
        } else if (type == 2) {
            womanStageGuideId = id;
        }
    }
}

std::int64_t NoviceGuideData::getStageGuideId(int gender) const
{
    return gender == 2 ? womanStageGuideId : manStageGuideId;
}

GuideStepList NoviceGuideData::buildBattleList(int /*k*/) { return {}; }

GuideStepList NoviceGuideData::buildLobbyList(int /*k*/) { return {}; }
