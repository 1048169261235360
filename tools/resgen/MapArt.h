#pragma once

#include "Canvas.h"

#include <nlohmann/json.hpp>

namespace resgen {

// The battle maps' pictures (res/art/maps.json):
// kind "tileset": one row of square tiles, `tile` px each, from `tiles`, a list of
//   {"shape": floor | floor2 | floor3 | wall | wallFace | water | shore | decal}
//   drawn in the entry's three tones `floor`, `wall` and `water`;
// kind "decor": one decoration of `shape` rock | bush | crate | barrel | grass | bones |
//   crystal | lamp in `color`, standing on the picture's bottom edge.
void drawTileset(Canvas& c, const nlohmann::json& entry);
void drawDecor(Canvas& c, const nlohmann::json& entry);

} // namespace resgen
