#pragma once
// The pet spirit: it sits crying somewhere in the world until the player first touches it, then
// speaks its lines over its head and becomes her companion, running after her when she moves
// (weaving a little from side to side) and ambling around her when she stands still. The discovery
// is saved, so on later loads it follows from the start. It takes no part in battles.
#include <string>
#include <vector>

#include "Events/StartStopBattle.h"
#include "engine/animation.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

class PetSpirit : public engine::Component {
  public:
    static constexpr const char* kSaveKey = "WhetherDiscovered";
    static constexpr float kLineInSeconds = 0.5f;
    static constexpr float kLineShownSeconds = 3.0f;
    static constexpr float kLineOutSeconds = 0.3f;
    static constexpr float kStandUpSeconds = 1.0f;

    std::vector<std::string> talks;
    bool WhetherDiscovered = false;
    engine::Ref<engine::TextMesh> textMesh;
    engine::Vector3 originalTextScale{1, 1, 1};
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Animator> animator;
    float detectDistance = 20.0f;
    float followStopDistance = 2.2f;
    float moveSpeed = 4.0f;
    float turnSpeed = 10.0f;  // share of the turn made per second
    float lateralAmplitude = 1.2f;
    float lateralFrequency = 1.5f;  // radians per second
    float idleRadius = 2.5f;
    float arriveThreshold = 0.25f;
    float playerStillThreshold = 0.05f;
    float farScanInterval = 0.25f;
    float nearScanInterval = 0.05f;
    std::vector<std::string> idleAnim;
    std::string moveAnim = "Run";
    float crossFadeTime = 0.1f;
    engine::Ref<engine::Collider> col;  // the volume by which the player discovers the spirit
    engine::RoutineHandle mainCo;
    engine::Vector3 lastPlayerPos{};
    float timeSeed = 0.0f;
    engine::WaitForSeconds waitFar{0.25f};
    engine::WaitForSeconds waitNear{0.05f};
    bool discovered = false;  // the player has come near since the main routine began
    engine::Ref<engine::Transform> myTrans;
    std::vector<engine::Ref<engine::GameObject>> TearsGo;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void StartTheBattle(StartStopBattle battle);

    engine::Routine MainLoop();
    engine::Routine FollowPlayer();
    engine::Routine IdleAroundPlayer();
    bool PlayerIsMoving();

    // What the spirit is doing now: undiscovered, speaking, standing, waiting, following or idling.
    const std::string& Mode() const { return mode; }
    // The sway's strength at a distance from the player, before its sine.
    float SwayStrength(float distance) const;

  private:
    engine::Routine SetUp();
    engine::Routine LoadData();
    engine::Routine Speak();
    void StartMainLoop();
    void ShowTears(bool show);
    void ShowText(bool show);
    void CrossFade(const std::string& state);
    float FlatDistanceToPlayer() const;
    engine::Vector3 TurnTowards(engine::Vector3 desired) const;
    void Step(engine::Vector3 heading, float distance);
    engine::Vector3 PickIdlePoint() const;
    std::string mode = "undiscovered";
};
