#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

// The last reward to show: a reward tip's values and goods, or the goods of an opened chest.
class RewardTipModel : public IScript {
    KIND_CLASS(RewardTipModel)
public:
    struct Goods {
        std::int64_t goodsID = 0;
        std::int64_t goodsNum = 0;
        bool operator==(const Goods&) const = default;
    };

    // A reward tip: every value, then the goods list anew.
    void genData(const nlohmann::json& record);
    // A chest reply: the goods list anew (at most the 10 entries the reply holds); the other
    // values stay.
    void genBoxReward(const nlohmann::json& record);
    const std::vector<Goods>& getData() const { return _goodsList; }
    void reset() override;

    int getType() const { return _btType; }
    std::int64_t getGold() const { return _nGold; }
    std::int64_t getDiamonds() const { return _nDiamonds; }
    std::int64_t getDropBoxID() const { return _nDropBoxID; }
    std::int64_t getRewardHeroCount() const { return _uRewardHeroCount; }

    static constexpr std::int64_t kMaxChestItems = 10;

private:
    int _btType = 0;
    std::int64_t _nGold = 0;
    std::int64_t _nDiamonds = 0;
    std::int64_t _nDropBoxID = 0;
    std::int64_t _btFreeVideoMulit = 0;
    std::int64_t _uRewardGoodsItemCount = 0;
    std::int64_t _uFreeVideoGoodsItemCount = 0;
    std::int64_t _uRewardHeroCount = 0;
    std::vector<Goods> _goodsList;
};
