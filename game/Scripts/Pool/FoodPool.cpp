/*
 * Decides at creation time whether a drop is a bird or food, and prepares its data each time it is
 * spawned. CreateFood runs inside the pool's Get, so the bird chance and its counter move only
 * when a new object is made, not when an idle one is reused. SpawnFood then looks at the real item
 * type, fills in its data, shows a first-time tip, places the object and makes it fall.
 */
#include "Pool/FoodPool.h"

#include <fmt/format.h>

#include "Items/Food.h"
#include "Items/Item.h"
#include "Manager/TeachingManager.h"
#include "Pet/PetBird.h"
#include "Pool/GamePool.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"

using namespace engine;

namespace {
// The log text in CreateFood spells out the 5 itself, so a change here has to be made there too.
constexpr int kMaxPetsInScene = 5;

// Shows a first-time tip once per install, gated by its own 0/1 preference.
void ShowFirstTimeTip(const char* flag, const char* tipKey) {
    if (PlayerPrefs::GetInt(flag, 0) != 0) return;
    // Written before the manager is looked up, so a tip skipped for want of a manager still counts
    // as shown.
    PlayerPrefs::SetInt(flag, 1);
    if (TeachingManager::Instance)
        TeachingManager::Instance->ShowTextToTeachingType(tipKey);
    else
        Log::Warning(std::string("[FoodPool] TeachingManager.Instance 为空，跳过提示: ") + tipKey);
}
}  // namespace

void FoodPool::Awake() {
    Instance = this;
    foodPool = GamePool::Make([this] { return CreateFood(); }, foodpoolCapacity, foodpoolMaxCapacity,
                              &GamePool::TakeItem);
}

void FoodPool::Start() {
    StartCoroutine(ClearInactiveChildrenAtEndOfFrame());
}

void FoodPool::OnDestroy() {
    foodPool.reset();
    if (Instance.Get() == this) Instance.Reset();
}

Routine FoodPool::ClearInactiveChildrenAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    GamePool::DestroyInactiveChildren(transform());
}

int FoodPool::CountPetsInScene() const {
    // Counts by tag and not by pool, so a tagged pet that came from elsewhere also uses up the
    // limit.
    return static_cast<int>(GameObject::FindGameObjectsWithTag("Pet").size());
}

int FoodPool::GetRandomFoodIndex() const {
    // Entry 0 is the bird, so a draw among foods needs at least two names. With four names the
    // draw gives 1 to 3.
    if (food.size() < 2) return 0;
    return Random::Range(1, static_cast<int>(food.size()));
}

GameObject* FoodPool::CreateFood() {
    float r = drawPercent ? drawPercent() : Random::Range(0.0f, 100.0f);
    int index = 0;
    // With the counter at 0 the chance is 20, so a draw of 17 makes a bird and raises the counter
    // to 1. The chance is then 15, and another 17 makes food and resets the counter.
    if (r < BirdChance() && !food.empty()) {
        int pets = CountPetsInScene();
        if (pets < kMaxPetsInScene) {
            index = 0;
            ++consecutiveBirdDrops;
        } else {
            index = GetRandomFoodIndex();
            consecutiveBirdDrops = 0;
            Log::Info(fmt::format("[FoodPool] 🍎 小鸟数量已达上限({}/5)，改为掉落食物", pets));
        }
    } else {
        index = GetRandomFoodIndex();
        consecutiveBirdDrops = 0;
    }
    if (food.empty()) return nullptr;
    const Template* tpl = Templates::Find(food[static_cast<size_t>(index)]);
    if (!tpl) {
        Log::Error("[FoodPool] 找不到掉落物模板: " + food[static_cast<size_t>(index)]);
        return nullptr;
    }
    GameObject* go = Instantiate(*tpl, transform());
    if (!go) return nullptr;
    GamePool::MarkPooledItem(go, foodPool);
    go->transform()->SetRotation(Quaternion::Euler(Random::insideUnitSphere() * 360.0f));
    return go;
}

GameObject* FoodPool::GetFood() {
    return foodPool ? foodPool->Get() : nullptr;
}

GameObject* FoodPool::SpawnFood(Vector3 position, std::optional<Quaternion> rotation) {
    if (!foodPool) {
        Log::Error("[FoodPool] 对象池未初始化！");
        return nullptr;
    }
    GameObject* go = foodPool->Get();
    if (!go) return nullptr;
    Item* item = go->GetComponent<Item>();
    if (!item) return nullptr;
    // Checked on the object itself, since a reused one keeps the kind drawn when it was made. Its
    // data is created again on each spawn.
    if (auto* f = dynamic_cast<Food*>(item)) {
        f->CreateFoodData();
        ShowFirstTimeTip("FirstDropFood", "第一次掉落食物");
    }
    if (auto* bird = dynamic_cast<PetBird*>(item)) {
        bird->CreatePetBirdData();
        ShowFirstTimeTip("FirstDropPetBird", "第一次掉落小鸟");
    }
    go->transform()->SetPositionAndRotation(position, rotation.value_or(Quaternion::identity()));
    GamePool::FallWithSpin(go);
    return go;
}
