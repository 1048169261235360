// resgen: draws the placeholder pictures, bitmap fonts and skeletons listed in the art manifests.
//   resgen --out DIR [--font FILE] [--tables DIR] MANIFEST.json...
// Every output path is relative to DIR; absolute paths and ".." are refused. --tables is the
// folder of the design tables' client halves that "table" entries expand over.
#include "Canvas.h"
#include "MapArt.h"
#include "Skeleton.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {
namespace {

struct Context {
    fs::path out;
    fs::path tables;
    std::map<std::string, json> loadedTables;
    int written = 0;
    int failed = 0;
};

bool safeRelative(const std::string& path)
{
    const fs::path p(path);
    if (path.empty() || p.is_absolute()) {
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string substitute(std::string text, const std::string& key, const std::string& value)
{
    for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size())) {
        text.replace(pos, key.size(), value);
    }
    return text;
}

// Expands "range": [a, b] into one entry per i with "{i}" replaced in every text field.
std::vector<json> expand(const json& entry)
{
    if (!entry.contains("range")) {
        return {entry};
    }
    std::vector<json> result;
    const int from = entry["range"].at(0).get<int>();
    const int to = entry["range"].at(1).get<int>();
    for (int i = from; i <= to; ++i) {
        json copy = entry;
        copy.erase("range");
        for (auto& [key, value] : copy.items()) {
            if (value.is_string()) {
                value = substitute(value.get<std::string>(), "{i}", std::to_string(i));
            }
        }
        result.push_back(std::move(copy));
    }
    return result;
}

// The rows of a design table's client half, read once; nullptr (with an error line) when the
// file is missing or not a list of rows.
const json* tableRows(Context& ctx, const std::string& name)
{
    if (auto found = ctx.loadedTables.find(name); found != ctx.loadedTables.end()) {
        return found->second.is_array() ? &found->second : nullptr;
    }
    json rows;
    if (name.empty() || !safeRelative(name) || ctx.tables.empty()) {
        std::fprintf(stderr, "resgen: no design table %s (give --tables)\n", name.c_str());
    } else {
        std::ifstream in(ctx.tables / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        rows = json::parse(text.str(), nullptr, false);
        if (!rows.is_array()) {
            std::fprintf(stderr, "resgen: design table %s is not a list of rows\n",
                         (ctx.tables / (name + ".json")).string().c_str());
        }
    }
    const json& kept = ctx.loadedTables[name] = rows.is_array() ? rows : json();
    return kept.is_array() ? &kept : nullptr;
}

// A cell as text: texts as they are, whole numbers in decimal; "column.sub" reads a sub-record.
std::optional<std::string> cellText(const json& row, const std::string& column)
{
    const json* cell = &row;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = column.find('.', from);
        const std::string name = column.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (!cell->is_object() || !cell->contains(name)) {
            return std::nullopt;
        }
        cell = &(*cell)[name];
        if (dot == std::string::npos) {
            break;
        }
        from = dot + 1;
    }
    if (cell->is_string()) {
        return cell->get<std::string>();
    }
    if (cell->is_number_integer()) {
        return std::to_string(cell->get<long long>());
    }
    return std::nullopt;
}

std::string firstCharacters(const std::string& utf8, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < utf8.size(); ++n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[end]);
        end += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return utf8.substr(0, std::min(end, utf8.size()));
}

// "{column}", "{column.sub}" and "{column:n}" (its first n characters) replaced by the row's
// cells; "{i}" stays for "range". A column the row lacks throws; `empty` tells that a cell used
// was empty.
std::string fillRow(const std::string& text, const json& row, bool& empty)
{
    std::string result;
    std::size_t pos = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', pos)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        std::string key = text.substr(open + 1, close - open - 1);
        result += text.substr(pos, open - pos);
        pos = close + 1;
        if (key == "i") {
            result += "{i}";
            continue;
        }
        std::size_t count = std::string::npos;
        if (const std::size_t colon = key.find(':'); colon != std::string::npos) {
            count = static_cast<std::size_t>(std::stoul(key.substr(colon + 1)));
            key.resize(colon);
        }
        const std::optional<std::string> cell = cellText(row, key);
        if (!cell) {
            throw std::runtime_error("no cell " + key + " in row " + row.value("id", json()).dump());
        }
        empty = empty || cell->empty();
        result += count == std::string::npos ? *cell : firstCharacters(*cell, count);
    }
    return result + text.substr(pos);
}

