#pragma once
// The dragon egg's asset: growth steps to hatch and the egg looks (texture names).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/SeedData.h"
#include "ScriptableObject/BaseItemScriptableObject.h"

class SeedDataScriptableObject : public BaseItemScriptableObject {
  public:
    float NeedMaxSeedTimer = 10.0f;
    std::vector<std::string> dragonEggTextures;

    const std::vector<std::string>& DragonEggTextures() const { return dragonEggTextures; }
    ItemType GetItemType() const override { return ItemType::Seed; }
    std::unique_ptr<SeedData> StartPlantingGrowth() const;
    // None (and an error logged) when there are no looks.
    std::optional<std::string> GetRandomDragonEggTexture() const;
    void FromJson(const nlohmann::json& j) override;
};
