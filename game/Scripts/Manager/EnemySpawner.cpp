/*
 * Turns a day number into a wave and feeds it into the scene through EnemyPool. EnemyStartAttack
 * works out the wave's size, tells GameManager the total and starts a routine that places minions
 * first and bosses after them. Each enemy that arrives is put on GameManager's battle list, which
 * is where kills are counted and the end of the night is decided. One routine handle stands for
 * the wave under way, so a new wave replaces it and StopEnemySpawner can cut it short.
 */
#include "Manager/EnemySpawner.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Items/Enemy.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"

using namespace engine;

// Row = day - 1 (day 1 and below row 0, day 21 and above row 20). Rows 12 and up serve longer cycles.
const std::array<EnemySpawner::EnemyStats, EnemySpawner::kStatsRows> EnemySpawner::soldierStatsTable = {{
    {30, 60, 5},    {30, 60, 5},    {30, 60, 5},    {30, 60, 6},    {30, 60, 6},    {30, 70, 6},
    {30, 70, 10},   {30, 70, 10},   {40, 60, 10},   {50, 60, 20},   {50, 90, 20},   {100, 110, 12},
    {160, 170, 12}, {160, 170, 12}, {160, 170, 12}, {170, 180, 12}, {170, 180, 12}, {170, 180, 12},
    {170, 180, 12}, {180, 200, 20}, {180, 200, 20},
}};
// Same row rule and columns as the soldier table: least health, greatest health, attack damage.
// The values do not rise evenly: day 12 reads row 11 {300, 350, 50}, and day 13 has more health
// but only 28 damage.
const std::array<EnemySpawner::EnemyStats, EnemySpawner::kStatsRows> EnemySpawner::bossStatsTable = {{
    {50, 90, 15},   {50, 90, 15},   {50, 90, 15},   {50, 80, 20},   {50, 80, 20},   {60, 100, 25},
    {60, 100, 25},  {60, 80, 30},   {60, 70, 30},   {60, 80, 20},   {90, 100, 20},  {300, 350, 50},
    {340, 360, 28}, {360, 380, 28}, {380, 400, 28}, {400, 420, 35}, {420, 440, 35}, {440, 460, 35},
    {460, 480, 35}, {480, 500, 45}, {500, 520, 45},
}};

// The first instance keeps the place. A later one destroys its whole object and returns before it
// can take over Instance or register for the state dump.
void EnemySpawner::Awake() {
    if (Instance && Instance.Get() != this) {
        Log::Warning("[EnemySpawner] 检测到重复实例，销毁多余对象");
        Destroy(gameObject());
        return;
    }
    Instance = this;
    StateDump::Register(this, "enemies", [] { return CountEnemiesInBattle(); });
}

// GameManager sets its Instance in its own Awake, so it is fetched here rather than in this Awake.
// It may still be null, and each use below checks it.
void EnemySpawner::Start() {
    gameManager = GameManager::Instance;
}

// A duplicate destroyed by Awake also passes through here, and it must not clear the reference to
// the instance that stays.
void EnemySpawner::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance.Reset();
}

// An inactive object is left out even while it is on the list. An active entry without an Enemy
// component has no death to report and counts as alive.
int EnemySpawner::CountEnemiesInBattle() {
    if (!GameManager::Instance) return 0;
    int alive = 0;
    for (const auto& entry : GameManager::Instance->EnemyItemGameObjects) {
        if (!entry || !entry->activeInHierarchy()) continue;
        const Enemy* enemy = entry->GetComponent<Enemy>();
        if (!enemy || !enemy->IsDead()) ++alive;
    }
    return alive;
}

void EnemySpawner::DebugLog(const std::string& text) const {
    if (showDebugLog) Log::Info(text);
}

// Clamps at both ends so the index stays within 0 to 20: day 0 gives row 0, day 5 row 4, and day
// 30 is cut to 21 and gives row 20.
int EnemySpawner::StatsRow(int currentDay) {
    int day = std::min(currentDay, kStatsRows);
    return day < 2 ? 0 : day - 1;
}

EnemySpawner::EnemyStats EnemySpawner::GetSoldierStats(int currentDay) {
    return soldierStatsTable[static_cast<size_t>(StatsRow(currentDay))];
}

EnemySpawner::EnemyStats EnemySpawner::GetBossStats(int currentDay) {
    return bossStatsTable[static_cast<size_t>(StatsRow(currentDay))];
}

