#include "Player/AttackCooldownSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

void AttackCooldownSystem::Awake() {
    buttonName = gameObject()->name();
    RegisterDump();
}

// One field for all the buttons of a group, owned by their parent so that it lives as long as the
// group; each button registers the same field again.
void AttackCooldownSystem::RegisterDump() {
    Transform* parent = transform()->parent();
    Ref<GameObject> group(parent ? parent->gameObject() : gameObject());
    StateDump::Register(group.Get(), "buttons", [group] {
        nlohmann::json out = nlohmann::json::object();
        if (!group) return out;
        for (auto* b : group->GetComponentsInChildren<AttackCooldownSystem>(true)) {
            TouchButton* control = b->targetButton.Get();
            out[b->buttonName] = {{"cooling", b->isOnCooldown},
                                  {"label", control ? control->labelText() : std::string()}};
        }
        return out;
    });
}

void AttackCooldownSystem::OnEnable() {
    if (!targetButton) targetButton = GetComponent<TouchButton>();
    if (TouchButton* control = targetButton.Get()) {
        listenerId = control->onPointerDown.AddListener([this](int index) { OnButtonClicked(index); });
        listenedButton = control;
    }
    // A lock cut short while the button was disabled or hidden would otherwise never end.
    if (isOnCooldown) EndCooldown();
}

void AttackCooldownSystem::Start() {
    TouchButton* control = targetButton.Get();
    if (!control) {
        Log::Error("[" + buttonName + "冷却系统] 目标按钮未设置！");
        return;
    }
    control->SetActivated(true);
    if (showCooldownText) SetLabel("");
    isOnCooldown = false;
}

void AttackCooldownSystem::OnDisable() {
    if (TouchButton* control = listenedButton.Get()) control->onPointerDown.RemoveListener(listenerId);
    listenedButton.Reset();
    if (cooldownCoroutine) StopCoroutine(cooldownCoroutine);
    cooldownCoroutine = RoutineHandle();
}

void AttackCooldownSystem::OnButtonClicked(int /*buttonIndex*/) {
    if (isOnCooldown) return;
    ExecuteButtonAction();
    StartCooldown();
}

void AttackCooldownSystem::ExecuteButtonAction() {
    OnAnyButtonPressed.Invoke(buttonName);
}

void AttackCooldownSystem::StartCooldown() {
    if (cooldownCoroutine) StopCoroutine(cooldownCoroutine);
    cooldownCoroutine = StartCoroutine(CooldownCoroutine());
}

Routine AttackCooldownSystem::CooldownCoroutine() {
    isOnCooldown = true;
    float remaining = cooldownTime;
    if (TouchButton* control = targetButton.Get()) control->SetActivated(false);
    OnCooldownStarted.Invoke();
    if (!OnAnyCooldownStateChanged.Empty()) OnAnyCooldownStateChanged.Invoke(buttonName, true);
    while (remaining > 0.0f) {
        if (showCooldownText) SetLabel(FormatRemaining(remaining));
        co_await WaitForSeconds(0.1f);
        remaining -= 0.1f;
    }
    EndCooldown();
}

std::string AttackCooldownSystem::FormatRemaining(float remaining) const {
    if (remaining >= 1.0f) return std::to_string(static_cast<int>(remaining));
    // "F<n>": fixed point with n decimals; anything else reads as one decimal.
    std::string_view f = cooldownTextFormat;
    int decimals = 1;
    if (f.size() >= 2 && f.size() <= 3 && (f[0] == 'F' || f[0] == 'f') &&
        std::all_of(f.begin() + 1, f.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        decimals = std::stoi(std::string(f.substr(1)));
    return fmt::format("{:.{}f}", remaining, decimals);
}

void AttackCooldownSystem::EndCooldown() {
    isOnCooldown = false;
    if (showCooldownText) SetLabel("");
    if (TouchButton* control = targetButton.Get()) control->SetActivated(true);
    OnCooldownEnded.Invoke();
    if (!OnAnyCooldownStateChanged.Empty()) OnAnyCooldownStateChanged.Invoke(buttonName, false);
}

void AttackCooldownSystem::ForceExecute() {
    ExecuteButtonAction();
}

void AttackCooldownSystem::SetCooldownTime(float newCooldownTime) {
    cooldownTime = newCooldownTime < 0.1f ? 0.1f : newCooldownTime;
}

void AttackCooldownSystem::ResetCooldown() {
    if (cooldownCoroutine) StopCoroutine(cooldownCoroutine);
    cooldownCoroutine = RoutineHandle();
    EndCooldown();
}

void AttackCooldownSystem::StartCooldownOnly() {
    if (!isOnCooldown) StartCooldown();
}

void AttackCooldownSystem::SetLabel(const std::string& text) {
    if (TouchButton* control = targetButton.Get()) control->SetLabelText(text);
}
