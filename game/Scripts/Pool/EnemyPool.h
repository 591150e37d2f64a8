#pragma once
// The night's minions and bosses, one pool each. Objects are made on demand from the enemy list
// asset and carry a reference to the pool they return to.
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"

class EnemyListSO;

class EnemyPool : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    static inline engine::Ref<EnemyPool> Instance;

    // Shared so that an enemy's back-reference (a weak one) never outlives the pool.
    std::shared_ptr<GameObjectPool> enemyPool;
    std::shared_ptr<GameObjectPool> bossPool;
    const EnemyListSO* enemyListSO = nullptr;
    int enemyPoolCapacity = 10;
    int enemyPoolMaxCapacity = 20;
    int bossPoolCapacity = 5;
    int bossPoolMaxCapacity = 10;

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* SpawnEnemy(engine::Vector3 position,
                                   std::optional<engine::Quaternion> rotation = std::nullopt);
    engine::GameObject* SpawnBoss(engine::Vector3 position,
                                  std::optional<engine::Quaternion> rotation = std::nullopt);
    engine::GameObject* GetEnemy();
    engine::GameObject* GetBoss();
    void ReleaseEnemy(engine::GameObject* enemy);

    engine::GameObject* CreateSoldiers();
    engine::GameObject* CreateBoss();

  private:
    engine::GameObject* CreateFromList(bool boss);
    static engine::GameObject* Place(engine::GameObject* go, engine::Vector3 position,
                                     std::optional<engine::Quaternion> rotation);
};