// Whether the row's cell of some column of `filter` ({"column": [values]}) is one of its values.
bool matches(const json& row, const json& filter)
{
    for (const auto& [column, values] : filter.items()) {
        const std::optional<std::string> cell = cellText(row, column);
        for (const json& value : values) {
            if (cell && cellText(json{{"v", value}}, "v") == cell) {
                return true;
            }
        }
    }
    return false;
}

// Expands "table": NAME into one entry per row of that table (see docs/resources.md): "where"
// keeps and "except" drops rows by their cells, "by" with "each" changes fields per cell value,
// and a path that several rows give is drawn once.
std::vector<json> expandRows(Context& ctx, const json& entry)
{
    if (!entry.contains("table")) {
        return {entry};
    }
    const json* rows = tableRows(ctx, entry["table"].get<std::string>());
    if (rows == nullptr) {
        throw std::runtime_error("no rows");
    }
    std::vector<json> result;
    std::set<std::string> paths;
    for (const json& row : *rows) {
        if ((entry.contains("where") && !matches(row, entry["where"])) ||
            (entry.contains("except") && matches(row, entry["except"]))) {
            continue;
        }
        json copy = entry;
        for (const char* key : {"table", "where", "except", "by", "each"}) {
            copy.erase(key);
        }
        if (entry.contains("by") && entry.contains("each")) {
            const std::optional<std::string> value = cellText(row, entry["by"].get<std::string>());
            if (value && entry["each"].contains(*value)) {
                copy.merge_patch(entry["each"][*value]);
            }
        }
        bool emptyPath = false;
        for (auto& [key, value] : copy.items()) {
            if (value.is_string()) {
                bool empty = false;
                value = fillRow(value.get<std::string>(), row, empty);
                emptyPath = emptyPath || (key == "path" && empty);
            }
        }
        // A row without a picture name names no picture.
        if (emptyPath || !paths.insert(copy.value("path", std::string())).second) {
            continue;
        }
        result.push_back(std::move(copy));
    }
    return result;
}

Rgba colorOf(const json& e, const char* key, const char* fallback)
{
    return parseColor(e.value(key, std::string(fallback)));
}

void drawLabel(Canvas& c, const json& e, float cx, float cy, int defaultSize)
{
    const std::string text = e.value("text", std::string());
    if (text.empty()) {
        return;
    }
    int size = e.value("textSize", defaultSize);
    // A long name shrinks to stay inside the picture.
    int w = 0, h = 0;
    Canvas::measure(text, size, w, h);
    const float room = c.width() * 0.86f;
    if (w > room && w > 0) {
        size = std::max(8, static_cast<int>(size * room / w));
    }
    c.text(text, cx, cy, size, colorOf(e, "textColor", "#ffffff"), std::max(1, size / 14), parseColor("#1b2631"));
}

void drawPanel(Canvas& c, const json& e, Rgba base)
{
    const float w = c.width(), h = c.height();
    const float r = e.value("radius", std::min(16.0f, std::min(w, h) / 4));
    c.roundedBox(0, 0, w, h, r, shade(base, 0.12f), shade(base, -0.18f));
    c.roundedBorder(0, 0, w, h, r, 2, shade(base, 0.35f));
}

void drawStar(Canvas& c, Rgba color)
{
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    const float outer = std::min(cx, cy) - 1, inner = outer * 0.45f;
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
        const float radius = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    c.polygon(pts, shade(color, -0.35f));
    for (Point& p : pts) {
        p.x = cx + (p.x - cx) * 0.82f;
        p.y = cy + (p.y - cy) * 0.82f;
    }
    c.polygon(pts, color);
}

