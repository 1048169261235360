/*
 * Ties together one map's view, its recorded data and its path network, and answers position and
 * path queries from them. synLoadMap comes first, since it creates the view and the network
 * object. initWallCollider and initGpsLine then read the recorded shapes, so these must be
 * complete by that time. Updates are passed on to the network, and exit takes everything down
 * again. Without a network, queries fall back to detached points or no path.
 */
#include "app/GameManager/Map/Map.h"

#include "app/UI/Game/Map/GpsNode.h"
#include "app/UI/Game/Map/MapNode.h"
#include "engine/base/Log.h"

KIND_DEFINE(Map, IScript, IEffect)

Map::Map(Context context) : _context(std::move(context)) {}

Map::~Map() = default;

MapNode* Map::getMapNode() const { return dynamic_cast<MapNode*>(getNode()); }

bool Map::synLoadMap(const std::string& path)
{
    _mapPath = path;
    // The old data goes before the view loads; resetting it afterwards would discard anything
    // recorded during the load.
    _mapData = GameMapData();
    bindNode(std::make_unique<MapNode>(_context.world, _context.gps.createGps));
    MapNode* view = getMapNode();
    const bool loaded = view != nullptr && view->loadData(path);
    // The network object is made even when loading failed, so the result must be checked by the
    // caller.
    _gps = std::make_unique<Gps>(path, _context.gps, _context.world);
    if (view != nullptr) {
        view->addGps(*_gps);
    }
    return loaded;
}

void Map::initWallCollider()
{
    MapNode* view = getMapNode();
    if (view == nullptr) {
        return;
    }
    // The network's view receives the shapes only in the generator mode, where candidate lines are
    // tested against them.
    GpsNode* gpsView = _context.gps.createGps == 1 && _gps ? _gps->getGpsNode() : nullptr;
    for (const WallBlockRect& rect : _mapData.getWallBlockRects()) {
        view->addWallCloider(rect);
        if (gpsView != nullptr) {
            gpsView->addGpsRect(rect);
        }
    }
    for (const WallBlockPolygon& polygon : _mapData.getWallBlockPolygon()) {
        view->addWallCloiderPolygon(polygon);
        if (gpsView != nullptr) {
            gpsView->addGpsPoloy(polygon);
        }
    }
}

void Map::initGpsLine()
{
    if (_gps) {
        _gps->initGpsLine(_mapData);
    }
}

void Map::setObjectLayerData(const std::string& groupName, int drawOrder)
{
    _mapData.setObjectLayerData(groupName, drawOrder);
    if (MapNode* view = getMapNode(); view != nullptr) {
        view->addObjectLayer(drawOrder);
    }
}

namespace {

// Narrowing to float can round: whole numbers beyond 16777216 are no longer all exact.
engine::Vec2 vec(const MapPos& pos) { return {static_cast<float>(pos.x), static_cast<float>(pos.y)}; }

} // namespace

// The random source must be set even when an index is given, as it is dereferenced before pick
// looks at the index.
engine::Vec2 Map::getRoleBornPos(std::optional<int> index) const
{
    return vec(_mapData.getRoleBornPos(index, *_context.random));
}

engine::Vec2 Map::getBossBornPos(std::optional<int> index) const
{
    return vec(_mapData.getBossBornPos(index, *_context.random));
}

engine::Vec2 Map::getMonstorBornPos(std::optional<int> index) const
{
    return vec(_mapData.getMonstorBornPos(index, *_context.random));
}

// A missing door stays empty, so it can't be mistaken for a door at (0, 0), unlike a missing born
// point.
std::optional<engine::Vec2> Map::getNextMissionPos(int slot) const
{
    const auto pos = _mapData.getNextMissionPos(slot);
    return pos ? std::optional<engine::Vec2>(vec(*pos)) : std::nullopt;
}

std::optional<engine::Size> Map::getSize() const
{
    const MapNode* view = getMapNode();
    if (view == nullptr) {
        return std::nullopt;
    }
    return view->getSize();
}

// Without a network the position itself comes back as a point with index -1.
GpsPoint Map::getGpsPoint(const engine::Vec2& pos) const
{
    return _gps ? _gps->getShortestPoint(pos) : GpsPoint(pos.x, pos.y);
}

std::array<GpsPoint, 4> Map::getGpsPoints(const engine::Vec2& pos) const
{
    if (_gps) {
        return _gps->getShortestPoints(pos);
    }
    const GpsPoint detached(pos.x, pos.y);
    return {detached, detached, detached, detached};
}

std::optional<GpsShortLine> Map::getGpsShortestLine(const GpsPoint& from, const GpsPoint& to) const
{
    return _gps ? _gps->getGpsShortestLine(from, to) : std::nullopt;
}

std::optional<GpsShortLine> Map::getGpsShortestLineBy4Point(std::span<const GpsPoint> candidates,
                                                            const GpsPoint& target, const engine::Vec2& ownPos) const
{
    return _gps ? _gps->getGpsShortestLineBy4Point(candidates, target, ownPos) : std::nullopt;
}

void Map::onPreUpdate(double dt)
{
    if (_gps) {
        _gps->onPreUpdate(dt);
    }
}

void Map::onUpdate(double dt)
{
    if (_gps) {
        _gps->onUpdate(dt);
    }
}

// This call drives the generator's countdown; without it the network file would not be written.
void Map::onLateUpdate(double dt)
{
    if (_gps) {
        _gps->onLateUpdate(dt);
    }
}

// The map's own view is detached first, then the network exits before it is destroyed. The data is
// reset last, leaving the object ready for another synLoadMap.
void Map::exit()
{
    IScript::exit();
    IEffect::clear();
    if (engine::Node* view = getNode(); view != nullptr && view->getParent() != nullptr) {
        view->removeFromParent();
    } else {
        // A view no tree holds goes at once, with the network's view inside it.
        setNode(nullptr);
    }
    if (_gps) {
        _gps->exit();
        _gps.reset();
    }
    setNode(nullptr);
    _mapData = GameMapData();
}
