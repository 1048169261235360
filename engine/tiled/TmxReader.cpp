/*
 * Turns the XML text of a tiled map into a TmxMap, and holds the lookups on that data and the
 * decoders for packed tile data. Control runs from read, which checks the path and fetches the
 * text, through readText to a MapParser that lives for one call. The parser reads the header
 * first, then the tilesets, then the layers, because the layer readers take default sizes and the
 * height for flipping y from the map being filled. Problems that spoil the map are thrown as
 * ParseError and end in readText as one log line and nullopt. An external tileset that cannot be
 * loaded, or an image path that is refused, is logged and left out while parsing goes on.
 */
#include "engine/tiled/TmxReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Upper bound on tiles per layer so that a hostile header cannot ask for gigabytes.
constexpr long long kMaxLayerTiles = 16LL * 1024 * 1024;

// Thrown by the parsing code below and caught in readText. It does not derive from std::exception,
// so it needs its own catch clause there.
struct ParseError {
    std::string reason;
};

// tinyxml2 answers a null pointer for an absent attribute, which must not reach std::string's
// constructor. An attribute that is present but empty gives an empty string, not the fallback.
std::string attr(const XMLElement* element, const char* name, const char* fallback = "")
{
    const char* value = element->Attribute(name);
    return value ? value : fallback;
}

// The query leaves value untouched when the attribute is absent or not a number, so both cases
// give the fallback and no error is raised.
int intAttr(const XMLElement* element, const char* name, int fallback = 0)
{
    int value = fallback;
    element->QueryIntAttribute(name, &value);
    return value;
}

double doubleAttr(const XMLElement* element, const char* name, double fallback = 0)
{
    double value = fallback;
    element->QueryDoubleAttribute(name, &value);
    return value;
}

// Files leave the attribute out for visible items, so its absence counts as visible.
bool visibleAttr(const XMLElement* element) { return intAttr(element, "visible", 1) != 0; }

// Gives an empty map when the owner has no properties element. A name that occurs twice keeps its
// last value.
TmxProperties readProperties(const XMLElement* owner)
{
    TmxProperties properties;
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) {
        return properties;
    }
    for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        TmxProperty property;
        property.type = attr(p, "type", "string");
        // The attribute wins over the body text; a property with neither keeps an empty value.
        if (p->Attribute("value")) {
            property.value = attr(p, "value");
        } else if (p->GetText()) {
            property.value = p->GetText(); // multi-line string properties keep their text in the body
        }
        properties[attr(p, "name")] = std::move(property);
    }
    return properties;
}

