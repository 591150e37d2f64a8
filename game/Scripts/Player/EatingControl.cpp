/*
 * Runs one meal at a time around currentFood, which is both the food being eaten and the sign that
 * a meal is on. OnEatingTransfrom sets it and opens the eat panel; the panel's two events then
 * drive a bite or an early end, and a meal ended either way goes through EatingOver, which lets go
 * of the food and closes the panel.
 */
#include "Player/EatingControl.h"

#include "Events/GameEvents.h"
#include "Items/Food.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "UI/EatPanel.h"
#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

void EatingControl::Awake() {
    // Without an actor playerData stays null and UpdateHungerUI sends nothing.
    if (auto* actor = GetComponent<SimpleActor>()) playerData = actor->playerData;
    playerState = GetComponent<PlayerState>();
    EatPanel::OnStartEatAddHunger.Add(this, [this] { OnEatingAddMyHunger(); });
    EatPanel::OnOverEatAddHunger.Add(this, [this] { OnEatingOverAddMyHunger(); });
    StateDump::Register(this, "meal", [this] {
        Food* food = currentFood.Get();
        if (!food) return nlohmann::json{{"food", nullptr}, {"bitesLeft", 0}};
        FoodData* data = food->CurrentFoodData();
        return nlohmann::json{{"food", food->gameObject()->name()},
                              {"bitesLeft", data ? data->currentHealth : 0}};
    });
}

void EatingControl::OnDestroy() {
    EatPanel::OnStartEatAddHunger.Remove(this);
    EatPanel::OnOverEatAddHunger.Remove(this);
}

void EatingControl::OnEatingTransfrom(GameObject* item) {
    if (!item) {
        Log::Warning("尝试与空物品交互");
        return;
    }
    if (currentFood) {
        GameEvents::OnShowMessageEvent.Invoke("当前有正在吃的物品，不能再吃了！");
        return;
    }
    Food* food = item->GetComponent<Food>();
    if (!food) return;
    // Looked at before the food moves: one that cannot be eaten stays where it lies.
    auto* asset = dynamic_cast<FoodDataScriptableObject*>(food->itemData);
    if (!asset) {
        GameEvents::OnShowMessageEvent.Invoke("这个物品不能吃！");
        return;
    }
    food->EatTransform(eatPosition.Get());
    currentFood = food;
    eatItemTemplate = asset;
    GameEvents::OnItemEatPanelOpenedEvnet.Invoke(true);
}

void EatingControl::OnEatingAddMyHunger() {
    Food* food = currentFood.Get();
    FoodData* data = food ? food->CurrentFoodData() : nullptr;
    if (!data) return;
    // The callback can run EatingOver inside this call and empty currentFood, which is why the
    // field is tested again below instead of the local pointer. The bite that ends the meal adds
    // no hunger and skips ItemEating.
    data->GetBeEaten(1, [this] { EatingOver(); });
    if (!currentFood) return;  // the bite after the last one ended the meal
    OnEatItemAddHunger();
    currentFood->ItemEating();
}

void EatingControl::OnEatingOverAddMyHunger() {
    EatingOver();
}

// Called for the last bite and for the throw-away event. ShowItemModels comes before Drop, so food
// marked isDead has its models back when it is let go. The meal's fields are cleared before the
// panel event, so a listener that looks here finds no meal in progress.
void EatingControl::EatingOver() {
    if (Food* food = currentFood.Get()) {
        if (food->CurrentFoodData() && food->CurrentFoodData()->isDead) food->ShowItemModels();
        food->Drop(eatPosition.Get());
    }
    currentFood.Reset();
    eatItemTemplate = nullptr;
    GameEvents::OnItemEatPanelOpenedEvnet.Invoke(false);
}

void EatingControl::OnEatItemAddHunger() {
    Food* food = currentFood.Get();
    FoodData* data = food ? food->CurrentFoodData() : nullptr;
    if (data && playerState) playerState->AddHunger(data->addPlayerHealth);
}

void EatingControl::UpdateHungerUI() {
    if (playerData) GameEvents::OnUpdateHungerSliderEvent.Invoke(playerData->GetHungerSliderValue());
}

// Forgets the meal without dropping the food or closing the panel, unlike EatingOver.
void EatingControl::OnDropItem() {
    currentFood.Reset();
    eatItemTemplate = nullptr;
}
