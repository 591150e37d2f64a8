#pragma once
// One action button's cooldown: a finger down on the button announces the button's name once on a
// process-wide event, then locks the button for `cooldownTime` seconds of game time, counting down on
// its label. Every button carries its own component and its own lock.
#include <string>

#include "Events/Delegate.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/touch.h"
#include "engine/ui.h"

class AttackCooldownSystem : public engine::Component {
  public:
    // The name of every accepted press, from any button.
    static inline Delegate<std::string> OnAnyButtonPressed;
    // (button name, true) when a lock starts, (button name, false) when it ends.
    static inline Delegate<std::string, bool> OnAnyCooldownStateChanged;
    static void ResetStatics() {
        OnAnyButtonPressed.Clear();
        OnAnyCooldownStateChanged.Clear();
    }

    engine::Ref<engine::TouchButton> targetButton;  // the own object's when not set
    std::string buttonName;                         // the object's name, taken when created
    float cooldownTime = 2.0f;
    bool showCooldownText = true;
    std::string cooldownTextFormat = "F1";  // below 1 s: fixed point with this many decimals
    bool showDebugInfo = true;              // not read
    bool isOnCooldown = false;
    engine::Listeners<> OnButtonPressed;  // never raised
    engine::Listeners<> OnCooldownStarted;
    engine::Listeners<> OnCooldownEnded;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnButtonClicked(int buttonIndex);
    void ExecuteButtonAction();
    void StartCooldown();
    void EndCooldown();
    void ForceExecute();
    void SetCooldownTime(float newCooldownTime);
    void ResetCooldown();
    void StartCooldownOnly();
    bool IsOnCooldown() const { return isOnCooldown; }
    // The whole lock length while locked (not the time left), else 0.
    float GetRemainingCooldown() const { return isOnCooldown ? cooldownTime : 0.0f; }
    void SetButtonName(const std::string& newName) { buttonName = newName; }

    // The label text for `remaining` seconds: the whole seconds from 1 up, `cooldownTextFormat` below.
    std::string FormatRemaining(float remaining) const;

  private:
    engine::Routine CooldownCoroutine();
    void SetLabel(const std::string& text);
    void RegisterDump();

    engine::RoutineHandle cooldownCoroutine;
    int listenerId = 0;
    engine::Ref<engine::TouchButton> listenedButton;
};
