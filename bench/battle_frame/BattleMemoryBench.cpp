// The peak memory of a headless chapter-8 battle (Chapter8Battle.h: map, path network, 300
// monsters, 1,000 bullets, 600 frames) beside its floors, each measured in a fresh process by
// battle_memory_probe: the bare process (the same program, client linked in, doing
// nothing) and a bare Box2D world with the battle's body and shape counts. The goal: under
// 150 MB ("battle_mb" beside "goal_mb").

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

double peakMb(const char* mode)
{
    const std::string command = std::string("'") + BATTLE_MEMORY_PROBE + "' " + mode;
    FILE* probe = ::popen(command.c_str(), "r");
    if (probe == nullptr) {
        return -1;
    }
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, probe) != nullptr) {
        std::sscanf(line, "peak_kib %ld", &kib);
    }
    ::pclose(probe);
    return kib < 0 ? -1 : static_cast<double>(kib) / 1024.0;
}

void BM_PeakMemory(benchmark::State& state)
{
    double battle = 0;
    double bare = 0;
    double box2d = 0;
    for (auto _ : state) {
        battle = peakMb("battle");
        bare = peakMb("bare");
        box2d = peakMb("box2d");
    }
    if (battle < 0 || bare < 0 || box2d < 0) {
        state.SkipWithError("the memory probe did not answer");
    }
    state.counters["battle_mb"] = battle;
    state.counters["bare_process_mb"] = bare;
    state.counters["raw_box2d_mb"] = box2d;
    state.counters["goal_mb"] = 150;
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
