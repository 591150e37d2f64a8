// The night enemy: choosing and re-choosing targets, striking, damage and death, clean-up and reuse.
#include <string>
#include <vector>

#include "EnemyTemplates.h"
#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "InterFace/IItemTakeDamage.h"
#include "Items/Enemy.h"
#include "Items/ItemShattered.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Pool/EnemyPool.h"
#include "ScriptableObject/EnemyListSO.h"
#include "engine/animation.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// A defender with a health count that records the blows it takes.
class Defender : public Component, public IItemTakeDamage {
  public:
    int health = 1000;
    int hits = 0;
    int lastDamage = 0;
    // Strikes may carry an empty type, so the starting value differs from it and shows whether a
    // blow has arrived.
    std::string lastType = "unset";
    void OnITakeDamage(int damage, const std::string& type) override {
        ++hits;
        lastDamage = damage;
        lastType = type;
        // Health may go below zero, which OnDeath counts as dead just like zero.
        health -= damage;
    }
    bool OnDeath() override { return health <= 0; }
};

class EnemyTest : public EngineTest {
  protected:
    GameManager* manager = nullptr;
    EnemyPool* pool = nullptr;
    EnemyListSO list;
    std::vector<std::string> sounds;

    // Also called by hand in the priority test, after each world reset, so whatever a scene needs
    // must be built here and not in the constructor.
    void SetUp() override {
        EngineTest::SetUp();
        // The ground must hold the pool at (50, 0, 50) as well as the farthest defender, at (40,
        // 0, 40).
        NavMesh::AddArea(NavMeshArea::Rectangle(Vector3{0, 0, 0}, Vector2{120, 120}));
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject* poolObject = GameObject::Create("EnemyPool");
        // Far from the fight, so that a search made before placing would choose differently.
        poolObject->transform()->SetPosition(Vector3{50, 0, 50});
        pool = poolObject->AddComponent<EnemyPool>();
        list.Soldiers = {EnemyTemplates::kMinion};
        list.bossList = {EnemyTemplates::kBoss};
        pool->enemyListSO = &list;
        // The fixture's address is the key of this handler, and Remove(this) takes it off again.
        GameEvents::OnPlayerEffectEvent.AddStatic(this,
                                                  [this](std::string s) { sounds.push_back(std::move(s)); });
    }
    // Puts a defender into the battle manager's list, where enemies find their targets. Call order
    // is list order, which settles ties in distance. With damageable false the object can be
    // targeted but has nothing to receive a blow.
    GameObject* AddDefender(const char* tag, Vector3 pos, int health = 1000, bool damageable = true) {
        GameObject* go = GameObject::Create(std::string(tag) + "Target");
        go->SetTag(tag);
        go->transform()->SetPosition(pos);
        if (damageable) go->AddComponent<Defender>()->health = health;
        manager->PlayerItemGameObjects.emplace_back(go);
        return go;
    }

    // The enemy has already searched for a target when this returns, so defenders must be added,
    // killed or switched off beforehand to affect the first choice.
    Enemy* Spawn(Vector3 pos, bool boss = false) {
        GameObject* go = boss ? pool->SpawnBoss(pos) : pool->SpawnEnemy(pos);
        manager->AddToEnemyBattleList(go);
        return go->GetComponent<Enemy>();
    }

