#pragma once
// Clears leftover carryable objects from under its scene object shortly after the scene starts
// (three frames and 0.3 s), active or not; children without an item stay.
#include "engine/object.h"
#include "engine/routine.h"

class PoolTransformDes : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Routine ClearCarryableChildren();
};
