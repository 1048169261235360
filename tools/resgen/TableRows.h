#pragma once

#include "Output.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace resgen {

// Expands "table": NAME into one entry per row of that table (see docs/resources.md): "where"
// keeps and "except" drops rows by their cells, "by" with "each" changes fields per cell value,
// and a path that several rows give is drawn once. Throws std::runtime_error for a missing
// table or a cell the rows lack.
std::vector<nlohmann::json> expandRows(Context& ctx, const nlohmann::json& entry);

} // namespace resgen
