#pragma once
// The health record every carryable object holds. Kinds reuse the two health fields for their own counters.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Data/InScene.h"

class DataBase {
  public:
    virtual ~DataBase() = default;

    int currentHealth = 0;
    int maxHealth = 0;
    bool isDead = false;
    InScene inScene = InScene::野外;

    int CurrentHealth() const { return currentHealth; }
    int MaxHealth() const { return maxHealth; }
    bool IsDead() const { return isDead; }
    InScene GetInScene() const { return inScene; }

    virtual void InitData(int minHealth, int maxHealth, InScene scene);
    virtual void SetInScene(InScene scene);
    virtual void TakeDamage(int damage, const std::string& type);
    virtual bool GetIsDead() const;
    virtual bool GetIsFullHealth() const;
    virtual void AddHeal(int heal);
    virtual void IncreaseMaxHealth(int amount);
    virtual void FullHeal();

    // The serialized fields, for the component that stores the record (auto-save state, saved scenes).
    // Reading keeps the present value of a field that is missing or of the wrong type (logged).
    virtual nlohmann::json ToJson() const;
    virtual void FromJson(const nlohmann::json& j);
    static constexpr const char* kRecordSource = "[存档记录]";

  protected:
    // The draw shared by every InitData: health in [min, max) from the engine's random stream.
    void DrawHealth(int minHealth, int maxHealth, InScene scene);
};
