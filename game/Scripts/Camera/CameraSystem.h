#pragma once
// The follow camera of scene "Main": keeps the offset from the player at which the scene placed it,
// pulls back during a night battle and further, at once, when the twelve-day cycle ends. Its
// rotation is the scene's and never changes.
#include "Events/StartStopBattle.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class CameraSystem : public engine::Component {
  public:
    enum class FollowMode { Absolute = 0, Lerp = 1 };
    static const char* FollowModeName(FollowMode m) { return m == FollowMode::Lerp ? "Lerp" : "Absolute"; }

    static constexpr engine::Vector3 kBattleScale{1.2f, 1.3f, 1.2f};
    static constexpr float kEndingScale = 1.4f;

    engine::Ref<engine::Transform> target;  // the player
    engine::Vector3 offset{};               // camera position - target position, in use
    engine::Ref<engine::Camera> cam;
    float speed = 0.0f;  // share of the way per second in Lerp mode
    FollowMode mode = FollowMode::Absolute;
    engine::Vector3 defaultOffset{};  // as placed in the scene

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartTheBattle(StartStopBattle battle);
    void SetCamerPostion();
};
