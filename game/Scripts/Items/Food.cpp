/*
 * Links a food's record to its visible state. Start shows the eaten model when the record is
 * already dead, and a delayed check then removes the object by looking at that model. Disabling
 * puts models, physics and timers back, so the object can be shown again.
 */
#include "Items/Food.h"

#include "Events/GameEvents.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "Tools/DelayUtils.h"

using namespace engine;

void Food::Awake() {
    Item::Awake();
    InitAniationComponent();
}

void Food::Start() {
    Item::Start();
    if (currentFoodData && currentFoodData->isDead) ShowItemModels();
    // A food that arrives used up shows its core for a moment and is gone.
    DelayUtils::Delay(
        kEatenVanishSeconds,
        [this] {
            // Tests the model rather than the record, so a food whose eaten model came up during
            // the wait goes too.
            if (EatenModelShown()) Destroy(gameObject());
        },
        this);
}

void Food::OnDisable() {
    ResetItemModels();
    StopAllCoroutines();
    StopDeleteTimer();
    ResetItemForPool();
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);  // an open item panel closes
}

void Food::Interaction(GameObject* target) {
    GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

void Food::ResetItemModels() {
    for (size_t i = 0; i < itemModles.size(); ++i)
        if (GameObject* model = itemModles[i].Get()) model->SetActive(i == 0);
}

void Food::ShowItemModels() {
    for (auto& model : itemModles)
        if (model) model->SetActive(false);
    if (itemModles.size() > 1 && itemModles[1]) itemModles[1]->SetActive(true);
}

bool Food::EatenModelShown() const {
    return itemModles.size() > 1 && itemModles[1] && itemModles[1]->activeSelf();
}

void Food::EatTransform(Transform* target) {
    SetItemState(true, target);
    StopDeleteTimer();
}

void Food::ItemEating() {
    PlayAnimations(kEatClip);
    PlayParticleSystem();
}

void Food::CreateFoodData() {
    // Another asset kind, or none, fails the cast and leaves the present record untouched.
    if (auto* asset = dynamic_cast<FoodDataScriptableObject*>(itemData))
        currentFoodData = asset->GetFoodData();
}

nlohmann::json Food::SaveState() const {
    return currentFoodData ? nlohmann::json{{"foodData", currentFoodData->ToJson()}}
                           : nlohmann::json::object();
}

void Food::LoadState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    auto it = state.find("foodData");
    if (it == state.end() || !it->is_object()) return;
    // Loading may come before any record exists, so one is made to read into.
    if (!currentFoodData) currentFoodData = std::make_unique<FoodData>();
    currentFoodData->FromJson(*it);
}