// Grows in a straight line up to the cap. With the defaults day 1 gives 3, day 5 gives 3 + 1 * 4 =
// 7, and from day 21 on it is 23.
int EnemySpawner::GetEnemyCountForDay(int currentDay) const {
    int d = std::max(currentDay, 1);
    if (d >= maxGrowthDay) return maxEnemyCount;
    return std::min(startDayEnemyCount + enemyIncreasePerDay * (d - 1), maxEnemyCount);
}

int EnemySpawner::GetBossCountForDay(int currentDay) const {
    int d = std::max(currentDay, 1);
    // This return also protects the division below: going on means maxBossGrowthDay is at least 2,
    // so the divisor is at least 1.
    if (d >= maxBossGrowthDay) return maxBossCount;
    // Single precision on purpose: each step is rounded to float, so day 11 lands exactly on 4.5,
    // which rounds to the even 4.
    volatile float step =
        static_cast<float>(maxBossCount - startDayBossCount) / static_cast<float>(maxBossGrowthDay - 1);
    volatile float grown = step * static_cast<float>(d - 1);
    volatile float x = grown + static_cast<float>(startDayBossCount);
    // With the defaults the step is 7 / 20 = 0.35: day 2 gives 1.35 and so 1 boss, day 3 gives 1.7
    // and so 2.
    int count = Mathf::RoundToInt(x);
    return std::max(std::min(count, maxBossCount), startDayBossCount);
}

void EnemySpawner::EnemyStartAttack(int currentDay) {
    int enemies = GetEnemyCountForDay(currentDay);
    int bosses = GetBossCountForDay(currentDay);
    currentWaveTotalCount = enemies + bosses;
    currentWaveSpawnedCount = 0;
    DebugLog(fmt::format("[EnemySpawner] 第{}天 - 小兵: {}, Boss: {}, 总计: {}", currentDay, enemies, bosses,
                         currentWaveTotalCount));
    // Must come before the spawning: it zeroes the kill count and sets the total that the kills
    // are measured against. On day 1 that total is 3 + 1 = 4.
    if (gameManager) gameManager->OnWaveStart(currentWaveTotalCount);
    SpawnWaveWithInterval(enemies, bosses);
}

void EnemySpawner::SpawnWaveWithInterval(int enemyCount, int bossCount) {
    // A negative count asks for the default wave size, while 0 is taken as it is, so a wave of
    // bosses alone is possible.
    if (enemyCount < 0) enemyCount = enemiesPerWave;
    if (enemyCount <= 0 && bossCount <= 0) {
        Log::Warning("[EnemySpawner] 小兵和Boss数量不能同时为0");
        return;
    }
    if (!EnemyPool::Instance) {
        Log::Error("[EnemySpawner] EnemyPool.Instance 未找到！请确保场景中有 EnemyPool 对象");
        return;
    }
    // Only one wave routine runs at a time; without this stop two waves would spawn side by side
    // and the handle would know just the newer one.
    if (spawnCoroutine.IsRunning()) {
        StopCoroutine(spawnCoroutine);
        DebugLog("[EnemySpawner] 停止之前的生成任务");
    }
    spawnCoroutine = RoutineHandle{};
    RoutineHandle started = StartCoroutine(SpawnWaveRoutine(enemyCount, std::max(bossCount, 0)));
    // The routine waits before its first spawn, so it is still running here.
    if (started.IsRunning()) spawnCoroutine = started;
}

Routine EnemySpawner::SpawnWaveRoutine(int enemyCount, int bossCount) {
    co_await WaitForSeconds(1.0f);
    int total = enemyCount + bossCount;
    DebugLog(fmt::format("[EnemySpawner] ▶ 开始生成 - 小兵: {}, Boss: {}, 总计: {}, 间隔: {}秒", enemyCount,
                         bossCount, total, spawnInterval));
    for (int i = 0; i < enemyCount; ++i) {
        SpawnSingleEnemy();
        // No wait follows the very last enemy, but one does separate the last minion from the
        // first boss. Two minions and a boss at the default 2 s arrive 1, 3 and 5 s after the
        // start.
        bool lastOfWave = i == enemyCount - 1 && bossCount == 0;
        if (!lastOfWave) co_await WaitForSeconds(spawnInterval);
    }
    for (int i = 0; i < bossCount; ++i) {
        SpawnSingleBoss();
        if (i < bossCount - 1) co_await WaitForSeconds(spawnInterval);
    }
    DebugLog(fmt::format("[EnemySpawner] ✔ 本波生成完成 - 小兵: {}, Boss: {}", enemyCount, bossCount));
    // Empties the handle so that a later StopEnemySpawner finds nothing to stop.
    spawnCoroutine = RoutineHandle{};
}

