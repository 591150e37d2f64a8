#pragma once
// The pet bird's detection volume (switched on only during a battle): tells the bird which enemies
// come near and which leave.
#include "engine/object.h"
#include "engine/ref.h"

class PetBird;

class PetBirdGetEnemyTrigger : public engine::Component {
  public:
    engine::Ref<PetBird> petBird;  // set in the template, else the bird on this object or a parent

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
