// The night wave: day sizes and strength rows, spawn timing, ring placement and facing, stopping.
#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "ScriptableObject/EnemyListSO.h"

using namespace engine;

namespace {

// Checks the night wave from its planned numbers to the objects placed in the scene. The table
// tests call the count and strength functions directly, without a scene; the others first run
// BuildWorld, which links a spawner, a battle manager and, unless told otherwise, a pool of bare
// template objects. A wave started on the spawner draws from that pool, and the results are read
// back from the pool's active children, so a test sees what was really handed out and not just
// what was planned.
struct DayCase {
    int day;
    int minions;
    int bosses;
    int row;
};

class EnemySpawnerTest : public EngineTest {
  protected:
    EnemySpawner* spawner = nullptr;
    EnemyPool* pool = nullptr;
    // The pool is given this object's address, so it belongs to the fixture and not to BuildWorld;
    // a test can still change the lists after the world is built.
    EnemyListSO list;

    static void RegisterPlainTemplates() {
        // Plain stand-ins: the spawner only places what the pool hands out.
        Templates::Register("TestMinion", [] { return GameObject::Create("TestMinion"); });
        Templates::Register("TestBoss", [] { return GameObject::Create("TestBoss"); });
    }

    void BuildWorld(bool withPool = true) {
        RegisterPlainTemplates();
        list.Soldiers = {"TestMinion"};
        list.bossList = {"TestBoss"};
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        if (withPool) {
            pool = GameObject::Create("EnemyPool")->AddComponent<EnemyPool>();
            pool->enemyListSO = &list;
        }
        spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
        spawner->showDebugLog = false;
        Step();  // first-frame calls: the spawner takes the battle manager
    }

    // Enemies handed out by the pool, in the order they were made.
    std::vector<GameObject*> SpawnedEnemies() const {
        // Inactive children are left out, and without a pool the list is empty, so Spawned() gives
        // 0 in that case.
        std::vector<GameObject*> out;
        if (!pool) return out;
        for (Transform* child : pool->transform()->children())
            if (child->gameObject()->activeSelf()) out.push_back(child->gameObject());
        return out;
    }
    int Spawned() const { return static_cast<int>(SpawnedEnemies().size()); }
};

TEST_F(EnemySpawnerTest, DayTableGivesCountsAndStrengthRows) {
    // Day d plans d + 2 minions and reads row d - 1, with d held to 1..21. Day 12 gives 14 and row
    // 11; day 30 gives the same 23 and row 20 as day 21. The two int extremes check that the
    // clamping comes before any arithmetic that could overflow.
    const std::vector<DayCase> cases = {
        {0, 3, 1, 0},
        {-3, 3, 1, 0},
        {1, 3, 1, 0},
        {2, 4, 1, 1},
        {3, 5, 2, 2},
        {4, 6, 2, 3},
        {5, 7, 2, 4},
        {6, 8, 3, 5},
        {7, 9, 3, 6},
        {8, 10, 3, 7},
        {9, 11, 4, 8},
        {10, 12, 4, 9},
        {11, 13, 4, 10},
        {12, 14, 5, 11},
        {13, 15, 5, 12},
        {20, 22, 8, 19},
        {21, 23, 8, 20},
        {30, 23, 8, 20},
        {std::numeric_limits<int>::min(), 3, 1, 0},
        {std::numeric_limits<int>::max(), 23, 8, 20},
    };
    EnemySpawner s;  // the arithmetic needs no scene
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(s.GetEnemyCountForDay(c.day), c.minions);
        EXPECT_EQ(s.GetBossCountForDay(c.day), c.bosses);
        EXPECT_EQ(EnemySpawner::GetSoldierStats(c.day),
                  EnemySpawner::soldierStatsTable[static_cast<size_t>(c.row)]);
        EXPECT_EQ(EnemySpawner::GetBossStats(c.day),
                  EnemySpawner::bossStatsTable[static_cast<size_t>(c.row)]);
    }
    // Boss counts beyond the default cycle, where the single-precision step shows.
    const int bossesDay13to20[] = {5, 6, 6, 6, 7, 7, 7, 8};
    // Index 0 is day 13. Days 14 to 16 give 6, 17 to 19 give 7, and 8 comes only on day 20.
    for (int d = 13; d <= 20; ++d) EXPECT_EQ(s.GetBossCountForDay(d), bossesDay13to20[d - 13]) << d;
}

TEST_F(EnemySpawnerTest, StrengthRowsMatchTheDefaultTable) {
    EXPECT_EQ(EnemySpawner::GetSoldierStats(1), EnemySpawner::EnemyStats(30, 60, 5));
    EXPECT_EQ(EnemySpawner::GetBossStats(1), EnemySpawner::EnemyStats(50, 90, 15));
    EXPECT_EQ(EnemySpawner::GetSoldierStats(12), EnemySpawner::EnemyStats(100, 110, 12));
    EXPECT_EQ(EnemySpawner::GetBossStats(12), EnemySpawner::EnemyStats(300, 350, 50));
    EXPECT_EQ(EnemySpawner::GetSoldierStats(99), EnemySpawner::EnemyStats(180, 200, 20));
    EXPECT_EQ(EnemySpawner::GetBossStats(99), EnemySpawner::EnemyStats(500, 520, 45));
}

