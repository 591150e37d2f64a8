#pragma once
// A smoothed follow camera: after every frame's updates it glides towards the target plus a fixed
// offset with critically damped smoothing. A zero `offset` keeps the offset the camera was placed at.
#include <limits>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class CameraTargetMove : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    float smoothTime = 0.3f;
    float maxSpeed = std::numeric_limits<float>::infinity();
    engine::Vector3 offset{0.0f, 2.0f, -5.0f};
    engine::Vector3 initialOffset{};
    engine::Vector3 velocity{};
    bool isInitialized = false;
    engine::Vector3 targetLastPosition{};

    void Start() override;
    void LateUpdate() override;
    // Puts the camera on its place at once and stops the glide.
    void ResetCameraPosition();

    // Critically damped approach of `target`, the speed limited to `maxSpeed` (a step of 0 holds still).
    static engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 goal,
                                      engine::Vector3& velocity, float smoothTime, float maxSpeed,
                                      float deltaTime);
};
