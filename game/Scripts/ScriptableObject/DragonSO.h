/*
 * Describes a dragon kind as an item asset: FromJson fills the fields, those absent from the file
 * keep the values given here, and GetDragonData builds runtime data from the health range.
 */
#pragma once
// A dragon kind: its health range and rarity.
#include <memory>

#include "Data/DragonData.h"
#include "Data/DragonType.h"
#include "ScriptableObject/BaseItemScriptableObject.h"

class DragonSO : public BaseItemScriptableObject {
  public:
    int minHealth = 0;
    int maxHealth = 0;
    int attackPower = 0;  // not read by any behaviour
    DragonType dragonType = DragonType::普通;

    int MinHealth() const { return minHealth; }
    int MaxHealth() const { return maxHealth; }
    int AttackPower() const { return attackPower; }
    DragonType GetDragonType() const { return dragonType; }

    ItemType GetItemType() const override { return ItemType::Dragon; }
    // Each call makes a new object that the caller owns.
    std::unique_ptr<DragonData> GetDragonData() const;
    void FromJson(const nlohmann::json& j) override;
};
