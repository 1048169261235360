/*
 * Fills a map's path network from its data file, or works out such a file from the blocking
 * shapes. In the generator mode, generate lists every pair of key points as a candidate, physics
 * contacts mark the blocked ones, and late updates count the time until the rest are written. The
 * network in memory stays empty in that mode. A candidate's line tag is its index in _gpsTestLine
 * plus 1, and creating, blocking and removing lines all depend on that numbering.
 */
#include "app/GameManager/Map/Gps.h"

#include <cmath>

#include "app/Define/DEFINE.h"
#include "app/GameManager/Map/GpsShapes.h"
#include "app/UI/Game/Map/GpsNode.h"
#include "app/mapgpsdata/GpsDataLoader.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <system_error>

KIND_DEFINE(Gps, IScript)

namespace {

// The late update at which the file is written, and the one at which blocked lines go.
constexpr int kWriteAt = 4;
constexpr int kRemoveAt = 5;

} // namespace

GpsSettings GpsSettings::fromStartup()
{
    const StartupConfig& config = StartupConfig::get();
    GpsSettings settings;
    settings.createGps = config.CREATE_GPS;
    settings.offset = config.CREATE_GPS_OFFSET;
    settings.dst = config.CREATE_GPS_DST;
    // Both debug settings must be 1, as the lines are physics shapes seen through the physics
    // drawing.
    settings.debugLines = config.DEBUG_PHYSICS == 1 && config.DEBUG_PATHING_LINE == 1;
    if (settings.createGps == 1) {
        std::error_code error;
        // On failure the path comes back empty, which writeGpsDataFile later refuses with a log
        // line.
        settings.outputFolder = std::filesystem::current_path(error);
    }
    return settings;
}

// _mapGps takes dst from the member, because the parameter has been moved from by then; _settings
// must therefore stay declared before _mapGps.
Gps::Gps(std::string mapPath, GpsSettings settings, engine::PhysicsWorld* world)
    : _mapPath(std::move(mapPath)), _settings(std::move(settings)), _mapGps(_settings.dst)
{
    bindNode(std::make_unique<GpsNode>(world, _settings.createGps, _settings.offset));
}

Gps::~Gps() = default;

GpsNode* Gps::getGpsNode() const { return dynamic_cast<GpsNode*>(getNode()); }

void Gps::initGpsLine(const GameMapData& data)
{
    // Clearing first means that each early return below leaves an empty network and not the
    // previous one.
    _mapGps.clear();
    if (_settings.createGps == 1) {
        generate(data);
        return;
    }
    const auto name = GpsDataFile::nameOfMapPath(_mapPath);
    if (!name) {
        engine::logError("Gps:initGpsLine map %s has no valid network name; monsters go straight", _mapPath.c_str());
        return;
    }
    const GpsDataLoader loader =
        _settings.dataRoots.empty() ? GpsDataLoader() : GpsDataLoader(_settings.dataRoots);
    const auto edges = loader.load(*name);
    if (!edges) {
        engine::logError("Gps:initGpsLine map %s opens with an empty path network", _mapPath.c_str());
        return;
    }
    (void)loadEdges(*edges);
}

bool Gps::loadEdges(const std::vector<GpsEdge>& edges)
{
    _mapGps.clear();
    GpsNode* view = _settings.debugLines ? getGpsNode() : nullptr;
    for (const GpsEdge& edge : edges) {
        if (!_mapGps.addLine(edge.x1, edge.y1, edge.x2, edge.y2)) {
            engine::logError("Gps:loadEdges network of %s holds more than %zu points; left empty", _mapPath.c_str(),
                             MapGps::kMaxPoints);
            // A partly filled network is dropped, so callers get either all edges or none.
            _mapGps.clear();
            return false;
        }
        if (view != nullptr) {
            view->addGpsTestLine({edge.x1, edge.y1}, {edge.x2, edge.y2}, DEFINE::coliderFlag::testLine,
                                 DEFINE::coliderFlag::tag::gps);
        }
    }
    // Paths depend on the complete set of edges, so this has to follow the last addLine.
    _mapGps.calculateRoadShortLine();
    return true;
}

