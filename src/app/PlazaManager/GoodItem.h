/*
 * Holds one shop offer as plain values with a getter for each field; genData takes the offer as a
 * JSON record, and reset overrides the base class's. The fields are public, so code that reads
 * them directly depends on their names and types as much as on the getters.
 */
#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One offer of the shop. Other units read _strTitle, _priceNums, _strDesc and _rid directly.
class GoodItem : public IScript {
    KIND_CLASS(GoodItem)
public:
    void genData(const nlohmann::json& record);
    void reset() override;

    std::int64_t getTagID() const { return _tagID; }
    std::int64_t getRid() const { return _rid; }
    std::int64_t getDefPayFlag() const { return _defPayKeyFlag; }
    std::int64_t getCanPayFlag() const { return _payKeyFlag; }
    // A reference to the member: it must not outlive the item, and it shows later changes. Test it
    // for a value before use, since a title can be unset.
    const std::optional<std::string>& getTitle() const { return _strTitle; }
    const std::optional<std::string>& getDesc() const { return _strDesc; }
    std::int64_t getQuality() const { return _quality; }
    std::int64_t getLabelFlag() const { return _lableFlag; }
    std::int64_t getGoodsID() const { return _goodID; }
    std::int64_t getPicID() const { return _nPicID; }
    std::int64_t getSortID() const { return _sortID; }
    std::int64_t getBoundCount() const { return _boundCount; }
    std::int64_t getDiscount() const { return _discount; }
    // No value means the offer has no price id, which a caller can tell from an id of 0.
    std::optional<std::int64_t> getPriceID() const { return _priceID; }
    std::int64_t getPriceType() const { return _priceType; }
    std::int64_t getPriveNum() const { return _priceNums; }
    std::optional<std::int64_t> getLimitType() const { return _limitType; }
    std::optional<std::int64_t> getLimitCount() const { return _limitCount; }
    std::int64_t getBuySpaceTime() const { return _buySpaceTimes; }
    // Nothing here ties the lengths of the two lists, so check both sizes before reading them by
    // one index.
    const std::vector<std::int64_t>& getGiveGoodIDList() const { return _giveGoodsID; }
    const std::vector<std::int64_t>& getGiveGoodNumList() const { return _giveGoodsNum; }

    // Starts at -1, so an item not yet filled can be told from one with tag 0.
    std::int64_t _tagID = -1;
    std::int64_t _rid = -1;
    std::int64_t _defPayKeyFlag = 0;
    std::int64_t _payKeyFlag = 0;
    std::optional<std::string> _strTitle;
    std::optional<std::string> _strDesc;
    std::int64_t _quality = -1;
    std::int64_t _lableFlag = 0;
    std::int64_t _goodID = -1;
    std::int64_t _nPicID = -1;
    std::int64_t _sortID = -1;
    std::int64_t _boundCount = -1;
    std::int64_t _discount = 0;
    std::optional<std::int64_t> _priceID;
    std::int64_t _priceType = -1;
    std::int64_t _priceNums = 0;
    std::optional<std::int64_t> _limitType;
    std::optional<std::int64_t> _limitCount;
    std::int64_t _buySpaceTimes = 0;
    std::vector<std::int64_t> _giveGoodsID;
    std::vector<std::int64_t> _giveGoodsNum;
};
