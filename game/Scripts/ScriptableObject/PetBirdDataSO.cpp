/*
 * Reads the fly-time range from JSON after the base item's fields, and starts each new record with
 * it, in the scene InScene::野外.
 */
#include "ScriptableObject/PetBirdDataSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"

std::unique_ptr<PetBirdData> PetBirdDataSO::GetPetBirdData() const {
    auto data = std::make_unique<PetBirdData>();
    data->InitData(minFlyTimer, maxFlyTimer, InScene::野外);
    return data;
}

void PetBirdDataSO::FromJson(const nlohmann::json& j) {
    BaseItemScriptableObject::FromJson(j);
    AssetJson::Read(j, "minFlyTimer", minFlyTimer);
    AssetJson::Read(j, "maxFlyTimer", maxFlyTimer);
}
