#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

// The settlement of the last balance-accounts reply: win or loss, the three stars (earned
// ones moved to the front, each with its rewards) and the items picked in the stage.
class SettleDataModel : public IScript {
    KIND_CLASS(SettleDataModel)
public:
    static constexpr int kStarCount = 3;
    static constexpr std::size_t kMaxPicks = 30;
    static constexpr std::size_t kMaxPoolRecords = 8;

    // Starts from a built-in sample record.
    SettleDataModel();

    // Reads the reply; false (logged, the previous record kept) when it is not a record.
    bool genData(const nlohmann::json& reply);
    // nstate, nstarstatus1..3, nstarrequire1..3, npickarrsize, npickarr ({nid, nnum} records)
    // and nstarpool (three lists of {nid, nnum}).
    const nlohmann::json& getCurData() const { return _curData; }
    bool isWin() const;

    static nlohmann::json sampleReply();

private:
    nlohmann::json _curData;
};
