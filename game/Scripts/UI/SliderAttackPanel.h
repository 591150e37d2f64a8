#pragma once
// The critical timing bar of the night battle, on the object kObjectName. Its marker (the slider's
// value) runs back and forth between 0 and 1 all through the battle; the player's battle attack stops
// it, and a stop inside the critical band makes the orb's next shot critical. 0.3 s after a stop the
// marker starts again from 0.
#include "Events/Delegate.h"
#include "Events/StartStopBattle.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
class Image;
class Slider;
}  // namespace engine

class SliderAttackPanel : public engine::Component {
  public:
    // The bar's object, by whose name the battle manager finds it when no one handed it the bar.
    static constexpr const char* kObjectName = "暴力攻击检测";
    static constexpr float kRestartDelay = 0.3f;
    static constexpr const char* kCriticalClip = "暴击后的图标放大";

    engine::Ref<engine::Slider> slider;  // range 0 to 1; its value is the marker
    engine::Ref<engine::Image> target;   // not read
    float sliderSpeed = 1.0f;            // slider units per second of game time
    float criticalRangeMin = 0.699f;
    float criticalRangeMax = 0.874f;
    bool isMoving = false;
    bool isReversing = false;
    bool lastIsCritical = false;  // the last stop's result, read by the orb
    Delegate<> OnCriticalHit;
    Delegate<> OnNormalHit;
    engine::Ref<engine::Animation> targetImageAnim;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void StartSliderAttack();
    void StopSliderAttack();
    // Nothing to do with the music: 开始战斗 starts the bar; anything else hides and stops it.
    void SetOnMusicNightDayChanged(StartStopBattle battle);
    // Sets the marker's speed by the night track's number (1 to 4); other numbers leave it.
    void OnMusicNightDayChanged(int index);
    void SetMusicSliderSpeed(float speed) { sliderSpeed = speed; }
    // The player's stop: only while the marker runs.
    void OnPlayerClick();
    void ResetAndRestart();
    bool GetLastCriticalResult() const { return lastIsCritical; }
    // Kept for scene bindings; subscribed nowhere.
    void OnStartTheBattleEvent(StartStopBattle /*battle*/) {}

    // The marker's position: the slider's value, or the bar's own when it has no slider.
    float Value() const;

  private:
    float value_ = 0.0f;
    engine::RoutineHandle restartRoutine;

    void SetValue(float v);
    void ShowSlider(bool show);
    engine::Routine RestartLater();
};
