#pragma once
// An effect asset: the effect template, its damage range and its firing rate.
#include <string>

#include "ScriptableObject/ScriptableObject.h"

namespace engine {
struct Template;
}

class VFXItemSO : public ScriptableObject {
  public:
    // The orb's critical shot: its range is the player's upgradable critical damage, kept in the save file.
    static constexpr const char* kCriticalShotName = "玩家的子弹暴击攻击";
    static constexpr const char* kMinKey = "playminFxDamage";
    static constexpr const char* kMaxKey = "playmaxFxDamage";
    // The upgrade raises each end of the critical range by 2 while it lies below its cap.
    static constexpr int kMinDamageCap = 20;
    static constexpr int kMaxDamageCap = 25;
    static constexpr int kAttackPowerStep = 2;

    float attackFrequency = 1.0f;
    std::string vfxItem;  // template name
    int damage = 0;
    int minFxDamage = 0;
    int maxFxDamage = 0;

    float AttackFrequency() const { return attackFrequency; }
    int Damage() const { return damage; }
    int MinFxDamage() const { return minFxDamage; }
    int MaxFxDamage() const { return maxFxDamage; }
    const engine::Template* VfxTemplate() const;

    // Run each time the asset is loaded: the saved critical range, then a fresh damage draw.
    void OnLoad();
    // The daily critical-range upgrade: the range and the damage drawn from it rise by 2 at once
    // (the damage kept inside the new range); the next load draws from the new range again.
    bool AddAttackPower();
    // Whether an end of the range still lies below its cap.
    bool CanAddAttackPower() const { return minFxDamage < kMinDamageCap || maxFxDamage < kMaxDamageCap; }
    void FromJson(const nlohmann::json& j) override;
};
