// Prints a parsed tiled map as JSON, for authoring and debugging maps.
//   mapdump <resource-root> <map-path-under-root>
//   mapdump --model <resource-root> <map-path-under-root>
// The second form loads the map as a battle does and prints its model: born points, doors,
// walls, object layers and the size of its path network.
#include "app/GameManager/Map/Map.h"
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/tiled/TmxReader.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a shape is added. The "?" is reached only by a value outside the cases.
const char* shapeName(engine::TmxObjectShape shape)
{
    switch (shape) {
    case engine::TmxObjectShape::Rectangle: return "rectangle";
    case engine::TmxObjectShape::Ellipse: return "ellipse";
    case engine::TmxObjectShape::Point: return "point";
    case engine::TmxObjectShape::Polygon: return "polygon";
    case engine::TmxObjectShape::Polyline: return "polyline";
    case engine::TmxObjectShape::Tile: return "tile";
    case engine::TmxObjectShape::Text: return "text";
    }
    return "?";
}

nlohmann::json properties(const engine::TmxProperties& props)
{
    // Starting from an explicit object makes an empty property list print as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, p] : props) {
        out[name] = {{"type", p.type}, {"value", p.value}};
    }
    return out;
}

// Each position becomes a two-number array, so the result looks like [[10, 20], [30, 40]]; an
// empty list gives [].
nlohmann::json points(const std::vector<MapPos>& list)
{
    nlohmann::json out = nlohmann::json::array();
    for (const MapPos& pos : list) {
        out.push_back({pos.x, pos.y});
    }
    return out;
}

// Returns the exit code for main: 2 when the root is no folder, 1 when the map does not load, 0
// after printing. The JSON is written in one go at the end, so a failed run leaves no partial
// document on standard output.
int dumpModel(const std::string& rootArg, const std::string& mapPath)
{
    std::error_code error;
    // The overloads with an error code report through it instead of throwing, so a bad path ends
    // in the message below.
    const std::filesystem::path root = std::filesystem::absolute(rootArg, error);
    if (error || !std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "mapdump: resource root %s is not a folder\n", rootArg.c_str());
        return 2;
    }
    engine::FileUtils::getInstance().setResourceRoot(root);
    // The map receives pointers to these two, so they are declared before it and are destroyed
    // after it.
    engine::PhysicsWorld world;
    engine::Random random;
    Map map({&world, &random, GpsSettings{}});
    if (!map.synLoadMap(mapPath)) {
        return 1;
    }
    // Both steps work on a loaded map and so follow the check above; the network counts below are
    // read after initGpsLine().
    map.initWallCollider();
    map.initGpsLine();
    nlohmann::json out;
    const auto size = map.getSize();
    // The size is optional; a map without one prints null here.
    out["size"] = size ? nlohmann::json{size->width, size->height} : nlohmann::json();
    const GameMapData& data = map.getMapData();
    out["player"] = points(data.getRoleBornPosList());
    out["boss"] = points(data.getBossBornPosList());
    out["monster"] = points(data.getMonstorBornPosList());
    out["doors"] = points(data.getNextMissionPosList());
    // Set to an empty array first, so the key is present even when the loop adds nothing.
    out["wallRects"] = nlohmann::json::array();
    for (const WallBlockRect& rect : data.getWallBlockRects()) {
        out["wallRects"].push_back(
            {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}, {"flag", rect.flag}});
    }
    out["wallPolygons"] = nlohmann::json::array();
    for (const WallBlockPolygon& polygon : data.getWallBlockPolygon()) {
        out["wallPolygons"].push_back(
            {{"x", polygon.x}, {"y", polygon.y}, {"points", points(polygon.points)}, {"flag", polygon.flag}});
    }
    out["objectLayers"] = nlohmann::json::object();
    for (const auto& [group, order] : data.getObjectLayers()) {
        out["objectLayers"][group] = order;
    }
    // A map without a path network is not an error: it prints 0 points, "loaded" as false, and the
    // exit code stays 0. The name is empty when none can be derived from the map path.
    const MapGps& network = map.getGps()->getMapGps();
    out["network"] = {{"name", GpsDataFile::nameOfMapPath(mapPath).value_or("")},
                      {"points", network.getPointCount()},
                      {"lines", network.getLineCount()},
                      {"loaded", network.getPointCount() > 0}};
    std::cout << out.dump(2) << "\n";
    // Called while the physics world and the random source are still alive.
    map.exit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // argc counts the program name too, so the model form has 4 and the plain form 3.
    if (argc == 4 && std::string_view(argv[1]) == "--model") {
        return dumpModel(argv[2], argv[3]);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapdump [--model] <resource-root> <map-path>\n");
        return 2;
    }
    const engine::TmxReader reader{std::string(argv[1])};
    const auto map = reader.read(argv[2]);
    // Nothing has been printed to standard output yet, so a map that cannot be read gives exit
    // code 1 and no JSON.
    if (!map) {
        return 1;
    }
    nlohmann::json out;
    out["map"] = {{"width", map->width},           {"height", map->height},
                  {"tileWidth", map->tileWidth},   {"tileHeight", map->tileHeight},
                  {"pixelWidth", map->pixelWidth()}, {"pixelHeight", map->pixelHeight()},
                  {"properties", properties(map->properties)}};
    // The key comes into being with the first push_back, which turns a null value into an array. A
    // map without tilesets therefore has no "tilesets" key at all, and the same holds for "layers"
    // below.
    for (const auto& ts : map->tilesets) {
        out["tilesets"].push_back({{"firstGid", ts.firstGid}, {"name", ts.name}, {"image", ts.imagePath},
                                   {"source", ts.sourcePath}, {"tiles", ts.tiles.size()}});
    }
    // Layers are stored in one list per kind; layerOrder holds the kind and the index into that
    // list, which restores the order across kinds.
    for (const auto& ref : map->layerOrder) {
        nlohmann::json layer;
        if (ref.kind == engine::TmxLayerKind::Tiles) {
            const auto& l = map->tileLayers[ref.index];
            std::size_t used = 0;
            for (auto gid : l.gids) {
                // The high bits of a gid carry flip flags, so they are masked off before the test.
                // A flipped tile 5 still counts as used, and a cell whose remaining id is 0 is
                // empty.
                used += (gid & engine::kTmxGidMask) != 0 ? 1 : 0;
            }
            layer = {{"kind", "tiles"}, {"name", l.name}, {"width", l.width}, {"height", l.height},
                     {"nonEmptyTiles", used}, {"properties", properties(l.properties)}};
        } else if (ref.kind == engine::TmxLayerKind::Objects) {
            const auto& g = map->objectGroups[ref.index];
            layer = {{"kind", "objects"}, {"name", g.name}, {"properties", properties(g.properties)},
                     {"objects", nlohmann::json::array()}};
            for (const auto& o : g.objects) {
                nlohmann::json object = {{"id", o.id},         {"name", o.name},     {"shape", shapeName(o.shape)},
                                         {"x", o.x},           {"y", o.y},           {"width", o.width},
                                         {"height", o.height}, {"properties", properties(o.properties)}};
                // Objects without a point list, such as plain rectangles, get no "points" key.
                for (const auto& p : o.points) {
                    object["points"].push_back({p.x, p.y});
                }
                layer["objects"].push_back(std::move(object));
            }
        } else {
            // Reached for any kind other than tiles and objects, and reads the index as one into
            // the image layers; a new layer kind needs its own branch before this one.
            const auto& l = map->imageLayers[ref.index];
            layer = {{"kind", "image"}, {"name", l.name}, {"image", l.imagePath}};
        }
        out["layers"].push_back(std::move(layer));
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}
