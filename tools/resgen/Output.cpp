/*
 * Fills numbers into manifest entries and puts finished pictures, documents and raw bytes on disk
 * under the output folder. The writers share one path: check the relative path, create the parent
 * folders, write, then raise either the written or the failed counter in the shared Context.
 * Packing stands apart from writing: it lays canvases out in memory and hands back the sheet with
 * the corner of each item.
 */
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {

bool safeRelative(const std::string& path)
{
    const fs::path p(path);
    if (path.empty() || p.is_absolute()) {
        return false;
    }
    // Whole path components are compared, so "a/../b" is refused while a file name such as "a..b"
    // passes.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string substitute(std::string text, const std::string& key, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that itself contains the key is not
    // expanded again. The key must not be empty, since an empty one matches at every position.
    for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size())) {
        text.replace(pos, key.size(), value);
    }
    return text;
}

std::vector<json> expand(const json& entry)
{
    if (!entry.contains("range")) {
        return {entry};
    }
    std::vector<json> result;
    const int from = entry["range"].at(0).get<int>();
    const int to = entry["range"].at(1).get<int>();
    // Both ends count: [2, 4] gives entries for 2, 3 and 4, while [4, 2] gives none.
    for (int i = from; i <= to; ++i) {
        json copy = entry;
        copy.erase("range");
        // Only the entry's top-level text fields are filled in; text inside nested arrays or
        // objects keeps its "{i}".
        for (auto& [key, value] : copy.items()) {
            if (value.is_string()) {
                value = substitute(value.get<std::string>(), "{i}", std::to_string(i));
            }
        }
        result.push_back(std::move(copy));
    }
    return result;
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
    // A failed open leaves the stream in a failed state, so this one test covers that case as well
    // as a failed write.
    if (!out) {
        std::fprintf(stderr, "resgen: cannot write %s\n", target.string().c_str());
        ++ctx.failed;
        return false;
    }
    ++ctx.written;
    return true;
}

bool writeBytes(Context& ctx, const std::string& path, const std::vector<unsigned char>& bytes)
{
    if (!safeRelative(path)) {
        std::fprintf(stderr, "resgen: refused output path %s\n", path.c_str());
        ++ctx.failed;
        return false;
    }
    const fs::path target = ctx.out / path;
    fs::create_directories(target.parent_path());
    // Binary mode keeps the bytes as given; text mode would expand newline bytes on Windows.
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "resgen: cannot write %s\n", target.string().c_str());
        ++ctx.failed;
        return false;
    }
    ++ctx.written;
    return true;
}

Packed pack(const std::vector<const Canvas*>& items, int maxWidth)
{
    int x = 0, y = 0, rowHeight = 0, sheetWidth = 0;
    Packed result;
    for (const Canvas* item : items) {
        // With x > 0 an item wider than maxWidth takes a row of its own without leaving an empty
        // one above it. For widths 60, 50 and 40 and a limit of 100, the second would end at 62 +
        // 50 = 112 and so starts a new row, and the third fits beside it at x = 52.
        if (x > 0 && x + item->width() > maxWidth) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        result.places.emplace_back(x, y);
        x += item->width() + 2;
        // x already includes the gap after the item, so the sheet keeps 2 px free at the right of
        // its widest row.
        sheetWidth = std::max(sheetWidth, x);
        rowHeight = std::max(rowHeight, item->height());
    }
    // The minimum of 1 gives an empty list a valid 1 by 1 canvas.
    result.canvas = std::make_unique<Canvas>(std::max(sheetWidth, 1), std::max(y + rowHeight, 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        result.canvas->blit(*items[i], result.places[i].first, result.places[i].second);
    }
    return result;
}

} // namespace resgen
