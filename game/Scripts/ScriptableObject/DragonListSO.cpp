/*
 * Loads three lists of template names and, for a given rarity, draws one name and resolves it at
 * that moment.
 */
#include "ScriptableObject/DragonListSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/random.h"
#include "engine/scene.h"

const engine::Template* DragonListSO::GetDragonModel(DragonType dragonType) const {
    // Stays null for a value outside the three rarities, which ReadEnum can store.
    const std::vector<std::string>* list = nullptr;
    switch (dragonType) {
        case DragonType::普通:
            list = &OrdinaryDragonList;
            break;
        case DragonType::稀有:
            list = &RareDragonList;
            break;
        case DragonType::史诗:
            list = &EpicDragonList;
            break;
    }
    // With three names the draw must give 0 to 2; an empty list has no index to draw and leaves
    // first.
    if (!list || list->empty()) return nullptr;
    return engine::Templates::Find((*list)[engine::Random::Range(0, static_cast<int>(list->size()))]);
}

void DragonListSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "OrdinaryDragonList", OrdinaryDragonList);
    AssetJson::Read(j, "RareDragonList", RareDragonList);
    AssetJson::Read(j, "EpicDragonList", EpicDragonList);
}
