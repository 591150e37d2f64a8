/*
 * Keeps an egg's planting, growth and maturity state, with accessors that change fields without
 * saving. It inherits InitData unchanged, so the caller's scene is kept.
 */
#pragma once
// A dragon egg's record: growth steps counted towards hatching.
#include "Data/DataBase.h"

class SeedData : public DataBase {
  public:
    // Leaves health at 0 until InitData or FromJson fills it.
    SeedData(bool islanted, float timer, float maxTimer, bool isNewCreate);

    bool isPlanted = false;
    bool isNewCreate = false;
    float currentGrowthTimer = 0.0f;
    float needMaxSeedTimer = 0.0f;
    // Independent of the timer: reaching needMaxSeedTimer does not set it; SetIsMature or a load
    // does.
    bool isMature = false;

    bool IsPlanted() const { return isPlanted; }
    bool IsNewCreate() const { return isNewCreate; }
    float CurrentGrowthTimer() const { return currentGrowthTimer; }
    float NeedMaxSeedTimer() const { return needMaxSeedTimer; }
    bool IsMature() const { return isMature; }

    void SetIsMature(bool mature) { isMature = mature; }
    void SetIsPlanted(bool planted) { isPlanted = planted; }
    void SetIsNewCreate(bool newCreate) { isNewCreate = newCreate; }
    // Has the same effect as SetIsPlanted.
    void SetisPlanted(bool planted) { isPlanted = planted; }
    void UpdateCurrentGrowthTimer(float newTime);
    float GetGrowthProgress() const;            // percentage, not clamped
    float GetGrowthProgressNormalized() const;  // 0 .. 1

    nlohmann::json ToJson() const override;
    void FromJson(const nlohmann::json& j) override;
};
