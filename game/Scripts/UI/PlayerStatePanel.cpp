/*
 * Puts numbers handed to it onto the HUD's bars and texts. Hunger arrives through a global event,
 * subscribed in Awake and removed in OnDestroy because the handler holds this object; home health
 * and coins come by direct call. Each widget is checked before use, so a panel with some of them
 * unset still updates the rest.
 */
#include "UI/PlayerStatePanel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

void PlayerStatePanel::Awake() {
    GameEvents::OnUpdateHungerSliderEvent.Add(this, [this](float value) { UpdateHungerSlider(value); });
    StateDump::Register(this, "hud", [this] {
        return nlohmann::json{{"homeBar", homeSlider ? homeSlider->value() : 0.0f},
                              {"homeText", homeHealthText ? homeHealthText->text() : std::string()},
                              {"hungerBar", hungerSlider ? hungerSlider->value() : 0.0f},
                              {"coinText", coinText ? coinText->text() : std::string()}};
    });
}

void PlayerStatePanel::OnDestroy() {
    GameEvents::OnUpdateHungerSliderEvent.Remove(this);
}

void PlayerStatePanel::UpdateHungerSlider(float value) {
    if (hungerSlider) hungerSlider->SetValue(value);
}

void PlayerStatePanel::UpdateHomeSlider(float currentValue, float maxValue) {
    // A zero maximum would divide by zero: an empty bar instead.
    if (homeSlider) homeSlider->SetValue(maxValue > 0.0f ? currentValue / maxValue : 0.0f);
    // The text shows the raw pair without decimals, so 50 of 200 reads "50/200" beside a bar at
    // 0.25.
    if (homeHealthText) homeHealthText->SetText(fmt::format("{:.0f}/{:.0f}", currentValue, maxValue));
}

void PlayerStatePanel::UpdateCoinNumber(int value) {
    if (coinText) coinText->SetText("森魂：" + std::to_string(value));
}
