/*
 * Runs a marker between 0 and 1 frame by frame and judges where a click stops it. isMoving gates
 * both the motion and the click, so a second click during the pause after a stop does nothing. A
 * click stores its result, notifies the listeners and starts a delayed restart, which clears that
 * result again. Stopping the bar also switches the component off, which cancels a restart still
 * waiting.
 */
#include "UI/SliderAttackPanel.h"

#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/report.h"
#include "engine/time.h"
#include "engine/ui.h"

using namespace engine;

void SliderAttackPanel::Awake() {
    StateDump::Register(this, "timingBar", [this] {
        return nlohmann::json{{"enabled", enabled()},
                              {"value", Value()},
                              {"moving", isMoving},
                              {"lastCritical", lastIsCritical}};
    });
}

float SliderAttackPanel::Value() const {
    return slider ? slider->value() : value_;
}

void SliderAttackPanel::SetValue(float v) {
    value_ = Mathf::Clamp01(v);
    if (slider) slider->SetValueWithoutNotify(value_);
}

void SliderAttackPanel::ShowSlider(bool show) {
    if (slider) slider->gameObject()->SetActive(show);
}

void SliderAttackPanel::Update() {
    if (!isMoving) return;
    const float step = sliderSpeed * Time::deltaTime;
    // The turn takes effect from the next frame: the frame that reaches an end stops there.
    if (!isReversing) {
        // The end test uses the unclamped sum while the marker is clamped: 0.99 plus a step of
        // 0.05 gives 1.04, shown as 1, and the next frame goes down to 0.95.
        const float v = Value() + step;
        SetValue(v);
        if (v >= 1.0f) isReversing = true;
    } else {
        const float v = Value() - step;
        SetValue(v);
        if (v <= 0.0f) isReversing = false;
    }
}

// Hidden whenever the component is off; a pending restart dies with it.
void SliderAttackPanel::OnDisable() {
    ShowSlider(false);
    StopAllCoroutines();
    restartRoutine = RoutineHandle();
}

void SliderAttackPanel::StartSliderAttack() {
    ShowSlider(true);
    SetValue(0.0f);
    isMoving = true;
    isReversing = false;
}

void SliderAttackPanel::StopSliderAttack() {
    isMoving = false;
    SetValue(0.0f);
    ShowSlider(false);
    // Without this a restart pending from a click would set isMoving again after the stop.
    SetEnabled(false);
}

void SliderAttackPanel::SetOnMusicNightDayChanged(StartStopBattle battle) {
    if (battle == StartStopBattle::开始战斗) {
        StartSliderAttack();
        return;
    }
    ShowSlider(false);
    StopSliderAttack();
}

void SliderAttackPanel::OnMusicNightDayChanged(int index) {
    switch (index) {
        case 1:
            sliderSpeed = 0.92f;
            break;
        case 2:
            sliderSpeed = 0.9f;
            break;
        case 3:
        case 4:
            sliderSpeed = 1.0f;
            break;
        default:
            break;
    }
}

void SliderAttackPanel::OnPlayerClick() {
    if (!isMoving) return;
    isMoving = false;
    const float v = Value();
    // Both ends count as critical. At speed 1 a rising marker is inside the default band from
    // 0.699 s to 0.874 s, a window of 0.175 s.
    lastIsCritical = criticalRangeMin <= v && v <= criticalRangeMax;
    if (lastIsCritical) {
        OnCriticalHit.Invoke();
        if (targetImageAnim) targetImageAnim->Play(kCriticalClip);
    } else {
        OnNormalHit.Invoke();
    }
    // StartSliderAttack can set the marker running while an older restart still waits; that one
    // would cut the new pause short.
    if (restartRoutine) StopCoroutine(restartRoutine);
    restartRoutine = StartCoroutine(RestartLater());
}

Routine SliderAttackPanel::RestartLater() {
    co_await WaitForSeconds(kRestartDelay);
    restartRoutine = RoutineHandle();
    ResetAndRestart();
}

void SliderAttackPanel::ResetAndRestart() {
    lastIsCritical = false;
    SetValue(0.0f);
    isMoving = true;
    isReversing = false;
}
