// Delayed calls: the cost of a frame with many tasks waiting, and of scheduling and running tasks.
#include <benchmark/benchmark.h>

#include "Tools/DelayUtils.h"
#include "engine/loop.h"
#include "engine/object.h"

static void BM_FrameWithWaitingTasks(benchmark::State& state) {
    engine::Loop::ResetWorld();
    engine::GameObject* owner = engine::GameObject::Create("owner");
    // The delay is long enough to keep the empty tasks waiting, so the loop below measures frames
    // that carry the whole list.
    for (int i = 0; i < state.range(0); ++i)
        DelayUtils::Delay(
            1e6f, [] {}, owner);
    for (auto _ : state) engine::Loop::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Leaves nothing of this world to the next benchmark.
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(100)->Arg(1000);

static void BM_ScheduleAndRunNextFrame(benchmark::State& state) {
    engine::Loop::ResetWorld();
    int runs = 0;
    for (auto _ : state) {
        // Scheduling is timed together with the frame after it. The tasks hold `runs` by
        // reference, so it must outlive them.
        for (int i = 0; i < 100; ++i) DelayUtils::DelayFramesStatic(1, [&runs] { ++runs; });
        engine::Loop::Frame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations() * 100);
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_ScheduleAndRunNextFrame);
