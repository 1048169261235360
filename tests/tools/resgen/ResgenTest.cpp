/*
 * Checks the resgen program from outside, then the resources shipped with the client. The
 * ResgenTest cases write small manifests into a temporary directory, run the program through the
 * shell and judge it by its exit status and by the files it leaves, read back as sizes, colours or
 * JSON. The ShippedResourcesTest cases start nothing themselves: they read the project's tree and
 * the generated directory, which must have been filled beforehand.
 */
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives the raw status of std::system, which the tests compare with 0 alone. The quotes keep a
// path with spaces in one argument, and the program's output is discarded.
int runResgen(const fs::path& out, const fs::path& manifest)
{
    const std::string command = std::string(RESGEN_EXE) + " --out '" + out.string() + "' '" + manifest.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

// A file that is absent or does not load gives {0, 0}, so one comparison of sizes also proves that
// the picture exists.
std::pair<int, int> pngSize(const fs::path& file)
{
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (s == nullptr) {
        return {0, 0};
    }
    const std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// Parsing runs with exceptions off: an absent or broken file gives a discarded value, which is
// neither object nor array. Callers must test the type before they index.
json readJson(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

TEST(ResgenTest, DrawsImagesStatesRangesSheetsAndFonts)
{
    testing_support::TempDir dir;
    const fs::path manifest = dir.path() / "art.json";
    // The stream is a temporary, closed at the end of this statement, so the manifest is complete
    // on disk before resgen reads it.
    std::ofstream(manifest) << R"({
      "images": [
        {"path": "ui/ok.png", "kind": "button", "size": [120, 50], "color": "#58d68d", "text": "OK",
         "pressed": "ui/ok_p.png", "disabled": "ui/ok_d.png"},
        {"path": "icon/item_{i}.png", "kind": "icon", "size": [64, 64], "color": "#f5b041", "text": "{i}", "range": [1, 3]}
      ],
      "sheets": [{"path": "ui/sheet", "images": [
        {"name": "a.png", "kind": "disc", "size": [20, 20], "color": "#5dade2"},
        {"name": "b.png", "kind": "star", "size": [30, 30], "color": "#f5b041"}]}],
      "fonts": [{"path": "font/num", "chars": "0123456789", "size": 20}]
    })";
    ASSERT_EQ(runResgen(dir.path() / "out", manifest), 0);
    const fs::path out = dir.path() / "out";
    EXPECT_EQ(pngSize(out / "ui/ok.png"), std::make_pair(120, 50));
    // The pressed and disabled pictures come from the same entry and take its size.
    EXPECT_EQ(pngSize(out / "ui/ok_p.png"), std::make_pair(120, 50));
    EXPECT_EQ(pngSize(out / "ui/ok_d.png"), std::make_pair(120, 50));
    // Both ends of the range count: [1, 3] gives item_1, item_2 and item_3.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(pngSize(out / ("icon/item_" + std::to_string(i) + ".png")), std::make_pair(64, 64));
    }
    const json sheet = readJson(out / "ui/sheet.json");
    ASSERT_TRUE(sheet.is_object());
    // The image is named relative to the sheet's own folder, without "ui/".
    EXPECT_EQ(sheet["image"], "sheet.png");
    // The value 30 is the size of b.png; a.png would give 20.
    EXPECT_EQ(sheet["frames"]["b.png"]["rect"][2], 30);
    const json font = readJson(out / "font/num.fnt.json");
    ASSERT_TRUE(font.is_object());
    // One glyph for each of the ten characters in "chars".
    EXPECT_EQ(font["glyphs"].size(), 10U);
    EXPECT_GT(pngSize(out / "font/num.png").first, 50);
}

int runResgenWithTables(const fs::path& out, const fs::path& tables, const fs::path& manifest)
{
    const std::string command = std::string(RESGEN_EXE) + " --out '" + out.string() + "' --tables '" + tables.string() +
                                "' '" + manifest.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

// The colour at the centre of a picture, as "#rrggbb".
std::string centreColour(const fs::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        // An empty string equals no "#rrggbb" value, so an absent picture fails the comparison.
        return "";
    }
    // RGBA32 fixes the byte order as red, green, blue, alpha at four bytes a pixel, which the
    // offset below counts on. For a 40 by 20 picture the sample is column 10, row 15.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Just left of the middle and low, away from a centred glyph and the disc's highlight.
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + (s->h * 3 / 4) * s->pitch + (s->w / 4) * 4;
    // Room for '#', six hex digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p[0], p[1], p[2]);
    // p points into the surface's pixels, so the text has to be written before this.
    SDL_FreeSurface(s);
    return text;
}

