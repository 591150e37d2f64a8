/*
 * Builds a block's health record from its level: JSON chooses the level, and the table supplies
 * the bounds.
 */
#include "ScriptableObject/WallDataScriptableObject.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"

namespace {
struct HealthRange {
    int min, max;
};
// Health by level; the draw excludes the upper bound.
constexpr HealthRange kWallHealth[] = {{20, 25}, {25, 80}, {100, 160}};
}  // namespace

std::unique_ptr<WallData> WallDataScriptableObject::GetWallData() {
    int level = static_cast<int>(wallLevel);
    // Keeps the table index valid; another level leaves the bounds as they are. Level 1 sets 25
    // and 80, a health of 25 to 79.
    if (level >= 0 && level <= 2) {
        minHealth = kWallHealth[level].min;
        maxHealth = kWallHealth[level].max;
    }
    auto data = std::make_unique<WallData>();
    data->InitData(minHealth, maxHealth, InScene::野外);
    return data;
}

void WallDataScriptableObject::FromJson(const nlohmann::json& j) {
    BaseItemScriptableObject::FromJson(j);
    AssetJson::ReadEnum(j, "wallLevel", wallLevel);
}