void drawCharacter(Canvas& c, const json& e, Rgba body)
{
    const float w = c.width(), h = c.height();
    const std::string shape = e.value("shape", std::string("hero"));
    const Rgba outline = parseColor("#1b2631");
    // Foot shadow, body, head, eyes: readable at a glance, hero and monsters differ by silhouette.
    c.ellipse(w / 2, h * 0.92f, w * 0.36f, h * 0.06f, parseColor("#00000066"));
    if (shape == "hero") {
        c.roundedBox(w * 0.24f, h * 0.42f, w * 0.52f, h * 0.48f, w * 0.14f, outline, outline);
        c.roundedBox(w * 0.27f, h * 0.44f, w * 0.46f, h * 0.44f, w * 0.12f, shade(body, 0.1f), shade(body, -0.2f));
        c.ellipse(w / 2, h * 0.28f, w * 0.22f, w * 0.22f, outline);
        c.ellipse(w / 2, h * 0.28f, w * 0.19f, w * 0.19f, parseColor("#f5cba7"));
        c.ellipse(w * 0.43f, h * 0.27f, w * 0.03f, w * 0.04f, outline);
        c.ellipse(w * 0.57f, h * 0.27f, w * 0.03f, w * 0.04f, outline);
    } else {
        // Monsters and bosses: a blob with horns; bosses carry a crown of spikes.
        c.ellipse(w / 2, h * 0.58f, w * 0.42f, h * 0.34f, outline);
        c.ellipse(w / 2, h * 0.58f, w * 0.39f, h * 0.31f, body);
        c.polygon({{w * 0.22f, h * 0.38f}, {w * 0.30f, h * 0.12f}, {w * 0.38f, h * 0.34f}}, outline);
        c.polygon({{w * 0.62f, h * 0.34f}, {w * 0.70f, h * 0.12f}, {w * 0.78f, h * 0.38f}}, outline);
        if (shape == "boss") {
            c.polygon({{w * 0.40f, h * 0.28f}, {w * 0.50f, h * 0.04f}, {w * 0.60f, h * 0.28f}}, parseColor("#f5b041"));
        }
        c.ellipse(w * 0.38f, h * 0.52f, w * 0.08f, w * 0.08f, parseColor("#ffffff"));
        c.ellipse(w * 0.62f, h * 0.52f, w * 0.08f, w * 0.08f, parseColor("#ffffff"));
        c.ellipse(w * 0.39f, h * 0.53f, w * 0.035f, w * 0.035f, outline);
        c.ellipse(w * 0.61f, h * 0.53f, w * 0.035f, w * 0.035f, outline);
    }
}

// A side view of a gun, muzzle to the left (art faces left), grip at the right: a short slide
// for "pistol", a long barrel with magazine and stock for "rifle".
void drawGun(Canvas& c, const json& e, Rgba metal)
{
    const float w = c.width(), h = c.height();
    const Rgba outline = parseColor("#1b2631");
    const Rgba grip = colorOf(e, "color2", "#6e4b3a");
    if (e.value("shape", std::string("pistol")) == "rifle") {
        c.roundedBox(0, h * 0.3F, w * 0.4F, h * 0.16F, 1, outline, outline);                          // barrel
        c.roundedBox(w * 0.3F, h * 0.18F, w * 0.45F, h * 0.38F, h * 0.08F, shade(metal, 0.2F), shade(metal, -0.3F));
        c.polygon({{w * 0.44F, h * 0.56F}, {w * 0.54F, h * 0.56F}, {w * 0.5F, h * 0.98F}, {w * 0.4F, h * 0.94F}},
                  outline);                                                                                 // magazine
        c.polygon({{w * 0.72F, h * 0.22F}, {w * 0.98F, h * 0.3F}, {w * 0.98F, h * 0.82F}, {w * 0.72F, h * 0.56F}},
                  grip);                                                                                    // stock
        c.polygon({{w * 0.64F, h * 0.56F}, {w * 0.72F, h * 0.56F}, {w * 0.74F, h * 0.9F}, {w * 0.66F, h * 0.9F}}, grip);
    } else {
        c.roundedBox(0, h * 0.2F, w * 0.2F, h * 0.22F, 1, outline, outline);                           // muzzle
        c.roundedBox(w * 0.1F, h * 0.08F, w * 0.78F, h * 0.4F, h * 0.1F, shade(metal, 0.2F), shade(metal, -0.3F));
        c.polygon({{w * 0.62F, h * 0.48F}, {w * 0.86F, h * 0.48F}, {w * 0.96F, h}, {w * 0.72F, h}}, grip);
        c.ellipseOutline(w * 0.56F, h * 0.58F, h * 0.14F, h * 0.14F, std::max(1.0F, h * 0.06F), outline);
    }
}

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

