#pragma once

#include "Canvas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace resgen {

// What one run writes to and counts.
struct Context {
    std::filesystem::path out;
    std::filesystem::path tables;
    std::map<std::string, nlohmann::json> loadedTables;
    int written = 0;
    int failed = 0;
};

// A path that stays inside the output folder: not empty, not absolute, no "..".
bool safeRelative(const std::string& path);

// Every `key` in `text` replaced by `value`.
std::string substitute(std::string text, const std::string& key, const std::string& value);

// Expands "range": [a, b] into one entry per i with "{i}" replaced in every text field.
std::vector<nlohmann::json> expand(const nlohmann::json& entry);

// Writes a picture or a JSON document under the output folder, counting it written or failed.
bool writeCanvas(Context& ctx, const Canvas& canvas, const std::string& path);
bool writeText(Context& ctx, const std::string& path, const nlohmann::json& doc);
// Writes raw bytes (sounds) under the output folder.
bool writeBytes(Context& ctx, const std::string& path, const std::vector<unsigned char>& bytes);

struct Packed {
    std::unique_ptr<Canvas> canvas;
    std::vector<std::pair<int, int>> places; // top-left corner of each item, in order
};

// Shelf-packs pictures into one, rows at most `maxWidth` wide, 2 px apart.
Packed pack(const std::vector<const Canvas*>& items, int maxWidth);

} // namespace resgen
