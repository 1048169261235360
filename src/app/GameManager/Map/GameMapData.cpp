/*
 * Collects what is reported about one map and hands it back by number, by name or at random.
 * Positions pass through addPos and shapes through their own checks, which log and drop bad input,
 * so the stored coordinates are finite. Born points are read through pick, while door slots have
 * their own range check. Numbers given by callers start at 1, and a refused entry takes no number.
 */
#include "app/GameManager/Map/GameMapData.h"

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <cmath>

namespace {

bool finite(const MapPos& pos) { return std::isfinite(pos.x) && std::isfinite(pos.y); }

// NaN or infinity in a coordinate or size fails, and so does a size of zero or below. Positive
// sizes keep the right and top corners beyond the left and bottom ones when GpsShapes adds them
// up.
bool validRect(const WallBlockRect& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
           std::isfinite(rect.height) && rect.width > 0 && rect.height > 0;
}

} // namespace

void GameMapData::addPos(std::vector<MapPos>& list, const MapPos& pos, const char* operation)
{
    if (!finite(pos)) {
        engine::logError("GameMapData:%s expected a position, got (%g, %g)", operation, pos.x, pos.y);
        return;
    }
    list.push_back(pos);
}

void GameMapData::addRoleBornPos(const MapPos& pos) { addPos(_bornRolePos, pos, "addRoleBornPos"); }

// A refused entry is logged and skipped while the rest are still stored. The list must not be this
// object's own, since push_back may reallocate it during the loop.
void GameMapData::addRoleBornPos(const std::vector<MapPos>& list)
{
    for (const MapPos& pos : list) {
        addRoleBornPos(pos);
    }
}

void GameMapData::addBossBornPos(const MapPos& pos) { addPos(_bornBossPos, pos, "addBossBornPos"); }

void GameMapData::addBossBornPos(const std::vector<MapPos>& list)
{
    for (const MapPos& pos : list) {
        addBossBornPos(pos);
    }
}

void GameMapData::addMonstorBornPos(const MapPos& pos) { addPos(_bornMonstorPos, pos, "addMonstorBornPos"); }

void GameMapData::addMonstorBornPos(const std::vector<MapPos>& list)
{
    for (const MapPos& pos : list) {
        addMonstorBornPos(pos);
    }
}

// Report order fixes the slot: if the second of three doors is refused, the third becomes slot 2.
void GameMapData::addNextMissionPos(const MapPos& pos) { addPos(_nextGatePosList, pos, "addNextMissionPos"); }

void GameMapData::addWallBlockRect(const WallBlockRect& rect, int flag)
{
    if (!validRect(rect)) {
        engine::logError("GameMapData:addWallBlockRect expected a rect, got (%g, %g, %g, %g)", rect.x, rect.y,
                         rect.width, rect.height);
        return;
    }
    // The flag argument replaces whatever flag the caller's rect carried.
    WallBlockRect stored = rect;
    stored.flag = flag;
    _wallBlockRects.push_back(stored);
}

void GameMapData::addWallBlockRect(const std::vector<WallBlockRect>& list, int flag)
{
    for (const WallBlockRect& rect : list) {
        addWallBlockRect(rect, flag);
    }
}

bool GameMapData::addWallBlockPolygon(const WallBlockPolygon& polygon, int flag)
{
    if (polygon.points.size() < 3) {
        engine::logError("GameMapData:addWallBlockPolygon points is must greater than 3,but it is %d",
                         static_cast<int>(polygon.points.size()));
        return false;
    }
    // One bad vertex refuses the whole polygon, since leaving out just that vertex would change
    // its shape.
    bool ok = std::isfinite(polygon.x) && std::isfinite(polygon.y);
    for (const MapPos& point : polygon.points) {
        ok = ok && finite(point);
    }
    if (!ok) {
        engine::logError("GameMapData:addWallBlockPolygon expected finite vertices");
        return false;
    }
    WallBlockPolygon stored = polygon;
    stored.flag = flag;
    _wallBlockPolygon.push_back(std::move(stored));
    return true;
}

void GameMapData::setObjectLayerData(const std::string& groupName, int drawOrder)
{
    _objectLayerData[groupName] = drawOrder;
}

// A group stored with order 0 looks the same here as an unknown one; getObjectLayers tells them
// apart.
int GameMapData::getObjectLayerData(const std::string& groupName) const
{
    const auto it = _objectLayerData.find(groupName);
    return it != _objectLayerData.end() ? it->second : 0;
}

// With three points, index 3 gives list[2], while 0 or 4 gives (0, 0). A number is drawn just when
// the list has points and no index came, so an explicit index does not advance the generator.
MapPos GameMapData::pick(const std::vector<MapPos>& list, std::optional<int> index, engine::Random& random)
{
    if (list.empty()) {
        return {};
    }
    const int count = static_cast<int>(list.size());
    const int chosen = index ? *index : random.nextInt(1, count);
    if (chosen < 1 || chosen > count) {
        return {};
    }
    return list[static_cast<std::size_t>(chosen - 1)];
}

MapPos GameMapData::getRoleBornPos(std::optional<int> index, engine::Random& random) const
{
    return pick(_bornRolePos, index, random);
}

MapPos GameMapData::getBossBornPos(std::optional<int> index, engine::Random& random) const
{
    return pick(_bornBossPos, index, random);
}

MapPos GameMapData::getMonstorBornPos(std::optional<int> index, engine::Random& random) const
{
    return pick(_bornMonstorPos, index, random);
}

std::optional<MapPos> GameMapData::getNextMissionPos(int slot) const
{
    if (slot < 1 || slot > getNextMissionPosCount()) {
        return std::nullopt;
    }
    return _nextGatePosList[static_cast<std::size_t>(slot - 1)];
}
