/*
 * Lets a slider pick an amount of coins and hands it to the player object on confirm. Showing the
 * panel resets the choice and attaches both handlers, the slider handler keeps the number and its
 * text in step, and hiding detaches them.
 */
#include "UI/CoinSliderPanel.h"

#include "Events/GameEvents.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "engine/math.h"
#include "engine/ui.h"

using namespace engine;

void CoinSliderPanel::OnEnable() {
    simpleActor = SimpleActor::Instance;
    // Without a player or her data the range shrinks to 0.
    int coins = simpleActor && simpleActor->playerData ? simpleActor->playerData->currentCoin : 0;
    if (currentCoinText) currentCoinText->SetText("0");
    if (Slider* slider = coinSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(coins));
        // Set without notifying, so the text and currentCoin are reset by hand in this method.
        slider->SetValueWithoutNotify(0.0f);
        sliderListener = slider->onValueChanged.AddListener([this](float v) { OnSliderChanged(v); });
    }
    currentCoin = 0;
    if (confirmButton) confirmListener = confirmButton->onClick.AddListener([this] { OnConfirm(); });
}

// Detached on hiding, so that each confirm press feeds once however often the panel was opened.
void CoinSliderPanel::OnDisable() {
    if (coinSlider) coinSlider->onValueChanged.RemoveListener(sliderListener);
    if (confirmButton) confirmButton->onClick.RemoveListener(confirmListener);
}

void CoinSliderPanel::OnSliderChanged(float value) {
    // The slider moves in fractions, so 12.6 counts as 13 coins.
    currentCoin = Mathf::RoundToInt(value);
    if (currentCoinText) currentCoinText->SetText(std::to_string(currentCoin));
}

void CoinSliderPanel::OnConfirm() {
    SimpleActor* actor = simpleActor.Get();
    // The balance is read again because the slider's range dates from the showing: with 50 chosen
    // and 30 left, only the message goes out.
    if (actor && actor->playerData && actor->playerData->currentCoin >= currentCoin)
        actor->AddExpToCurrentDragon(currentCoin);
    else
        GameEvents::OnShowMessageEvent.Invoke("金币不足");
}

nlohmann::json CoinSliderPanel::DumpState() const {
    return {{"open", gameObject()->activeInHierarchy()},
            {"max", coinSlider ? coinSlider->maxValue() : 0.0f},
            {"value", currentCoin}};
}
