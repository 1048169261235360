#pragma once

#include "Canvas.h"

#include <string>

namespace resgen {

// Pictures that carry no text, so they read the same when a screen mirrors them.

// A hero's head and shoulders, left-right symmetric; `look` picks the hair or headgear
// ("short", "long", "helmet", "buns", "beard", "hood", "visor"; anything else is "short").
void drawBust(Canvas& c, Rgba body, const std::string& look);

// A treasure chest of `wood` colour with gold bands: shut, or open with its gold showing.
void drawChest(Canvas& c, Rgba wood, bool open);

// A small landscape filling the canvas, for a chapter's place: "camp", "forest", "desert",
// "ice", "lava", "base", "port", "city". False for an unknown scene.
bool drawScene(Canvas& c, const std::string& scene);

} // namespace resgen
