// Start-up cost of the configuration store against a bare JSON parse of the same files, and
// the cost of one lookup. The store should stay under 1.5x the bare parse ("ratio" counter)
// and a lookup well under a microsecond.
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/ConfigMgr/ConfigTableLoader.h"
#include "engine/base/Log.h"

namespace {

// Tables not shipped yet log one line each; keep that out of the timings.
struct QuietLog {
    QuietLog() { engine::setLogSink([](const engine::LogRecord&) {}); }
    ~QuietLog() { engine::setLogSink({}); }
};

std::vector<std::filesystem::path> dataFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* half : {"rule", "server", "client"}) {
        for (const auto& entry : std::filesystem::directory_iterator(ConfigMgr::shippedDataRoot() / half)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

void parseAll(const std::vector<std::filesystem::path>& files)
{
    for (const auto& file : files) {
        std::optional<std::string> text = ConfigTableLoader::readFile(file);
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        benchmark::DoNotOptimize(doc);
    }
}

void BM_LoadStore(benchmark::State& state)
{
    QuietLog quiet;
    for (auto _ : state) {
        ConfigMgr store;
        benchmark::DoNotOptimize(store.getServerTable("stage"));
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheSameFiles(benchmark::State& state)
{
    std::vector<std::filesystem::path> files = dataFiles();
    for (auto _ : state) {
        parseAll(files);
    }
}
BENCHMARK(BM_BareParseOfTheSameFiles)->Unit(benchmark::kMillisecond);

// Both in one iteration, alternating, so that the ratio is measured under the same conditions.
void BM_LoadToParseRatio(benchmark::State& state)
{
    QuietLog quiet;
    std::vector<std::filesystem::path> files = dataFiles();
    using Clock = std::chrono::steady_clock;
    Clock::duration load{};
    Clock::duration parse{};
    for (auto _ : state) {
        auto start = Clock::now();
        {
            ConfigMgr store;
            benchmark::DoNotOptimize(store.getServerTable("stage"));
        }
        auto middle = Clock::now();
        parseAll(files);
        auto end = Clock::now();
        load += middle - start;
        parse += end - middle;
    }
    state.counters["ratio"] = static_cast<double>(load.count()) / static_cast<double>(parse.count());
}
BENCHMARK(BM_LoadToParseRatio)->Unit(benchmark::kMillisecond);

void BM_LookupServerCell(benchmark::State& state)
{
    QuietLog quiet;
    ConfigMgr store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getServerProp("stage_battle", 10503, "next_battle"));
    }
}
BENCHMARK(BM_LookupServerCell);

void BM_LookupClientSubColumn(benchmark::State& state)
{
    QuietLog quiet;
    ConfigMgr store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getClientProp("talk", 1080205, "talk", "text"));
    }
}
BENCHMARK(BM_LookupClientSubColumn);

void BM_LookupTypedInt(benchmark::State& state)
{
    QuietLog quiet;
    ConfigMgr store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getClientInt("init", 17, "value"));
    }
}
BENCHMARK(BM_LookupTypedInt);

} // namespace
