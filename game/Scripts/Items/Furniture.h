#pragma once
// A furniture reward prop of the morning: it jumps out to the ground, rests, then flies into the
// player while shrinking to nothing, and is gone.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

class Furniture : public engine::Component {
  public:
    static constexpr float kRestSeconds = 6.0f;  // from the jump's start until the flight

    float groundY = 4.71f;
    engine::Vector2 randomRadiusRange{1.5f, 3.5f};
    float jumpPower = 6.0f;
    float duration = 1.25f;
    engine::Ease ease = engine::Ease::OutQuad;
    float flyDuration = 3.0f;
    engine::Ref<engine::Transform> playerTransform;

    void Start() override;
    void Update() override;

    // Records the target when one is given and starts the wait before the flight.
    void PlayFlyToPlayer(engine::Transform* target);
    bool IsFlying() const { return isFlying; }

  private:
    bool isFlying = false;
    float remainFlyTime = 0.0f;
    engine::Vector3 startScale{};

    engine::Routine FlyRoutine();
};
