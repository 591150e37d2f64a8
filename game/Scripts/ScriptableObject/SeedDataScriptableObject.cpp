/*
 * Reads an egg's growth need and looks from JSON, then serves them: a new seed record for each
 * planting and a texture name picked at random.
 */
#include "ScriptableObject/SeedDataScriptableObject.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/log.h"
#include "engine/random.h"

std::unique_ptr<SeedData> SeedDataScriptableObject::StartPlantingGrowth() const {
    return std::make_unique<SeedData>(true, 0.0f, NeedMaxSeedTimer, false);
}

std::optional<std::string> SeedDataScriptableObject::GetRandomDragonEggTexture() const {
    if (dragonEggTextures.empty()) {
        engine::Log::Error("[SeedDataScriptableObject] 龙蛋贴图数组为空!");
        return std::nullopt;
    }
    // The upper bound is excluded, so two textures give index 0 or 1; the empty list has already
    // returned above.
    return dragonEggTextures[engine::Random::Range(0, static_cast<int>(dragonEggTextures.size()))];
}

void SeedDataScriptableObject::FromJson(const nlohmann::json& j) {
    BaseItemScriptableObject::FromJson(j);
    AssetJson::Read(j, "NeedMaxSeedTimer", NeedMaxSeedTimer);
    AssetJson::Read(j, "dragonEggTextures", dragonEggTextures);
}
