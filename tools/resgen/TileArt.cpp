/*
 * Fills the whole canvas with a tile's base colour, then lays brick joints, wave strokes or a thin
 * border over it as the entry's "shape" says; an unknown shape gets the border.
 */
#include "Pictures.h"

#include <string>

using nlohmann::json;

namespace resgen {

void drawTile(Canvas& c, const json& e, Rgba base)
{
    const float w = c.width(), h = c.height();
    const std::string style = e.value("shape", std::string("floor"));
    c.roundedBox(0, 0, w, h, 0, base, base);
    if (style == "wall") {
        // Bricks in two tones.
        const Rgba mortar = shade(base, -0.35f);
        for (int row = 0; row < 4; ++row) {
            const float y = row * h / 4;
            c.roundedBox(0, y, w, 1.5f, 0, mortar, mortar);
            // Odd rows shift their upright joints by a quarter of the width: with w = 64, even
            // rows have them at 0 and 32, odd rows at 16 and 48.
            const float offset = row % 2 == 0 ? 0 : w / 4;
            for (float x = offset; x < w; x += w / 2) {
                c.roundedBox(x, y, 1.5f, h / 4, 0, mortar, mortar);
            }
        }
    } else if (style == "water") {
        const Rgba wave = shade(base, 0.3f);
        for (int row = 1; row < 4; ++row) {
            c.capsule(w * 0.15f + (row % 2) * w * 0.2f, row * h / 4 - 2, w * 0.45f, 4, wave);
        }
    } else {
        const Rgba line = shade(base, -0.12f);
        c.roundedBorder(0, 0, w, h, 0, 1, line);
    }
}

} // namespace resgen
