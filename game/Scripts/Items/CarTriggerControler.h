#pragma once
// The ending's bulldozer: what its trigger volume touches is smashed. An item hides its model, the
// player's model is hidden, and touching the home's target object hides the home stump.
#include "engine/object.h"

class CarTriggerControler : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
