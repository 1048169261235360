// One frame over a scene of 10,000 nodes with 1,000 timers and 1,000 running actions.

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 10000;
constexpr int kTimers = 1000;
constexpr int kActions = 1000;
constexpr int kFanOut = 10; // children per inner node
constexpr double kDt = 1.0 / 64.0;

// Builds a tree of kNodes under a fresh running scene (breadth first, kFanOut per node),
// with every tenth node rotated and scaled so that transforms are not trivial.
std::vector<engine::Node*> buildScene(int timers, int actions, std::uint64_t& timerHits)
{
    engine::Director::resetInstance();
    engine::Director& director = engine::Director::getInstance();
    auto scene = engine::Scene::create("BenchScene");
    std::vector<engine::Node*> nodes;
    nodes.reserve(kNodes);
    nodes.push_back(scene.get());
    for (std::size_t parent = 0; static_cast<int>(nodes.size()) < kNodes; ++parent) {
        for (int i = 0; i < kFanOut && static_cast<int>(nodes.size()) < kNodes; ++i) {
            auto* child = nodes[parent]->addChild(engine::Node::create(), i % 3 - 1);
            child->setPosition(static_cast<float>(i * 7), static_cast<float>(i * 3));
            child->setContentSize({16, 16});
            child->setAnchorPoint({0.5F, 0.5F});
            if (nodes.size() % 10 == 0) {
                child->setRotation(15.0F);
                child->setScale(1.1F);
            }
            nodes.push_back(child);
        }
    }
    director.runWithScene(std::move(scene));
    director.mainLoop(kDt); // enters the scene
    for (int i = 0; i < timers; ++i) {
        nodes[static_cast<std::size_t>(1 + i * 7 % (kNodes - 1))]->schedule([&timerHits](double) { ++timerHits; },
                                                                            0.05 + 0.001 * (i % 50),
                                                                            "t" + std::to_string(i));
    }
    for (int i = 0; i < actions; ++i) {
        nodes[static_cast<std::size_t>(1 + i * 9 % (kNodes - 1))]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.5, {8, 0}), engine::MoveBy::create(0.5, {-8, 0}))));
    }
    return nodes;
}

void setPerNode(benchmark::State& state)
{
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole frame: listeners, scheduler (actions and timers), visit and transforms, pool.
void BM_FullFrame(benchmark::State& state)
{
    std::uint64_t hits = 0;
    buildScene(kTimers, kActions, hits);
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(kDt);
    }
    benchmark::DoNotOptimize(hits);
    setPerNode(state);
    engine::Director::resetInstance();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

// The draw walk alone, with every transform recomputed (the root moves each frame).
void BM_VisitAllDirty(benchmark::State& state)
{
    std::uint64_t hits = 0;
    const auto nodes = buildScene(0, 0, hits);
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    float x = 0.0F;
    for (auto _ : state) {
        scene->setPosition(x, 0.0F);
        x = x > 100.0F ? 0.0F : x + 1.0F;
        director.getRenderBackend().drawPass(*scene, engine::cameraMaskOf(engine::CameraFlag::Default));
    }
    benchmark::DoNotOptimize(nodes.back()->getNodeToWorldTransform());
    setPerNode(state);
    engine::Director::resetInstance();
}
BENCHMARK(BM_VisitAllDirty)->Unit(benchmark::kMicrosecond);

// The scheduler tick alone: 1,000 timers and 1,000 actions.
void BM_SchedulerTick(benchmark::State& state)
{
    std::uint64_t hits = 0;
    buildScene(kTimers, kActions, hits);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    for (auto _ : state) {
        scheduler.update(kDt);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_schedule"] = benchmark::Counter(static_cast<double>(state.iterations()) * (kTimers + kActions),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Director::resetInstance();
}
BENCHMARK(BM_SchedulerTick)->Unit(benchmark::kMicrosecond);

} // namespace
