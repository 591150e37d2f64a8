#pragma once
// A flower of the flower field: carried like any item, but put down it becomes a saved flower of its
// colour made by the flower field where it was put down. It has no health record and takes no damage.
#include <string>

#include "Items/Item.h"

class Plant : public Item {
  public:
    static constexpr const char* kPickUpClip = "item拾取缩放动画";

    std::string flowerColor;      // equals the object name of one saved-flower template
    std::string DropFlowerColor;  // set by the carried-item stack just before the put-down
    float DropFlowerScale = 0.0f;
    bool isWere = false;  // the last put-down lay in the home area

    DataBase* ItemDataBase() override { return nullptr; }
    void Awake() override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override {}

    void SetDropFlowerColor(const std::string& color) { DropFlowerColor = color; }
    void SetDropFlowerScale(float scale) { DropFlowerScale = scale; }
};
