/*
 * Turns one skeleton entry of the manifest into files on disk. The entry is merged with its
 * template, expanded into one entry per number, and each of these is built, packed into a single
 * picture and written. A failure is printed and counted in the shared Context, and the loop goes
 * on with the next number. The picture is written before the two documents, which are skipped if
 * it fails.
 */
#include "Skeleton.h"
#include "Writers.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace resgen {
namespace {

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
    // "ids" wins when both fields are present, and an empty list gives no skeleton at all.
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
            // A merge patch joins objects field by field, replaces arrays whole and removes a
            // field set to null. It is applied before the substitution, so "{i}" inside the patch
            // is filled in as well.
            copy.merge_patch((*each)[std::to_string(id)]);
        }
        substituteAll(copy, std::to_string(id));
        result.push_back(std::move(copy));
    }
    return result;
}

} // namespace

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
        // The given entry is laid over the template, so a null in it removes a template field.
        // This also brings "use" back in, which is why it is erased afterwards; templates are
        // therefore followed one level deep only.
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
        // buildSkeleton leaves the name empty when the entry has none; the last part of the path
        // then serves, so "art/hero_3" becomes "hero_3".
        if (!art.skeleton.contains("name") || art.skeleton["name"].get<std::string>().empty()) {
            art.skeleton["name"] = fs::path(base).filename().string();
        }
        // These pointers are borrowed from art, which has to stay alive and unchanged until
        // packing is done. Their order is that of art.regions, so places[i] belongs to regions[i]
        // below.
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
        // The image is stored as a bare file name without its folder, so the atlas and its picture
        // have to stay side by side.
        const json atlas = {{"image", fs::path(imagePath).filename().string()},
                            {"width", packed.canvas->width()},
                            {"height", packed.canvas->height()},
                            {"regions", regions}};
        writeText(ctx, base + "_tex.json", atlas);
        writeText(ctx, base + "_ske.json", art.skeleton);
    }
}

} // namespace resgen
