/*
 * Start fixes the offset and snaps the camera into place; LateUpdate then glides it on, carrying
 * `velocity` from frame to frame. Without a target, Start disables the component and
 * `isInitialized` stays false.
 */
#include "Camera/CameraTargetMove.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"

using namespace engine;

Vector3 CameraTargetMove::SmoothDamp(Vector3 current, Vector3 goal, Vector3& vel, float time, float limit,
                                     float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    time = std::max(0.0001f, time);
    float omega = 2.0f / time;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance to `limit * time` is what caps the speed; an infinite limit leaves it
    // whole.
    Vector3 change = Vector3::ClampMagnitude(current - goal, limit * time);
    Vector3 clampedGoal = current - change;
    Vector3 temp = (vel + change * omega) * deltaTime;
    vel = (vel - temp * omega) * decay;
    Vector3 output = clampedGoal + (change + temp) * decay;
    if (Vector3::Dot(goal - current, output - goal) > 0.0f) {  // overshot: stop on the goal
        output = goal;
        vel = Vector3::zero();
    }
    return output;
}

void CameraTargetMove::Start() {
    if (!target) {
        Log::Error("CameraTargetMove: 请设置要跟随的目标物体！ (" + gameObject()->name() + ")");
        SetEnabled(false);
        return;
    }
    initialOffset = transform()->position() - target->position();
    // The length is squared, so offsets shorter than about 0.00001 count as zero.
    if (offset.sqrMagnitude() >= 1e-10f) initialOffset = offset;
    transform()->SetPosition(target->position() + initialOffset);
    targetLastPosition = target->position();
    isInitialized = true;
}

void CameraTargetMove::LateUpdate() {
    if (!isInitialized || !target) return;
    transform()->SetPosition(SmoothDamp(transform()->position(), target->position() + initialOffset, velocity,
                                        smoothTime, maxSpeed, Time::deltaTime));
    targetLastPosition = target->position();
}

void CameraTargetMove::ResetCameraPosition() {
    if (!target) return;
    transform()->SetPosition(target->position() + initialOffset);
    // Leftover velocity would carry the camera off its place on the next frame.
    velocity = Vector3::zero();
}
