#pragma once
// Sends each night's wave of minions and bosses at the home, one enemy every few seconds, placed on
// a ring round the home and facing it. Also holds the per-day strength tables the enemies read.
#include <array>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameManager;

class EnemySpawner : public engine::Component {
  public:
    // One row of a strength table.
    struct EnemyStats {
        int minHealth = 0;
        int maxHealth = 0;
        int attackDamage = 0;
        constexpr EnemyStats() = default;
        constexpr EnemyStats(int minHealth_, int maxHealth_, int attackDamage_)
            : minHealth(minHealth_), maxHealth(maxHealth_), attackDamage(attackDamage_) {}
        bool operator==(const EnemyStats&) const = default;
    };
    static constexpr int kStatsRows = 21;

    static inline engine::Ref<EnemySpawner> Instance;

    engine::Vector3 homeCenter{0, 0, 0};
    float spawnRadius = 15.0f;
    float spawnRandomOffset = 2.0f;
    float spawnInterval = 2.0f;
    int enemiesPerWave = 5;
    int startDayEnemyCount = 3;
    int enemyIncreasePerDay = 1;
    int maxGrowthDay = 21;
    int maxEnemyCount = 23;
    int startDayBossCount = 1;
    int maxBossGrowthDay = 21;
    int maxBossCount = 8;
    bool spawnOnStart = false;  // kept for the scene; nothing reads it
    bool showDebugLog = true;
    engine::Ref<GameManager> gameManager;
    static const std::array<EnemyStats, kStatsRows> soldierStatsTable;
    static const std::array<EnemyStats, kStatsRows> bossStatsTable;
    engine::RoutineHandle spawnCoroutine;
    int totalSpawnedCount = 0;
    int currentWaveTotalCount = 0;
    int currentWaveSpawnedCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static EnemyStats GetSoldierStats(int currentDay);
    static EnemyStats GetBossStats(int currentDay);
    // Wave sizes of a day (days below 1 count as day 1).
    int GetEnemyCountForDay(int currentDay) const;
    int GetBossCountForDay(int currentDay) const;

    void EnemyStartAttack(int currentDay);
    void SpawnWaveWithInterval(int enemyCount, int bossCount);
    void SpawnWaveInstant(int count);
    void StopEnemySpawner();
    void StopSpawning();
    void SetSpawnParameters(float interval, int perWave);
    void SetSpawnRadius(float radius);
    int GetTotalSpawnedCount() const { return totalSpawnedCount; }
    void ResetStatistics();

    // A point on the ring round the home, and the rotation there that faces the home horizontally.
    engine::Vector3 GetSpawnPosition() const;
    static engine::Quaternion GetFacingRotation(engine::Vector3 position, engine::Vector3 center);
    // Enemies of the battle's list that are still alive (the state dump's "enemies").
    static int CountEnemiesInBattle();

  private:
    static int StatsRow(int currentDay);
    engine::Routine SpawnWaveRoutine(int enemyCount, int bossCount);
    void SpawnSingleEnemy();
    void SpawnSingleBoss();
    void TestSpawn();
    void DebugLog(const std::string& text) const;
};
