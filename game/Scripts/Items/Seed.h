#pragma once
// The dragon egg: thrown out of a broken dig cell, it keeps a look of its own across loads (saved under
// a key of its own). Left in the wild it sinks away after 30 s and gives its slot back to the egg
// generator; planted at home it grows one step a second and hatches into a dragon of a random rarity.
#include <string>
#include <string_view>
#include <vector>

#include "Data/SeedData.h"
#include "Items/Item.h"
#include "engine/autosave.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Renderer;
class Slider;
}  // namespace engine

class Seed : public Item, public engine::ISaveState {
  public:
    static constexpr float kWildSeconds = 30.0f;  // an egg lies longer in the wild than other items
    static constexpr float kDestroyAfterSink = 0.2f;

    engine::Ref<engine::GameObject> sliderGo;  // the progress bar, shown while the egg grows
    engine::Ref<engine::Slider> seedSlider;
    ::SeedData seedData{false, 0.0f, 0.0f, false};
    std::vector<engine::Ref<engine::Renderer>> eggRenderer;  // the shell, whose main texture is the look
    std::string seedUniqueId;                                // save key of the look's index
    engine::RoutineHandle seedCoroutine;
    float dragonEggHeight = 1.51f;

    const ::SeedData& SeedData() const { return seedData; }
    DataBase* ItemDataBase() override { return &seedData; }

    void Awake() override;
    void Start() override;
    engine::Routine DeleteAfterDelay() override;
    void OnDestroy() override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;
    void OnItemDeath() override;

    void OnStartSeedPlanting();
    void StopSeedPlantingTimer();

    void LoadEggTextures();
    void SetRandomTextures();
    void LodadEggState();
    void GetDrageEggState();
    void ShowSeedGrowthStageGos();
    void UpdateProgressBar();
    void SeedMaturity();
    void GetDrageModel();

    // Auto-save state: the record and the look's key.
    std::string_view SaveStateName() const override { return "Seed"; }
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

    bool Growing() const { return seedCoroutine.IsRunning(); }

  private:
    bool slotReturned = false;
    bool madeNewLook = false;

    engine::Routine OnStartSeedPlantingTimer();
    void ApplyLook(int index);
    void ShowProgressBar(bool show);
    // An egg gone for good (sunk, broken, or a hatch that made no dragon) gives its slot back once.
    void ReturnEggSlot();
};
