#pragma once
// A meal: the food handed over by the item panel's "吃掉" is held at the girl's mouth and eaten bite
// by bite through the eat panel, each bite adding its hunger, until it is used up or thrown away.
#include "engine/object.h"
#include "engine/ref.h"

class Food;
class FoodDataScriptableObject;
class PlayerScriptableObject;
class PlayerState;

class EatingControl : public engine::Component {
  public:
    PlayerScriptableObject* playerData = nullptr;  // the actor's; assets live for the process
    engine::Ref<engine::Transform> eatPosition;    // the mouth
    FoodDataScriptableObject* eatItemTemplate = nullptr;
    engine::Ref<Food> currentFood;
    engine::Ref<PlayerState> playerState;

    void Awake() override;
    void OnDestroy() override;

    // The eat command: starts a meal with the object.
    void OnEatingTransfrom(engine::GameObject* item);
    // One bite (the eat button).
    void OnEatingAddMyHunger();
    // The throw-away button.
    void OnEatingOverAddMyHunger();
    void EatingOver();
    void OnEatItemAddHunger();
    void UpdateHungerUI();
    void OnDropItem();
};
