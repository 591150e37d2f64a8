#pragma once
// The player's live data: coins, hunger, attack, speed and the carried items' assets.
// Saved under "playerData" without the carried items and the slot count.
#include <functional>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"
#include "engine/save.h"

class BaseItemScriptableObject;

class PlayerScriptableObject : public ScriptableObject, public engine::ISaveObject {
  public:
    static constexpr const char* kSaveKey = "playerData";
    // The sound ranges of the saved fields, far beyond what play makes of them (speed upgrades stop
    // at kSpeedCap): coins from 0, attack and the hunger maximum from 1, all to kMaxCount, exact as floats;
    // the hunger from 0 to its maximum; the speed from kMinSpeed to kMaxSpeed. A value read outside
    // them keeps the one the asset held.
    static constexpr int kMaxCount = 10'000'000;
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 50.0f;
    // The morning upgrade raises the speed while it lies below this.
    static constexpr float kSpeedCap = 20.0f;

    int currentCoin = 0;
    int currentHunger = 100;
    int playerMaxHunger = 100;
    int currentAttack = 1;
    std::vector<BaseItemScriptableObject*> Inventory;  // oldest first; assets live for the process
    int maxSlots = 5;
    float playerSpeed = 10.0f;

    int CurrentCoin() const { return currentCoin; }
    int CurrentHunger() const { return currentHunger; }
    int PlayerMaxHunger() const { return playerMaxHunger; }
    int CurrentAttack() const { return currentAttack; }
    int MaxSlots() const { return maxSlots; }
    float PlayerSpeed() const { return playerSpeed; }

    bool CanAddPlayerSpeed() const { return playerSpeed < kSpeedCap; }
    // Adds the amount while the speed lies below its cap (which the sum may pass), and saves.
    bool AddPlayerSpeed(float amount);
    // Saving an asset whose saved data was never read first reads it: defaults never replace a save.
    void SavePlayerData();
    void LoadPlayerData();

    void AddCurrentCoin(int amount);
    void RemoveCurrentCoin(int amount);
    void AddBaseAttack(int amount);
    void UpdateStrengthAttack(int amount);

    float GetHungerSliderValue() const;
    void AddHunger(int amount);
    void AddMyHunger(int amount);
    void UpdateHunger(int amount, const std::function<void()>& hungerOverCallback);

    bool AddMyInventory(BaseItemScriptableObject* item);
    bool RemoveMyInventory();
    BaseItemScriptableObject* GetLastItem() const;
    void InventroyEmpty();
    void ClearInventory();

    // The saved form: the five saved fields only.
    nlohmann::json SaveFields() const override;
    void LoadFields(const nlohmann::json& fields) override;
    // The asset's editor values: the saved fields (the slot count is not editor data).
    void FromJson(const nlohmann::json& j) override;

  private:
    bool playerDataLoaded = false;
};