// Reads one decimal number that must fill the text apart from surrounding blanks. The blanks are
// trimmed by hand because from_chars does not skip them. The 32-bit range is needed in full: a
// flipped gid such as 2147483649 (0x80000001) must pass, while anything above 4294967295 fails.
bool parseUnsigned(std::string_view text, std::uint32_t& out)
{
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Pairs are split at whitespace and each pair at its comma: "0,0 32,-16" gives (0, 0) and (32,
// -16). A pair without a comma throws and so fails the whole map; an empty text gives no points.
std::vector<TmxPoint> parsePoints(const std::string& text)
{
    std::vector<TmxPoint> points;
    std::istringstream stream(text);
    std::string pair;
    while (stream >> pair) {
        const auto comma = pair.find(',');
        if (comma == std::string::npos) {
            throw ParseError{"bad point list \"" + text + "\""};
        }
        char* end = nullptr;
        TmxPoint point;
        // strtod stops at the comma, so x can be read from the whole pair without cutting it.
        point.x = std::strtod(pair.c_str(), &end);
        point.y = std::strtod(pair.c_str() + comma + 1, &end);
        points.push_back(point);
    }
    return points;
}

// Parses one map. The source is held by reference and must outlive the parser; readText meets this
// by keeping the parser local to the call.
class MapParser {
public:
    MapParser(const TmxReader::FileSource& source, std::string mapPath)
        : _source(source), _mapPath(std::move(mapPath)), _mapDir(resourceFolderOf(_mapPath))
    {}

    // Fills the map in a fixed order: header, size check, tilesets, layers. Throws ParseError when
    // the map as a whole cannot be used.
    TmxMap parse(const std::string& text)
    {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            throw ParseError{std::string("XML error: ") + doc.ErrorStr()};
        }
        const XMLElement* root = doc.FirstChildElement("map");
        if (!root) {
            throw ParseError{"no <map> element"};
        }
        TmxMap map;
        map.path = _mapPath;
        map.orientation = attr(root, "orientation", "orthogonal");
        if (map.orientation != "orthogonal") {
            throw ParseError{"orientation \"" + map.orientation + "\" is not supported, only orthogonal"};
        }
        if (intAttr(root, "infinite", 0) != 0) {
            throw ParseError{"infinite maps are not supported"};
        }
        map.renderOrder = attr(root, "renderorder", "right-down");
        map.width = intAttr(root, "width");
        map.height = intAttr(root, "height");
        map.tileWidth = intAttr(root, "tilewidth");
        map.tileHeight = intAttr(root, "tileheight");
        map.backgroundColor = attr(root, "backgroundcolor");
        // The product is taken in long long because two valid ints can overflow int: 65536 x 65536
        // is 4294967296. A map of 4096 x 4096 tiles is exactly at the limit and passes. Later code
        // relies on all four sizes being positive.
        if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0 ||
            static_cast<long long>(map.width) * map.height > kMaxLayerTiles) {
            throw ParseError{"bad map size"};
        }
        map.properties = readProperties(root);

        for (const XMLElement* ts = root->FirstChildElement("tileset"); ts; ts = ts->NextSiblingElement("tileset")) {
            // No value means the tileset was already logged and is skipped; the map still loads
            // without it.
            if (auto tileset = readTileset(ts)) {
                map.tilesets.push_back(std::move(*tileset));
            }
        }
        // tilesetForGid depends on ascending firstGid, which the file's order need not give. The
        // stable sort keeps file order between equal values.
        std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                         [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        // The layer readers append through this pointer, so it must be set before readLayers. It
        // points at the local map and is meant for use during this call.
        _map = &map;
        readLayers(root, 0.0, 0.0, true);
        return map;
    }

private:
    // Logs a refusal here so that callers need only drop the path and carry on.
    std::optional<std::string> resolve(const std::string& baseDir, const std::string& relative)
    {
        auto path = TmxReader::joinUnderRoot(baseDir, relative);
        if (!path) {
            logError("TmxReader:read %s refused path \"%s\": it leaves the resource root", _mapPath.c_str(),
                     relative.c_str());
        }
        return path;
    }

    // Without an image element the outputs keep their old values. The size is stored before the
    // path is resolved, so a refused path still leaves the width for working out a tileset's
    // columns.
    void readImage(const XMLElement* owner, const std::string& baseDir, std::string& path, int& w, int& h)
    {
        const XMLElement* image = owner->FirstChildElement("image");
        if (!image) {
            return;
        }
        w = intAttr(image, "width");
        h = intAttr(image, "height");
        const std::string source = attr(image, "source");
        if (source.empty()) {
            return;
        }
        if (auto resolved = resolve(baseDir, source)) {
            path = *resolved;
        }
    }

    // firstGid is taken from the map's own element in both forms, since it is the map that assigns
    // gid ranges. A firstgid below 1 throws and fails the map, whereas an external file that is
    // refused, unreadable or malformed costs just that tileset.
    std::optional<TmxTileset> readTileset(const XMLElement* element)
    {
        TmxTileset tileset;
        tileset.firstGid = intAttr(element, "firstgid", 1);
        if (tileset.firstGid < 1) {
            throw ParseError{"tileset firstgid below 1"};
        }
        const std::string source = attr(element, "source");
        if (source.empty()) {
            fillTileset(element, _mapDir, tileset);
            return tileset;
        }
        auto path = resolve(_mapDir, source);
        if (!path) {
            return std::nullopt;
        }
        auto text = _source(*path);
        if (!text) {
            logError("TmxReader:read %s cannot read tileset %s", _mapPath.c_str(), path->c_str());
            return std::nullopt;
        }
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS || !doc.FirstChildElement("tileset")) {
            logError("TmxReader:read %s tileset %s is malformed", _mapPath.c_str(), path->c_str());
            return std::nullopt;
        }
        tileset.sourcePath = *path;
        // Image paths in an external tileset are relative to the tileset's own folder, not the
        // map's. The values are copied into strings, as the elements die with doc at the end of
        // this method.
        fillTileset(doc.FirstChildElement("tileset"), resourceFolderOf(*path), tileset);
        return tileset;
    }

    void fillTileset(const XMLElement* element, const std::string& baseDir, TmxTileset& tileset)
    {
        tileset.name = attr(element, "name");
        tileset.tileWidth = intAttr(element, "tilewidth");
        tileset.tileHeight = intAttr(element, "tileheight");
        tileset.spacing = intAttr(element, "spacing");
        tileset.margin = intAttr(element, "margin");
        tileset.tileCount = intAttr(element, "tilecount");
        tileset.columns = intAttr(element, "columns");
        if (const XMLElement* offset = element->FirstChildElement("tileoffset")) {
            tileset.offsetX = intAttr(offset, "x");
            tileset.offsetY = intAttr(offset, "y");
        }
        tileset.properties = readProperties(element);
        readImage(element, baseDir, tileset.imagePath, tileset.imageWidth, tileset.imageHeight);
        // Derives the column count when the file gives none. One spacing is added because the last
        // column has no gap after it: an image 275 wide with margin 2, spacing 1 and tiles 16 wide
        // gives (275 - 4 + 1) / 17 = 16.
        if (tileset.columns <= 0 && tileset.imageWidth > 0 && tileset.tileWidth > 0) {
            tileset.columns =
                (tileset.imageWidth - 2 * tileset.margin + tileset.spacing) / (tileset.tileWidth + tileset.spacing);
        }
        // Tiles are keyed by their id within the tileset, not by gid. If an id is repeated, the
        // later element replaces the earlier one.
        for (const XMLElement* t = element->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
            TmxTile tile;
            tile.id = intAttr(t, "id");
            // The type may be stored under either attribute name; "class" wins when both are
            // present.
            tile.type = t->Attribute("class") ? attr(t, "class") : attr(t, "type");
            tile.properties = readProperties(t);
            readImage(t, baseDir, tile.imagePath, tile.imageWidth, tile.imageHeight);
            tileset.tiles[tile.id] = std::move(tile);
        }
    }

    // Walks the children in file order whatever their kind, which is what makes layerOrder match
    // the file. Groups add no entry of their own: their offset and visibility are passed down
    // instead. A layer with offset 3 in a group with offset 10 gets 13, and a hidden group hides
    // everything inside it.
    void readLayers(const XMLElement* parent, double offsetX, double offsetY, bool visible)
    {
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string tag = e->Name();
            const double ox = offsetX + doubleAttr(e, "offsetx");
            const double oy = offsetY + doubleAttr(e, "offsety");
            const bool shown = visible && visibleAttr(e);
            if (tag == "layer") {
                readTileLayer(e, ox, oy, shown);
            } else if (tag == "objectgroup") {
                readObjectGroup(e, ox, oy, shown);
            } else if (tag == "imagelayer") {
                readImageLayer(e, ox, oy, shown);
            } else if (tag == "group") {
                readLayers(e, ox, oy, shown);
            }
        }
    }

    // Offsets and visibility come from the caller, already combined with the enclosing groups.
    // Reading them from the element again would lose the groups' part.
    static void readCommon(const XMLElement* element, double ox, double oy, bool visible, TmxLayerCommon& layer)
    {
        layer.id = intAttr(element, "id");
        layer.name = attr(element, "name");
        layer.visible = visible;
        layer.opacity = doubleAttr(element, "opacity", 1.0);
        layer.offsetX = ox;
        layer.offsetY = oy;
        layer.properties = readProperties(element);
    }

    // Decodes the layer's gids from one of three forms: tile elements, CSV or base64, the last
    // optionally compressed. All of them end at the same count check, and the layer joins the map
    // after passing it, so a stored layer has exactly width x height gids.
    void readTileLayer(const XMLElement* element, double ox, double oy, bool visible)
    {
        TmxTileLayer layer;
        readCommon(element, ox, oy, visible, layer);
        // A layer without its own size takes the map's. The limit is checked again below because a
        // layer may state a different size.
        layer.width = intAttr(element, "width", _map->width);
        layer.height = intAttr(element, "height", _map->height);
        if (layer.width <= 0 || layer.height <= 0 ||
            static_cast<long long>(layer.width) * layer.height > kMaxLayerTiles) {
            throw ParseError{"layer \"" + layer.name + "\" has a bad size"};
        }
        const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
        const XMLElement* data = element->FirstChildElement("data");
        if (!data) {
            throw ParseError{"layer \"" + layer.name + "\" has no data"};
        }
        const std::string encoding = attr(data, "encoding");
        const std::string compression = attr(data, "compression");
        // No encoding means one tile element per cell. A missing gid reads as 0, the empty cell,
        // so that later cells keep their positions.
        if (encoding.empty()) {
            for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
                layer.gids.push_back(
                    static_cast<std::uint32_t>(std::strtoul(attr(t, "gid", "0").c_str(), nullptr, 10)));
            }
        } else if (encoding == "csv") {
            // GetText answers null for an element without text, which a std::string cannot be
            // built from.
            const std::string text = data->GetText() ? data->GetText() : "";
            std::size_t start = 0;
            // The bound is inclusive so that the piece after the last comma is visited too. For
            // "1,2," the final round has start = 4 = size and an empty cell, which is accepted as
            // a trailing comma. A blank cell anywhere else, as in "1,,2", throws, since skipping
            // it would shift the tiles after it.
            while (start <= text.size()) {
                auto comma = text.find(',', start);
                if (comma == std::string::npos) {
                    comma = text.size();
                }
                std::uint32_t gid = 0;
                std::string_view cell(text.data() + start, comma - start);
                if (!parseUnsigned(cell, gid)) {
                    bool blank = cell.find_first_not_of(" \t\r\n") == std::string_view::npos;
                    if (!(blank && comma == text.size())) {
                        throw ParseError{"layer \"" + layer.name + "\" has a bad CSV cell"};
                    }
                } else {
                    layer.gids.push_back(gid);
                }
                start = comma + 1;
            }
        } else if (encoding == "base64") {
            auto bytes = decodeBase64(data->GetText() ? data->GetText() : "");
            if (!bytes) {
                throw ParseError{"layer \"" + layer.name + "\" has bad base64 data"};
            }
            if (compression == "zlib" || compression == "gzip") {
                // Each tile takes 4 bytes, so a 100 x 50 layer may inflate to at most 20000 bytes;
                // more than that makes inflateData fail.
                bytes = inflateData(*bytes, count * 4);
                if (!bytes) {
                    throw ParseError{"layer \"" + layer.name + "\" has bad " + compression + " data"};
                }
            } else if (!compression.empty()) {
                throw ParseError{"layer \"" + layer.name + "\" uses unsupported compression " + compression};
            }
            if (bytes->size() % 4 != 0) {
                throw ParseError{"layer \"" + layer.name + "\" data is not a whole number of tiles"};
            }
            layer.gids.reserve(bytes->size() / 4);
            // Gids are stored little-endian and are put together byte by byte, so the host's byte
            // order does not matter. Reading through unsigned char avoids sign extension of bytes
            // above 127. The bytes 05 00 00 80 give 0x80000005: gid 5 with the horizontal flip
            // bit.
            for (std::size_t i = 0; i + 3 < bytes->size(); i += 4) {
                const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + i);
                layer.gids.push_back(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                     (static_cast<std::uint32_t>(b[2]) << 16) |
                                     (static_cast<std::uint32_t>(b[3]) << 24));
            }
        } else {
            throw ParseError{"layer \"" + layer.name + "\" uses unsupported encoding " + encoding};
        }
        // gidAt checks the column and row against width and height but not against the vector's
        // length, so the two must agree from here on.
        if (layer.gids.size() != count) {
            throw ParseError{"layer \"" + layer.name + "\" has " + std::to_string(layer.gids.size()) +
                             " tiles, expected " + std::to_string(count)};
        }
        // The index is the vector's size before the push, which is the position the layer is about
        // to take. The two lines must stay in this order.
        _map->layerOrder.push_back({TmxLayerKind::Tiles, _map->tileLayers.size()});
        _map->tileLayers.push_back(std::move(layer));
    }

    // Converts object positions from the file's y-down space to the map's y-up space while
    // reading. The shape is settled by the first matching test, starting with gid.
    void readObjectGroup(const XMLElement* element, double ox, double oy, bool visible)
    {
        TmxObjectGroup group;
        readCommon(element, ox, oy, visible, group);
        group.drawOrder = attr(element, "draworder", "topdown");
        const double mapHeight = _map->pixelHeight();
        for (const XMLElement* o = element->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            TmxObject object;
            object.id = intAttr(o, "id");
            object.name = attr(o, "name");
            object.type = o->Attribute("class") ? attr(o, "class") : attr(o, "type");
            object.width = doubleAttr(o, "width");
            object.height = doubleAttr(o, "height");
            object.rotation = doubleAttr(o, "rotation");
            object.visible = visibleAttr(o);
            object.properties = readProperties(o);
            // The offset of the layer and its groups is added into each position here, although
            // the group also records it. Code that places objects from x and y must not add it a
            // second time.
            const double fileX = doubleAttr(o, "x") + ox;
            const double fileY = doubleAttr(o, "y") + oy;
            object.x = fileX;
            if (o->Attribute("gid")) {
                object.shape = TmxObjectShape::Tile;
                // The flip bits stay in the gid, as they do for tile layers.
                object.gid = static_cast<std::uint32_t>(std::strtoul(attr(o, "gid").c_str(), nullptr, 10));
                object.y = mapHeight - fileY; // a tile object's y is already its lower edge
            } else if (const XMLElement* poly = o->FirstChildElement("polygon")) {
                // Just the object's origin is flipped; the points remain y-down offsets from it.
                object.shape = TmxObjectShape::Polygon;
                object.points = parsePoints(attr(poly, "points"));
                object.y = mapHeight - fileY;
            } else if (const XMLElement* line = o->FirstChildElement("polyline")) {
                object.shape = TmxObjectShape::Polyline;
                object.points = parsePoints(attr(line, "points"));
                object.y = mapHeight - fileY;
            } else if (o->FirstChildElement("point")) {
                object.shape = TmxObjectShape::Point;
                object.y = mapHeight - fileY;
            } else {
                // A text element overrides the ellipse or rectangle chosen first.
                object.shape = o->FirstChildElement("ellipse") ? TmxObjectShape::Ellipse : TmxObjectShape::Rectangle;
                if (const XMLElement* text = o->FirstChildElement("text")) {
                    object.shape = TmxObjectShape::Text;
                    object.text = text->GetText() ? text->GetText() : "";
                }
                // The file gives the upper edge for these shapes, so the height is subtracted as
                // well to reach the lower one. In a map 320 pixels high, a box at file y 64 with
                // height 32 gets y = 320 - 64 - 32 = 224.
                object.y = mapHeight - fileY - object.height;
            }
            group.objects.push_back(std::move(object));
        }
        _map->layerOrder.push_back({TmxLayerKind::Objects, _map->objectGroups.size()});
        _map->objectGroups.push_back(std::move(group));
    }

    // The image's size is read because readImage needs somewhere to put it, and is then dropped. A
    // layer whose path was refused is still added, with an empty imagePath, so it keeps its place
    // in layerOrder.
    void readImageLayer(const XMLElement* element, double ox, double oy, bool visible)
    {
        TmxImageLayer layer;
        readCommon(element, ox, oy, visible, layer);
        int w = 0;
        int h = 0;
        readImage(element, _mapDir, layer.imagePath, w, h);
        _map->layerOrder.push_back({TmxLayerKind::Image, _map->imageLayers.size()});
        _map->imageLayers.push_back(std::move(layer));
    }

    const TmxReader::FileSource& _source;
    // Must be declared before _mapDir: members are initialised in declaration order, and the
    // constructor works out the folder from this one.
    std::string _mapPath;
    std::string _mapDir;
    TmxMap* _map = nullptr;
};

} // namespace

