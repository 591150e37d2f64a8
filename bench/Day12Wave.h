#pragma once
// The heaviest default night for the benchmarks: 20 home walls that never fall in a ring round the
// home, and the day-12 wave (14 minions, 5 bosses) all on the field at once.
#include <cmath>
#include <string>

#include "InterFace/IItemTakeDamage.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "engine/object.h"

namespace day12 {

// A wall that never falls, so the wave keeps striking for the whole measurement.
class SturdyWall : public engine::Component, public IItemTakeDamage {
  public:
    static inline long hits = 0;
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override { ++hits; }
    bool OnDeath() override { return false; }
};

// Walls on a 5 m ring round the origin, each a target of the battle manager; `build` makes its
// object (a bare object, or one the window can see).
template <class Build>
void AddWalls(GameManager& manager, Build build) {
    for (int i = 0; i < 20; ++i) {
        float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        engine::GameObject* wall = build();
        wall->SetTag("Wall");
        wall->transform()->SetPosition(
            engine::Vector3{std::cos(a) * 5.0f, wall->transform()->position().y, std::sin(a) * 5.0f});
        wall->AddComponent<SturdyWall>();
        manager.PlayerItemGameObjects.emplace_back(wall);
    }
}

// The day's minions then bosses, spawned on the ring and put in the battle.
inline void SpawnWave(GameManager& manager, EnemyPool& pool, EnemySpawner& spawner) {
    const int minions = spawner.GetEnemyCountForDay(12);
    const int bosses = spawner.GetBossCountForDay(12);
    for (int i = 0; i < minions + bosses; ++i) {
        engine::Vector3 p = spawner.GetSpawnPosition();
        engine::Quaternion facing = EnemySpawner::GetFacingRotation(p, spawner.homeCenter);
        manager.AddToEnemyBattleList(i < minions ? pool.SpawnEnemy(p, facing) : pool.SpawnBoss(p, facing));
    }
}

}  // namespace day12
