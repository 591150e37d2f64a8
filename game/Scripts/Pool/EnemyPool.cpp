/*
 * Hands out soldiers and bosses from two separate pools that share one creation path and one
 * placement path. A pool's Get calls back into CreateFromList when it needs a new object, which
 * picks a random template and gives the enemy its home pool. The two spawn methods then pass the
 * object through Place. Awake must have run first, since without a pool they log an error and
 * return null.
 */
#include "Pool/EnemyPool.h"

#include "Items/Enemy.h"
#include "Pool/GamePool.h"
#include "ScriptableObject/EnemyListSO.h"
#include "Tools/AutoSaveUtils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"

using namespace engine;

void EnemyPool::Awake() {
    Instance = this;
    enemyPool = GamePool::Make([this] { return CreateSoldiers(); }, enemyPoolCapacity, enemyPoolMaxCapacity);
    bossPool = GamePool::Make([this] { return CreateBoss(); }, bossPoolCapacity, bossPoolMaxCapacity);
}

void EnemyPool::OnDestroy() {
    // Drop the idle lists first, while every pooled object still exists.
    enemyPool.reset();
    bossPool.reset();
    AutoSaveUtils::DestroyChildrenAndSave(transform());
    if (Instance.Get() == this) Instance.Reset();
}

GameObject* EnemyPool::CreateFromList(bool boss) {
    if (!enemyListSO) {
        Log::Error("[EnemyPool] 敌人列表资源为空，无法创建敌人");
        return nullptr;
    }
    // A missing template list ends in null here, so callers of the spawn and get methods must
    // expect null.
    int count = boss ? enemyListSO->bossCount() : enemyListSO->SoldiersCount();
    if (count <= 0) {
        Log::Error(boss ? "[EnemyPool] Boss列表为空，无法创建Boss"
                        : "[EnemyPool] 小兵列表为空，无法创建小兵");
        return nullptr;
    }
    int index = Random::Range(0, count);
    const Template* tpl = boss ? enemyListSO->GetBoss(index) : enemyListSO->GetSoldiers(index);
    if (!tpl) {
        Log::Error("[EnemyPool] 敌人模板为空，无法创建敌人");
        return nullptr;
    }
    GameObject* go = Instantiate(*tpl, transform());
    // Soldiers and bosses share the Enemy component, so this reference is what tells them apart on
    // their way back. It can be set here because creation first runs on a Get, after Awake has
    // assigned both pools.
    if (Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr)
        enemy->enemyPool = boss ? bossPool : enemyPool;
    return go;
}

GameObject* EnemyPool::CreateSoldiers() {
    return CreateFromList(false);
}
GameObject* EnemyPool::CreateBoss() {
    return CreateFromList(true);
}

GameObject* EnemyPool::Place(GameObject* go, Vector3 position, std::optional<Quaternion> rotation) {
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation.value_or(Quaternion::identity()));
    // Called after position and rotation are set, so the enemy can rely on its final spot in this
    // step, for a new object and a reused one alike.
    if (auto* enemy = go->GetComponent<Enemy>()) enemy->OnSpawnPlaced();
    return go;
}

GameObject* EnemyPool::SpawnEnemy(Vector3 position, std::optional<Quaternion> rotation) {
    if (!enemyPool) {
        Log::Error("[EnemyPool] 小兵对象池未初始化！");
        return nullptr;
    }
    // Taking activates the enemy before it is placed: its enable step runs where it last stood.
    return Place(enemyPool->Get(), position, rotation);
}

GameObject* EnemyPool::SpawnBoss(Vector3 position, std::optional<Quaternion> rotation) {
    if (!bossPool) {
        Log::Error("[EnemyPool] Boss对象池未初始化！");
        return nullptr;
    }
    return Place(bossPool->Get(), position, rotation);
}

// Skips Place: the caller gets the enemy where it last stood, and OnSpawnPlaced is not called.
GameObject* EnemyPool::GetEnemy() {
    return enemyPool ? enemyPool->Get() : nullptr;
}
GameObject* EnemyPool::GetBoss() {
    return bossPool ? bossPool->Get() : nullptr;
}

// Works on the soldier pool alone; a boss belongs to bossPool, which it carries in its own
// enemyPool reference.
void EnemyPool::ReleaseEnemy(GameObject* enemy) {
    if (enemyPool && enemy) enemyPool->Release(enemy);
}
