/*
 * Draws a tile map as a node with one child node per tile layer. TiledMapNode::create reads the
 * map file, and the constructor moves the map to the heap and adds the layers, which keep a
 * pointer to it and their own index. On each draw a layer walks its grid, asks sourceFor which
 * part of which texture a gid stands for, and passes one quad per visible tile to the DrawSurface.
 * Rows count downwards in the file while node y points up, so both the layer offset and the row
 * are flipped.
 */
#include "engine/tiled/TiledMapNode.h"

#include "engine/render/DrawSurface.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tiled/TmxReader.h"

#include <algorithm>

namespace engine {

// The index must be valid for the map, and the map must outlive this node and keep its address,
// since just a pointer is stored.
TileLayerNode::TileLayerNode(const TmxMap& map, std::size_t layerIndex)
    : Node(map.tileLayers[layerIndex].name), _map(&map), _index(layerIndex)
{
    setContentSize({static_cast<float>(map.pixelWidth()), static_cast<float>(map.pixelHeight())});
    setVisible(map.tileLayers[layerIndex].visible);
    // Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.0
    // becomes 255.
    setOpacity(static_cast<unsigned char>(std::clamp(map.tileLayers[layerIndex].opacity, 0.0, 1.0) * 255.0 + 0.5));
    // Offsets in the file point right and down.
    setPosition(static_cast<float>(map.tileLayers[layerIndex].offsetX),
                static_cast<float>(-map.tileLayers[layerIndex].offsetY));
}

// Strips the flip bits that share the number with the tile id, so a mirrored tile answers the same
// gid as a plain one.
std::uint32_t TileLayerNode::tileGidAt(int column, int row) const
{
    return getLayer().gidAt(column, row) & kTmxGidMask;
}

// Finds the texture, the pixel rectangle to cut and the size to draw for a gid. It tries the
// tile's own picture first, then the tileset's sheet, with a placeholder when there is no sheet to
// cut from. It answers false when no tileset matches the gid, and out is then left untouched.
bool TileLayerNode::sourceFor(std::uint32_t gid, TileSource& out) const
{
    const TmxTileset* tileset = _map->tilesetForGid(gid);
    if (tileset == nullptr) {
        return false;
    }
    // Gids count across all tilesets, so the first gid is subtracted: gid 105 in a tileset
    // starting at 101 is local tile 4.
    const int local = static_cast<int>((gid & kTmxGidMask) - static_cast<std::uint32_t>(tileset->firstGid));
    auto& provider = ResourceProvider::instance();
    const auto whole = [&out](const Texture* texture, float w, float h) {
        out.texture = texture;
        out.x = 0;
        out.y = 0;
        out.width = texture->width();
        out.height = texture->height();
        out.drawWidth = w;
        out.drawHeight = h;
    };
    const float cellW = static_cast<float>(_map->tileWidth);
    const float cellH = static_cast<float>(_map->tileHeight);
    // A tile with its own picture uses the size given in the map data, or the cell size for a
    // dimension that is not positive.
    if (const auto tile = tileset->tiles.find(local); tile != tileset->tiles.end() && !tile->second.imagePath.empty()) {
        const TmxTile& t = tile->second;
        whole(provider.texture(t.imagePath), t.imageWidth > 0 ? static_cast<float>(t.imageWidth) : cellW,
              t.imageHeight > 0 ? static_cast<float>(t.imageHeight) : cellH);
        return true;
    }
    if (tileset->imagePath.empty() || tileset->tileWidth <= 0 || tileset->tileHeight <= 0) {
        // No picture to cut from (refused or absent): a placeholder keeps the tile visible.
        whole(provider.placeholderTexture("tile:" + tileset->name), cellW, cellH);
        return true;
    }
    const Texture* texture = provider.texture(tileset->imagePath);
    // Keeps the division and remainder below from dividing by zero.
    const int columns = tileset->columns > 0 ? tileset->columns : 1;
    // With margin 1, spacing 2, tiles of 32 and 8 columns, local tile 10 is in column 2, row 1, so
    // x = 1 + 2 * 34 = 69 and y = 1 + 34 = 35.
    const int x = tileset->margin + (local % columns) * (tileset->tileWidth + tileset->spacing);
    const int y = tileset->margin + (local / columns) * (tileset->tileHeight + tileset->spacing);
    if (texture->width() < x + tileset->tileWidth || texture->height() < y + tileset->tileHeight) {
        // The picture is missing (a placeholder is smaller than the sheet): show it whole.
        whole(texture, cellW, cellH);
        return true;
    }
    out.texture = texture;
    out.x = x;
    out.y = y;
    out.width = tileset->tileWidth;
    out.height = tileset->tileHeight;
    // A sheet tile is drawn at the tileset's tile size, which may differ from the map's cell size.
    out.drawWidth = static_cast<float>(tileset->tileWidth);
    out.drawHeight = static_cast<float>(tileset->tileHeight);
    return true;
}

void TileLayerNode::draw(RenderBackend& backend, const DrawItem& item)
{
    // Reset before the surface check, so the count is 0 after a draw with a backend that is not a
    // DrawSurface.
    _drawn = 0;
    auto* surface = dynamic_cast<DrawSurface*>(&backend);
    if (surface == nullptr) {
        return;
    }
    const TmxTileLayer& layer = getLayer();
    const float tileW = static_cast<float>(_map->tileWidth);
    const float tileH = static_cast<float>(_map->tileHeight);
    const Color4B colour = tintOf(item);
    const AffineTransform& world = getNodeToWorldTransform();
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            const std::uint32_t raw = layer.gidAt(column, row);
            TileSource source;
            // A gid of 0 once the flip bits are masked off is an empty cell.
            if ((raw & kTmxGidMask) == 0 || !sourceFor(raw, source) || source.texture == nullptr) {
                continue;
            }
            const float tw = static_cast<float>(source.texture->width());
            const float th = static_cast<float>(source.texture->height());
            if (tw <= 0 || th <= 0) {
                continue;
            }
            DrawSurface::Quad quad;
            // A tile larger than the grid stands on its cell's lower-left corner, as editors draw it.
            quad.x0 = static_cast<float>(column) * tileW;
            // In a layer 10 rows high with tiles of 32, row 0 gets y = 9 * 32 = 288 and row 9 gets
            // y = 0.
            quad.y0 = static_cast<float>(layer.height - 1 - row) * tileH;
            quad.x1 = quad.x0 + source.drawWidth;
            quad.y1 = quad.y0 + source.drawHeight;
            quad.u0 = static_cast<float>(source.x) / tw;
            quad.u1 = static_cast<float>(source.x + source.width) / tw;
            quad.v0 = static_cast<float>(source.y) / th;
            quad.v1 = static_cast<float>(source.y + source.height) / th;
            unsigned flags = DrawSurface::None;
            // The flip bits are read from the raw value, as the masked gid no longer has them.
            if ((raw & kTmxFlipHorizontal) != 0) {
                flags |= DrawSurface::FlipX;
            }
            if ((raw & kTmxFlipVertical) != 0) {
                flags |= DrawSurface::FlipY;
            }
            surface->drawTexture(*source.texture, world, quad, colour, flags);
            ++_drawn;
        }
    }
}