TEST(ResgenTest, TableEntriesExpandOverTheRowsOfADesignTable)
{
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "tables");
    // The rows differ to cover one case each: 1 and 2 share an icon but not a kind, 4 has an empty
    // icon, 5 has the excepted kind, and the faces of 2, 4 and 5 are not in the "where" list.
    std::ofstream(dir.path() / "tables/goods.json") << R"([
      {"id": 1, "icon": "coin", "kind": 2, "name": "金币袋", "talk": {"face": "a"}},
      {"id": 2, "icon": "coin", "kind": 3, "name": "另一个", "talk": {"face": "-1"}},
      {"id": 3, "icon": "gem", "kind": 3, "name": "宝石", "talk": {"face": "b"}},
      {"id": 4, "icon": "", "kind": 2, "name": "无图", "talk": {"face": "c"}},
      {"id": 5, "icon": "hidden", "kind": 9, "name": "隐藏", "talk": {"face": "d"}}
    ])";
    const fs::path manifest = dir.path() / "art.json";
    // "by" names the column whose value picks the override in "each": row 1 has kind 2 and turns
    // #f5b041, rows 2 and 3 have kind 3 and turn #5dade2. The black base colour would show up if
    // no override were applied.
    std::ofstream(manifest) << R"({"images": [
      {"table": "goods", "path": "goods/{icon}_{id}.png", "except": {"kind": [9]}, "kind": "fill", "size": [40, 20],
       "color": "#000000", "by": "kind", "each": {"2": {"color": "#f5b041"}, "3": {"color": "#5dade2"}}},
      {"table": "goods", "path": "shared/{icon}.png", "kind": "fill", "size": [10, 10], "text": "{name:2}"},
      {"table": "goods", "path": "face/{talk.face}.png", "where": {"talk.face": ["a", "b"]}, "kind": "fill", "size": [8, 8]}
    ]})";
    const fs::path out = dir.path() / "out";
    ASSERT_EQ(runResgenWithTables(out, dir.path() / "tables", manifest), 0);
    // One picture a row, coloured by the row's kind; the row without an icon and the excepted row give none.
    EXPECT_EQ(centreColour(out / "goods/coin_1.png"), "#f5b041");
    EXPECT_EQ(centreColour(out / "goods/coin_2.png"), "#5dade2");
    EXPECT_EQ(centreColour(out / "goods/gem_3.png"), "#5dade2");
    EXPECT_EQ(pngSize(out / "goods/gem_3.png"), std::make_pair(40, 20));
    // These are the names rows 4 and 5 would get if their cells were simply filled into the path.
    EXPECT_FALSE(fs::exists(out / "goods/_4.png"));
    EXPECT_FALSE(fs::exists(out / "goods/hidden_5.png"));
    // A path that two rows give is drawn once; sub-record cells and "where".
    EXPECT_TRUE(fs::exists(out / "shared/coin.png"));
    EXPECT_TRUE(fs::exists(out / "face/a.png"));
    EXPECT_TRUE(fs::exists(out / "face/b.png"));
    // Faces c and -1 are in the table but not in the list.
    EXPECT_FALSE(fs::exists(out / "face/c.png"));
    EXPECT_FALSE(fs::exists(out / "face/-1.png"));

    // A column the rows lack, a missing table and a run without --tables fail the entry only.
    std::ofstream(manifest) << R"({"images": [
      {"table": "goods", "path": "bad/{nothing}.png", "kind": "fill"},
      {"table": "absent", "path": "bad/{id}.png", "kind": "fill"},
      {"path": "good.png", "kind": "fill", "size": [4, 4]}
    ]})";
    // A fresh output directory, so that pictures from the first run cannot satisfy the checks. The
    // status reports the failed entries although good.png is still drawn.
    EXPECT_NE(runResgenWithTables(dir.path() / "out2", dir.path() / "tables", manifest), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "out2/good.png"));
    // Looking for the folder covers both failing entries at once, whatever file name they might
    // have produced.
    EXPECT_FALSE(fs::exists(dir.path() / "out2/bad"));
    EXPECT_NE(runResgen(dir.path() / "out3", manifest), 0);
}

TEST(ResgenTest, RefusesPathsOutsideTheOutputAndBadManifests)
{
    testing_support::TempDir dir;
    const fs::path manifest = dir.path() / "bad.json";
    // Taken from dir/out, "../escape.png" would land in dir, which is where the check below looks.
    // With std::filesystem, joining an absolute path replaces the folder before it, hence the look
    // at the root.
    std::ofstream(manifest) << R"({"images": [{"path": "../escape.png", "kind": "panel"}, {"path": "/abs.png", "kind": "panel"}]})";
    EXPECT_NE(runResgen(dir.path() / "out", manifest), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "escape.png"));
    EXPECT_FALSE(fs::exists("/abs.png"));
    // An array cut off before its closing bracket, so it is not valid JSON.
    std::ofstream(dir.path() / "broken.json") << "[1, 2";
    EXPECT_NE(runResgen(dir.path() / "out", dir.path() / "broken.json"), 0);
}

