#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/GoodItem.h"
#include "app/PlazaManager/PrivateInfo.h"
#include "app/PlazaManager/ROrder.h"
#include "app/PlazaManager/TagItem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The shop as the server sent it: tabs in sort order, the offers indexed by tab, by offer
// record id and by goods id, the player's buy records and the real-money orders.
class MallModel : public IScript {
    KIND_CLASS(MallModel)
public:
    MallModel();

    // A goods list: replaces every tab and offer (a list without tabs is ignored).
    void genGoodsList(const nlohmann::json& msg);
    const std::vector<std::shared_ptr<TagItem>>& getTagList() const { return _tagItemSortList; }
    // The offer record ids under a tab, in message order; nothing for a tab without offers.
    const std::vector<std::int64_t>* getGoodsIDListByTagID(std::int64_t tagId) const;
    std::shared_ptr<GoodItem> getGoodsInfoById(std::int64_t rid) const;
    // Every offer that sells the goods id, in message order; nothing when none does.
    const std::vector<std::shared_ptr<GoodItem>>* getGoodInfoByID(std::int64_t goodsId) const;

    void genPrivateInfo(const nlohmann::json& msg);
    void updatePrivateInfo(const nlohmann::json& msg);
    void genMoneyOrder(const nlohmann::json& msg);

    // Empties the tabs and the three offer indexes; buy records and orders stay.
    void reset() override;
    // Everything, buy records and orders too: the lobby's data of another player.
    void clearAll();

    const PrivateInfo& getPrivateInfo() const { return *_privateInfo; }
    const std::map<std::string, std::shared_ptr<ROrder>>& getOrders() const { return _oderDict; }

private:
    std::vector<std::shared_ptr<TagItem>> _tagItemSortList;
    std::map<std::int64_t, std::vector<std::int64_t>> _goodsGroupDict;
    std::map<std::int64_t, std::shared_ptr<GoodItem>> _goodItemDict;
    std::map<std::int64_t, std::vector<std::shared_ptr<GoodItem>>> _goodsList;
    std::unique_ptr<PrivateInfo> _privateInfo;
    std::map<std::string, std::shared_ptr<ROrder>> _oderDict;
};
