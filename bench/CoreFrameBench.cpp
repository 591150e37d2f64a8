// Cost of one frame for N objects, each with a per-frame component moving its transform and a
// routine waiting 1 to 2 s of game time in a loop; beside it the same work as a hand-written loop of
// virtual calls, the floor an engine's frame is measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A small generator of its own per object, so that the waits spread over 1 to 2 s the same way in
// both benchmarks whatever else draws from the engine's stream.
float NextWait(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return 1.0f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

void Report(benchmark::State& state, int n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Mover : public Component {
  public:
    Vector3 velocity{1.0f, 0.0f, 0.5f};
    uint32_t seed = 1;
    int wakes = 0;
    void Start() override { StartCoroutine(Wander()); }
    void Update() override { transform()->SetPosition(transform()->position() + velocity * Time::deltaTime); }
    Routine Wander() {
        for (;;) {
            co_await WaitForSeconds(NextWait(seed));
            ++wakes;
        }
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    Loop::ResetWorld();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        GameObject::Create("o")->AddComponent<Mover>()->seed = static_cast<uint32_t>(i);
    // First-frame calls, then two seconds so that every routine has woken and the waits have spread.
    Loop::Frames(121, kFrame);
    for (auto _ : state) Loop::Frame(kFrame);
    Report(state, n);
    Loop::ResetWorld();
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000);

// The same work written by hand: one virtual call per object and frame, moving its position and
// counting its wait down.
struct HandObject {
    virtual ~HandObject() = default;
    virtual void Tick(float dt) = 0;
};
struct HandMover final : HandObject {
    Vector3 position{};
    Vector3 velocity{1.0f, 0.0f, 0.5f};
    float wait = 0;
    uint32_t seed = 1;
    int wakes = 0;
    explicit HandMover(uint32_t s) : seed(s) { wait = NextWait(seed); }
    void Tick(float dt) override {
        position = position + velocity * dt;
        wait -= dt;
        if (wait <= 0.0f) {
            ++wakes;
            wait = NextWait(seed);
        }
    }
};

void BM_HandWrittenLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<HandObject>> objects;
    objects.reserve(n);
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<HandMover>(static_cast<uint32_t>(i)));
    for (auto _ : state) {
        for (auto& o : objects) o->Tick(kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, n);
}
BENCHMARK(BM_HandWrittenLoop)->Arg(100)->Arg(1000)->Arg(10000);
}  // namespace
