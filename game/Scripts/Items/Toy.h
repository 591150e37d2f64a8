#pragma once
// A plain carryable object: no record, no sound, never damaged and never sinks away.
#include "Items/Item.h"

class Toy : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }

    void Awake() override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override {}
};
