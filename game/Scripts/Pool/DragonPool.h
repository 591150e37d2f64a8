#pragma once
// A pool of dragon templates made the same way as the food pool. Nothing takes dragons from it yet;
// it is kept for the scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"

class DragonPool : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    static inline engine::Ref<DragonPool> Instance;
    std::vector<std::string> dragon;  // template names
    std::shared_ptr<GameObjectPool> dragonPool;
    int dragonpoolCapacity = 8;
    int dragonpoolMaxCapacity = 15;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::GameObject* SpawnDragon(engine::Vector3 position,
                                    std::optional<engine::Quaternion> rotation = std::nullopt);
    engine::GameObject* GetDragon();

    engine::GameObject* CreateDragon();

  private:
    engine::Routine ClearInactiveChildrenAtEndOfFrame();
};
