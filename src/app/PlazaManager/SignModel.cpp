/*
 * Turns the sign-in messages into each day's goods, a state per day and today's index. The two
 * messages fill separate members, so either may arrive first.
 */
#include "app/PlazaManager/SignModel.h"

#include "app/PlazaManager/PlazaRecord.h"

#include <algorithm>

KIND_DEFINE(SignModel, IScript)

namespace {
using R = PlazaRecord;
} // namespace

void SignModel::genInfoData(const nlohmann::json& data)
{
    // Checked before the clear, so a message without rewards keeps the old list.
    if (!data.is_object() || !data.contains("reward")) {
        return;
    }
    _rewardList.clear();
    R::eachRecord(data, "reward", "btitemcount", [this](const nlohmann::json& record) {
        Day day;
        const std::int64_t count =
            std::min<std::int64_t>(R::wholeOr(record, "btgoodsidcount"), static_cast<std::int64_t>(kMaxGoodsPerDay));
        const auto ids = record.find("ngoodsids");
        const auto nums = record.find("ngoodsnums");
        if (ids != record.end() && nums != record.end() && ids->is_array() && nums->is_array()) {
            // A negative count becomes 0 before the unsigned cast, and the shortest length wins:
            // count 4 with 3 ids and 2 numbers gives 2 goods.
            const std::size_t n = std::min({static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), ids->size(),
                                            nums->size()});
            for (std::size_t i = 0; i < n; ++i) {
                day.goodsIDList.push_back({R::wholeOf((*ids)[i]).value_or(0), R::wholeOf((*nums)[i]).value_or(0)});
            }
        }
        // A day without readable goods is still added, so later days keep their positions.
        _rewardList.push_back(std::move(day));
    });
}

void SignModel::genPrivateInfoData(const nlohmann::json& data)
{
    _curSignIndex = static_cast<int>(R::wholeOr(data, "btcheckindex")) + 1;
    const std::int64_t bits = R::wholeOr(data, "btsignstate");
    for (int day = 1; day <= kDays; ++day) {
        // Bit 0 is day 1: a value of 5 marks days 1 and 3.
        _signStateList[static_cast<std::size_t>(day - 1)] = (bits >> (day - 1)) & 1;
    }
}

bool SignModel::isSigned() const
{
    // The index is 0 after a reset and can exceed 7 from the message, so it is checked before it
    // is used on the array.
    if (_curSignIndex < 1 || _curSignIndex > kDays) {
        return false;
    }
    return _signStateList[static_cast<std::size_t>(_curSignIndex - 1)] == 1;
}

void SignModel::reset()
{
    _rewardList.clear();
    _signStateList.fill(0);
    _curSignIndex = 0;
}