bool drawEntry(Canvas& c, const json& e)
{
    const std::string kind = e.value("kind", std::string("panel"));
    const Rgba base = colorOf(e, "color", "#2c3e50");
    const float w = c.width(), h = c.height();
    if (kind == "panel") {
        drawPanel(c, e, base);
        drawLabel(c, e, w / 2, h / 2, 24);
    } else if (kind == "button") {
        drawPanel(c, e, base);
        drawLabel(c, e, w / 2, h / 2, std::max(14, static_cast<int>(h * 0.42f)));
    } else if (kind == "frame") {
        const float r = e.value("radius", 8.0f);
        c.roundedBorder(0, 0, w, h, r, e.value("border", 3.0f), base);
    } else if (kind == "fill") {
        c.roundedBox(0, 0, w, h, e.value("radius", 0.0f), base, colorOf(e, "color2", e.value("color", std::string("#2c3e50")).c_str()));
    } else if (kind == "bar") {
        c.roundedBox(0, 0, w, h, h / 2, shade(base, 0.2f), shade(base, -0.2f));
    } else if (kind == "icon") {
        const std::string shape = e.value("shape", std::string("disc"));
        const Rgba outline = parseColor("#1b2631");
        if (shape == "card") {
            c.roundedBox(1, 1, w - 2, h - 2, w * 0.16f, shade(base, 0.15f), shade(base, -0.2f));
            c.roundedBorder(1, 1, w - 2, h - 2, w * 0.16f, 2, shade(base, 0.45f));
        } else {
            c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, outline);
            c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, base);
            c.ellipse(w / 2, h * 0.4f, w * 0.3f, h * 0.2f, withAlpha(shade(base, 0.4f), 110));
        }
        drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(std::min(w, h) * 0.42f)));
    } else if (kind == "disc") {
        c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, shade(base, -0.3f));
        c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, base);
        drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(std::min(w, h) * 0.42f)));
    } else if (kind == "ring") {
        c.ellipseOutline(w / 2, h / 2, w / 2 - 1, h / 2 - 1, e.value("border", std::min(w, h) * 0.12f), base);
    } else if (kind == "star") {
        drawStar(c, base);
    } else if (kind == "arrow") {
        c.polygon({{w * 0.1f, h * 0.2f}, {w * 0.9f, h * 0.5f}, {w * 0.1f, h * 0.8f}, {w * 0.3f, h * 0.5f}}, base);
    } else if (kind == "checkbox") {
        drawPanel(c, e, base);
        if (e.value("tick", false)) {
            c.polygon({{w * 0.2f, h * 0.5f}, {w * 0.32f, h * 0.38f}, {w * 0.45f, h * 0.55f},
                       {w * 0.78f, h * 0.2f}, {w * 0.88f, h * 0.32f}, {w * 0.45f, h * 0.78f}},
                      parseColor("#58d68d"));
        }
    } else if (kind == "character") {
        drawCharacter(c, e, base);
    } else if (kind == "capsule") {
        c.capsule(0, 0, w, h, shade(base, -0.2f));
        c.capsule(2, 2, w - 4, h - 4, base);
        c.capsule(w * 0.2f, h * 0.25f, w * 0.5f, h * 0.25f, withAlpha(parseColor("#ffffff"), 150));
    } else if (kind == "gun") {
        drawGun(c, e, base);
    } else if (kind == "tile") {
        drawTile(c, e, base);
    } else if (kind == "tileset") {
        drawTileset(c, e);
    } else if (kind == "decor") {
        drawDecor(c, e);
    } else if (kind == "hill") {
        // A range of hills for the lobby's map: far peaks darker behind the near ones.
        c.polygon({{0, h}, {0, h * 0.55f}, {w * 0.3f, h * 0.08f}, {w * 0.55f, h * 0.5f}, {w * 0.78f, h * 0.18f},
                   {w, h * 0.6f}, {w, h}},
                  shade(base, -0.25f));
        c.polygon({{0, h}, {0, h * 0.8f}, {w * 0.18f, h * 0.42f}, {w * 0.42f, h * 0.78f}, {w * 0.66f, h * 0.46f},
                   {w, h * 0.85f}, {w, h}},
                  base);
        c.polygon({{w * 0.24f, h * 0.2f}, {w * 0.3f, h * 0.08f}, {w * 0.36f, h * 0.2f}}, shade(base, 0.5f));
    } else if (kind == "text") {
        drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(h * 0.6f)));
    } else {
        std::fprintf(stderr, "resgen: unknown kind %s for %s\n", kind.c_str(), e.value("path", std::string()).c_str());
        return false;
    }
    return true;
}

