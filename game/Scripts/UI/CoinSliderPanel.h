#pragma once
// The coin panel ("输入金币UI"): the player chooses with a slider how many of her coins to feed to
// the dragon last observed and confirms. It works while shown; each showing starts again at 0 with
// the slider's range set to the coins held at that moment.
#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class SimpleActor;

class CoinSliderPanel : public engine::Component {
  public:
    engine::Ref<SimpleActor> simpleActor;  // taken on every showing
    engine::Ref<engine::Slider> coinSlider;
    engine::Ref<engine::Text> currentCoinText;
    engine::Ref<engine::Button> confirmButton;
    int currentCoin = 0;  // the amount chosen

    void OnEnable() override;
    void OnDisable() override;

    void OnSliderChanged(float value);
    void OnConfirm();

    // For the state dump: shown, the slider's maximum and the amount chosen.
    nlohmann::json DumpState() const;

  private:
    int sliderListener = 0;
    int confirmListener = 0;
};
