#pragma once

#include "engine/core/Node.h"
#include "engine/tiled/TmxMap.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// One tile layer of a map, drawn tile by tile from its tilesets. Its content size is the
// map's size in pixels; tile (column, row) of the file sits at (column, rows - 1 - row) so
// that the map reads upright in a y-up world.
class TileLayerNode : public Node {
public:
    TileLayerNode(const TmxMap& map, std::size_t layerIndex);

    const TmxTileLayer& getLayer() const { return _map->tileLayers[_index]; }
    // The gid at a tile of the layer, flip bits removed; 0 outside the layer.
    std::uint32_t tileGidAt(int column, int row) const;
    // Smooth texture filtering is the renderer's default; kept for the map view's call.
    void setAntiAlias(bool smooth) { _smooth = smooth; }
    bool isAntiAlias() const { return _smooth; }
    // Tiles this layer drew in its last draw (tests, statistics).
    std::size_t drawnTiles() const { return _drawn; }

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    struct TileSource {
        const Texture* texture = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        float drawWidth = 0; // size on the map, standing on the cell's lower-left corner
        float drawHeight = 0;
    };
    bool sourceFor(std::uint32_t gid, TileSource& out) const;

    const TmxMap* _map;
    std::size_t _index;
    bool _smooth = true;
    std::size_t _drawn = 0;
};

// A loaded tiled map as a node: its tile layers as children in file order (local z = their
// position among the tile layers), content size = map size in pixels, anchor (0, 0). Object
// groups stay data (`getMap()`); callers build what they need from them.
class TiledMapNode : public Node {
public:
    explicit TiledMapNode(TmxMap map);
    // Reads the map file through the search paths; nullptr (with the reader's error line)
    // when the file is missing or malformed.
    static std::unique_ptr<TiledMapNode> create(const std::string& mapPath);

    const TmxMap& getMap() const { return *_map; }
    Size getMapSize() const { return {static_cast<float>(_map->width), static_cast<float>(_map->height)}; }
    Size getTileSize() const { return {static_cast<float>(_map->tileWidth), static_cast<float>(_map->tileHeight)}; }
    // The node of a tile layer by its name, or nullptr.
    TileLayerNode* getLayer(const std::string& name) const;
    const std::vector<TileLayerNode*>& getLayers() const { return _layers; }

private:
    // Owned here so that the layer nodes' pointers into it stay valid for the node's life.
    std::unique_ptr<TmxMap> _map;
    std::vector<TileLayerNode*> _layers;
};

} // namespace engine