std::unique_ptr<Canvas> render(const json& e)
{
    int w = 64, h = 64;
    if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2) {
        w = e["size"][0].get<int>();
        h = e["size"][1].get<int>();
    }
    auto canvas = std::make_unique<Canvas>(std::clamp(w, 1, 4096), std::clamp(h, 1, 4096));
    if (!drawEntry(*canvas, e)) {
        return nullptr;
    }
    return canvas;
}

bool writeCanvas(Context& ctx, const Canvas& canvas, const std::string& path)
{
    if (!safeRelative(path)) {
        std::fprintf(stderr, "resgen: refused output path %s\n", path.c_str());
        ++ctx.failed;
        return false;
    }
    const fs::path target = ctx.out / path;
    fs::create_directories(target.parent_path());
    if (!canvas.savePng(target.string())) {
        ++ctx.failed;
        return false;
    }
    ++ctx.written;
    return true;
}

// An image entry may also ask for its pressed and disabled states.
void writeImage(Context& ctx, const json& entry)
{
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
            disabled["color"] = "#7f8c8d";
            disabled["textColor"] = "#d5d8dc";
            if (auto c = render(disabled)) {
                writeCanvas(ctx, *c, e["disabled"].get<std::string>());
            }
        }
    }
}

struct Packed {
    std::unique_ptr<Canvas> canvas;
    std::vector<std::pair<int, int>> places; // top-left corner of each item, in order
};

