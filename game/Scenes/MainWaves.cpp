// Scene "Main": the night attack's part: the enemy pools and the wave spawner, the food and
// dig-block pools, and the walkable ground that covers the ring and the home.
#include "MainScene.h"
#include "Manager/EnemySpawner.h"
#include "Pool/EnemyPool.h"
#include "Pool/FoodPool.h"
#include "Pool/PoolTransformDes.h"
#include "Pool/UndergroundItemPool.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/navigation.h"
#include "engine/object.h"
#include "engine/physics.h"

using namespace engine;

namespace {

// Walkable half-size round the home: the spawn ring (15 m + 2 m) with room to spare.
constexpr float kWalkableHalfSize = 24.0f;

}  // namespace

MainWavesPart BuildMainWaves(const MainBattlePart& battle) {
    GameAssets::EnsureLoaded();
    Vector3 home = HomeCenter(battle);

    GameObject* ground = GameObject::Create("EnemyWalkableArea");
    ground->transform()->SetPosition(home);
    ground->AddComponent<NavMeshSurface>()->size =
        Vector2{2.0f * kWalkableHalfSize, 2.0f * kWalkableHalfSize};

    GameObject* enemyPoolObject = GameObject::Create("EnemyPool");
    enemyPoolObject->AddComponent<EnemyPool>()->enemyListSO = &GameAssets::EnemyList();

    GameObject* spawnerObject = GameObject::Create("EnemySpawner");
    spawnerObject->AddComponent<EnemySpawner>()->homeCenter = home;

    GameObject* foodPoolObject = GameObject::Create("FoodPool");
    auto* foodPool = foodPoolObject->AddComponent<FoodPool>();
    foodPool->food = {"宠物鸟", "苹果", "蘑菇"};

    GameObject* blockPoolObject = GameObject::Create("UndergroundItemPool");
    blockPoolObject->AddComponent<UndergroundItemPool>()->UndergroundItem = &GameAssets::WallList();
    // Carryables restored under the block pool's object from an earlier run are cleared at start.
    blockPoolObject->AddComponent<PoolTransformDes>();
    return {foodPool};
}
