// Resource lookups happen for every sprite, layout and sound a screen loads: the cached path
// must stay far below a file-system probe, and a settings flush must stay cheap.
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// A temporary resource tree with 200 one-byte icons and a FileUtils pointed at it. Each benchmark
// makes its own, so no path cache carries over, and the destructor removes the tree.
struct Folder {
    Folder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and not a
        // constant.
        std::string pattern = (fs::temp_directory_path() / "bench-files-XXXXXX").string();
        path = mkdtemp(pattern.data());
        fs::create_directories(path / "res" / "ui");
        for (int i = 0; i < 200; ++i) {
            std::ofstream(path / "res" / "ui" / ("icon" + std::to_string(i) + ".png")) << "x";
        }
        files.setWritablePath(path / "writable");
        files.setResourceRoot(path / "res");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
    engine::FileUtils files;
};

void BM_FullPathCached(benchmark::State& state)
{
    Folder folder;
    (void)folder.files.fullPathForFilename("ui/icon7.png");
    // The lookup just above has filled the cache, so the timed ones find the path there.
    for (auto _ : state) {
        benchmark::DoNotOptimize(folder.files.fullPathForFilename("ui/icon7.png"));
    }
}
BENCHMARK(BM_FullPathCached);

void BM_FullPathUncached(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        // Without this only the first pass would miss the cache. The clearing itself is timed too.
        folder.files.clearPathCache();
        benchmark::DoNotOptimize(folder.files.fullPathForFilename("ui/icon7.png"));
    }
}
BENCHMARK(BM_FullPathUncached);

void BM_SettingsFlush(benchmark::State& state)
{
    Folder folder;
    engine::UserDefault settings(folder.path / "UserDefault.json");
    for (int i = 0; i < 50; ++i) {
        settings.setStringForKey("key" + std::to_string(i), "value");
    }
    int n = 0;
    for (auto _ : state) {
        // The number changes in every pass, so each flush has a new value to write beside the 50
        // fixed keys.
        settings.setIntegerForKey("counter", ++n);
        benchmark::DoNotOptimize(settings.flush());
    }
}
BENCHMARK(BM_SettingsFlush);

} // namespace
