// One frame of the heaviest default night: the day-12 wave (14 minions, 5 bosses) all on the field,
// marching on and striking 20 home walls.
#include <benchmark/benchmark.h>

#include <string>

#include "Day12Wave.h"
#include "EnemyTemplates.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "ScriptableObject/EnemyListSO.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/navigation.h"
#include "engine/object.h"
#include "engine/random.h"

using namespace engine;

namespace {

using day12::SturdyWall;

void BM_Day12WaveFrame(benchmark::State& state) {
    Loop::ResetWorld();
    Random::InitState(12);
    auto previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    NavMesh::AddArea(NavMeshArea::Rectangle(Vector3{0, 0, 0}, Vector2{60, 60}));
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    day12::AddWalls(*manager, [] { return GameObject::Create("Wall"); });
    EnemyListSO list;
    list.Soldiers = {EnemyTemplates::kMinion};
    list.bossList = {EnemyTemplates::kBoss};
    auto* pool = GameObject::Create("EnemyPool")->AddComponent<EnemyPool>();
    pool->enemyListSO = &list;
    auto* spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    spawner->showDebugLog = false;
    Loop::Frame(1.0f / 60.0f);
    day12::SpawnWave(*manager, *pool, *spawner);
    // Let the wave reach the walls so that the measured frames mix marching and striking.
    Loop::RunFor(6.0f);
    SturdyWall::hits = 0;
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    // Strikes per second of game time, to show the wave is at the walls while measured.
    state.counters["strikes_per_s"] =
        static_cast<double>(SturdyWall::hits) / (static_cast<double>(state.iterations()) / 60.0);
    state.counters["enemies"] = static_cast<double>(manager->EnemyItemGameObjects.size());
    Loop::ResetWorld();
    Log::SetSink(previousSink);
}
BENCHMARK(BM_Day12WaveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