// Restarts the generator from scratch. One rectangle gives 4 key points and so 6 pairs, (0,1) to
// (2,3); the count grows as n(n-1)/2, so 10 rectangles already give 780.
void Gps::generate(const GameMapData& data)
{
    _gpsKeyPoint = GpsShapes::keyPoints(data, _settings.offset);
    _gpsTestLine.clear();
    _written = false;
    GpsNode* view = getGpsNode();
    const int n = static_cast<int>(_gpsKeyPoint.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Two key points on one spot make no line: such a pair is not an edge.
            const MapPos& a = _gpsKeyPoint[static_cast<std::size_t>(i)];
            const MapPos& b = _gpsKeyPoint[static_cast<std::size_t>(j)];
            // With dst 1, (10, 10) and (10.5, 11) count as one spot, since the differences 0.5 and
            // 1 are both within it.
            const bool samePoint = std::abs(a.x - b.x) <= _settings.dst && std::abs(a.y - b.y) <= _settings.dst;
            // A same-spot pair is stored too, blocked from the start, which keeps index and tag in
            // step for the pairs after it.
            _gpsTestLine.push_back({i, j, samePoint});
            if (view != nullptr && !samePoint) {
                view->addGpsTestLine(_gpsKeyPoint[static_cast<std::size_t>(i)],
                                     _gpsKeyPoint[static_cast<std::size_t>(j)], DEFINE::coliderFlag::testLine,
                                     static_cast<int>(_gpsTestLine.size()));
            }
        }
    }
    // Zero starts the count in onLateUpdate; until then -1 keeps it idle.
    _beginCreate = 0;
}

// The first four calls after generate raise the counter from 0 to 4, and the fourth writes the
// file. The wait gives the physics time to report contacts. The fifth raises it to 5, and the
// sixth removes the blocked lines before counting on.
void Gps::onLateUpdate(double)
{
    if (_beginCreate < 0) {
        return;
    }
    if (_beginCreate == kRemoveAt) {
        removeBlockedLines();
    }
    ++_beginCreate;
    if (_beginCreate == kWriteAt) {
        (void)writeGpsDataFile();
    }
}

void Gps::removeBlockedLines()
{
    GpsNode* view = getGpsNode();
    if (view == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < _gpsTestLine.size(); ++index) {
        if (_gpsTestLine[index].blocked) {
            view->removeGpsLine(static_cast<int>(index + 1));
        }
    }
}

// Before contacts have come in, this returns every pair not on one spot, so the result is
// meaningful only after the physics has tested the lines.
std::vector<GpsEdge> Gps::getKeptEdges() const
{
    std::vector<GpsEdge> edges;
    for (const TestLine& line : _gpsTestLine) {
        if (line.blocked) {
            continue;
        }
        const MapPos& a = _gpsKeyPoint[static_cast<std::size_t>(line.i)];
        const MapPos& b = _gpsKeyPoint[static_cast<std::size_t>(line.j)];
        edges.push_back({a.x, a.y, b.x, b.y});
    }
    return edges;
}

bool Gps::writeGpsDataFile()
{
    const auto name = GpsDataFile::nameOfMapPath(_mapPath);
    if (!name) {
        engine::logError("Gps:writeGpsDataFile map %s has no valid network name", _mapPath.c_str());
        return false;
    }
    if (_settings.outputFolder.empty()) {
        engine::logError("Gps:writeGpsDataFile no output folder for %s", name->c_str());
        return false;
    }
    // Only the file name of the loader's relative path is used, so the file lands directly in the
    // output folder.
    const std::filesystem::path file =
        _settings.outputFolder / std::filesystem::path(GpsDataLoader::relativePath(*name)).filename();
    if (!engine::FileUtils::getInstance().writeText(file, GpsDataFile::format(getKeptEdges()))) {
        engine::logError("Gps:writeGpsDataFile cannot write %s", file.c_str());
        return false;
    }
    _written = true;
    engine::logInfo("Gps:writeGpsDataFile wrote %s", file.c_str());
    return true;
}

void Gps::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape*, const engine::PhysicsContact*, int)
{
    if (_settings.createGps != 1 || self == nullptr) {
        return;
    }
    const int tag = self->tag();
    // Tag 1 is the first candidate, so tags below 1 or past the list belong to no candidate.
    // Repeated contacts of one line just set the same mark again.
    if (tag >= 1 && static_cast<std::size_t>(tag) <= _gpsTestLine.size()) {
        _gpsTestLine[static_cast<std::size_t>(tag - 1)].blocked = true;
    }
}

void Gps::exit()
{
    IScript::exit();
    // A view still in the tree is taken out through its parent before the script lets go of it.
    if (engine::Node* view = getNode(); view != nullptr && view->getParent() != nullptr) {
        view->removeFromParent();
    }
    setNode(nullptr);
}
