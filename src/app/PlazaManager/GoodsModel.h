#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

// The goods unit's model: an upgrade-material list that stays empty; what arrives is not kept.
class GoodsModel : public IScript {
    KIND_CLASS(GoodsModel)
public:
    const std::vector<std::int64_t>& getUpdateMaterial() const { return _updateMaterial; }
    void setGoodData(const nlohmann::json& /*record*/) {}

private:
    std::vector<std::int64_t> _updateMaterial;
};
