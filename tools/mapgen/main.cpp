// Generates the path network of battle maps: loads each map as the battle does, with the
// path-network generator mode on, runs its frames until the network file is written, and
// reports what it found.
//   mapgen [--offset N] [--dst N] <resource-root> <output-folder> <map-path>...
// Each map path is relative to the resource root ("map/101/mission1-1.tmx"); the network is
// written as <output-folder>/<map name>.gps.
#include "app/GameManager/Map/Gps.h"
#include "app/GameManager/Map/Map.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/mapgpsdata/GpsDataFile.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// A power of two is exact in binary, so the cast to float for the physics step yields the same
// value that the map updates get as a double.
constexpr double kFrameTime = 1.0 / 64.0;
// The file is written at the 4th late update; a few more frames show nothing new.
constexpr int kFrames = 6;

void usage()
{
    std::fprintf(stderr, "usage: mapgen [--offset N] [--dst N] <resource-root> <output-folder> <map-path>...\n");
}

// Succeeds only if from_chars consumes the whole text and the value lies in [0, 10000): "12.5"
// passes, "12px" stops at the 'p' and fails, as does "10000". A NaN fails too, since both
// comparisons are false. `out` may already be overwritten when the range check fails, so go by the
// return value.
bool readNumber(std::string_view text, double& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && out >= 0 && out < 10000;
}

bool generate(const std::string& mapPath, const GpsSettings& settings)
{
    if (!GpsDataFile::nameOfMapPath(mapPath)) {
        std::fprintf(stderr, "mapgen: %s: the map's name must be letters, digits, '_' and '-'\n", mapPath.c_str());
        return false;
    }
    // The world and the random source are declared before the map because the map receives their
    // addresses; locals die in reverse order, so both outlive it.
    engine::PhysicsWorld world;
    installMapContactRelay(world);
    engine::Random random;
    Map map({&world, &random, settings});
    if (!map.synLoadMap(mapPath)) {
        std::fprintf(stderr, "mapgen: %s: cannot load the map\n", mapPath.c_str());
        return false;
    }
    map.initWallCollider();
    map.initGpsLine();
    Gps* gps = map.getGps();
    // The physics step sits between update and late update, so the late update, where the network
    // file is written, sees the bodies as the step left them.
    for (int frame = 0; frame < kFrames; ++frame) {
        map.onPreUpdate(kFrameTime);
        map.onUpdate(kFrameTime);
        world.step(static_cast<float>(kFrameTime));
        map.onLateUpdate(kFrameTime);
    }
    if (gps == nullptr || !gps->isWritten()) {
        std::fprintf(stderr, "mapgen: %s: no network written\n", mapPath.c_str());
        return false;
    }
    // Test lines are the candidate connections; those not blocked count as edges, so 40 candidates
    // with 15 blocked are reported as 25 edges.
    std::size_t blocked = 0;
    for (const Gps::TestLine& line : gps->getTestLines()) {
        blocked += line.blocked ? 1 : 0;
    }
    std::printf("mapgen: %s: %zu rects, %zu polygons, %zu key points, %zu candidates, %zu blocked, %zu edges\n",
                mapPath.c_str(), map.getWallBlockRects().size(), map.getWallBlockPolygon().size(),
                gps->getKeyPoints().size(), gps->getTestLines().size(), blocked,
                gps->getTestLines().size() - blocked);
    map.exit();
    return true;
}

} // namespace

// Exit codes: 2 for bad arguments or folders, 1 if at least one map failed, 0 if all were written.
// A failed map does not stop the ones after it.
int main(int argc, char** argv)
{
    GpsSettings settings;
    settings.createGps = 1;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that comes last has no value, misses this test and ends in the "--" branch
        // with the usage text. The value is consumed by ++i, so it does not become a positional
        // argument.
        if ((arg == "--offset" || arg == "--dst") && i + 1 < argc) {
            double value = 0;
            if (!readNumber(argv[++i], value)) {
                usage();
                return 2;
            }
            (arg == "--offset" ? settings.offset : settings.dst) = value;
        } else if (arg.starts_with("--")) {
            usage();
            return 2;
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() < 3) {
        usage();
        return 2;
    }
    std::error_code error;
    const std::filesystem::path root = std::filesystem::absolute(positional[0], error);
    const std::filesystem::path output = std::filesystem::absolute(positional[1], error);
    if (error || !std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "mapgen: resource root %s is not a folder\n", positional[0].c_str());
        return 2;
    }
    if (!std::filesystem::is_directory(output, error)) {
        std::fprintf(stderr, "mapgen: output folder %s is not a folder\n", positional[1].c_str());
        return 2;
    }
    // The root has to be set before the first map is loaded, as map paths are relative to it.
    engine::FileUtils::getInstance().setResourceRoot(root);
    settings.outputFolder = output;
    int failed = 0;
    for (std::size_t i = 2; i < positional.size(); ++i) {
        failed += generate(positional[i], settings) ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
