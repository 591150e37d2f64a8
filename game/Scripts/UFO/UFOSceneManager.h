#pragma once
// Scene "UFO": the flying saucer's capture scene. The player figure spins inside the saucer to its
// music; the return button shows 5 s after the scene starts and leads back to the world ("Main")
// after the usual 2-s wait.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

class UFOSceneManager : public engine::Component {
  public:
    static constexpr float kButtonDelay = 5.0f;
    static constexpr float kTurnSeconds = 3.0f;  // one whole turn
    static constexpr const char* kMusic = "UFO";

    engine::Ref<engine::Transform> targetPlayer;  // the player figure
    engine::Ref<engine::Button> goHomeBtn;        // hidden at first

    void Awake() override;
    void Start() override;
};
