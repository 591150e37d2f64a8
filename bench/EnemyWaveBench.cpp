// One frame of the heaviest default night: the day-12 wave (14 minions, 5 bosses) all on the field,
// marching on and striking 20 home walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "EnemyTemplates.h"
#include "InterFace/IItemTakeDamage.h"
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

// A wall that never falls, so the wave keeps striking for the whole measurement.
class SturdyWall : public Component, public IItemTakeDamage {
  public:
    static inline long hits = 0;
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override { ++hits; }
    bool OnDeath() override { return false; }
};

void BM_Day12WaveFrame(benchmark::State& state) {
    Loop::ResetWorld();
    Random::InitState(12);
    auto previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    NavMesh::AddArea(NavMeshArea::Rectangle(Vector3{0, 0, 0}, Vector2{60, 60}));
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    for (int i = 0; i < 20; ++i) {
        float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        GameObject* wall = GameObject::Create("Wall");
        wall->SetTag("Wall");
        wall->transform()->SetPosition(Vector3{std::cos(a) * 5.0f, 0.0f, std::sin(a) * 5.0f});
        wall->AddComponent<SturdyWall>();
        manager->PlayerItemGameObjects.emplace_back(wall);
    }
    EnemyListSO list;
    list.Soldiers = {EnemyTemplates::kMinion};
    list.bossList = {EnemyTemplates::kBoss};
    auto* pool = GameObject::Create("EnemyPool")->AddComponent<EnemyPool>();
    pool->enemyListSO = &list;
    auto* spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    spawner->showDebugLog = false;
    Loop::Frame(1.0f / 60.0f);
    const int minions = spawner->GetEnemyCountForDay(12);
    const int bosses = spawner->GetBossCountForDay(12);
    for (int i = 0; i < minions + bosses; ++i) {
        Vector3 p = spawner->GetSpawnPosition();
        GameObject* go = i < minions
                             ? pool->SpawnEnemy(p, EnemySpawner::GetFacingRotation(p, spawner->homeCenter))
                             : pool->SpawnBoss(p, EnemySpawner::GetFacingRotation(p, spawner->homeCenter));
        manager->AddToEnemyBattleList(go);
    }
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
