#pragma once
// The home interior's panel: the sleep button with its label and progress bar, and the leave button
// back to the world. Asleep, the girl lies in bed and cannot walk; the leave button then only clicks.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class HomeJoy;

class HomeUIManager : public engine::Component {
  public:
    static constexpr engine::Vector3 kBedPosition{5.3f, 0.34f, 0.0f};
    static constexpr engine::Vector3 kBedRotation{0.0f, 90.0f, -180.0f};
    static constexpr engine::Vector3 kUpPosition{1.34f, -1.18f, 0.0f};
    static constexpr engine::Vector3 kUpRotation{0.0f, -90.0f, 0.0f};

    engine::Ref<HomeJoy> homeJoy;
    engine::Ref<engine::Slider> slider;
    float sleepDuration = 5.0f;
    engine::Ref<engine::GameObject> sleepBtn;
    engine::Ref<engine::Text> sleepText;
    bool isSleep = false;
    engine::RoutineHandle sliderCoroutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickSleep();
    void OnClickOutside();

  private:
    engine::RoutineHandle toggleCoroutine;  // the last toggle's routine; a newer toggle replaces it
    engine::Routine GoToSleep();
    engine::Routine GetUp();
    engine::Routine FillSlider();
    void PlaceGirl(engine::Vector3 position, engine::Vector3 rotation);
    void ShowBar(bool on);
};
