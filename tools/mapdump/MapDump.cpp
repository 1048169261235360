// Prints a parsed tiled map as JSON, for authoring and debugging maps.
//   mapdump <resource-root> <map-path-under-root>
#include "engine/tiled/TmxReader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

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
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, p] : props) {
        out[name] = {{"type", p.type}, {"value", p.value}};
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapdump <resource-root> <map-path>\n");
        return 2;
    }
    const engine::TmxReader reader{std::string(argv[1])};
    const auto map = reader.read(argv[2]);
    if (!map) {
        return 1;
    }
    nlohmann::json out;
    out["map"] = {{"width", map->width},           {"height", map->height},
                  {"tileWidth", map->tileWidth},   {"tileHeight", map->tileHeight},
                  {"pixelWidth", map->pixelWidth()}, {"pixelHeight", map->pixelHeight()},
                  {"properties", properties(map->properties)}};
    for (const auto& ts : map->tilesets) {
        out["tilesets"].push_back({{"firstGid", ts.firstGid}, {"name", ts.name}, {"image", ts.imagePath},
                                   {"source", ts.sourcePath}, {"tiles", ts.tiles.size()}});
    }
    for (const auto& ref : map->layerOrder) {
        nlohmann::json layer;
        if (ref.kind == engine::TmxLayerKind::Tiles) {
            const auto& l = map->tileLayers[ref.index];
            std::size_t used = 0;
            for (auto gid : l.gids) {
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
                for (const auto& p : o.points) {
                    object["points"].push_back({p.x, p.y});
                }
                layer["objects"].push_back(std::move(object));
            }
        } else {
            const auto& l = map->imageLayers[ref.index];
            layer = {{"kind", "image"}, {"name", l.name}, {"image", l.imagePath}};
        }
        out["layers"].push_back(std::move(layer));
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}