// Every picture, font and sheet frame that a shipped layout names must be there after a build:
// in res/ or drawn by resgen.
TEST(ShippedResourcesTest, EveryNamedImageExists)
{
    const fs::path roots[] = {PROJECT_RES_DIR, GENERATED_RES_DIR};
    // A name may be found under either root; a directory of that name does not count.
    auto exists = [&](const std::string& name) {
        for (const fs::path& root : roots) {
            if (fs::is_regular_file(root / name)) {
                return true;
            }
        }
        return false;
    };
    // The layout keys whose string value names a file. A new key for a picture or font has to be
    // added here, or its values go unchecked.
    const std::set<std::string> fileKeys = {"image", "normal", "pressed", "disabled", "background", "cross", "bar",
                                            "progressBar", "ball", "ballPressed", "backgroundImage", "fnt", "sheet"};
    std::vector<std::string> missing;
    int layouts = 0;
    // A std::function, because the lambda calls itself for the children; it adds to missing by
    // reference.
    std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& file) {
        if (!node.is_object()) {
            return;
        }
        // On a node with a sheet the picture keys name frames, while "sheet" itself is still a
        // file. So {"sheet": "ui/s.json", "normal": "ok.png"} looks for the file ui/s.json and for
        // ok.png among its frames.
        const bool fromSheet = node.contains("sheet");
        for (const auto& [key, value] : node.items()) {
            // An empty name asks for no picture, and values that are not strings name none.
            if (!value.is_string() || value.get<std::string>().empty()) {
                continue;
            }
            const std::string name = value.get<std::string>();
            if (key == "frame" || (fromSheet && fileKeys.count(key) != 0 && key != "sheet")) {
                // A sheet frame: look it up in the sheet file.
                bool found = false;
                // The sheet may lie under either root; where it is absent, readJson gives no
                // object and the root is passed over.
                for (const fs::path& root : roots) {
                    const json sheet = readJson(root / node.value("sheet", std::string()));
                    if (sheet.is_object() && sheet.contains("frames") && sheet["frames"].contains(name)) {
                        found = true;
                    }
                }
                if (!found) {
                    missing.push_back(file + ": frame " + name);
                }
            } else if (fileKeys.count(key) != 0 && !exists(name)) {
                missing.push_back(file + ": " + name);
            }
        }
        // A node without children gives an empty array, which ends the recursion.
        for (const json& child : node.value("children", json::array())) {
            walk(child, file);
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(PROJECT_RES_DIR)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const json doc = readJson(entry.path());
        // Other JSON files share the tree; a "root" member marks a layout.
        if (doc.is_object() && doc.contains("root")) {
            ++layouts;
            walk(doc["root"], fs::relative(entry.path(), PROJECT_RES_DIR).string());
        }
    }
    // Without this, a scan that found no layouts would pass with nothing checked.
    EXPECT_GT(layouts, 0);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST(ShippedResourcesTest, EverySoundRowHasASoundAndTheNamedFontIsTheCjkFont)
{
    const json rows = readJson(fs::path(PROJECT_SRC_DIR) / "app/ConfigMgr/DataConfig/client/sound_general.json");
    ASSERT_TRUE(rows.is_array());
    // Pins the size of the table: adding or removing a sound row means changing this number too.
    EXPECT_EQ(rows.size(), 55U);
    std::vector<std::string> bad;
    for (const json& row : rows) {
        // The path comes from the client's own format, so the test looks where the client would. A
        // row without "res" makes at() throw and fails the test.
        const std::string path = DEFINE::fillFormat(DEFINE::soundPath::win_sound_path, row.at("res").get<std::string>());
        const fs::path file = fs::path(GENERATED_RES_DIR) / path;
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length) == nullptr) {
            // Failures are collected so that one bad sound does not hide the rest; nothing was
            // allocated, so nothing is freed.
            bad.push_back(path);
            continue;
        }
        // A short blip, not silence.
        EXPECT_GT(length, 2000U) << path;
        // The length is in bytes, not in samples.
        EXPECT_LT(length, 200000U) << path;
        SDL_FreeWAV(samples);
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " sounds do not load, first: " << bad.front();

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont((fs::path(GENERATED_RES_DIR) / "font/cuyuan.ttf").c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // One ideograph serves as the probe: a font with Latin letters alone would open just as well
    // but lack it.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u767b')) << "CJK glyphs are there";
    // The font has to be closed while SDL_ttf is still initialised.
    TTF_CloseFont(font);
    TTF_Quit();
}

} // namespace
