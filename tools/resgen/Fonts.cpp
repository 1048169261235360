/*
 * Renders the characters of a font entry into one row of cells and writes the picture together
 * with a JSON table of cell rectangles. All glyphs are measured first, because the canvas needs
 * its full size before drawing starts. The table is written after the picture and is left out if
 * that fails.
 */
#include "Pictures.h"
#include "Writers.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {

// A bitmap font: one row of glyph cells and a JSON glyph table (see docs/resources.md).
void writeFont(Context& ctx, const json& font)
{
    const std::string base = font.value("path", std::string());
    const std::string chars = font.value("chars", std::string("0123456789"));
    const int size = font.value("size", 32);
    const Rgba color = colorOf(font, "color", "#ffffff");
    const int outline = std::max(1, size / 12);
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < chars.size();) {
        const unsigned char lead = static_cast<unsigned char>(chars[i]);
        // The lead byte tells the length of a UTF-8 character: 0xE4 is below 0xF0 and starts three
        // bytes.
        const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(chars.substr(i, len));
        i += len;
    }
    int totalWidth = 0, lineHeight = 0;
    std::vector<int> widths;
    for (const std::string& g : glyphs) {
        int w = 0, h = 0;
        Canvas::measure(g, size, w, h);
        widths.push_back(w + 2 * outline);
        // The outline needs room on both sides, and 2 px separate the cells. At size 32 the
        // outline is 2, so a glyph 18 wide gets a cell of 22 and the next starts 24 further on;
        // the drawing loop must use the same step.
        totalWidth += w + 2 * outline + 2;
        lineHeight = std::max(lineHeight, h + 2 * outline);
    }
    Canvas canvas(std::max(totalWidth, 1), std::max(lineHeight, 1));
    json table = json::object();
    int x = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        canvas.text(glyphs[i], x + widths[i] / 2.0f, lineHeight / 2.0f, size, color, outline, parseColor("#1b2631"));
        table[glyphs[i]] = {x, 0, widths[i], lineHeight, widths[i]};
        x += widths[i] + 2;
    }
    const std::string imagePath = base + ".png";
    if (!writeCanvas(ctx, canvas, imagePath)) {
        return;
    }
    json doc = {{"image", fs::path(imagePath).filename().string()}, {"lineHeight", lineHeight}, {"glyphs", table}};
    std::ofstream(ctx.out / (base + ".fnt.json")) << doc.dump(1) << '\n';
}

} // namespace resgen
