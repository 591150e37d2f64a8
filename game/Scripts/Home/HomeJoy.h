#pragma once
// The girl in the home interior: she walks left and right along the world x axis with the on-screen
// stick (or the keyboard), turns towards where she walks, and plays "walk" or "idle".
#include <string>

#include "engine/animation.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/touch.h"

class HomeJoy : public engine::Component {
  public:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::TouchStick> inputMove;
    float moveSpeed = 5.0f;
    float rotationSpeed = 10.0f;
    bool lerpStopping = false;  // the sideways input eases to 0 after release instead of dropping
    engine::Ref<engine::Transform> dirMarker;
    bool enableKeyboardInput = true;
    std::string forwardKey = "W";
    std::string backwardKey = "S";
    std::string leftKey = "A";
    std::string rightKey = "D";
    engine::Ref<engine::CharacterController> characterController;
    float targetMoveX = 0.0f;
    float currentMoveX = 0.0f;
    bool isMoving = false;
    bool isDigging = false;  // nothing sets it; while true she stands still
    float keyboardInputX = 0.0f;
    float keyboardInputZ = 0.0f;
    engine::Ref<engine::Animator> bugAnimator;
    bool wasMovingLastFrame = false;
    float currentInputZ = 0.0f;

    void Awake() override;
    void Update() override;
    void PlayAnimation(const std::string& stateName);

  private:
    void ReadKeyboard();
    void Face(float dt);
};