    int CountSounds(const std::string& prefix) const {
        int n = 0;
        // Tests for a prefix, since strike sounds end in a varying number.
        for (auto& s : sounds) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

struct PriorityCase {
    const char* name;
    std::vector<std::pair<const char*, Vector3>> defenders;
    std::vector<int> dead;      // indices of defenders already dead
    std::vector<int> inactive;  // indices of defenders switched off
    int expected;               // index of the chosen defender, -1 for none
};

TEST_F(EnemyTest, FirstTargetFollowsPriorityThenDistanceFromTheSpawnPoint) {
    // In the second case the walls are about 57 and 4 units from the spawn point, but the first is
    // only about 14 from the pool at (50, 0, 50). Choosing index 1 proves that the search starts
    // from where the enemy was placed and not from the pool.
    const std::vector<PriorityCase> cases = {
        {"wall before nearer dragon and home",
         {{"Wall", {10, 0, 0}}, {"Dragon", {2, 0, 0}}, {"Home", {1, 0, 0}}},
         {},
         {},
         0},
        {"nearest wall from the spawn point", {{"Wall", {40, 0, 40}}, {"Wall", {4, 0, 0}}}, {}, {}, 1},
        {"dragon before home", {{"Home", {1, 0, 0}}, {"Dragon", {5, 0, 0}}}, {}, {}, 1},
        {"home alone", {{"Home", {3, 0, 3}}}, {}, {}, 0},
        {"equal distance keeps list order", {{"Wall", {0, 0, 5}}, {"Wall", {5, 0, 0}}}, {}, {}, 0},
        {"dead wall skipped", {{"Wall", {2, 0, 0}}, {"Dragon", {6, 0, 0}}}, {0}, {}, 1},
        {"inactive wall skipped", {{"Wall", {2, 0, 0}}, {"Home", {6, 0, 0}}}, {}, {0}, 1},
        {"other tags ignored", {{"Player", {1, 0, 0}}}, {}, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty defender list and a new pool, so the world is dropped and built
        // again.
        Loop::ResetWorld();
        SetUp();
        std::vector<GameObject*> defenders;
        for (auto& [tag, pos] : c.defenders) defenders.push_back(AddDefender(tag, pos));
        // Health is set directly, without a blow, so the search has only OnDeath to tell it that
        // this defender is out.
        for (int i : c.dead) defenders[static_cast<size_t>(i)]->GetComponent<Defender>()->health = 0;
        for (int i : c.inactive) defenders[static_cast<size_t>(i)]->SetActive(false);
        Enemy* enemy = Spawn({0, 0, 0});
        GameObject* expected = c.expected < 0 ? nullptr : defenders[static_cast<size_t>(c.expected)];
        EXPECT_EQ(enemy->currentTarget.Get(), expected);
        // The next pass subscribes again in SetUp, so this pass's handler is taken off first.
        GameEvents::OnPlayerEffectEvent.Remove(this);
    }
}

TEST_F(EnemyTest, AWallListedLaterTakesOverAtTheNextRefresh) {
    AddDefender("Dragon", {8, 0, 0});
    Enemy* enemy = Spawn({0, 0, 0});
    ASSERT_TRUE(enemy->currentTarget);
    EXPECT_TRUE(enemy->currentTarget->CompareTag("Dragon"));
    // The wall is as far from the spawn point as the dragon, 8 units, so only its higher priority
    // can win it the switch.
    GameObject* wall = AddDefender("Wall", {-8, 0, 0});
    LogCapture log;
    Loop::RunFor(1.5f);
    EXPECT_TRUE(enemy->currentTarget->CompareTag("Dragon"));  // not before the 2-s refresh
    // This brings the time to 2.2 s, just past the refresh.
    Loop::RunFor(0.7f);
    EXPECT_EQ(enemy->currentTarget.Get(), wall);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Enemy] 发现更高优先级目标：Wall，切换攻击目标"));
}

TEST_F(EnemyTest, MarchesToTheHomeAndStrikesWithTheDaysDamage) {
    GameObject* home = AddDefender("Home", {0, 0, 0});
    Enemy* enemy = Spawn({10, 0, 0});
    // Strength row 1 for soldiers is 30, 60, 5, and its last number is the damage.
    EXPECT_EQ(enemy->attackDamage, 5);  // day 1 without a clock
    Loop::RunFor(8.0f);
    auto* d = home->GetComponent<Defender>();
    EXPECT_GT(d->hits, 0);
    EXPECT_EQ(d->lastDamage, 5);
    // The blow carries an empty type, which replaced the recorder's "unset".
    EXPECT_EQ(d->lastType, "");
    EXPECT_LE(Vector3::Distance(enemy->transform()->position(), home->transform()->position()),
              enemy->attackRange);
    // One sound for each blow that landed, no more and no fewer.
    EXPECT_EQ(CountSounds("敌人攻击"), d->hits);
    for (auto& s : sounds)
        if (s.rfind("敌人攻击", 0) == 0) {
            // The prefix is cut by its length in bytes, which suits substr even though the
            // characters take several bytes each; the rest is a number from 1 to 4.
            int n = std::stoi(s.substr(std::string("敌人攻击").size()));
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 4);
        }
}

TEST_F(EnemyTest, ADefenderKilledByAStrikeIsDroppedAtOnce) {
    // Health equals one day-1 strike of 5, so the first blow kills.
    GameObject* wall = AddDefender("Wall", {1, 0, 0}, /*health=*/5);
    Enemy* enemy = Spawn({0, 0, 0});
    // Stops in the very step of the first blow, so the check below sees the target dropped in that
    // step and not at a later refresh. The limit of 600 steps keeps a missing strike from hanging
    // the test.
    for (int i = 0; i < 600 && wall->GetComponent<Defender>()->hits == 0; ++i) Step();
    ASSERT_EQ(wall->GetComponent<Defender>()->hits, 1);
    EXPECT_FALSE(enemy->currentTarget);
}

TEST_F(EnemyTest, ATargetWithoutTheDamageInterfaceIsApproachedButNeverHit) {
    AddDefender("Home", {1, 0, 0}, 1000, /*damageable=*/false);
    Enemy* enemy = Spawn({0, 0, 0});
    Loop::RunFor(6.0f);
    // The enemy still enters its attacking state; it is the missing strike sound that shows no
    // blow was dealt.
    EXPECT_EQ(enemy->currentState, Enemy::EnemyState::Attacking);
    EXPECT_EQ(CountSounds("敌人攻击"), 0);
}

TEST_F(EnemyTest, WithNothingListedAnEnemyWaitsIdle) {
    Enemy* enemy = Spawn({0, 0, 0});
    Loop::RunFor(3.0f);
    EXPECT_FALSE(enemy->currentTarget);
    // The enemy keeps searching instead of settling in a final state, so a defender listed later
    // can still be found.
    EXPECT_EQ(enemy->currentState, Enemy::EnemyState::SearchTarget);
    EXPECT_EQ(enemy->animator->currentState(), "Idle");
}

struct StatsCase {
    const char* type;
    int day;  // 0: no clock in the scene
    EnemySpawner::EnemyStats row;
    bool warns;
};

TEST_F(EnemyTest, StatsComeFromTheDaysRowByType) {
    // Day 30 falls back to the last row, that of day 21. An unknown type fights with the soldiers'
    // row of its day and logs a warning.
    const std::vector<StatsCase> cases = {
        {"Soldiers", 0, EnemySpawner::GetSoldierStats(1), false},
        {"Boss", 0, EnemySpawner::GetBossStats(1), false},
        {"Goblin", 0, EnemySpawner::GetSoldierStats(1), true},
        {"Soldiers", 12, EnemySpawner::GetSoldierStats(12), false},
        {"Boss", 12, EnemySpawner::GetBossStats(12), false},
        {"Boss", 30, EnemySpawner::GetBossStats(21), false},
        {"Goblin", 7, EnemySpawner::GetSoldierStats(7), true},
    };
    GameObject* go = pool->SpawnEnemy({0, 0, 0});
    Enemy* enemy = go->GetComponent<Enemy>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " day " + std::to_string(c.day));
        // Declared outside the condition so that the clock can be removed at the end of the case.
        Ref<GameObject> clockObject;
        if (c.day > 0) {
            clockObject = GameObject::Create("Clock");
            clockObject->AddComponent<SeasonTimeSystem>()->currentDay = c.day;
        }
        go->SetActive(false);
        enemy->enemyType = c.type;
        LogCapture log;
        // Stats are taken anew at each activation and health is drawn at random, so twenty rounds
        // test the range and not one lucky value.
        for (int i = 0; i < 20; ++i) {
            go->SetActive(false);
            go->SetActive(true);
            EXPECT_EQ(enemy->minHealth, c.row.minHealth);
            EXPECT_EQ(enemy->maxHealth, c.row.maxHealth);
            EXPECT_GE(enemy->currentHealth, c.row.minHealth);
            // The upper bound is exclusive: a day-1 soldier has 30 to 59 health, never 60.
            EXPECT_LT(enemy->currentHealth, c.row.maxHealth);
            EXPECT_EQ(enemy->attackDamage, c.row.attackDamage);
        }
        EXPECT_EQ(log.Contains(LogLevel::Warning, "[Enemy] 未知的敌人类型: Goblin，使用默认小兵数值"),
                  c.warns);
        // Removed at once, so the next case does not start with two clocks in the scene.
        if (clockObject) DestroyImmediate(clockObject.Get());
    }
}

