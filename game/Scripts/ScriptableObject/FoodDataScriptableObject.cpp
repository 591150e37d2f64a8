/*
 * Loads a food kind's bite range and makes new FoodData from it on each call, passing 野外 as the
 * scene.
 */
#include "ScriptableObject/FoodDataScriptableObject.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"

std::unique_ptr<FoodData> FoodDataScriptableObject::GetFoodData() const {
    auto data = std::make_unique<FoodData>();
    data->InitData(minEatCount, maxEatCount, InScene::野外);
    return data;
}

void FoodDataScriptableObject::FromJson(const nlohmann::json& j) {
    // This override replaces the base reading, so itemName and description load only through this
    // call.
    BaseItemScriptableObject::FromJson(j);
    AssetJson::Read(j, "minEatCount", minEatCount);
    AssetJson::Read(j, "maxEatCount", maxEatCount);
}
