/*
 * Creates throwaway map and network files under a temporary resource root and opens them as Map
 * objects over a physics world of the fixture's own. A MapSpec becomes TMX text in makeTmx,
 * writeMap stores that text and answers its resource path, and open turns the path into a loaded
 * map with walls and network. The file services are a process-wide singleton, so the constructor
 * redirects them and the destructor puts the former root back. Opened maps receive raw pointers to
 * the fixture's world and random source and must not be used after the fixture is gone.
 */
#include "MapFixture.h"

#include "app/UI/Game/Map/MapContactRelay.h"
#include "engine/platform/FileUtils.h"

#include <fstream>
#include <sstream>

namespace map_test {

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    // An ofstream does not create missing folders, so the parent chain has to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Binary mode keeps each "\n" as one byte on every platform.
    std::ofstream(file, std::ios::binary) << text;
}

std::string properties(const std::map<std::string, std::string>& values)
{
    if (values.empty()) {
        return "";
    }
    std::ostringstream out;
    out << "<properties>";
    for (const auto& [name, value] : values) {
        out << "<property name=\"" << name << "\" value=\"" << value << "\"/>";
    }
    out << "</properties>";
    return out.str();
}

} // namespace

std::string makeTmx(const MapSpec& spec)
{
    const double heightPx = spec.height * spec.tile;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << spec.width
        << "\" height=\"" << spec.height << "\" tilewidth=\"" << spec.tile << "\" tileheight=\"" << spec.tile
        << "\" infinite=\"0\">\n";
    // Tile layers and object groups draw from this one counter, so no two layers share an id.
    // Objects count separately, and their ids run on from one group to the next.
    int id = 1;
    for (const auto& zOrder : spec.tileLayerZOrders) {
        out << " <layer id=\"" << id << "\" name=\"tiles" << id << "\" width=\"" << spec.width << "\" height=\""
            << spec.height << "\">";
        // An unset zOrder leaves the property out entirely, which lets a test tell a missing value
        // from an empty one.
        if (zOrder) {
            out << properties({{"zOrder", *zOrder}});
        }
        out << "<data encoding=\"csv\">";
        for (int i = 0; i < spec.width * spec.height; ++i) {
            out << (i == 0 ? "" : ",") << 0;
        }
        out << "</data></layer>\n";
        ++id;
    }
    int objectId = 1;
    for (const GroupSpec& group : spec.groups) {
        out << " <objectgroup id=\"" << id++ << "\" name=\"" << group.name << "\">";
        if (group.zOrder) {
            out << properties({{"zOrder", *group.zOrder}});
        }
        for (const ObjectSpec& object : group.objects) {
            // The spec gives a rectangle's lower edge with y up, the file wants its upper edge
            // with y down. In a 640 px high map, y 360 and height 40 become 640 - 360 - 40 = 240.
            // A polygon flips only its anchor, as its points are written relative to that.
            const double fileY = object.points.empty() ? heightPx - object.y - object.height : heightPx - object.y;
            out << "<object id=\"" << objectId++ << "\" x=\"" << object.x << "\" y=\"" << fileY << "\"";
            if (object.points.empty()) {
                out << " width=\"" << object.width << "\" height=\"" << object.height << "\"";
            }
            out << ">" << properties(object.properties);
            if (!object.points.empty()) {
                out << "<polygon points=\"";
                for (std::size_t i = 0; i < object.points.size(); ++i) {
                    out << (i == 0 ? "" : " ") << object.points[i].first << "," << object.points[i].second;
                }
                out << "\"/>";
            }
            out << "</object>";
        }
        out << "</objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

ObjectSpec wallRect(double x, double y, double width, double height, const char* bullet, const char* role)
{
    ObjectSpec object{x, y, width, height, {}, {}};
    // Null omits the property, which is not the same as writing "false".
    if (bullet != nullptr) {
        object.properties["bullet"] = bullet;
    }
    if (role != nullptr) {
        object.properties["role"] = role;
    }
    return object;
}

MapFixture::MapFixture()
    : _previousRoot(engine::FileUtils::getInstance().getResourceRoot()),
      _world(std::make_unique<engine::PhysicsWorld>())
{
    engine::FileUtils::getInstance().setResourceRoot(_root.path());
    engine::FileUtils::getInstance().clearPathCache();
    installMapContactRelay(*_world);
}

MapFixture::~MapFixture()
{
    // The destructor body runs before the members are destroyed, so the services leave the
    // temporary root while _root still exists.
    engine::FileUtils::getInstance().setResourceRoot(_previousRoot);
    engine::FileUtils::getInstance().clearPathCache();
}

std::string MapFixture::writeMapText(const std::string& name, const std::string& text)
{
    const std::string path = "map/1/" + name + ".tmx";
    writeFile(_root.path() / path, text);
    return path;
}

std::string MapFixture::writeMap(const std::string& name, const MapSpec& spec)
{
    return writeMapText(name, makeTmx(spec));
}

void MapFixture::writeNetwork(const std::string& name, const std::string& text)
{
    writeFile(_root.path() / "mapgpsdata" / (name + ".gps"), text);
}

GpsSettings MapFixture::settings(int createGps) const
{
    GpsSettings gps;
    gps.createGps = createGps;
    gps.dataRoots = {_root.path()};
    // The output folder is only named here, not created; a test that expects a written network
    // makes the folder itself.
    gps.outputFolder = _root.path() / "out";
    return gps;
}

std::unique_ptr<Map> MapFixture::open(const std::string& path, const GpsSettings& gps)
{
    auto map = std::make_unique<Map>(Map::Context{_world.get(), &_random, gps});
    // A failed load answers null before walls or network are built.
    if (!map->synLoadMap(path)) {
        return nullptr;
    }
    map->initWallCollider();
    map->initGpsLine();
    return map;
}

void MapFixture::runFrames(Map& map, int frames)
{
    // 1/64 is exact in binary, so the cast to float for the physics step loses nothing.
    constexpr double kFrame = 1.0 / 64.0;
    for (int i = 0; i < frames; ++i) {
        map.onPreUpdate(kFrame);
        map.onUpdate(kFrame);
        // The step sits between the two phases so that onLateUpdate sees the positions and
        // contacts of the same frame.
        _world->step(static_cast<float>(kFrame));
        map.onLateUpdate(kFrame);
    }
}

} // namespace map_test
