#pragma once
// What a struck fruit tree drops: food, or now and then a pet bird (never more than five birds
// about, and a lower chance right after a bird). Objects are made on demand and keep their kind.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"

class FoodPool : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    static inline engine::Ref<FoodPool> Instance;

    // Template names: entry 0 the pet bird, entries 1 and up the foods.
    std::vector<std::string> food;
    std::shared_ptr<GameObjectPool> foodPool;
    int foodpoolCapacity = 8;
    int foodpoolMaxCapacity = 15;
    int consecutiveBirdDrops = 0;
    static constexpr int maxConsecutiveBirds = 1;
    // The bird-or-food draw in [0, 100]; the engine's random stream unless a test injects another.
    std::function<float()> drawPercent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::GameObject* SpawnFood(engine::Vector3 position,
                                  std::optional<engine::Quaternion> rotation = std::nullopt);
    engine::GameObject* GetFood();

    engine::GameObject* CreateFood();

    int CountPetsInScene() const;
    int GetRandomFoodIndex() const;
    // The bird chance of the next creation, in percent.
    float BirdChance() const { return consecutiveBirdDrops >= maxConsecutiveBirds ? 15.0f : 20.0f; }

  private:
    engine::Routine ClearInactiveChildrenAtEndOfFrame();
};
