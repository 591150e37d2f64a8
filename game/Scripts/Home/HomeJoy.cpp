/*
 * Turns stick or keyboard input into smoothed sideways walking once per frame. Update picks one
 * input source, eases the current values towards it, moves the controller, then turns the figure
 * and switches the animation. The z input never moves her; it only decides which way she faces.
 */
#include "Home/HomeJoy.h"

#include <cmath>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/time.h"

using engine::Mathf;

void HomeJoy::Awake() {
    myTransform = transform();
}

void HomeJoy::ReadKeyboard() {
    using engine::Input;
    // Opposite keys held together cancel to 0.
    keyboardInputX = Mathf::Clamp(
        (Input::GetKey(leftKey) ? -1.0f : 0.0f) + (Input::GetKey(rightKey) ? 1.0f : 0.0f), -1.0f, 1.0f);
    keyboardInputZ = Mathf::Clamp(
        (Input::GetKey(forwardKey) ? 1.0f : 0.0f) + (Input::GetKey(backwardKey) ? -1.0f : 0.0f), -1.0f, 1.0f);
}

void HomeJoy::Update() {
    const float dt = engine::Time::deltaTime;
    if (enableKeyboardInput) ReadKeyboard();
    if (isDigging) {
        isMoving = false;
        targetMoveX = currentMoveX = 0.0f;
        return;
    }

    float x = 0.0f, z = 0.0f;
    // A finger on the stick wins over the keyboard, even when the stick gives no direction.
    if (inputMove && inputMove->isFingerDown()) {
        engine::Vector3 d = inputMove->groundDirection();
        x = Mathf::Clamp(d.x, -1.0f, 1.0f);
        z = d.z;
    } else if (enableKeyboardInput &&
               (std::fabs(keyboardInputX) > 0.01f || std::fabs(keyboardInputZ) > 0.01f)) {
        x = keyboardInputX;
        z = keyboardInputZ;
    } else if (lerpStopping) {
        // Eases from last frame's target: at dt 0.02 the factor is 0.1, so 1.0 becomes 0.9, then
        // 0.81.
        x = Mathf::Lerp(targetMoveX, 0.0f, Mathf::Clamp01(dt * 5.0f));
    }
    targetMoveX = x;
    isMoving = std::fabs(x) > 0.1f;

    // At dt 0.02 the factor is 0.2, so a full push gives 0.2, then 0.36. The clamp keeps a frame
    // longer than 0.1 s from overshooting.
    currentMoveX = Mathf::Lerp(currentMoveX, x, Mathf::Clamp01(dt * 10.0f));
    currentInputZ = Mathf::Lerp(currentInputZ, z, Mathf::Clamp01(dt * 10.0f));
    if (characterController) characterController->Move({currentMoveX * moveSpeed * dt, 0.0f, 0.0f});
    Face(dt);
    if (dirMarker)
        dirMarker->SetPosition(transform()->position() + engine::Vector3{currentMoveX, 0.0f, 0.0f});

    // Cross-fading only on a change keeps the clip from being restarted every frame.
    if (isMoving != wasMovingLastFrame) PlayAnimation(isMoving ? "walk" : "idle");
    wasMovingLastFrame = isMoving;
}

void HomeJoy::Face(float dt) {
    float yaw = 0.0f;
    // Facing along z needs a clear lead: z 0.8 against x 0.5 passes (0.8 > 0.75), but against x
    // 0.6 it fails (0.9) and she turns sideways. With neither, she keeps her present turn.
    if (std::fabs(currentInputZ) > 0.5f && std::fabs(currentInputZ) > 1.5f * std::fabs(targetMoveX))
        yaw = currentInputZ > 0.0f ? 0.0f : 180.0f;
    else if (isMoving && std::fabs(targetMoveX) > 0.1f)
        yaw = targetMoveX > 0.0f ? 90.0f : -90.0f;
    else
        return;
    engine::Transform* t = transform();
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::Euler(0.0f, yaw, 0.0f),
                                             Mathf::Clamp01(rotationSpeed * dt)));
}

void HomeJoy::PlayAnimation(const std::string& stateName) {
    if (bugAnimator) bugAnimator->CrossFadeInFixedTime(stateName, 0.1f);
}