// Goes by the text alone and ignores the declared type. The whole value must be a number: "3.5"
// gives 3.5, while "12px" or an empty value gives nullopt.
std::optional<double> TmxProperty::asNumber() const
{
    if (value.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size()) {
        return std::nullopt;
    }
    return number;
}

// The pointer leads into the given map, so it is valid while that entry exists.
const TmxProperty* findProperty(const TmxProperties& properties, const std::string& name)
{
    const auto it = properties.find(name);
    return it == properties.end() ? nullptr : &it->second;
}

// Answers the raw gid with its flip bits; mask it with kTmxGidMask before comparing ids. A
// position outside the layer gives 0, the same as an empty cell. In a layer 10 wide, column 3 of
// row 2 is index 2 * 10 + 3 = 23.
std::uint32_t TmxTileLayer::gidAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    return gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
}

// Keeps the last tileset whose firstGid is not above the id, which is the right one because the
// list is ascending. With firstGids 1, 101 and 301, gid 150 passes the first two tests and gives
// the second tileset.
const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const
{
    const std::uint32_t id = gid & kTmxGidMask;
    if (id == 0) {
        return nullptr;
    }
    const TmxTileset* found = nullptr;
    for (const auto& tileset : tilesets) {
        if (static_cast<std::uint32_t>(tileset.firstGid) <= id) {
            found = &tileset;
        }
    }
    return found;
}

