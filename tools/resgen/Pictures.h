#pragma once

#include "Canvas.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace resgen {

Rgba colorOf(const nlohmann::json& e, const char* key, const char* fallback);

// The picture of one image entry by its "kind"; nullptr (with an error line) for an unknown kind.
std::unique_ptr<Canvas> render(const nlohmann::json& e);

// Map tiles: "floor", "wall" and "water" by the entry's "shape".
void drawTile(Canvas& c, const nlohmann::json& e, Rgba base);

} // namespace resgen
