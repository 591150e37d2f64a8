#pragma once
// A food kind: how many bites a fresh food holds.
#include <memory>

#include "Data/FoodData.h"
#include "ScriptableObject/BaseItemScriptableObject.h"

class FoodDataScriptableObject : public BaseItemScriptableObject {
  public:
    int minEatCount = 3;
    int maxEatCount = 6;

    ItemType GetItemType() const override { return ItemType::Food; }
    std::unique_ptr<FoodData> GetFoodData() const;
    void FromJson(const nlohmann::json& j) override;
};
