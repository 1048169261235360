#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A property as the map file types it: string, int, float, bool, color, file or object.
struct TmxProperty {
    std::string type = "string";
    std::string value;

    std::optional<double> asNumber() const;
    bool asBool() const { return value == "true"; }
};

using TmxProperties = std::map<std::string, TmxProperty>;

// Looks a property up by name; an absent name answers nullptr.
const TmxProperty* findProperty(const TmxProperties& properties, const std::string& name);

struct TmxPoint {
    double x = 0;
    double y = 0;
};

struct TmxTile {
    int id = 0;
    std::string type;
    std::string imagePath; // for tilesets made of single images; empty otherwise
    int imageWidth = 0;
    int imageHeight = 0;
    TmxProperties properties;
};

struct TmxTileset {
    int firstGid = 1;
    std::string name;
    std::string sourcePath; // the external .tsx it came from, empty when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::string imagePath; // resolved under the resource root; empty when refused or absent
    int imageWidth = 0;
    int imageHeight = 0;
    std::map<int, TmxTile> tiles;
    TmxProperties properties;
};

// Flip bits carried in the top bits of a layer's gid.
constexpr std::uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kTmxFlipVertical = 0x40000000u;
constexpr std::uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTmxGidMask = 0x1fffffffu;

// What every kind of layer carries.
struct TmxLayerCommon {
    int id = 0;
    std::string name;
    bool visible = true;
    double opacity = 1.0;
    double offsetX = 0;
    double offsetY = 0;
    TmxProperties properties;
};

struct TmxTileLayer : TmxLayerCommon {
    int width = 0;
    int height = 0;
    // Row-major as in the file: row 0 is the map's top row. Flip bits kept.
    std::vector<std::uint32_t> gids;

    std::uint32_t gidAt(int column, int row) const;
};

enum class TmxObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    // Map pixels, origin at the map's bottom-left corner, y up. For rectangles, ellipses and
    // tile objects (x, y) is the lower-left corner; for points, polygons and polylines it is
    // the object's origin.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0; // degrees, clockwise, as the file gives it
    bool visible = true;
    std::uint32_t gid = 0;
    // Offsets from (x, y) exactly as the file gives them: y points down.
    std::vector<TmxPoint> points;
    std::string text;
    TmxProperties properties;
};

struct TmxObjectGroup : TmxLayerCommon {
    std::string drawOrder = "topdown";
    std::vector<TmxObject> objects; // file order
};

struct TmxImageLayer : TmxLayerCommon {
    std::string imagePath;
};

enum class TmxLayerKind { Tiles, Objects, Image };

struct TmxLayerRef {
    TmxLayerKind kind;
    std::size_t index; // into the vector of that kind
};

struct TmxMap {
    std::string path; // the map file as it was asked for
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    int width = 0; // tiles
    int height = 0; // tiles
    int tileWidth = 0;
    int tileHeight = 0;
    std::string backgroundColor;
    TmxProperties properties;
    std::vector<TmxTileset> tilesets; // ascending firstGid
    std::vector<TmxTileLayer> tileLayers;
    std::vector<TmxObjectGroup> objectGroups;
    std::vector<TmxImageLayer> imageLayers;
    std::vector<TmxLayerRef> layerOrder; // every layer in file order, groups flattened

    int pixelWidth() const { return width * tileWidth; }
    int pixelHeight() const { return height * tileHeight; }
    // The tileset that holds a gid (flip bits ignored), or nullptr for gid 0 or an unknown gid.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
    const TmxObjectGroup* findObjectGroup(const std::string& name) const;
    const TmxTileLayer* findTileLayer(const std::string& name) const;
};

} // namespace engine
