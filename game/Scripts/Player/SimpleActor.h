#pragma once
// The player actor: the girl steered by the on-screen stick under physics, her walk and idle
// switch, the timed animation routines (attack, jump, dig), the two freezes (captured, end of the
// cycle), the player data it loads and saves, and the commands the five action buttons start
// (attack, observe, put down, dig, go home) with the coin operations other code calls on her.
#include <functional>
#include <memory>
#include <string>

#include "InterFace/IDataItemSave.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
class Animator;
class CapsuleCollider;
class Rigidbody;
class TouchButton;
class TouchStick;
}  // namespace engine
class AudoManager;
class CoinTransferManager;
class DigState;
class InventroyControl;
class PlayerAttackState;
class PlayerScriptableObject;
class PlayerStatePanel;

// The ball of a charge attack the game does not have; nothing creates one.
struct ChargeBall {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Rigidbody> rigidbody;
    float size = 0.0f;
};

class SimpleActor : public engine::Component, public IDataItemSave {
  public:
    // The spot before the home stump where the flight home, the end of the cycle and the world's
    // floor put her, from the stump's place.
    static constexpr engine::Vector3 kHomeSpotOffset{0.0f, 1.78f, -5.8f};
    static constexpr float kDigSeconds = 0.8f;
    static constexpr float kObserveRadius = 2.5f;
    static constexpr float kGroundRay = 1.2f;

    // The player actor of the loaded world scene; each new actor replaces it.
    static inline engine::Ref<SimpleActor> Instance;

    engine::Ref<engine::Transform> myTransform;
    engine::Vector3 homePosition{};                // the home stump's place, handed over by the scene
    PlayerScriptableObject* playerData = nullptr;  // the process's player data asset (set in the scene)
    engine::Ref<InventroyControl> inventoryControl;
    engine::Ref<DigState> digState;
    engine::Ref<engine::TouchStick> inputMove;
    engine::Ref<engine::TouchButton> inputAtk;  // the charge attack's slot; stays unset
    engine::Ref<engine::TouchButton> inputJump;
    engine::Ref<AudoManager> audioManager;
    bool lerpStopping = false;
    engine::Ref<engine::Transform> dirMarker;
    float moveSpeed = 0.0f;
    float jumpPower = 0.0f;
    engine::Vector3 addGravity{};
    float rotationSpeed = 10.0f;
    // Keyboard steering is declared but nothing polls the keys: `keyboardInput` stays zero.
    bool enableKeyboardInput = true;
    std::string forwardKey = "W", backwardKey = "S", leftKey = "A", rightKey = "D";
    engine::Ref<engine::Animator> animator;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string jumpAnimationName = "jump";
    float crossFadeTime = 0.2f;  // the attack animations and their lengths are PlayerAttackState's
    float jumpDuration = 1.0f;
    engine::Ref<engine::Animation> eatGoldAnimation;
    float eatGoldDuration = 1.0f;
    int interactableLayer = 1 << 8;
    engine::Ref<engine::Transform> rayPosition;
    bool goHome = false;
    engine::Ref<PlayerStatePanel> playerStatePanel;
    engine::Ref<engine::Transform> coinTarget;
    engine::Ref<CoinTransferManager> coinTransferManager;
    bool isMoving = false;
    bool isDigging = false;
    bool wasMoving = false;
    bool isAttacking = false;
    bool isJumping = false;
    engine::Vector3 keyboardInput{};
    engine::RoutineHandle attackCoroutine, jumpCoroutine, digCoroutine;
    engine::Ref<engine::GameObject> itemTarget;
    engine::Ref<PlayerAttackState> playerAttackState;
    engine::Ref<engine::CapsuleCollider> playercapsuleCollider;
    bool isPlayerDead = false;  // frozen: captured or the cycle ended; never cleared within a scene
    engine::Vector3 cachedInput{};
    engine::Vector3 targetDirection{};
    engine::Vector3 sphereCenter{};
    float sphereRadius = 0.0f;
    bool hasDetectedTarget = false;
    std::unique_ptr<ChargeBall> genki;
    bool isCharging = false;
    float chargeTime = 0.0f;
    engine::Ref<engine::Rigidbody> rb;
    float forwardJumpMultiplier = 1.2f;
    float jumpSmoothness = 0.8f;

    PlayerScriptableObject* PlayerData() const { return playerData; }
    engine::Vector3 HomeSpot() const { return homePosition + kHomeSpotOffset; }
    engine::GameObject* ItemTarget() const { return itemTarget.Get(); }

    // IDataItemSave: the player data asset under "playerData".
    void SaveItemData() override;
    void LoadItemData() override;

    // Engine steps.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The charge attack the game does not have: log lines only.
    virtual void ChargeAtk(int btn);
    virtual void UpdateCharge(float dt);
    virtual void ReleaseCharge(int btn);
    virtual void Jump(int btnId);

    void UpdateMoveSpeed();
    void SetMyModel();
    void ArmCaptured(engine::Transform* position, bool isParent);
    void PlayAnimation(const std::string& animationName, float fadeTime);
    void PlayAttackAnimation(const std::string& animationName, float duration, float fadeTime);
    void StopAttack();
    bool IsAttacking() const { return isAttacking; }
    void PlayJumpAnimation(const std::string& animationName, float duration, float fadeTime);
    void StopJump();
    bool IsJumping() const { return isJumping; }
    void OnDayOver();
    void OnPlayerDead(bool dead) { isPlayerDead = dead; }
    bool IsGrounded() const;

    // Commands of the action buttons.
    void HandleButtonPressed(const std::string& buttonName);
    void SphereDetection();
    void OnDig();
    engine::Routine OnHome();
    void OnDrop();
    void ClearItemTarget() { itemTarget.Reset(); }

    // Coins.
    void AddCurrentCoin(int amount);
    void PlayEatGoldAnimation();
    void RemoveCurrentCoin(int amount);
    void AddExpToCurrentDragon(int exp);
    void TransferCoinsToTarget(engine::Transform* target, int coinCount, std::function<void()> onComplete);

  private:
    void SteeringStep();
    void AnimationSwitch();
    void WalkAwayCheck();
    void SetLoopingWalkSound(bool on);
    void LoadPlayerData();
    void ShowCoins();
    void RegisterDump();
    engine::Routine DataRoutine();
    engine::Routine SlowUpdate();
    engine::Routine TimedAnimation(bool& flag, std::string animationName, float duration, float fadeTime);
    engine::Routine DigRoutine();

    int jumpListenerId = 0;
    engine::Ref<engine::TouchButton> jumpBound;
};
