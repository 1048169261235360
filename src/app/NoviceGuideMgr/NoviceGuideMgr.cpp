/*
 * Keeps one flag per battle step and leaves the building of lists to NoviceData. Steps count from
 * 1 and the array from 0, so step k sits in slot k - 1.
 */
#include "app/NoviceGuideMgr/NoviceGuideMgr.h"

NoviceGuideMgr::NoviceGuideMgr(NoviceGuideData::Sources sources) : NoviceData(sources) { stageDataIndex.fill(0); }

std::int64_t NoviceGuideMgr::getStageId(std::optional<int> gender) const
{
    return NoviceData.getStageGuideId(gender.value_or(0));
}

bool NoviceGuideMgr::getStartIndex(int k) const
{
    if (k < 1 || k > kBattleStepCount) {
        return false;
    }
    // With flags 1, 0, 0 only step 2 is due, as step 3 waits for step 2. A flag other than 0 or 1
    // reads as neither due nor run.
    return (k == 1 || flag(k - 1) == 1) && flag(k) == 0;
}

bool NoviceGuideMgr::getNoviceIndex(int k) const { return flag(k) == 1; }

void NoviceGuideMgr::setIndexData(int k, int value)
{
    if (k >= 1 && k <= kBattleStepCount) {
        stageDataIndex[k - 1] = value;
    }
}

GuideStepList NoviceGuideMgr::getIndexData(int k)
{
    if (k < 1 || k > kBattleStepCount) {
        return {};
    }
    return NoviceData.buildBattleList(k);
}

std::optional<GuideStepList> NoviceGuideMgr::getEquipData(int k)
{
    if (k < 1 || k > kLobbyStepCount) {
        return std::nullopt;
    }
    return NoviceData.buildLobbyList(k);
}
