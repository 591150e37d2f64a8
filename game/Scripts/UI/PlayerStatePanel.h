#pragma once
// The HUD status bars; does nothing yet: no bar or number is shown. These are the members the home
// and the player actor call.
#include "engine/object.h"

class PlayerStatePanel : public engine::Component {
  public:
    void UpdateHomeSlider(float /*currentValue*/, float /*maxValue*/) {}
    void UpdateCoinNumber(int /*value*/) {}
};
