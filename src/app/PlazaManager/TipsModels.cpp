/*
 * Turns tip records into typed fields for the pop-ups to read. The message model holds one type
 * and text, while the reward model has two sources, a full reward record and a chest record, that
 * share one goods list. Either source replaces that list, so it reflects whichever arrived last.
 */
#include "app/PlazaManager/MsgTipModel.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "app/PlazaManager/RewardTipModel.h"

#include <algorithm>

KIND_DEFINE(MsgTipModel, IScript)
KIND_DEFINE(RewardTipModel, IScript)

namespace {
using R = PlazaRecord;
} // namespace

void MsgTipModel::genData(const nlohmann::json& record)
{
    _btTpe = static_cast<int>(R::wholeOr(record, "bttype"));
    _strDesc = R::textAt(record, "szdes");
}

void MsgTipModel::reset()
{
    _btTpe = 0;
    _strDesc.reset();
}

// Overwrites each scalar field, so nothing but the goods list needs clearing before a new record.
void RewardTipModel::genData(const nlohmann::json& record)
{
    _btType = static_cast<int>(R::wholeOr(record, "bttype"));
    _nGold = R::wholeOr(record, "ngold");
    _nDiamonds = R::wholeOr(record, "ndiamonds");
    _nDropBoxID = R::wholeOr(record, "ndropboxid");
    _btFreeVideoMulit = R::wholeOr(record, "btfreevideomulit");
    _uRewardGoodsItemCount = R::wholeOr(record, "urewardgoodsitemcount");
    _uFreeVideoGoodsItemCount = R::wholeOr(record, "ufreevideogoodsitemcount");
    _uRewardHeroCount = R::wholeOr(record, "urewardherocount");
    // The callback only appends, so without this the previous reward's goods would show again.
    _goodsList.clear();
    R::eachRecord(record, "goodslist", "ugoodsitemcount", [this](const nlohmann::json& entry) {
        _goodsList.push_back({R::wholeOr(entry, "sgoodsid"), R::wholeOr(entry, "sgoodsnum")});
    });
}

// Touches the goods list alone: type, gold and the other counters keep what the last genData or
// reset left in them.
void RewardTipModel::genBoxReward(const nlohmann::json& record)
{
    _goodsList.clear();
    const std::int64_t count = std::min(R::wholeOr(record, "nitemarrsize"), kMaxChestItems);
    R::eachOfArray(record, "nitemarr", count, [this](std::size_t, const nlohmann::json& entry) {
        _goodsList.push_back({R::wholeOr(entry, "nid"), R::wholeOr(entry, "nnum")});
    });
}

void RewardTipModel::reset()
{
    _btType = 0;
    _nGold = 0;
    _nDiamonds = 0;
    _nDropBoxID = 0;
    _btFreeVideoMulit = 0;
    _uRewardGoodsItemCount = 0;
    _uFreeVideoGoodsItemCount = 0;
    _uRewardHeroCount = 0;
    _goodsList.clear();
}
