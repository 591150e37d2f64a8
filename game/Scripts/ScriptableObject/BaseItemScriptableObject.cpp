/*
 * Reads the two text fields that derived item assets load before their own.
 */
#include "ScriptableObject/BaseItemScriptableObject.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"

void BaseItemScriptableObject::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "itemName", itemName);
    AssetJson::Read(j, "description", description);
}
