#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The server's order record for a real-money purchase; it is stored and starts nothing.
class ROrder : public IScript {
    KIND_CLASS(ROrder)
public:
    void genData(const nlohmann::json& record);

    std::int64_t getGoodsID() const { return _goodsID; }
    const std::optional<std::string>& getOrderID() const { return _orderID; }
    std::int64_t getCostMoney() const { return _costMoney; }

private:
    std::int64_t _goodsID = 0;
    std::optional<std::string> _orderID;
    std::int64_t _costMoney = 0;
};
