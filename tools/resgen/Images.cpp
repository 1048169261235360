/*
 * Turns image entries into PNG files, and whole sheets of them into one packed picture with a JSON
 * frame list. Both ways expand an entry into its variants and render each on its own canvas. An
 * image that cannot be rendered is counted in ctx.failed and passed over, so the rest still get
 * made.
 */
#include "Pictures.h"
#include "TableRows.h"
#include "Writers.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {

// An image entry may also ask for its pressed and disabled states.
void writeImage(Context& ctx, const json& entry)
{
    // All rows are expanded before anything is drawn, so a bad row writes no picture of this entry
    // and counts as one failure.
    std::vector<json> entries;
    try {
        for (const json& row : expandRows(ctx, entry)) {
            for (json& e : expand(row)) {
                entries.push_back(std::move(e));
            }
        }
    } catch (const std::exception& error) { // a missing table or a cell the rows lack
        std::fprintf(stderr, "resgen: image %s: %s\n", entry.value("path", std::string()).c_str(), error.what());
        ++ctx.failed;
        return;
    }
    for (const json& e : entries) {
        auto canvas = render(e);
        if (!canvas) {
            ++ctx.failed;
            continue;
        }
        writeCanvas(ctx, *canvas, e.value("path", std::string()));
        const Rgba base = colorOf(e, "color", "#2c3e50");
        if (e.contains("pressed")) {
            // The pressed state is the same entry with a darker colour: the default #2c3e50
            // becomes #22303e. The text form has no alpha pair, so the state is drawn with an
            // opaque colour.
            json pressed = e;
            char color[16];
            const Rgba dark = shade(base, -0.22f);
            std::snprintf(color, sizeof color, "#%02x%02x%02x", dark.r, dark.g, dark.b);
            pressed["color"] = color;
            if (auto c = render(pressed)) {
                writeCanvas(ctx, *c, e["pressed"].get<std::string>());
            }
        }
        if (e.contains("disabled")) {
            json disabled = e;
            // The disabled greys are fixed and replace whatever colours the entry has.
            disabled["color"] = "#7f8c8d";
            disabled["textColor"] = "#d5d8dc";
            if (auto c = render(disabled)) {
                writeCanvas(ctx, *c, e["disabled"].get<std::string>());
            }
        }
    }
}

// Shelf-packs the sheet's images into one picture and writes the frame list beside it.
void writeSheet(Context& ctx, const json& sheet)
{
    const std::string base = sheet.value("path", std::string());
    struct Item {
        std::string name;
        std::unique_ptr<Canvas> canvas;
    };
    std::vector<Item> items;
    for (const json& entry : sheet.value("images", json::array())) {
        for (const json& e : expand(entry)) {
            auto canvas = render(e);
            if (!canvas) {
                ++ctx.failed;
                continue;
            }
            items.push_back({e.value("name", e.value("path", std::string())), std::move(canvas)});
        }
    }
    // These are borrowed pointers in the order of `items`, which must keep owning the canvases
    // until packing is done.
    std::vector<const Canvas*> canvases;
    for (const Item& item : items) {
        canvases.push_back(item.canvas.get());
    }
    const Packed packed = pack(canvases, sheet.value("width", 1024));
    json frames = json::object();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Relies on places having the order of the canvases passed in. Items with the same name
        // share one key, so the last one's rectangle stays.
        const auto [x, y] = packed.places[i];
        frames[items[i].name] = {{"rect", {x, y, items[i].canvas->width(), items[i].canvas->height()}}};
    }
    const std::string imagePath = base + ".png";
    if (!writeCanvas(ctx, *packed.canvas, imagePath)) {
        return;
    }
    json doc = {{"image", fs::path(imagePath).filename().string()}, {"frames", frames}};
    // The battle maps name their decoration sheets with the ".plist" ending.
    std::ofstream(ctx.out / (base + sheet.value("extension", std::string(".json")))) << doc.dump(1) << '\n';
}

} // namespace resgen
