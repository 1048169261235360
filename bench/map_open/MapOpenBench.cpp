// Opening a battle map as the map manager does (view, walls, a path network of 1,500 edges and
// all its shortest paths) against its floor, only parsing the same map file. The goal: opening
// under 10 ms ("open_ms" beside the floor "tmx_ms" and the goal "goal_ms" in BM_OpenAgainstParse).
#include "app/GameManager/Map/Map.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/tiled/TmxReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A generated map and path network are written to a temporary resource root, then opened or parsed
// again and again from there. Scene owns that root, the physics world and the redirected global
// settings for as long as one benchmark runs, and its destructor puts the settings back. open()
// goes through loading, wall colliders, network and one path query, while parse() reads the same
// map file without building anything from it. Writing the files happens in the constructor,
// outside the timed loops.
constexpr int kWidth = 30; // tiles
constexpr int kHeight = 20;
constexpr int kTile = 64;
constexpr std::size_t kEdges = 1500;
constexpr double kGoalMs = 10.0;
// Relative to the resource root, and used both to write the file and to open it.
const char* const kMapPath = "map/1/bench.tmx";

std::string tmxText()
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << kWidth << "\" height=\"" << kHeight << "\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile
        << "\" infinite=\"0\">\n";
    for (int layer = 1; layer <= 3; ++layer) {
        out << " <layer id=\"" << layer << "\" name=\"tiles" << layer << "\" width=\"" << kWidth << "\" height=\""
            << kHeight << "\"><properties><property name=\"zOrder\" value=\"" << layer - 2
            << "\"/></properties><data encoding=\"csv\">";
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // In TMX a tile id of 0 means an empty cell, so the layers need no tileset, which the
            // map does not declare. The reader still has 3 x 600 cells to go through.
            out << (i == 0 ? "" : ",") << 0;
        }
        out << "</data></layer>\n";
    }
    int id = 1;
    out << " <objectgroup id=\"10\" name=\"player\"><properties><property name=\"zOrder\" value=\"1\"/>"
           "</properties>";
    for (int i = 0; i < 4; ++i) {
        out << "<object id=\"" << id++ << "\" x=\"" << 200 + i * 300 << "\" y=\"600\"/>";
    }
    out << "</objectgroup>\n <objectgroup id=\"11\" name=\"monster\">";
    for (int i = 0; i < 12; ++i) {
        out << "<object id=\"" << id++ << "\" x=\"" << 100 + i * 140 << "\" y=\"" << 200 + (i % 3) * 300 << "\"/>";
    }
    out << "</objectgroup>\n <objectgroup id=\"12\" name=\"wallBlock\">";
    for (int i = 0; i < 24; ++i) {
        // Six columns by four rows, 300 pixels apart: i = 9 is column 3, row 1, at 964, 364. The
        // role property is false for every fourth wall, which makes 6 of 24.
        out << "<object id=\"" << id++ << "\" x=\"" << 64 + (i % 6) * 300 << "\" y=\"" << 64 + (i / 6) * 300
            << "\" width=\"96\" height=\"64\"><properties><property name=\"bullet\" value=\"true\"/>"
               "<property name=\"role\" value=\""
            << (i % 4 == 0 ? "false" : "true") << "\"/></properties></object>";
    }
    // Polygon points are relative to the object, so the second corner lies at 1020, 900. The
    // running id goes on across the groups and ends at 41, with no duplicates.
    out << "<object id=\"" << id++
        << "\" x=\"900\" y=\"900\"><properties><property name=\"bullet\" value=\"true\"/><property "
           "name=\"role\" value=\"true\"/></properties><polygon points=\"0,0 120,0 160,80 40,120\"/></object>";
    out << "</objectgroup>\n</map>\n";
    return out.str();
}

