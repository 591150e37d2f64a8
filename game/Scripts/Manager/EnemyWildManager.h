#pragma once
// The catcher spawner: while the player is in the wild, every 5 to 15 s of game time it shows a
// danger marker near her for 2 s and then sends one of the wild catchers lying in the scene there.
// The time left to the next catcher survives leaving the scene under "EnemySpawnTimer_RemainingTime".
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class EnemyWildManager : public engine::Component {
  public:
    static constexpr const char* SPAWN_TIMER_KEY = "EnemySpawnTimer_RemainingTime";
    enum SpawnDirection { None = 0, Front = 1, Back = 2, Left = 4, Right = 8, All = 15 };

    engine::Ref<engine::Transform> player;
    engine::Ref<engine::GameObject> dangerWarning;
    std::vector<engine::Ref<engine::GameObject>> wildEnemyList;  // inactive catchers in the scene
    float warningDuration = 2.0f;
    int spawnCount = 1;
    float minSpawnDistance = 3.0f;
    float maxSpawnDistance = 8.0f;
    float warningHeight = 3.46f;
    int allowedDirections = All;
    float minAutoSpawnInterval = 5.0f;
    float maxAutoSpawnInterval = 15.0f;
    float remainingSpawnTime = 0.0f;
    engine::RoutineHandle autoSpawnCoroutine;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // True when she leaves the home area: the timer starts. False when she is out of the wild (in
    // the home area, or flying home): the timer stops and the catchers are called off.
    void SetAutoSpawn(bool request);
    void StartAutoSpawn();
    void StopAutoSpawn();
    // No catcher for her away from the wild: the markers still showing come to nothing and every
    // catcher out for her leaves (one that holds her is left to its capture).
    void CallOffCatchers();
    void SaveSpawnTimer();
    void SpawnRandomEnemies();
    engine::Vector3 GetRandomSpawnPosition() const;
    engine::Vector3 GetLastSpawnPosition() const { return GetRandomSpawnPosition(); }
    virtual void OnSpawnEnemy(engine::Vector3 position);

    // Whether the timer was started and not stopped since; the engine's teardown stopping the
    // routine does not count as stopping it.
    bool IsSpawning() const { return spawning; }

  private:
    engine::Routine AutoSpawnCoroutine();
    engine::Routine SpawnEnemyWithWarning(engine::Vector3 position);
    float DrawInterval() const;

    bool spawning = false;
    std::vector<engine::RoutineHandle> warningCoroutines;  // the markers showing, each till its catcher
};
