#pragma once
// On the player's model, beside its animator: the dig animation's event reaches the dig hit here.
#include "engine/object.h"
#include "engine/ref.h"

class DigState;

class PlayerAnimatorEvents : public engine::Component {
  public:
    engine::Ref<DigState> digState;

    void OnDigAnimEvent();
};
