/*
 * Times Tween::Advance alone, with no Loop::Frame in the measured loop, so other frame work stays
 * out of the result.
 */
#include <benchmark/benchmark.h>

#include "engine/loop.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

// 10 000 running position tweens on as many objects, advanced by one frame.
static void BM_Advance10000Tweens(benchmark::State& state) {
    Loop::ResetWorld();
    for (int i = 0; i < 10000; ++i) {
        auto* t = GameObject::Create("mover")->transform();
        // The endless loops keep the load constant: a single 2-second pass would be over after
        // about 120 iterations of 1/60 s.
        DOMove(t, Vector3(static_cast<float>(i), 1, 2), 2).SetLoops(-1, LoopType::Yoyo);
    }
    Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        ++Time::frameCount;
        Tween::Advance();
    }
    state.counters["tweens"] = Tween::ActiveCount();
    Loop::ResetWorld();
}
BENCHMARK(BM_Advance10000Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
