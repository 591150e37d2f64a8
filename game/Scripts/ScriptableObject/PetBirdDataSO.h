/*
 * Holds a fly-time range that FromJson fills and GetPetBirdData puts into a new record, owned by
 * the caller, on each call.
 */
#pragma once
// The pet bird's asset: its fly-time range.
#include <memory>

#include "Data/PetBirdData.h"
#include "ScriptableObject/BaseItemScriptableObject.h"

class PetBirdDataSO : public BaseItemScriptableObject {
  public:
    int minFlyTimer = 0;
    int maxFlyTimer = 0;

    ItemType GetItemType() const override { return ItemType::PetBird; }
    std::unique_ptr<PetBirdData> GetPetBirdData() const;
    void FromJson(const nlohmann::json& j) override;
};