// The first group in file order wins when names repeat. The pointer leads into objectGroups and
// does not survive a change to that vector.
const TmxObjectGroup* TmxMap::findObjectGroup(const std::string& name) const
{
    for (const auto& group : objectGroups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

// Same rule as for object groups: first match in file order, nullptr when no layer has the name.
const TmxTileLayer* TmxMap::findTileLayer(const std::string& name) const
{
    for (const auto& layer : tileLayers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

// The lambda owns its copy of the root, so the caller's string need not outlive the reader.
TmxReader::TmxReader(std::string resourceRoot)
    : _source([root = std::move(resourceRoot)](const std::string& relative) -> std::optional<std::string> {
          // Binary mode hands the bytes to the parser without newline translation.
          std::ifstream in(std::filesystem::path(root) / relative, std::ios::binary);
          if (!in) {
              return std::nullopt;
          }
          std::ostringstream text;
          text << in.rdbuf();
          return text.str();
      })
{}

// The callback must hold a target, because read calls it without testing it first.
TmxReader::TmxReader(FileSource source) : _source(std::move(source)) {}

TmxReader::TmxReader()
    : _source([](const std::string& path) -> std::optional<std::string> {
          // The caller writes the one error line for a missing file.
          auto& files = FileUtils::getInstance();
          return files.isResourceExist(path) ? files.readResourceText(path) : std::nullopt;
      })
{}

// Gives one log line for a refused path or an unreadable file. The normalised path is passed on,
// so the map's stored path and the folder for its tilesets and images come from it.
std::optional<TmxMap> TmxReader::read(const std::string& mapPath) const
{
    const auto path = joinUnderRoot("", mapPath);
    if (!path) {
        logError("TmxReader:read refused map path \"%s\": it leaves the resource root", mapPath.c_str());
        return std::nullopt;
    }
    const auto text = _source(*path);
    if (!text) {
        logError("TmxReader:read cannot read map file %s", mapPath.c_str());
        return std::nullopt;
    }
    return readText(*text, *path);
}

// This is where parsing errors stop: both catch clauses log one line and fall through to nullopt.
// The text is already at hand, but external tilesets are still fetched through _source, relative
// to the folder of mapPath.
std::optional<TmxMap> TmxReader::readText(const std::string& text, const std::string& mapPath) const
{
    try {
        MapParser parser(_source, mapPath);
        return parser.parse(text);
    } catch (const ParseError& error) {
        logError("TmxReader:read %s failed: %s", mapPath.c_str(), error.reason.c_str());
    } catch (const std::exception& error) {
        logError("TmxReader:read %s failed: %s", mapPath.c_str(), error.what());
    }
    return std::nullopt;
}

// The map's own path and every tileset and image path pass through here, so the rule for staying
// under the root is kept in one place.
std::optional<std::string> TmxReader::joinUnderRoot(const std::string& baseDir, const std::string& relative)
{
    return joinResourcePath(baseDir, relative);
}

// Skips blanks and line breaks, which map files put around the data. A character outside the
// alphabet, or a data character after the first '=', gives nullopt.
std::optional<std::string> decodeBase64(const std::string& text)
{
    // Built once, on the first call. An entry of -1 marks a character that is not part of the
    // alphabet.
    static const auto table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            t[static_cast<unsigned char>(alphabet[i])] = i;
        }
        return t;
    }();
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = table[static_cast<unsigned char>(c)];
        if (value < 0 || padding) {
            return std::nullopt;
        }
        // Each character adds 6 bits, and a byte is taken from the top of the pending bits once
        // there are 8. For "TWFu", T = 19 and W = 22 give 1238 with 12 bits pending; 1238 >> 4 =
        // 77 is 'M', and 4 bits wait for the next character. Older bits are pushed off the top of
        // the unsigned buffer, and the mask removes those that remain.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

// expectedSize is an upper limit, not an exact demand: a shorter result is returned at its true
// length, while a longer one fails.
std::optional<std::string> inflateData(const std::string& data, std::size_t expectedSize)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // 32: accept zlib and gzip headers
        return std::nullopt;
    }
    std::string out(expectedSize, '\0');
    // zlib declares next_in without const by default, but inflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    // The limit on tiles per layer keeps readTileLayer's request at 67108864 bytes or less, which
    // fits uInt.
    stream.avail_out = static_cast<uInt>(out.size());
    // With Z_FINISH and the whole output buffer given at once, a single call returns Z_STREAM_END
    // when the complete stream fits.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    // Runs before the result is tested so that the failure path frees zlib's state as well.
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return std::nullopt; // corrupt, truncated, or more data than the layer can hold
    }
    // Cuts off the unused zero bytes. Left in place, they would read as empty tiles and hide a
    // short layer from the caller's count check.
    out.resize(produced);
    return out;
}

} // namespace engine
