// Scene "Main" at night: the spawner and the enemy pools are there, the day's wave comes on the
// ring, and killing every planned enemy wins the night and brings day 2.
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "Items/Enemy.h"
#include "Items/Food.h"
#include "MainSceneFixture.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Pet/PetBird.h"
#include "Pool/EnemyPool.h"
#include "Pool/FoodPool.h"
#include "Pool/UndergroundItemPool.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/save.h"

using namespace engine;

using MainWavesScene = MainSceneTest;

TEST_F(MainWavesScene, KillingTheWholeWaveWinsTheNight) {
    ASSERT_TRUE(EnemySpawner::Instance);
    ASSERT_TRUE(EnemyPool::Instance);
    ASSERT_TRUE(FoodPool::Instance);
    ASSERT_TRUE(UndergroundItemPool::Instance);
    ASSERT_TRUE(SeasonTimeSystem::Instance);
    EXPECT_EQ(StateDump::Collect()["enemies"], 0);

    // Until nightfall's battle start, then kill each enemy as it arrives.
    for (int i = 0; i < 60 * 70 && !GameManager::Instance->IsBattleActive(); ++i) Loop::Frame(1.0f / 60.0f);
    ASSERT_TRUE(GameManager::Instance->IsBattleActive());
    int kills = 0;
    int mostAlive = 0;
    for (int i = 0; i < 60 * 30 && GameManager::Instance->IsBattleActive(); ++i) {
        Loop::Frame(1.0f / 60.0f);
        mostAlive = std::max(mostAlive, StateDump::Collect()["enemies"].get<int>());
        for (Enemy* enemy : GameObject::FindObjectsOfType<Enemy>()) {
            Vector3 p = enemy->transform()->position();
            float d = Vector3::Distance({p.x, 0, p.z}, EnemySpawner::Instance->homeCenter);
            if (enemy->IsDead() || d < 10.0f) continue;  // met on the ring, before it gets close
            enemy->OnITakeDamage(10000, "");
            ++kills;
        }
    }
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(mostAlive, 1);
    Loop::RunFor(1.0f);
    EXPECT_FALSE(GameManager::Instance->IsBattleActive());
    EXPECT_EQ(SeasonTimeSystem::Instance->CurrentDay(), 2);
    EXPECT_EQ(StateDump::Collect()["enemies"], 0);
}

// The scene's drop templates carry their item kind, so a tree drop is handed out as food or a bird.
TEST_F(MainWavesScene, TreeDropsComeOutAsFoodOrABird) {
    ASSERT_TRUE(FoodPool::Instance);
    float draw = 50.0f;  // above the bird chance
    FoodPool::Instance->drawPercent = [&draw] { return draw; };

    GameObject* food = FoodPool::Instance->SpawnFood(Vector3{1, 0, 1});
    ASSERT_NE(food, nullptr);
    EXPECT_NE(food->GetComponent<Food>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDropFood"), 1);

    draw = 0.0f;  // below it
    GameObject* bird = FoodPool::Instance->SpawnFood(Vector3{2, 0, 2});
    ASSERT_NE(bird, nullptr);
    EXPECT_NE(bird->GetComponent<PetBird>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDropPetBird"), 1);
}
