// resgen: draws the placeholder pictures, bitmap fonts and skeletons and synthesises the sounds
// listed in the art manifests.
//   resgen --out DIR [--font FILE] [--tables DIR] MANIFEST.json...
// Every output path is relative to DIR; absolute paths and ".." are refused. --tables is the
// folder of the design tables' client halves that "table" entries expand over.
#include "Canvas.h"
#include "Output.h"
#include "Writers.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {
namespace {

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
        for (const json& s : doc.value("sounds", json::array())) {
            writeSound(ctx, s);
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
