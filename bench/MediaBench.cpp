// Frame cost of the effects the night battles keep busy: particle systems with live particles and
// animators with events.
#include <benchmark/benchmark.h>

#include "engine/animation.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/particles.h"

using namespace engine;

namespace {
void BM_ParticleSystems(benchmark::State& state) {
    Loop::ResetWorld();
    const int systems = static_cast<int>(state.range(0));
    for (int i = 0; i < systems; ++i) {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        // Nothing is emitted after the one burst, so the load holds only while these particles
        // live: 1000 s at 60 frames a second is about 60 000 frames.
        ps->main.startLifetime = 1000.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->Emit(100);
    }
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    // Items are particles, not systems: with 100 systems each frame counts 100 * 100 = 10 000,
    // which makes the two sizes comparable per particle.
    state.SetItemsProcessed(state.iterations() * systems * 100);
    Loop::ResetWorld();
}
BENCHMARK(BM_ParticleSystems)->Arg(10)->Arg(100);

void BM_Animators(benchmark::State& state) {
    Loop::ResetWorld();
    const int n = static_cast<int>(state.range(0));
    int fired = 0;
    for (int i = 0; i < n; ++i) {
        auto* a = GameObject::Create("enemy")->AddComponent<Animator>();
        a->AddState("Walk", 0.5f, true);
        a->AddState("Attack1", 1.0f);
        // The callback keeps a reference to a local of this function, so the world has to be reset
        // before returning.
        a->AddEvent("Walk", 0.25f, [&fired] { ++fired; });
    }
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * n);
    Loop::ResetWorld();
}
BENCHMARK(BM_Animators)->Arg(100)->Arg(1000);
}  // namespace