TEST_F(EnemySpawnerTest, DayOneSpawnsMinionsThenBossTwoSecondsApart) {
    BuildWorld();
    const double start = Time::time;
    spawner->EnemyStartAttack(1);
    // Three minions and one boss; the total is set inside the call, before a frame has run.
    EXPECT_EQ(spawner->currentWaveTotalCount, 4);
    EXPECT_EQ(Spawned(), 0);  // told before the first spawn
    std::vector<double> spawnTimes;
    int seen = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        Step();
        // A time is noted once per step in which the count grew, so two spawns in one step would
        // leave fewer than the four entries required below.
        if (Spawned() > seen) {
            seen = Spawned();
            spawnTimes.push_back(Time::time - start);
        }
    }
    ASSERT_EQ(spawnTimes.size(), 4u);
    const double expected[] = {1.0, 3.0, 5.0, 7.0};
    // The first spawn comes after 1 s and the rest 2 s apart. The margin is 0.025 s, one and a
    // half frames at 60 a second.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(spawnTimes[i], expected[i], 1.5 / 60.0) << i;
    EXPECT_EQ(SpawnedEnemies()[0]->name(), "TestMinion");
    EXPECT_EQ(SpawnedEnemies()[2]->name(), "TestMinion");
    EXPECT_EQ(SpawnedEnemies()[3]->name(), "TestBoss");
    EXPECT_EQ(spawner->GetTotalSpawnedCount(), 4);
    EXPECT_FALSE(spawner->spawnCoroutine);
}

TEST_F(EnemySpawnerTest, EnemiesStandOnTheRingAndFaceTheHome) {
    BuildWorld();
    spawner->homeCenter = {4.0f, 1.5f, -2.0f};
    // All 40 are placed within the call, so they can be counted without a step.
    spawner->SpawnWaveInstant(40);
    ASSERT_EQ(Spawned(), 40);
    for (GameObject* go : SpawnedEnemies()) {
        Vector3 p = go->transform()->position();
        EXPECT_FLOAT_EQ(p.y, 1.5f);
        float d = Vector3::Distance(p, spawner->homeCenter);
        // The ring runs from 15 to 17 units around the home; the small margin absorbs float
        // rounding.
        EXPECT_GE(d, 15.0f - 1e-3f);
        EXPECT_LE(d, 17.0f + 1e-3f);
        Vector3 toHome = (spawner->homeCenter - p);
        // Height is dropped so that facing is compared on the ground plane, where a dot product of
        // 1 between unit vectors means the same direction.
        toHome.y = 0;
        Vector3 f = go->transform()->forward();
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(f, toHome.normalized()), 1.0f, 1e-4f);
    }
    // With no distance there is no direction to face, and the identity rotation is the agreed
    // answer.
    EXPECT_EQ(EnemySpawner::GetFacingRotation(spawner->homeCenter, spawner->homeCenter),
              Quaternion::identity());
}

TEST_F(EnemySpawnerTest, StopMidWaveKeepsSpawnedEnemiesAndSpawnsNoMore) {
    BuildWorld();
    // Day 12 plans 14 + 5 = 19 enemies, the last due 1 + 18 * 2 = 37 s after the start. The 40 s
    // run after the stop would therefore bring the other 17 if the coroutine were still alive.
    spawner->EnemyStartAttack(12);
    Loop::RunFor(4.0f);  // spawns at 1 s and 3 s
    ASSERT_EQ(Spawned(), 2);
    spawner->StopEnemySpawner();
    EXPECT_FALSE(spawner->spawnCoroutine);
    Loop::RunFor(40.0f);
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(EnemySpawnerTest, RefusalsAndFloors) {
    BuildWorld(/*withPool=*/false);
    LogCapture log;
    spawner->SpawnWaveWithInterval(0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EnemySpawner] 小兵和Boss数量不能同时为0"));
    spawner->SpawnWaveWithInterval(3, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[EnemySpawner] EnemyPool.Instance 未找到！请确保场景中有 EnemyPool 对象"));
    // Neither refusal may leave a coroutine behind.
    EXPECT_FALSE(spawner->spawnCoroutine);
    spawner->SpawnWaveInstant(0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EnemySpawner] 敌人数量必须大于0"));

    // A value below the floor is raised to it, not rejected: 3 becomes 5, and below 0.05 becomes
    // 0.1 while the count of 7 is still taken.
    spawner->SetSpawnRadius(3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EnemySpawner] 生成半径不能小于5米"));
    EXPECT_FLOAT_EQ(spawner->spawnRadius, 5.0f);
    spawner->SetSpawnParameters(0.05f, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EnemySpawner] 间隔时间不能小于0.1秒"));
    EXPECT_FLOAT_EQ(spawner->spawnInterval, 0.1f);
    EXPECT_EQ(spawner->enemiesPerWave, 7);
}

TEST_F(EnemySpawnerTest, AWaveWhosePoolGivesNothingKeepsItsPlannedTotal) {
    BuildWorld();
    // The pool reads the lists through its pointer, so emptying them here leaves it nothing to
    // hand out.
    list.Soldiers.clear();
    list.bossList.clear();
    LogCapture log;  // the pool's refusals
    spawner->EnemyStartAttack(1);
    Loop::RunFor(10.0f);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(spawner->GetTotalSpawnedCount(), 0);
    EXPECT_EQ(spawner->currentWaveTotalCount, 4);
}

TEST_F(EnemySpawnerTest, ASecondSpawnerDestroysItsOwnObject) {
    BuildWorld();
    LogCapture log;
    Ref<GameObject> extra = GameObject::Create("Extra");
    extra->AddComponent<EnemySpawner>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[EnemySpawner] 检测到重复实例，销毁多余对象"));
    // The warning comes while the component is being added; the object itself is gone after a
    // step, and the Ref then tests false.
    Step();
    EXPECT_FALSE(extra);
    EXPECT_EQ(EnemySpawner::Instance.Get(), spawner);
}

}  // namespace
