#pragma once

#include "Output.h"

#include <nlohmann/json.hpp>

namespace resgen {

// One writer per section of an art manifest (see docs/resources.md).
void writeImage(Context& ctx, const nlohmann::json& entry);
void writeSheet(Context& ctx, const nlohmann::json& sheet);
void writeFont(Context& ctx, const nlohmann::json& font);
void writeSkeleton(Context& ctx, const nlohmann::json& given, const nlohmann::json& templates);

} // namespace resgen