// The map is on the heap before any layer is made, so the pointers that layers keep stay valid.
// The layer index doubles as the child order, which keeps the file's stacking.
TiledMapNode::TiledMapNode(TmxMap map) : Node("TiledMap"), _map(std::make_unique<TmxMap>(std::move(map)))
{
    setAnchorPoint({0, 0});
    setContentSize({static_cast<float>(_map->pixelWidth()), static_cast<float>(_map->pixelHeight())});
    for (std::size_t i = 0; i < _map->tileLayers.size(); ++i) {
        _layers.push_back(addChild(std::make_unique<TileLayerNode>(*_map, i), static_cast<int>(i)));
    }
}

// Answers nullptr when the reader gives no map, so callers must check the result.
std::unique_ptr<TiledMapNode> TiledMapNode::create(const std::string& mapPath)
{
    auto map = TmxReader().read(mapPath);
    if (!map) {
        return nullptr;
    }
    return std::make_unique<TiledMapNode>(std::move(*map));
}

// Compares node names, which start out as the layer names of the file. With repeated names the
// first layer wins, and nullptr means no match.
TileLayerNode* TiledMapNode::getLayer(const std::string& name) const
{
    for (TileLayerNode* layer : _layers) {
        if (layer->getName() == name) {
            return layer;
        }
    }
    return nullptr;
}

} // namespace engine
