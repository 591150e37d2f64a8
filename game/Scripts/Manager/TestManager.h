#pragma once
// Developer keys: N starts the next day, G adds 1000 coins. Not placed in the shipped scene.
#include "engine/object.h"

class TestManager : public engine::Component {
  public:
    void Update() override;
};
