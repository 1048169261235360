// The chapter-8 battle frame, model and physics, headless: a shipped chapter-8 map (walls,
// water, its path network), 300 of the chapter's monsters chasing the hero through the
// network and 1,000 live hero bullets of mixed rows (Chapter8Battle.h). BM_RawBox2dFloor
// steps the same bodies (recorded from the battle in the same run: shapes, categories, masks
// and each frame's poses) in a bare Box2D world. The frame budget is 1/60 s ("budget_ms"); the
// goal for this frame is under 0.12 of it ("goal_ms", about 2 ms).
//
// The field fills up as the monsters close in on the hero (more hits, more floating numbers),
// so every figure is the mean over one fixed window: frames 121 to 720 of a fresh battle.

#include "Chapter8Battle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kGoalMs = chapter8::kBudgetMs * 0.12;
constexpr int kFrames = 600;

// 1: the world as the battle scene sets it up, leaving out the pairs no model reads; 0: every
// pair the masks allow (the frame before that rule).
void BM_BattleFrame(benchmark::State& state)
{
    chapter8::Battle b(state.range(0) == 1);
    b.takePhaseTimes();
    for (auto _ : state) {
        b.frame();
    }
    // The frame's shares: the views' actions and schedules, the physics step with the contact
    // handlers it dispatches, and the rest of the model (the managers' phases, births). The goal
    // is the frame's; "model_physics_ms" is the frame without the views.
    const chapter8::Battle::PhaseTimes phases = b.takePhaseTimes();
    const double frames = phases.frames > 0 ? phases.frames : 1;
    state.counters["views_ms"] = phases.views / frames;
    state.counters["step_ms"] = phases.step / frames;
    state.counters["model_ms"] = (phases.total - phases.views - phases.step) / frames;
    state.counters["model_physics_ms"] = (phases.total - phases.views) / frames;
    state.counters["monstors"] = static_cast<double>(b.monstorNum());
    state.counters["bullets"] = static_cast<double>(b.bulletNum());
    state.counters["bodies"] = static_cast<double>(b.bodyNum());
    state.counters["contacts"] = static_cast<double>(b.contactNum());
    state.counters["actions"] = static_cast<double>(b.actionNum());
    state.counters["walls"] = static_cast<double>(b.wallShapeNum());
    state.counters["gps_points"] = static_cast<double>(b.networkPointNum());
    state.counters["budget_ms"] = chapter8::kBudgetMs;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_BattleFrame)
    ->ArgName("read_pairs_only")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

// The window's bodies, recorded once from a fresh battle of read_pairs_only 1.
const std::vector<chapter8::Battle::BodyRecord>& recorded()
{
    static const std::vector<chapter8::Battle::BodyRecord> records = [] {
        chapter8::Battle b(true);
        return b.record(kFrames);
    }();
    return records;
}

// The same bodies in a bare Box2D world, moved as the battle moved them over the window:
// with the category-in-mask rule alone (0), and with the battle's read-pair rule too (1).
void BM_RawBox2dFloor(benchmark::State& state)
{
    chapter8::RawFloor floor(recorded(), state.range(0) == 1);
    for (auto _ : state) {
        floor.frame();
    }
    state.counters["bodies"] = static_cast<double>(recorded().size());
    state.counters["contacts"] = static_cast<double>(floor.contactNum());
    state.counters["budget_ms"] = chapter8::kBudgetMs;
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_RawBox2dFloor)
    ->ArgName("read_pairs_only")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
