// Cost of the physics layer on a field like the wild area: 1 000 static colliders (trees, rocks,
// walls) on a ground, 100 moving bodies, and the queries the game makes (ground checks, pointer
// rays, attack and observe spheres).
#include <benchmark/benchmark.h>

#include <random>

#include "ObstacleField.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/physics.h"

using namespace engine;

namespace {
using bench::kField;

void BuildField(int statics, int bodies) {
    Loop::ResetWorld();
    std::minstd_rand rng = bench::BuildObstacleField(statics);
    std::uniform_real_distribution<float> pos(-kField / 2, kField / 2), unit(-1.0f, 1.0f);
    for (int i = 0; i < bodies; ++i) {
        auto* go = GameObject::Create("body");
        go->transform()->SetPosition({pos(rng), 0.5f, pos(rng)});
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->velocity = {unit(rng) * 4.0f, 0, unit(rng) * 4.0f};
    }
    Physics::Simulate(0.02f);
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    BuildField(1000, 100);
    for (auto _ : state) Physics::Simulate(0.02f);
    Loop::ResetWorld();
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycast(benchmark::State& state) {
    BuildField(1000, 100);
    std::minstd_rand rng(3);
    std::uniform_real_distribution<float> pos(-kField / 2, kField / 2), unit(-1.0f, 1.0f);
    const bool down = state.range(0) == 1;
    int hits = 0;
    for (auto _ : state) {
        Vector3 o{pos(rng), down ? 3.0f : 1.0f, pos(rng)};
        Vector3 d = down ? Vector3::down() : Vector3{unit(rng), 0.0f, unit(rng)};
        RaycastHit hit;
        hits += Physics::Raycast(o, d, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    Loop::ResetWorld();
}
BENCHMARK(BM_PhysicsRaycast)->Arg(0)->Arg(1)->ArgName("down");

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    BuildField(1000, 100);
    std::minstd_rand rng(5);
    std::uniform_real_distribution<float> pos(-kField / 2, kField / 2);
    size_t found = 0;
    for (auto _ : state) found += Physics::OverlapSphere({pos(rng), 1.0f, pos(rng)}, 2.5f).size();
    benchmark::DoNotOptimize(found);
    Loop::ResetWorld();
}
BENCHMARK(BM_PhysicsOverlapSphere);
}  // namespace

namespace {
// The worst case for a query: some transform moved since the last one, so every pose is taken again.
void BM_PhysicsRaycastAfterAMove(benchmark::State& state) {
    BuildField(1000, 100);
    auto* mover = GameObject::Create("mover");
    float x = 0.0f;
    int hits = 0;
    for (auto _ : state) {
        mover->transform()->SetPosition({x += 0.01f, 0, 0});
        hits += Physics::Raycast({0, 3, 0}, Vector3::down()) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    Loop::ResetWorld();
}
BENCHMARK(BM_PhysicsRaycastAfterAMove)->Unit(benchmark::kMicrosecond);
}  // namespace