// A visibility-like network: 72 points, most pairs joined, 1,500 edges in generation order.
std::vector<GpsEdge> networkEdges()
{
    std::vector<std::pair<double, double>> points;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 9; ++column) {
            // The steps are fractional and the grid starts at -64, so the points reach from
            // outside the map's top-left corner to 1732, 1267.75.
            points.emplace_back(-64 + column * 224.5, -64 + row * 190.25);
        }
    }
    std::vector<GpsEdge> edges;
    for (std::size_t i = 0; i < points.size() && edges.size() < kEdges; ++i) {
        for (std::size_t j = i + 1; j < points.size() && edges.size() < kEdges; ++j) {
            // A fixed pattern instead of a random choice, so the network is the same in each run.
            // Pair 0, 1 gives 13 % 5 = 3 and is skipped; pair 0, 2 gives 26 % 5 = 1 and is joined.
            // It passes 1,505 of the 2,556 pairs, so the cap of 1,500 is just reached. Fewer
            // points could leave the list short, while the "edges" counter reports kEdges
            // regardless.
            if ((i * 7 + j * 13) % 5 < 3) {
                edges.push_back({points[i].first, points[i].second, points[j].first, points[j].second});
            }
        }
    }
    return edges;
}

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is handed over
    // before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// The map and its network in a fresh resource root, the logs quiet.
struct Scene {
    std::filesystem::path root;
    std::filesystem::path previousRoot;
    engine::PhysicsWorld world;
    engine::Random random;
    GpsSettings gps;

    Scene()
        : root(std::filesystem::temp_directory_path() / ("map_open_bench_" + std::to_string(::getpid()))),
          previousRoot(engine::FileUtils::getInstance().getResourceRoot())
    {
        engine::setLogSink([](const engine::LogRecord&) {});
        writeFile(root / kMapPath, tmxText());
        writeFile(root / "mapgpsdata/bench.gps", GpsDataFile::format(networkEdges()));
        engine::FileUtils::getInstance().setResourceRoot(root);
        engine::FileUtils::getInstance().clearPathCache();
        installMapContactRelay(world);
        gps.dataRoots = {root};
    }
    // The old root is restored before the directory is deleted, so the file utilities are not left
    // pointing at a removed path. The error_code overload keeps a failed deletion from throwing
    // out of the destructor.
    ~Scene()
    {
        engine::FileUtils::getInstance().setResourceRoot(previousRoot);
        engine::FileUtils::getInstance().clearPathCache();
        engine::setLogSink({});
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // Builds a new Map each time, but on the same physics world and random source, which outlive
    // it because Scene owns them.
    void open()
    {
        Map map(Map::Context{&world, &random, gps});
        if (!map.synLoadMap(kMapPath)) {
            // A failed load stops the run, since the time of a map that did not open would look
            // like a very good result.
            std::abort();
        }
        map.initWallCollider();
        map.initGpsLine();
        // Asks for a route right across the map, so the measured opening includes one answer from
        // the finished network.
        benchmark::DoNotOptimize(map.getGpsShortestLine(map.getGpsPoint({0, 0}), map.getGpsPoint({1500, 1200})));
        map.exit();
    }

    void parse() const
    {
        // The reader is built on each call, so its construction counts towards the floor.
        const engine::TmxReader reader(root.string());
        auto parsed = reader.read(kMapPath);
        benchmark::DoNotOptimize(parsed);
    }
};

void BM_OpenMap(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.open();
    }
}
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMillisecond);

void BM_ParseTmxOnly(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        scene.parse();
    }
}
BENCHMARK(BM_ParseTmxOnly)->Unit(benchmark::kMillisecond);

// Both in turn under the same conditions, with the goal beside them.
void BM_OpenAgainstParse(benchmark::State& state)
{
    Scene scene;
    using Clock = std::chrono::steady_clock;
    Clock::duration open{};
    Clock::duration parse{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.open();
        const auto middle = Clock::now();
        scene.parse();
        open += middle - start;
        parse += Clock::now() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    // Total time divided by iterations, so the counter is the mean of one opening and can be held
    // directly against goal_ms.
    state.counters["open_ms"] = std::chrono::duration<double, std::milli>(open).count() / iterations;
    state.counters["tmx_ms"] = std::chrono::duration<double, std::milli>(parse).count() / iterations;
    state.counters["goal_ms"] = kGoalMs;
    state.counters["edges"] = static_cast<double>(kEdges);
}
BENCHMARK(BM_OpenAgainstParse)->Unit(benchmark::kMillisecond);

} // namespace
