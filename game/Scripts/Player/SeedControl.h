#pragma once
// Plants an observed dragon egg (which plants itself only at home, with its own messages).
#include "engine/object.h"

class SeedControl : public engine::Component {
  public:
    void OnSeedPlanting(engine::GameObject* seed);
};
