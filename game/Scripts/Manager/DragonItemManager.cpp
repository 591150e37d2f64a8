/*
 * Hatches dragons of a random rarity. CreateNewRandomDragon rolls a type from the three chances,
 * fetches that type's model from the dragon list, places it and sets up its data; it returns null
 * if the model or its Dragon component is missing. SetDragonChances replaces the chances the next
 * roll uses.
 */
#include "Manager/DragonItemManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Items/Dragon.h"
#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/DragonSO.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/scene.h"

using namespace engine;

namespace {
nlohmann::json DragonsInScene() {
    nlohmann::json list = nlohmann::json::array();
    for (Dragon* dragon : GameObject::FindObjectsOfType<Dragon>()) {
        const DragonData& d = dragon->DragonDate();
        // Item data of another type, or none, gives an empty kind and name, while the rest of the
        // record is still written.
        auto* so = dynamic_cast<const DragonSO*>(dragon->ItemData());
        Vector3 p = dragon->transform()->position();
        list.push_back({{"kind", so ? DragonTypeName(so->dragonType) : ""},
                        {"name", so ? so->itemName : std::string()},
                        {"level", d.currentLevel},
                        {"experience", d.currentExp},
                        {"health", d.currentHealth},
                        {"maxHealth", d.maxHealth},
                        {"placed", d.isPlaced},
                        {"dead", d.GetIsDead()},
                        {"home", d.inScene == InScene::家园},
                        {"position", nlohmann::json::array({p.x, p.y, p.z})}});
    }
    return list;
}
}  // namespace

void DragonItemManager::Awake() {
    // Assigned without a check, so the manager that woke last is the one in use.
    Instance = this;
    StateDump::Register(this, "dragons", [] { return DragonsInScene(); });
}

// Splits the roll into consecutive bands. With ordinary 70 and rare 20, a roll of 70 is ordinary,
// 71 to 90 is rare and 91 or more is epic. Epic takes whatever is left over, so its own chance is
// not needed here.
DragonType DragonItemManager::DragonTypeForRoll(int r, int ordinary, int rare) {
    if (r <= ordinary) return DragonType::普通;
    if (r <= ordinary + rare) return DragonType::稀有;
    return DragonType::史诗;
}

DragonType DragonItemManager::GetRandomDragonType() const {
    return DragonTypeForRoll(Random::Range(1, 101), ordinaryChance, rareChance);
}

GameObject* DragonItemManager::CreateNewRandomDragon(Vector3 position) {
    const int sum = ordinaryChance + rareChance + epicChance;
    // Only a warning, since a type comes out of any roll: with 60, 20 and 10, epic gets everything
    // above 80.
    if (sum != 100) Log::Warning(fmt::format("[DragonItemManager] 概率总和不等于100! 当前总和: {0}", sum));
    const DragonType type = GetRandomDragonType();
    const Template* tpl = dragonListSo ? dragonListSo->GetDragonModel(type) : nullptr;
    if (!tpl) {
        Log::Error(fmt::format("[DragonItemManager] 无法获取 {0} 类型的龙模型!", DragonTypeName(type)));
        return nullptr;
    }
    // Turned about the vertical axis only, so the dragon faces a random way but stands upright.
    Quaternion yaw = Quaternion::Euler(0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f);
    GameObject* go = Instantiate(*tpl, position, yaw);
    auto* dragon = go->GetComponent<Dragon>();
    if (!dragon) {  // not a dragon: nothing hatched
        Log::Error("[DragonItemManager] 龙模型缺少 Dragon 组件: " + tpl->name);
        // The object is already in the scene, so it has to be removed before reporting failure.
        Destroy(go);
        return nullptr;
    }
    dragon->InitData();
    // Set after InitData so that the home mark stands whatever the setup fills in.
    dragon->SetInScene(InScene::家园);
    return go;
}

void DragonItemManager::SetDragonChances(int ordinary, int rare, int epic) {
    const int sum = ordinary + rare + epic;
    // All or nothing: a set that does not add up to 100 leaves the three old chances in force.
    if (sum != 100) {
        Log::Error(fmt::format("[DragonItemManager] 概率总和必须等于100! 当前: {0}", sum));
        return;
    }
    ordinaryChance = ordinary;
    rareChance = rare;
    epicChance = epic;
    Log::Info(fmt::format("[DragonItemManager] 概率已更新 - 普通: {0}%, 稀有: {1}%, 史诗: {2}%", ordinary,
                          rare, epic));
}

std::string DragonItemManager::GetCurrentChances() const {
    return fmt::format("普通: {0}%, 稀有: {1}%, 史诗: {2}%", ordinaryChance, rareChance, epicChance);
}
