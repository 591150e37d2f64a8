#pragma once
// The HUD's status bars: the hunger bar, the home-health bar with its text (current/maximum) and
// the coin text "森魂：" followed by the number.
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class PlayerStatePanel : public engine::Component {
  public:
    engine::Ref<engine::Slider> hungerSlider;  // 0 to 1
    engine::Ref<engine::Slider> homeSlider;    // 0 to 1
    engine::Ref<engine::Text> homeHealthText;
    engine::Ref<engine::Text> coinText;

    void Awake() override;
    void OnDestroy() override;

    void UpdateHungerSlider(float value);
    void UpdateHomeSlider(float currentValue, float maxValue);
    void UpdateCoinNumber(int value);
};
