/*
 * Turns the shop's JSON messages into typed records and keeps them findable. A goods list is read
 * in two passes, tabs then offers, and each offer is entered in three indexes that are emptied and
 * refilled together. Buy records and real-money orders arrive in messages of their own and outlive
 * a new goods list. Fields are read through PlazaRecord with a default for a missing value, so a
 * partial record still gives a usable object; only a buy record without an id is dropped.
 */
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/PlazaRecord.h"

#include "engine/base/Log.h"

#include <algorithm>

KIND_DEFINE(TagItem, IScript)
KIND_DEFINE(GoodItem, IScript)
KIND_DEFINE(PrivateInfo, IScript)
KIND_DEFINE(ROrder, IScript)
KIND_DEFINE(MallModel, IScript)

namespace {

using R = PlazaRecord;

// Keeps a missing value apart from a real 0, which a default number could not do.
std::optional<std::int64_t> optionalWhole(const nlohmann::json& record, const char* key)
{
    return R::wholeAt(record, key);
}

// A fixed array of the record, each element as a number (an element that is none is skipped).
std::vector<std::int64_t> wholeList(const nlohmann::json& record, const char* key)
{
    std::vector<std::int64_t> list;
    // A record that is no object gives its own end here, so the check below returns an empty list.
    const auto it = record.is_object() ? record.find(key) : record.end();
    if (it == record.end()) {
        return list;
    }
    // A bare value counts as a list of one: 5 gives {5}, the same as [5].
    if (!it->is_array()) {
        if (const auto value = R::wholeOf(*it)) {
            list.push_back(*value);
        }
        return list;
    }
    for (const nlohmann::json& element : *it) {
        if (const auto value = R::wholeOf(element)) {
            list.push_back(*value);
        }
    }
    return list;
}

} // namespace

// An id of -1 marks a tab whose record had no uid; a missing sort id counts as 0 and sorts there.
void TagItem::genData(const nlohmann::json& record)
{
    _id = R::wholeOr(record, "uid", -1);
    _sortID = R::wholeOr(record, "usortid", 0);
    _strName = R::textAt(record, "szname");
}

void TagItem::reset()
{
    _id = -1;
    _sortID = 0;
    _strName.reset();
}

void GoodItem::genData(const nlohmann::json& record)
{
    _tagID = R::wholeOr(record, "utagid", -1);
    _rid = R::wholeOr(record, "nrid", -1);
    _defPayKeyFlag = R::wholeOr(record, "ndefpaykeyflag", 0);
    _payKeyFlag = R::wholeOr(record, "npaykeyflag", 0);
    _strTitle = R::textAt(record, "sztitle");
    _strDesc = R::textAt(record, "szdes");
    _quality = R::wholeOr(record, "btquality", -1);
    _lableFlag = R::wholeOr(record, "nlableflag", 0);
    _goodID = R::wholeOr(record, "ngoodsid", -1);
    _nPicID = R::wholeOr(record, "npicid", -1);
    _sortID = R::wholeOr(record, "sindex", -1);
    _boundCount = R::wholeOr(record, "sboundcount", -1);
    _discount = R::wholeOr(record, "btdiscount", 0);
    // No default here, nor for the two limit fields: whoever reads them can tell "not sent" from
    // 0.
    _priceID = optionalWhole(record, "npriceid");
    _priceType = R::wholeOr(record, "btpricetype", -1);
    _priceNums = R::wholeOr(record, "npricenums", 0);
    _limitType = optionalWhole(record, "btlimittype");
    _limitCount = optionalWhole(record, "nlimitbuycount");
    _buySpaceTimes = R::wholeOr(record, "nbuyspacetimes", 0);
    const std::vector<std::int64_t> ids = wholeList(record, "ngivegoodsid");
    const std::vector<std::int64_t> nums = wholeList(record, "ngivegoodsnum");
    // These two lists are appended to, while every other field is overwritten. An item that is
    // filled a second time must be reset() first; genGoodsList avoids this by making a new item
    // for each record.
    _giveGoodsID.insert(_giveGoodsID.end(), ids.begin(), ids.end());
    _giveGoodsNum.insert(_giveGoodsNum.end(), nums.begin(), nums.end());
}

// The numbers go back to the same defaults genData uses for missing fields, so keep the two in
// step when one changes.
void GoodItem::reset()
{
    _tagID = -1;
    _rid = -1;
    _defPayKeyFlag = 0;
    _payKeyFlag = 0;
    _strTitle.reset();
    _strDesc.reset();
    _quality = -1;
    _lableFlag = 0;
    _goodID = -1;
    _nPicID = -1;
    _sortID = -1;
    _boundCount = -1;
    _discount = 0;
    _priceID.reset();
    _priceType = -1;
    _priceNums = 0;
    _limitType.reset();
    _limitCount.reset();
    _buySpaceTimes = 0;
    _giveGoodsID.clear();
    _giveGoodsNum.clear();
}