TEST_F(EnemyTest, DamageFillsTheBarAgainstSpawnHealthAndDeathHappensOnce) {
    manager->OnWaveStart(5);
    Enemy* enemy = Spawn({0, 0, 0});
    Image* bar = enemy->healthSlider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    // The bar is measured against this drawn health and not against maxHealth. An enemy spawned
    // with 45 shows 35/45, about 0.78, after a blow of 10, where 35/60 would give 0.58.
    const int spawned = enemy->currentHealth;
    enemy->OnITakeDamage(10, "");
    EXPECT_FLOAT_EQ(bar->fillAmount(), static_cast<float>(spawned - 10) / static_cast<float>(spawned));
    // A day-1 soldier has at least 30 health, so a blow of 10 cannot kill it.
    EXPECT_FALSE(enemy->OnDeath());

    enemy->OnITakeDamage(1000, "Player");
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(enemy->OnDeath());
    // The overkill is cut off at zero, so the bar does not go negative either.
    EXPECT_EQ(enemy->currentHealth, 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(enemy->healthCanvas->activeSelf());
    EXPECT_FALSE(manager->HasEnemyInBattle());
    // A blow on a dead enemy must not start a second death; the sound count below would show it.
    enemy->OnITakeDamage(1000, "");
    Step();
    EXPECT_EQ(CountSounds("敌人灭"), 1);
    EXPECT_EQ(enemy->currentState, Enemy::EnemyState::Dead);
}

TEST_F(EnemyTest, ABirdHitPlaysTheBirdStateAndColourButNotTheSquash) {
    Enemy* enemy = Spawn({0, 0, 0});
    // The type string picks the reaction. One point of damage keeps the enemy alive for the
    // second, ordinary hit.
    enemy->OnITakeDamage(1, "鸟");
    EXPECT_EQ(enemy->animator->currentState(), "被鸟攻击");
    EXPECT_TRUE(enemy->hitColorAnimation->IsPlaying("敌人被攻击颜色变化"));
    EXPECT_FALSE(enemy->hitSizeAnimation->isPlaying());
    enemy->OnITakeDamage(1, "");
    EXPECT_TRUE(enemy->hitSizeAnimation->IsPlaying("敌人被攻击缩放"));
}

TEST_F(EnemyTest, AMinionCurlsAfterSixSecondsSinksAndReturnsToItsPool) {
    Enemy* enemy = Spawn({0, 0, 0});
    GameObject* go = enemy->gameObject();
    enemy->OnITakeDamage(1000, "");
    // The collider goes off with the blow itself, not at the end of the death sequence.
    EXPECT_FALSE(enemy->enmeyCollider->enabled());
    Loop::RunFor(5.9f);
    EXPECT_NE(enemy->animator->currentState(), "卷曲");
    // At 6.1 s the curl has begun, and the object stays active until it has sunk; by 9.2 s it is
    // back in the pool.
    Loop::RunFor(0.2f);
    EXPECT_EQ(enemy->animator->currentState(), "卷曲");
    EXPECT_TRUE(go->activeSelf());
    Loop::RunFor(3.1f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(pool->enemyPool->CountInactive(), 1);

    // Reuse: the same object, alive again with a full bar and its collider on.
    GameObject* again = pool->SpawnEnemy({3, 0, 3});
    // The pool had one idle object and must hand that one out, so the checks that follow are about
    // state left over from its death.
    EXPECT_EQ(again, go);
    EXPECT_FALSE(enemy->IsDead());
    EXPECT_TRUE(enemy->enmeyCollider->enabled());
    EXPECT_FLOAT_EQ(enemy->healthSlider->fillAmount(), 1.0f);
    EXPECT_TRUE(enemy->healthCanvas->activeSelf());
    EXPECT_EQ(again->transform()->position(), Vector3(3, 0, 3));
}

TEST_F(EnemyTest, ABossShattersAndIsWholeAgainWhenItReturns) {
    Enemy* boss = Spawn({0, 0, 0}, /*boss=*/true);
    ASSERT_TRUE(boss->itemShattered);
    ItemShattered* shatter = boss->itemShattered.Get();
    // Far above any boss row's health, so one blow is enough.
    boss->OnITakeDamage(100000, "");
    Loop::RunFor(1.0f);
    EXPECT_TRUE(shatter->fragmentsRoot);
    EXPECT_FALSE(shatter->enemyMesh->activeSelf());
    // At 9.3 s the boss is back in its own pool. The fragments must be gone and the mesh shown by
    // then, or the next boss from this object would appear broken.
    Loop::RunFor(8.3f);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    EXPECT_FALSE(shatter->fragmentsRoot);
    EXPECT_TRUE(shatter->enemyMesh->activeSelf());
    EXPECT_EQ(pool->bossPool->CountInactive(), 1);
}

TEST_F(EnemyTest, GameOverSendsAnEnemyBackWithoutSoulsOrSounds) {
    AddDefender("Home", {5, 0, 0});
    Enemy* enemy = Spawn({0, 0, 0});
    Loop::RunFor(0.5f);
    // Only sounds made after the game over count.
    sounds.clear();
    enemy->OnGameOver();
    EXPECT_TRUE(enemy->IsDead());
    // No step has run since the call, so the return to the pool is immediate and skips the timed
    // death sequence.
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(pool->enemyPool->CountInactive(), 1);
    Loop::RunFor(2.0f);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