Vector3 EnemySpawner::GetSpawnPosition() const {
    float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // The offset only pushes outward, so with the defaults the distance lies between 15 and 17 and
    // never falls inside spawnRadius.
    float r = spawnRadius + Random::Range(0.0f, spawnRandomOffset);
    return {homeCenter.x + std::cos(angle) * r, homeCenter.y, homeCenter.z + std::sin(angle) * r};
}

Quaternion EnemySpawner::GetFacingRotation(Vector3 position, Vector3 center) {
    Vector3 dir = center - position;
    dir.y = 0;
    // A point right above, below or on the centre leaves no horizontal direction to look along, so
    // it gets the neutral rotation.
    if (dir.sqrMagnitude() < 1e-10f || dir.magnitude() < 1e-5f) return Quaternion::identity();
    return Quaternion::LookRotation(dir, Vector3::up());
}

void EnemySpawner::SpawnSingleEnemy() {
    if (!EnemyPool::Instance) {
        Log::Error("[EnemySpawner] EnemyPool.Instance 为空！无法生成小兵");
        return;
    }
    Vector3 pos = GetSpawnPosition();
    GameObject* enemy = EnemyPool::Instance->SpawnEnemy(pos, GetFacingRotation(pos, homeCenter));
    // When the pool gives no enemy, nothing is listed or counted.
    if (!enemy) return;
    if (gameManager) gameManager->AddToEnemyBattleList(enemy);
    ++totalSpawnedCount;
}

void EnemySpawner::SpawnSingleBoss() {
    if (!EnemyPool::Instance) {
        Log::Error("[EnemySpawner] EnemyPool.Instance 为空！无法生成Boss");
        return;
    }
    Vector3 pos = GetSpawnPosition();
    GameObject* boss = EnemyPool::Instance->SpawnBoss(pos, GetFacingRotation(pos, homeCenter));
    if (!boss) return;
    if (gameManager) gameManager->AddToEnemyBattleList(boss);
    ++totalSpawnedCount;
    DebugLog(fmt::format("[EnemySpawner] ⭐ 生成Boss #{}", totalSpawnedCount));
}

// Places minions in a single call with no waits and outside the wave routine, so StopEnemySpawner
// has no hold on them.
void EnemySpawner::SpawnWaveInstant(int count) {
    if (count < 0) count = enemiesPerWave;
    if (count <= 0) {
        Log::Warning("[EnemySpawner] 敌人数量必须大于0");
        return;
    }
    if (!EnemyPool::Instance) {
        Log::Error("[EnemySpawner] EnemyPool.Instance 未找到！");
        return;
    }
    DebugLog(fmt::format("[EnemySpawner] ⚡ 立即生成 {} 个敌人", count));
    for (int i = 0; i < count; ++i) SpawnSingleEnemy();
    DebugLog(fmt::format("[EnemySpawner] ✔ 瞬间生成完成，共 {} 个敌人", count));
}

void EnemySpawner::StopEnemySpawner() {
    if (spawnCoroutine) {
        StopCoroutine(spawnCoroutine);
        spawnCoroutine = RoutineHandle{};
        DebugLog("[EnemySpawner] 生成任务已停止");
    }
}

void EnemySpawner::StopSpawning() {
    StopEnemySpawner();
}

void EnemySpawner::SetSpawnParameters(float interval, int perWave) {
    if (interval < 0.1f) {
        Log::Warning("[EnemySpawner] 间隔时间不能小于0.1秒");
        interval = 0.1f;
    }
    // The wave routine reads the interval at each wait, so a wave already running takes up the new
    // value from its next wait.
    spawnInterval = interval;
    enemiesPerWave = perWave;
    DebugLog(
        fmt::format("[EnemySpawner] 参数已更新 - 间隔: {}秒, 每波: {}个", spawnInterval, enemiesPerWave));
}

void EnemySpawner::SetSpawnRadius(float radius) {
    if (radius < 5.0f) {
        Log::Warning("[EnemySpawner] 生成半径不能小于5米");
        radius = 5.0f;
    }
    spawnRadius = radius;
    DebugLog(fmt::format("[EnemySpawner] 生成半径已更新为: {}米", spawnRadius));
}

// Clears only the running total of spawned enemies; waves do not reset it, and the wave counters
// are left alone.
void EnemySpawner::ResetStatistics() {
    totalSpawnedCount = 0;
    DebugLog("[EnemySpawner] 统计数据已重置");
}

void EnemySpawner::TestSpawn() {
    DebugLog("[EnemySpawner] 🧪 执行测试生成");
    SpawnWaveWithInterval(enemiesPerWave, 0);
}
