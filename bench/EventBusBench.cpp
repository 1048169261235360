#include "app/EventMgr/EventMgr.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Counter {
    long hits = 0;
};

// A broadcast to N listeners with two arguments, as star counters and HUD updates see it.
void fireAll(benchmark::State& state)
{
    EventMgr bus;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& counter : counters) {
        bus.registerEventByID(
            "id", [&counter](const EventTarget&, const EventArgs& args) { counter.hits += args.get<int>(0); },
            &counter);
    }
    for (auto _ : state) {
        bus.fireAllEventByIDWithoutTarget("id", {1, 2.5});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(fireAll)->Arg(1)->Arg(16)->Arg(256);

// A query to the first listener that answers a value.
void plainFire(benchmark::State& state)
{
    EventMgr bus;
    Counter counter;
    bus.registerEventByID(
        "id", [](const EventTarget&, const EventArgs&) { return EventArgs{42}; }, &counter);
    long sum = 0;
    for (auto _ : state) {
        sum += bus.fireEventByIDWithoutTarget("id").get<int>(0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(plainFire);

// Targeted fire and re-registration search the list from the front.
void targetedFireLast(benchmark::State& state)
{
    EventMgr bus;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& counter : counters) {
        bus.registerEventByID(
            "id", [&counter](const EventTarget&, const EventArgs&) { ++counter.hits; }, &counter);
    }
    for (auto _ : state) {
        bus.fireEventByID("id", &counters.back());
    }
}
BENCHMARK(targetedFireLast)->Arg(16)->Arg(256);

} // namespace
