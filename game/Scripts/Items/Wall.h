#pragma once
// An earth block dug out of the dig grid. Put down in the home area it becomes a wall, a defence the
// night's enemies strike first, which holds its place once it has come to rest; its record is the
// wall's health, drawn afresh from the block's level every time the object is enabled. Walls keep
// their record in the auto-save set.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Data/WallData.h"
#include "Items/Item.h"
#include "engine/autosave.h"

class VFXItemSO;

class Wall : public Item, public engine::ISaveState {
  public:
    static constexpr const char* kHitClip = "玩家碰撞到我";
    static constexpr int kDebrisEffect = 7;  // the effect list's block debris
    static constexpr float kDebrisRise = 0.6f;
    static constexpr float kRestSpeed = 0.05f;  // m/s: slower than this a wall has come to rest

    std::unique_ptr<::WallData> wallData;
    VFXItemSO* ExplosionItemSO = nullptr;  // the break effect; assets live for the process

    const ::WallData* WallData() const { return wallData.get(); }
    DataBase* ItemDataBase() override { return wallData.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Interaction(engine::GameObject* target) override;
    void Drop(engine::Transform* target) override;
    void PlayAnimators(const std::string& animationName) override;
    void OnITakeDamage(int damage, const std::string& type) override;
    void OnItemDeath() override;

    void CreateWallData();

    // Auto-save state: the record, so that a wall at home stays a wall across scene loads.
    std::string_view SaveStateName() const override { return "Wall"; }
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

    // Every wall in the scene for the state dump: level, health, position, at home.
    static nlohmann::json DumpAll();

  private:
    bool restoredRecord = false;  // the auto-save set gave the record back before the enable step
    bool restedLastStep = false;  // at the previous physics step it lay still
};
