#pragma once
// Stub: the HUD status bars. Only the members other classes call so far; its owner fills it in.
#include "engine/object.h"

class PlayerStatePanel : public engine::Component {
  public:
    void UpdateHomeSlider(float /*currentValue*/, float /*maxValue*/) {}
    // The coin text "森魂：" and the number; does nothing yet: the HUD comes later.
    void UpdateCoinNumber(int /*value*/) {}
};
