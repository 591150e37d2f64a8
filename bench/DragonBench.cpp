// Dragons defending the home in scene "Main": one frame of a night in which three top-level dragons
// fire at nineteen enemies, their shots flying and striking, with no new shot objects in steady play.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Items/Dragon.h"
#include "MainSceneBench.h"
#include "Manager/SeasonTimeSystem.h"
#include "Pool/EnemyPool.h"
#include "Pool/VfxFxPool.h"
#include "engine/loop.h"

using namespace engine;

namespace {

// Enemies that outlive every shot, so that the measured frames keep the whole wave under fire.
void SpawnSturdyWave(int count) {
    for (int i = 0; i < count; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
        bench::ListSturdyEnemy(
            EnemyPool::Instance->SpawnEnemy(Vector3{std::cos(a) * 14.0f, 0.0f, std::sin(a) * 14.0f}));
    }
}

void BM_DragonsFiringFrame(benchmark::State& state) {
    bench::QuietMainScene scene(12);
    SeasonTimeSystem::Instance->SetEnabled(false);  // no nightfall: this night is the one set up here
    for (Vector3 at : {Vector3{2, 0, 2}, Vector3{-2, 0, 2}, Vector3{0, 0, -3}}) {
        GameObject* go = Instantiate("普通龙", at, Quaternion::identity());
        auto* dragon = go->GetComponent<Dragon>();
        dragon->InitData();
        dragon->ReceiveCoinsAndUpgrade(430);  // level 5: a shot a second
    }
    SpawnSturdyWave(19);
    Loop::RunFor(10.0f);  // the wave walks in and the shots' pools grow to their peak
    const int before = VfxFxPool::Instance->transform()->childCount();
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    state.counters["shot_objects"] = static_cast<double>(VfxFxPool::Instance->transform()->childCount());
    state.counters["new_shot_objects"] =
        static_cast<double>(VfxFxPool::Instance->transform()->childCount() - before);
}
BENCHMARK(BM_DragonsFiringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