void PrivateInfo::store(const nlohmann::json& record)
{
    const auto id = R::wholeAt(record, "nid");
    if (!id) {
        engine::logError("MallModel:buy record without an id; dropped");
        return;
    }
    // Adds the record or overwrites the one with the same id, so the full list and a single update
    // can share this method.
    Record& stored = _infoDict[*id];
    stored.id = *id;
    stored.idType = R::wholeOr(record, "btidtype");
    stored.buyCount = R::wholeOr(record, "nbuycount");
    stored.nextBuyTime = R::wholeOr(record, "nnextbuytime");
}

void ROrder::genData(const nlohmann::json& record)
{
    // Filled from nrid, the key under which a purchase sends the offer's record id, and not from
    // ngoodsid.
    _goodsID = R::wholeOr(record, "nrid", 0);
    _orderID = R::textAt(record, "szorder");
    _costMoney = R::wholeOr(record, "nrmb", 0);
}

MallModel::MallModel() : _privateInfo(std::make_unique<PrivateInfo>()) {}

void MallModel::genGoodsList(const nlohmann::json& msg)
{
    // Checked before the reset, so a message without tabs leaves the present shop as it is.
    if (!msg.is_object() || !msg.contains("data1")) {
        return;
    }
    reset();
    R::eachRecord(msg, "data1", "utagcount", [this](const nlohmann::json& record) {
        auto tag = std::make_shared<TagItem>();
        tag->genData(record);
        _tagItemSortList.push_back(std::move(tag));
    });
    // Stable, so tabs with equal sort ids stay in message order: ids 2, 1, 2 end up as second,
    // first, third.
    std::stable_sort(_tagItemSortList.begin(), _tagItemSortList.end(),
                     [](const auto& a, const auto& b) { return a->getSortID() < b->getSortID(); });
    R::eachRecord(msg, "data2", "ugoodscount", [this](const nlohmann::json& record) {
        auto good = std::make_shared<GoodItem>();
        good->genData(record);
        // Both maps share one GoodItem, while the tab index holds only its record id, to be
        // resolved through getGoodsInfoById. If two records carry the same rid, that lookup
        // answers with the later one.
        _goodsList[good->getGoodsID()].push_back(good);
        _goodItemDict[good->getRid()] = good;
        _goodsGroupDict[good->getTagID()].push_back(good->getRid());
    });
}

const std::vector<std::int64_t>* MallModel::getGoodsIDListByTagID(std::int64_t tagId) const
{
    const auto it = _goodsGroupDict.find(tagId);
    // Points into the map, so the result must not be kept across the next goods list or reset().
    // The same holds for getGoodInfoByID.
    return it != _goodsGroupDict.end() ? &it->second : nullptr;
}

std::shared_ptr<GoodItem> MallModel::getGoodsInfoById(std::int64_t rid) const
{
    const auto it = _goodItemDict.find(rid);
    return it != _goodItemDict.end() ? it->second : nullptr;
}

const std::vector<std::shared_ptr<GoodItem>>* MallModel::getGoodInfoByID(std::int64_t goodsId) const
{
    const auto it = _goodsList.find(goodsId);
    return it != _goodsList.end() ? &it->second : nullptr;
}

void MallModel::genPrivateInfo(const nlohmann::json& msg)
{
    // Merges into what is stored: a buy record that this message does not mention stays.
    R::eachRecord(msg, "data", "uitemcount", [this](const nlohmann::json& record) { _privateInfo->store(record); });
}

void MallModel::updatePrivateInfo(const nlohmann::json& msg)
{
    // Here the message itself is the record, with no list around it.
    _privateInfo->store(msg);
}

void MallModel::genMoneyOrder(const nlohmann::json& msg)
{
    auto order = std::make_shared<ROrder>();
    order->genData(msg);
    const std::string id = order->getOrderID().value_or("");
    // The first order under an id wins; a repeat is logged and dropped, and the stored one stays
    // unchanged.
    if (_oderDict.count(id) != 0) {
        engine::logError("MallModel:genMoneyOrder already has order :\n %s", id.c_str());
        return;
    }
    _oderDict.emplace(id, std::move(order));
}

void MallModel::reset()
{
    _tagItemSortList.clear();
    _goodsGroupDict.clear();
    _goodItemDict.clear();
    _goodsList.clear();
}

void MallModel::clearAll()
{
    reset();
    // The object is reset and not replaced, so a reference from getPrivateInfo() stays valid.
    _privateInfo->reset();
    _oderDict.clear();
}