// Shelf-packs pictures into one, rows at most `maxWidth` wide, 2 px apart.
Packed pack(const std::vector<const Canvas*>& items, int maxWidth)
{
    int x = 0, y = 0, rowHeight = 0, sheetWidth = 0;
    Packed result;
    for (const Canvas* item : items) {
        if (x > 0 && x + item->width() > maxWidth) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        result.places.emplace_back(x, y);
        x += item->width() + 2;
        sheetWidth = std::max(sheetWidth, x);
        rowHeight = std::max(rowHeight, item->height());
    }
    result.canvas = std::make_unique<Canvas>(std::max(sheetWidth, 1), std::max(y + rowHeight, 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        result.canvas->blit(*items[i], result.places[i].first, result.places[i].second);
    }
    return result;
}

bool writeText(Context& ctx, const std::string& path, const json& doc)
{
    if (!safeRelative(path)) {
        std::fprintf(stderr, "resgen: refused output path %s\n", path.c_str());
        ++ctx.failed;
        return false;
    }
    const fs::path target = ctx.out / path;
    fs::create_directories(target.parent_path());
    std::ofstream out(target);
    out << doc.dump(1) << '\n';
    if (!out) {
        std::fprintf(stderr, "resgen: cannot write %s\n", target.string().c_str());
        ++ctx.failed;
        return false;
    }
    ++ctx.written;
    return true;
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
    std::vector<const Canvas*> canvases;
    for (const Item& item : items) {
        canvases.push_back(item.canvas.get());
    }
    const Packed packed = pack(canvases, sheet.value("width", 1024));
    json frames = json::object();
    for (std::size_t i = 0; i < items.size(); ++i) {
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

// "{i}" replaced everywhere inside an entry, keys excepted.
void substituteAll(json& value, const std::string& text)
{
    if (value.is_string()) {
        value = substitute(value.get<std::string>(), "{i}", text);
    } else if (value.is_structured()) {
        for (auto& item : value) {
            substituteAll(item, text);
        }
    }
}

// A skeleton entry stands for one skeleton, or one per number of "ids" or "range".
std::vector<json> expandSkeleton(const json& entry)
{
    std::vector<int> ids;
    if (entry.contains("ids")) {
        ids = entry["ids"].get<std::vector<int>>();
    } else if (entry.contains("range")) {
        for (int i = entry["range"].at(0).get<int>(); i <= entry["range"].at(1).get<int>(); ++i) {
            ids.push_back(i);
        }
    } else {
        return {entry};
    }
    std::vector<json> result;
    for (const int id : ids) {
        json copy = entry;
        copy.erase("ids");
        copy.erase("range");
        copy.erase("each");
        // "each": {"1003": {...}} changes fields for one number.
        if (const auto each = entry.find("each"); each != entry.end() && each->contains(std::to_string(id))) {
            copy.merge_patch((*each)[std::to_string(id)]);
        }
        substituteAll(copy, std::to_string(id));
        result.push_back(std::move(copy));
    }
    return result;
}

// A skeleton: PATH_ske.json, and its atlas PATH_tex.json with the picture PATH_tex.png.
// "use": NAME starts the entry from the manifest's template NAME; the entry's own fields win.
void writeSkeleton(Context& ctx, const json& given, const json& templates)
{
    json entry = given;
    if (const auto use = given.find("use"); use != given.end()) {
        const std::string name = use->get<std::string>();
        if (!templates.contains(name)) {
            std::fprintf(stderr, "resgen: skeleton %s: no template %s\n", given.value("path", std::string()).c_str(),
                         name.c_str());
            ++ctx.failed;
            return;
        }
        entry = templates[name];
        entry.merge_patch(given);
        entry.erase("use");
    }
    for (const json& e : expandSkeleton(entry)) {
        const std::string base = e.value("path", std::string());
        if (!safeRelative(base)) {
            std::fprintf(stderr, "resgen: refused skeleton path \"%s\"\n", base.c_str());
            ++ctx.failed;
            continue;
        }
        SkeletonArt art;
        try {
            art = buildSkeleton(e);
        } catch (const std::exception& error) { // a bad plan or name, or a field of the wrong kind
            std::fprintf(stderr, "resgen: skeleton %s: %s\n", base.c_str(), error.what());
            ++ctx.failed;
            continue;
        }
        if (!art.skeleton.contains("name") || art.skeleton["name"].get<std::string>().empty()) {
            art.skeleton["name"] = fs::path(base).filename().string();
        }
        std::vector<const Canvas*> canvases;
        for (const Region& region : art.regions) {
            canvases.push_back(region.canvas.get());
        }
        const Packed packed = pack(canvases, 1024);
        json regions = json::object();
        for (std::size_t i = 0; i < art.regions.size(); ++i) {
            const auto [x, y] = packed.places[i];
            regions[art.regions[i].name] = {{"x", x}, {"y", y}, {"width", art.regions[i].canvas->width()},
                                            {"height", art.regions[i].canvas->height()}};
        }
        const std::string imagePath = base + "_tex.png";
        if (!writeCanvas(ctx, *packed.canvas, imagePath)) {
            continue;
        }
        const json atlas = {{"image", fs::path(imagePath).filename().string()},
                            {"width", packed.canvas->width()},
                            {"height", packed.canvas->height()},
                            {"regions", regions}};
        writeText(ctx, base + "_tex.json", atlas);
        writeText(ctx, base + "_ske.json", art.skeleton);
    }
}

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

bool processManifest(Context& ctx, const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "resgen: %s is not a JSON object\n", file.string().c_str());
        return false;
    }
    try {
        for (const json& e : doc.value("images", json::array())) {
            writeImage(ctx, e);
        }
        for (const json& s : doc.value("sheets", json::array())) {
            writeSheet(ctx, s);
        }
        for (const json& f : doc.value("fonts", json::array())) {
            writeFont(ctx, f);
        }
        const json templates = doc.value("templates", json::object());
        for (const json& k : doc.value("skeletons", json::array())) {
            writeSkeleton(ctx, k, templates);
        }
    } catch (const json::exception& error) {
        std::fprintf(stderr, "resgen: %s: %s\n", file.string().c_str(), error.what());
        return false;
    }
    return true;
}

} // namespace
} // namespace resgen

int main(int argc, char** argv)
{
    resgen::Context ctx;
    std::vector<fs::path> manifests;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            ctx.out = argv[++i];
        } else if (arg == "--font" && i + 1 < argc) {
            resgen::Canvas::setFontFile(argv[++i]);
        } else if (arg == "--tables" && i + 1 < argc) {
            ctx.tables = argv[++i];
        } else if (arg == "--stamp" && i + 1 < argc) {
            stamp = argv[++i];
        } else {
            manifests.emplace_back(arg);
        }
    }
    if (ctx.out.empty()) {
        std::fprintf(stderr, "usage: resgen --out DIR [--font FILE] [--tables DIR] [--stamp FILE] MANIFEST.json...\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    bool ok = true;
    for (const fs::path& m : manifests) {
        ok = resgen::processManifest(ctx, m) && ok;
    }
    resgen::Canvas::closeFonts();
    std::printf("resgen: %d files written, %d failed\n", ctx.written, ctx.failed);
    if (ok && ctx.failed == 0 && !stamp.empty()) {
        std::ofstream(stamp) << ctx.written << '\n';
    }
    return ok && ctx.failed == 0 ? 0 : 1;
}
