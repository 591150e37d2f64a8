#pragma once
// An edible object (fruit dropped by the trees): eaten bite by bite at the girl's mouth. Its record
// counts the bites left; a food that is used up shows its eaten model (a core, a shell). Foods keep
// their record in the auto-save set.
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "Data/FoodData.h"
#include "InterFace/IFoodInteraction.h"
#include "Items/Item.h"
#include "engine/autosave.h"
#include "engine/ref.h"

class Food : public Item, public IFoodInteraction, public engine::ISaveState {
  public:
    static constexpr const char* kEatClip = "item被吃动画";
    static constexpr float kEatenVanishSeconds = 1.0f;

    std::unique_ptr<FoodData> currentFoodData;  // set in the template, replaced by CreateFoodData
    // Entry 0 the whole model, entry 1 the eaten one; further entries are hidden with entry 1.
    std::vector<engine::Ref<engine::GameObject>> itemModles;

    FoodData* CurrentFoodData() const { return currentFoodData.get(); }
    DataBase* ItemDataBase() override { return currentFoodData.get(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Interaction(engine::GameObject* target) override;

    void ResetItemModels();
    void ShowItemModels();
    // IFoodInteraction: held at the mouth, and one bite.
    void EatTransform(engine::Transform* target) override;
    void ItemEating() override;
    // A fresh record from the food asset (bites drawn from its range); nothing for another asset.
    void CreateFoodData();

    bool EatenModelShown() const;

    // Auto-save state: the record, so that a food left lying keeps its bites across scene loads.
    std::string_view SaveStateName() const override { return "Food"; }
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;
};
