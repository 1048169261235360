/*
 * Reads one row of the client effect table into an EffectData. A row without a res yields nothing,
 * while missing or malformed offset and anchor entries merely become 0, so an effect can still be
 * made from them.
 */
#include "app/GameManager/Effect/EffectData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

constexpr const char* kTable = "effect";

// A list cell's entry as a number: numbers and numeric texts; anything else counts 0.
float entry(const nlohmann::json* cell, std::size_t index)
{
    if (cell == nullptr || !cell->is_array() || index >= cell->size()) {
        return 0.0F;
    }
    const nlohmann::json& value = (*cell)[index];
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        try {
            std::size_t used = 0;
            const std::string text = value.get<std::string>();
            number = std::stod(text, &used);
            // The whole text must be numeric: for "12px" stod returns 12 but uses 2 of 4
            // characters, so the entry counts as 0.
            if (used != text.size()) {
                number = 0.0;
            }
        } catch (const std::exception&) {
            number = 0.0;
        }
    }
    // stod also accepts texts such as "nan" and "inf", which would otherwise end up in a position.
    return std::isfinite(number) ? static_cast<float>(number) : 0.0F;
}

} // namespace

std::optional<EffectData> EffectData::fromTable(const ConfigMgr& config, std::int64_t id)
{
    const std::optional<std::string> res = config.getClientString(kTable, id, "res");
    if (!res || res->empty()) {
        engine::logError("EffectData:ctor effect %lld has no res", static_cast<long long>(id));
        return std::nullopt;
    }
    EffectData data;
    data._ID = id;
    data._name = *res;
    data._resPath = DEFINE::fillFormat(DEFINE::res::sutdio::game_effect, *res);
    const nlohmann::json* offset = config.getClientProp(kTable, id, "offset");
    // The table holds hundredths: an entry of 150 becomes 1.5. The anchor below is taken unscaled.
    data._offset = {entry(offset, 0) / 100.0F, entry(offset, 1) / 100.0F};
    const nlohmann::json* anchor = config.getClientProp(kTable, id, "anchor_point");
    data._anchorPoint = {entry(anchor, 0), entry(anchor, 1)};
    return data;
}
