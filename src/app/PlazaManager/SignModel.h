#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <vector>

// The seven-day sign-in as the server reports it: each day's goods, the signed days and today.
class SignModel : public IScript {
    KIND_CLASS(SignModel)
public:
    static constexpr int kDays = 7;
    static constexpr std::size_t kMaxGoodsPerDay = 4;

    struct Goods {
        std::int64_t id = 0;
        std::int64_t num = 0;
        bool operator==(const Goods&) const = default;
    };
    struct Day {
        std::vector<Goods> goodsIDList;
    };

    SignModel() { reset(); }

    // The body of the sign-in configuration: the days' goods anew (unchanged without a reward part).
    void genInfoData(const nlohmann::json& data);
    // The body of the private info: today and the signed days.
    void genPrivateInfoData(const nlohmann::json& data);

    bool isSigned() const;
    // State of day i (1 to 7) at index i - 1.
    const std::array<int, kDays>& getSinedInfo() const { return _signStateList; }
    std::vector<Day>& getSignedRewardInfo() { return _rewardList; }
    int getSignedIndex() const { return _curSignIndex; }
    void reset() override;

private:
    std::vector<Day> _rewardList;
    std::array<int, kDays> _signStateList{};
    int _curSignIndex = 0;
};
