/*
 * Holds a dragon's combat and growth state on top of the base health fields, with the fixed tables
 * that price and reward its levels. The tables are indexed by currentLevel - 1, so currentLevel
 * must stay at 1 or above wherever they are read. Experience is what remains towards the next
 * level, not a lifetime total.
 */
#pragma once
// A dragon's record: health, level 1 to 5 and the coins fed towards the next level.
#include <array>
#include <functional>

#include "Data/DataBase.h"
#include "engine/math.h"

class DragonData : public DataBase {
  public:
    int currentExp = 0;
    float attackInterval = 3.0f;
    int attackDamage = 1;
    int currentLevel = 1;
    int maxLevel = 5;  // not serialized
    bool isPlaced = false;

    // Four entries for the four steps from level 1 to 5; together they add 250 maximum health.
    static constexpr std::array<int, 4> healthIncreasePerLevel{20, 50, 80, 100};
    static constexpr std::array<int, 4> attackDamageIncreasePerLevel{2, 8, 10, 10};
    // The first four entries are the prices of the steps, 430 coins in all; the fifth caps the
    // coins kept at level 5.
    static constexpr std::array<int, 5> expRequirements{50, 80, 100, 200, 500};

    int CurrentExp() const { return currentExp; }
    float AttackInterval() const { return attackInterval; }
    int AttackDamage() const { return attackDamage; }
    int CurrentLevel() const { return currentLevel; }
    int MaxLevel() const { return maxLevel; }
    bool IsPlaced() const { return isPlaced; }
    static const std::array<int, 5>& ExpRequirements() { return expRequirements; }

    void InitData(int minHealth, int maxHealth, InScene scene) override;

    void SetIsPlaced(bool value) { isPlaced = value; }
    void AddAttackInterval(float value) { attackInterval += value; }
    void AddAttackDamage(int value) { attackDamage = engine::Mathf::AddClamped(attackDamage, value); }
    void UpgradeLevel(const std::function<void()>& action);
    void DoUpgrade();
    void AddExp(int coin);
    void CheckLevelUp();
    float GetLevelProgress() const;
    static int GetRequiredExpForLevel(int level);

    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& j) override;
};
