#pragma once
// An earth block kind: its level decides the health range of a fresh block.
#include <memory>

#include "Data/WallData.h"
#include "Data/WallLevel.h"
#include "ScriptableObject/BaseItemScriptableObject.h"

class WallDataScriptableObject : public BaseItemScriptableObject {
  public:
    WallLevel wallLevel = WallLevel::普通;
    int minHealth = 0;  // overwritten from the level
    int maxHealth = 0;

    int MinHealth() const { return minHealth; }
    int MaxHealth() const { return maxHealth; }
    ItemType GetItemType() const override { return ItemType::Wall; }
    std::unique_ptr<WallData> GetWallData();
    void FromJson(const nlohmann::json& j) override;
};
