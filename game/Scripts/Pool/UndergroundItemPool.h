#pragma once
// The earth blocks a broken dig cell yields, one pool per block level (0 ordinary, 1 medium,
// 2 advanced). Its object is also where every carryable object waits while idle in any pool.
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"

class WallListSO;

class UndergroundItemPool : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    float ItemForce = 10.0f;
    static inline engine::Ref<UndergroundItemPool> Instance;
    const WallListSO* UndergroundItem = nullptr;
    std::shared_ptr<GameObjectPool> ordinaryPool;
    std::shared_ptr<GameObjectPool> mediumPool;
    std::shared_ptr<GameObjectPool> advancedPool;
    int ItempoolCapacity = 10;
    int ItempoolMaxCapacity = 20;

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* SpawnItem(engine::Vector3 position, int blockLevel);
    engine::GameObject* SpawnItem(engine::Vector3 position,
                                  std::optional<engine::Quaternion> rotation = std::nullopt);
    engine::GameObject* GetItem(int level);
    // 2 advanced, 1 medium, any other value ordinary.
    const std::shared_ptr<GameObjectPool>& GetPoolByLevel(int level) const;
    int GetWallCountByLevel(int level) const;

    engine::GameObject* CreateItemByLevel(int level);

  private:
    static engine::GameObject* ThrowUp(engine::GameObject* go, float force);
};
