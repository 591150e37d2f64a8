/*
 * Loads a dragon kind and makes new DragonData from its health range, passing 家园 as the scene.
 */
#include "ScriptableObject/DragonSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"

std::unique_ptr<DragonData> DragonSO::GetDragonData() const {
    auto data = std::make_unique<DragonData>();
    data->InitData(minHealth, maxHealth, InScene::家园);
    return data;
}

void DragonSO::FromJson(const nlohmann::json& j) {
    BaseItemScriptableObject::FromJson(j);
    AssetJson::Read(j, "minHealth", minHealth);
    AssetJson::Read(j, "maxHealth", maxHealth);
    AssetJson::Read(j, "attackPower", attackPower);
    // The number is stored without a check against the known rarities.
    AssetJson::ReadEnum(j, "dragonType", dragonType);
}
