#pragma once
// Scene "Arm": the mechanical arm's capture scene. Its return button shows 5 s after the scene
// starts and leads back to the world ("Main") after the usual 2-s wait.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

class ArmManager : public engine::Component {
  public:
    static constexpr float kButtonDelay = 5.0f;

    engine::Ref<engine::Button> btnGoHome;  // hidden at first

    void Awake() override;
    void Start() override;
};
