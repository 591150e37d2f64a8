// Cost of one frame for N objects, each with a per-frame component and a routine waiting on seconds.
#include <benchmark/benchmark.h>

#include "engine/loop.h"
#include "engine/object.h"
#include "engine/routine.h"

using namespace engine;

namespace {
class Spinner : public Component {
  public:
    float angle = 0;
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { angle += 1.0f; }
    Routine Tick() {
        for (;;) co_await WaitForSeconds(1000.0f);
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    Loop::ResetWorld();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    Loop::Frame(1.0f / 60.0f);  // first-frame calls
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Loop::ResetWorld();
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000);
}  // namespace
