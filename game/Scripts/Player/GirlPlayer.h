#pragma once
// Marks the girl's model in the world; it has no behaviour of its own.
#include "engine/object.h"

class GirlPlayer : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};
