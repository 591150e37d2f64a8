/*
 * Drives the player's body: Update turns stick or keyboard input into targetDirection and
 * isMoving, and FixedUpdate turns that direction into forces and a rotation. The flags
 * isAttacking, isJumping, isDigging and goHome hold back the walk and idle switch while another
 * animation plays, and isPlayerDead halts both steps. Button names from the cooldown system are
 * dispatched to attack, observe, drop, dig and fly home. Observing sets itemTarget, dropped when
 * she walks off, and coinTarget, which receives later coin gifts. Listeners added in Awake are
 * removed in OnDestroy, those added in OnEnable in OnDisable.
 */
#include "Player/SimpleActor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "Events/GameEvents.h"
#include "InterFace/IInteraction.h"
#include "Items/CoinTransferManager.h"
#include "Items/Dragon.h"
#include "Manager/AudoManager.h"
#include "Manager/SceneTransitionManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/DigState.h"
#include "Player/InventroyControl.h"
#include "Player/PlayerAttackState.h"
#include "Player/PlayerState.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "Tools/DelayUtils.h"
#include "Trigger/WildTrigger.h"
#include "UI/PlayerStatePanel.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/report.h"
#include "engine/time.h"
#include "engine/touch.h"
#include "engine/tween.h"

using namespace engine;

namespace {
const char* const kWalkSound = "走路";

nlohmann::json Json(Vector3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// The size measure of WalkAwayCheck: a box of 2 by 6 by 3 gives 6.
float LargestSide(const Bounds& b) {
    return std::max({b.size.x, b.size.y, b.size.z});
}
}  // namespace

// ---- life cycle ----

void SimpleActor::Awake() {
    Instance = this;
    myTransform = transform();
    audioManager = AudoManager::Instance;
    PlayerState::OnPlayerDead.Add(this, [this](bool dead) { OnPlayerDead(dead); });
    inventoryControl = GetComponent<InventroyControl>();
    playerAttackState = GetComponent<PlayerAttackState>();
    digState = GetComponent<DigState>();
    playercapsuleCollider = GetComponent<CapsuleCollider>();
    SeasonTimeSystem::DayOverEvent.Add(this, [this] { OnDayOver(); });
    StartCoroutine(DataRoutine());
    RegisterDump();
}

// moveSpeed keeps its preset value until the end of the frame and is then copied from the loaded
// data.
Routine SimpleActor::DataRoutine() {
    LoadPlayerData();
    co_await WaitForEndOfFrame();
    UpdateMoveSpeed();
}

void SimpleActor::OnEnable() {
    if (TouchButton* jump = inputJump.Get()) {
        // The listener's id and the button it was added to are both kept, so OnDisable removes it
        // from that same button even if inputJump has been pointed elsewhere meanwhile.
        jumpListenerId = jump->onPointerDown.AddListener([this](int index) { Jump(index); });
        jumpBound = jump;
    }
    AttackCooldownSystem::OnAnyButtonPressed.Add(
        this, [this](const std::string& name) { HandleButtonPressed(name); });
}

void SimpleActor::Start() {
    LoadPlayerData();
    itemTarget.Reset();
    // References set beforehand are kept; the object's own components are the fallback.
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!animator) animator = GetComponent<Animator>();
    if (!animator)
        Log::Error("SimpleActor: 找不到Animator组件！");
    else
        PlayAnimation(idleAnimationName, crossFadeTime);
    StartCoroutine(SlowUpdate());
    ShowCoins();
}

void SimpleActor::OnDisable() {
    if (TouchButton* jump = jumpBound.Get()) jump->onPointerDown.RemoveListener(jumpListenerId);
    jumpBound.Reset();
    // The dig routine is left running: a dig always finishes.
    StopCoroutine(attackCoroutine);
    attackCoroutine = RoutineHandle();
    StopCoroutine(jumpCoroutine);
    jumpCoroutine = RoutineHandle();
    AttackCooldownSystem::OnAnyButtonPressed.Remove(this);
}

void SimpleActor::OnDestroy() {
    StopAllCoroutines();
    SeasonTimeSystem::DayOverEvent.Remove(this);
    // The event lives for the process: a listener left behind would outlast every scene load.
    PlayerState::OnPlayerDead.Remove(this);
}

void SimpleActor::RegisterDump() {
    StateDump::Register(this, "player", [this] {
        // A dump may be asked for before Start has filled rb, hence the second lookup.
        Rigidbody* body = rb ? rb.Get() : GetComponent<Rigidbody>();
        return nlohmann::json{{"position", Json(transform()->position())},
                              {"velocity", Json(body ? body->velocity : Vector3::zero())},
                              {"grounded", IsGrounded()},
                              {"area", WildTrigger::PlayerInSceneName},
                              {"moving", isMoving},
                              {"digging", isDigging},
                              {"frozen", isPlayerDead},
                              {"animatorState", animator ? animator->currentState() : std::string()},
                              {"moveSpeed", moveSpeed}};
    });
}

// ---- player data ----

void SimpleActor::LoadPlayerData() {
    if (playerData)
        playerData->LoadPlayerData();
    else
        Log::Error("[SimpleActor] playerData 未设置，无法读取玩家数据");
}

void SimpleActor::SaveItemData() {
    if (playerData)
        playerData->SavePlayerData();
    else
        Log::Error("[SimpleActor] playerData 未设置，无法保存玩家数据");
}

void SimpleActor::LoadItemData() {
    LoadPlayerData();
}

void SimpleActor::UpdateMoveSpeed() {
    if (playerData) moveSpeed = playerData->playerSpeed;
}

void SimpleActor::ShowCoins() {
    if (playerStatePanel && playerData) playerStatePanel->UpdateCoinNumber(playerData->currentCoin);
}

// ---- every frame ----

void SimpleActor::Update() {
    if (isPlayerDead) return;
    // Steering goes first, because the animation switch compares the isMoving it has just set.
    SteeringStep();
    AnimationSwitch();
    WalkAwayCheck();
}

void SimpleActor::SteeringStep() {
    // Input is ignored for the whole dig, and the zeroed direction leaves FixedUpdate nothing to
    // push or turn towards.
    if (isDigging) {
        isMoving = false;
        targetDirection = Vector3::zero();
        return;
    }
    // An empty value means no input at all, which differs from a finger on the stick with a zero
    // direction. The stick wins over the keyboard, and keyboard input of 0.1 or less is ignored.
    std::optional<Vector3> source;
    if (inputMove && inputMove->isFingerDown())
        source = inputMove->groundDirection();
    else if (enableKeyboardInput && keyboardInput.magnitude() > 0.1f)
        source = keyboardInput;
    if (source) {
        float length = source->magnitude();
        // Cut to length 1, so that pushing the stick further does not make her faster: (3, 0, 4)
        // becomes (0.6, 0, 0.8). A near-zero vector is not divided.
        targetDirection = length > 0.00001f ? *source / length : Vector3::zero();
        isMoving = true;  // a finger resting on the stick counts as walking
    } else if (lerpStopping) {
        // Fades the old direction instead of dropping it. A frame of 0.02 s keeps 90%, so a full
        // direction falls below 0.1 after 22 such frames, about 0.44 s. The clamp stops a frame
        // longer than 0.2 s from reversing the direction.
        targetDirection = targetDirection * (1.0f - Mathf::Clamp(5.0f * Time::deltaTime, 0.0f, 1.0f));
        isMoving = targetDirection.magnitude() > 0.1f;
    } else {
        isMoving = false;
        targetDirection = Vector3::zero();
    }
    if (dirMarker) dirMarker->SetPosition(transform()->position() + targetDirection);
}

void SimpleActor::AnimationSwitch() {
    // Returns before wasMoving is updated, so a start or stop of walking during one of these
    // states is still noticed afterwards.
    if (!animator || isAttacking || isJumping || isDigging || goHome) return;
    if (isMoving == wasMoving) return;
    PlayAnimation(isMoving ? walkAnimationName : idleAnimationName, 0.0f);
    SetLoopingWalkSound(isMoving);
    wasMoving = isMoving;
}

void SimpleActor::SetLoopingWalkSound(bool on) {
    AudoManager* audio = audioManager.Get();
    if (!audio) return;
    if (on)
        audio->PlayLoopingSoundEffect(kWalkSound);
    else
        audio->StopLoopingSoundEffect();
}

// The observed item is forgotten (and its panel closed) once she walks too far from it; the
// distance allowed grows with the item's size.
void SimpleActor::WalkAwayCheck() {
    GameObject* target = itemTarget.Get();
    if (!target) return;
    // Stands for an object with neither collider nor renderer; its limit is then the minimum, 5.
    float size = 1.0f;
    if (auto* collider = target->GetComponent<Collider>())
        size = LargestSide(collider->bounds());
    else if (auto* renderer = target->GetComponent<Renderer>())
        size = LargestSide(renderer->bounds());
    // Half the largest side plus 3, held between 5 and 15: a side of 2 gives 4 and is raised to 5,
    // 10 gives 8, and 30 gives 18 and is cut to 15.
    float limit = Mathf::Clamp(size * 0.5f + 3.0f, 5.0f, 15.0f);
    if (Vector3::Distance(transform()->position(), target->transform()->position()) <= limit) return;
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);
    itemTarget.Reset();
}

// ---- every physics step ----

bool SimpleActor::IsGrounded() const {
    // A single ray straight down from her position: ground that lies only beside that line does
    // not count.
    return Physics::Raycast(transform()->position(), Vector3::down(), kGroundRay);
}

void SimpleActor::FixedUpdate() {
    Rigidbody* body = rb.Get();
    if (isPlayerDead) {
        // A captured body is kinematic and is left alone. In other freezes both velocities are
        // zeroed at each step, so that no fall or drift builds up.
        if (body && !body->isKinematic) body->velocity = body->angularVelocity = Vector3::zero();
        return;
    }
    if (!body) return;
    Vector3 v = body->velocity;
    if (isDigging) {
        // Stops her sideways but keeps the vertical speed, so that she still falls if she digs in
        // the air.
        body->velocity = {0.0f, v.y, 0.0f};
        return;
    }
    const bool grounded = IsGrounded();
    const Vector3 d = targetDirection;
    if (d.magnitude() >= 0.01f) {
        // The horizontal push is proportional to the speed still missing. With moveSpeed 4,
        // heading along x at speed 3, it is 15 on the ground and 5 in the air, and it fades to 0
        // at speed 4. The lower factor makes steering weaker in the air.
        float k = grounded ? 15.0f : 5.0f;
        body->AddForce({(d.x * moveSpeed - v.x) * k, d.y * moveSpeed * k, (d.z * moveSpeed - v.z) * k},
                       ForceMode::Acceleration);
    } else if (grounded && std::sqrt(v.x * v.x + v.z * v.z) > 0.1f) {
        // Brakes in proportion to speed: a physics step of 0.02 s takes off a fifth, so 2 becomes
        // 1.6. In the air without input there is no braking, and a jump keeps its momentum.
        body->AddForce({-10.0f * v.x, 0.0f, -10.0f * v.z}, ForceMode::Acceleration);
    } else if (grounded) {
        // Braking alone never reaches zero below its threshold and nothing else slows her: on the
        // ground she comes to rest here instead of sliding on by herself.
        body->velocity = {0.0f, v.y, 0.0f};
    }
    if (d.magnitude() > 0.01f) {
        // Without a direction she keeps facing where she last went. Each step covers a share of
        // the remaining angle, so the turn slows as it nears its goal.
        Quaternion look = Quaternion::LookRotation(d, Vector3::up());
        transform()->SetRotation(
            Quaternion::Slerp(transform()->rotation(), look, rotationSpeed * Time::fixedDeltaTime));
    }
    // The digging and frozen branches return earlier, so the extra gravity does not act in those
    // states.
    if (addGravity.sqrMagnitude() > 0.0f) body->AddForce(addGravity, ForceMode::Acceleration);
}

// ---- animations ----

void SimpleActor::PlayAnimation(const std::string& animationName, float fadeTime) {
    if (!animator || animationName.empty()) return;
    // A fade of zero or less means the default crossFadeTime, not an instant cut; callers pass
    // 0.0f or -1.0f to ask for it.
    animator->CrossFadeInFixedTime(animationName, fadeTime > 0.0f ? fadeTime : crossFadeTime);
}

void SimpleActor::PlayAttackAnimation(const std::string& animationName, float duration, float fadeTime) {
    if (!animator) return;
    // The old routine must end first, or it would clear isAttacking and return to walk or idle in
    // the middle of the new attack: one of 0.8 s replaced after 0.5 s would do so 0.3 s into its
    // successor.
    StopCoroutine(attackCoroutine);
    attackCoroutine = StartCoroutine(TimedAnimation(isAttacking, animationName, duration, fadeTime));
}

void SimpleActor::PlayJumpAnimation(const std::string& animationName, float duration, float fadeTime) {
    if (!animator) return;
    StopCoroutine(jumpCoroutine);
    jumpCoroutine = StartCoroutine(TimedAnimation(isJumping, animationName, duration, fadeTime));
}

// The attack and jump routines: the flag holds the walk switch while the state plays.
Routine SimpleActor::TimedAnimation(bool& flag, std::string animationName, float duration, float fadeTime) {
    // The flag is a reference to the member isAttacking or isJumping, so it stays valid across the
    // wait. The name is a copy, because the caller's string may be gone by the time the routine
    // resumes.
    flag = true;
    SetLoopingWalkSound(false);
    PlayAnimation(animationName, fadeTime);
    co_await WaitForSeconds(duration);
    flag = false;
    // Chosen by whether she walks now, not when the animation began.
    PlayAnimation(isMoving ? walkAnimationName : idleAnimationName, 0.0f);
}

void SimpleActor::StopAttack() {
    StopCoroutine(attackCoroutine);
    attackCoroutine = RoutineHandle();
    isAttacking = false;
    // The stopped routine can no longer restore the pose, so it is done here, unless a jump still
    // owns the animation. StopJump mirrors this for a running attack.
    if (!isJumping) PlayAnimation(isMoving ? walkAnimationName : idleAnimationName, 0.0f);
}

void SimpleActor::StopJump() {
    StopCoroutine(jumpCoroutine);
    jumpCoroutine = RoutineHandle();
    isJumping = false;
    if (!isAttacking) PlayAnimation(isMoving ? walkAnimationName : idleAnimationName, 0.0f);
}

void SimpleActor::Jump(int /*btnId*/) {
    Rigidbody* body = rb.Get();
    // A jump needs ground below and the previous jump animation finished, since contact alone may
    // still be reported just after take-off.
    if (!body || !IsGrounded() || isJumping) return;
    // Clearing the vertical speed gives each jump the same lift, whether she was sinking or
    // rising.
    body->velocity = {body->velocity.x, 0.0f, body->velocity.z};
    Vector3 change{0.0f, jumpPower * jumpSmoothness, 0.0f};
    // The forward part is half of jumpPower times its multiplier; jumpSmoothness scales the lift
    // alone.
    if (cachedInput.magnitude() > 0.1f)
        change += cachedInput.normalized() * jumpPower * forwardJumpMultiplier * 0.5f;
    body->AddForce(change, ForceMode::VelocityChange);
    PlayJumpAnimation(jumpAnimationName, jumpDuration, 0.1f);
}

// ---- the charge attack the game does not have ----

void SimpleActor::ChargeAtk(int btn) {
    Log::Info(fmt::format("[logic] Charge Atk : {}", btn));
    isCharging = true;
    chargeTime = 0.0f;
}

void SimpleActor::UpdateCharge(float dt) {
    // Time adds up only between charge and release; the total stays readable after the release and
    // is reset by the next charge.
    if (isCharging) chargeTime += dt;
}

void SimpleActor::ReleaseCharge(int btn) {
    Log::Info(fmt::format("[logic] Release charge : {}", btn));
    isCharging = false;
}

Routine SimpleActor::SlowUpdate() {
    for (;;) {
        co_await WaitForSeconds(0.3f);
        if (isCharging) Log::Info(fmt::format("[logic] Charge Time : {}", chargeTime));
    }
}

// ---- freezes ----

void SimpleActor::OnDayOver() {
    // Raised first to halt steering. It is not lowered here, so the freeze outlasts the move home
    // one second later.
    isPlayerDead = true;
    PlayAnimation("idle", 0.0f);
    StopAllCoroutines();  // the flags of a routine cut short stay as they were
    DelayUtils::Delay(
        1.0f, [this] { transform()->SetPosition(kHomeSpot); }, this);
}

void SimpleActor::ArmCaptured(Transform* position, bool isParent) {
    isPlayerDead = true;
    // The routines stopped below can no longer clear their flags, so they are cleared by hand.
    isMoving = isDigging = isAttacking = isJumping = false;
    targetDirection = cachedInput = keyboardInput = Vector3::zero();
    SetLoopingWalkSound(false);
    for (RoutineHandle* handle : {&attackCoroutine, &jumpCoroutine, &digCoroutine}) {
        StopCoroutine(*handle);
        *handle = RoutineHandle();
    }
    if (Rigidbody* body = rb.Get()) {
        // The motion is cleared while the body is still dynamic; as a kinematic body she then
        // follows the transform she is attached to instead of the forces.
        body->velocity = body->angularVelocity = Vector3::zero();
        body->isKinematic = true;
    }
    // With isParent true the hierarchy is left as it is and position is not used. Otherwise she is
    // attached to position and snapped to its origin and rotation.
    if (!isParent) {
        if (position) {
            transform()->SetParent(position);
            transform()->SetLocalPosition(Vector3::zero());
            transform()->SetLocalRotation(Quaternion::identity());
        } else {
            Log::Warning("[SimpleActor] 抓取点为空，玩家留在原地");
        }
    }
    PlayAnimation("被抓", 0.0f);
}

void SimpleActor::SetMyModel() {
    // Looks at direct children alone and hides the first match.
    for (Transform* child : transform()->children())
        if (child->gameObject()->name() == "Player") {
            child->gameObject()->SetActive(false);
            return;
        }
}

// ---- commands ----

void SimpleActor::HandleButtonPressed(const std::string& buttonName) {
    if (buttonName == "攻击1") {
        if (PlayerAttackState* attack = playerAttackState.Get())
            attack->ExecuteAttack();
        else
            Log::Warning("PlayerAttackState组件未找到，无法执行攻击！");
    } else if (buttonName == "观察") {
        SphereDetection();
    } else if (buttonName == "放下") {
        OnDrop();
    } else if (buttonName == "挖掘") {
        OnDig();
    } else if (buttonName == "回家") {
        // The flight spans several seconds, so it runs as a routine; the other commands are plain
        // calls.
        StartCoroutine(OnHome());
    }
}

void SimpleActor::SphereDetection() {
    if (!rayPosition) {
        Log::Warning("[SimpleActor] rayPosition 未设置，无法观察");
        return;
    }
    const Vector3 origin = rayPosition->position();
    // The sphere lies one unit ahead, but distances below are measured from rayPosition itself, so
    // the object nearest to her wins and not the one nearest to the sphere's centre.
    sphereCenter = origin + rayPosition->forward();
    sphereRadius = kObserveRadius;
    Collider* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // Trigger volumes count: a figure standing in place is a trigger and can still be observed.
    for (Collider* collider : Physics::OverlapSphere(sphereCenter, sphereRadius, interactableLayer,
                                                     QueryTriggerInteraction::Collide)) {
        // Skipped before distances are compared, so that a wall or prop standing closer cannot
        // hide an object that can be observed.
        if (!collider->gameObject()->GetComponent<IInteraction>()) continue;
        float distance = Vector3::Distance(origin, collider->transform()->position());
        if (distance < best) {  // the first of equal distances stays
            best = distance;
            nearest = collider;
        }
    }
    if (!nearest) {
        // A miss clears the flag alone; itemTarget and coinTarget keep what they held.
        hasDetectedTarget = false;
        return;
    }
    GameObject* found = nearest->gameObject();
    Ref<Transform> foundTransform(nearest->transform());
    // The interaction runs before the targets are set, so during it they still name the previous
    // object.
    found->GetComponent<IInteraction>()->Interaction(found);
    itemTarget = found;
    coinTarget = foundTransform;
    hasDetectedTarget = true;
}

void SimpleActor::OnDig() {
    if (isDigging) return;
    if (DigState* dig = digState.Get())
        dig->OnDigPlayAnimation();
    else
        Log::Warning("[SimpleActor] DigState 未找到，挖掘不会击中地面");
    StopCoroutine(digCoroutine);
    // Runs even without a DigState: she is held in place for the dig's length although nothing is
    // struck.
    digCoroutine = StartCoroutine(DigRoutine());
}

Routine SimpleActor::DigRoutine() {
    isDigging = true;
    isMoving = false;
    cachedInput = Vector3::zero();
    SetLoopingWalkSound(false);
    co_await WaitForSeconds(kDigSeconds);
    isDigging = false;
    // The stick is asked directly, because isMoving was held false throughout the dig and says
    // nothing about the finger now.
    bool walking = inputMove && inputMove->isFingerDown() && inputMove->direction().magnitude() > 0.1f;
    PlayAnimation(walking ? walkAnimationName : idleAnimationName, 0.0f);
}

// The flight home from the wild: up to height 10 behind the circular mask, then down before the stump.
Routine SimpleActor::OnHome() {
    // The flight starts from the wild alone. The area is rewritten to home before the first wait,
    // so a second press during the flight ends here.
    if (WildTrigger::PlayerInSceneName != WildTrigger::kWildArea) co_return;
    // Switched off so that nothing in her way blocks the flight; it returns shortly after she is
    // set down.
    if (playercapsuleCollider) playercapsuleCollider->SetEnabled(false);
    WildTrigger::PlayerInSceneName = WildTrigger::kHomeArea;
    // Out of the wild from here: the catcher spawner stands still for the flight, and the catchers
    // out for her leave.
    WildTrigger::OnPlayerInWild.Invoke(false);
    // Keeps AnimationSwitch from replacing the flying animation while she can still be steered.
    goHome = true;
    PlayAnimation("飞", 0.0f);
    isMoving = false;
    cachedInput = Vector3::zero();
    co_await NextFrame();
    DOMoveY(transform(), 10.0f, 5.0f);
    if (SceneTransitionManager* transition = SceneTransitionManager::Instance.Get())
        StartCoroutine(transition->PlayMaskCircularTransition());
    else
        Log::Warning("[SimpleActor] SceneTransitionManager.Instance 未找到，跳过遮罩");
    co_await WaitForSeconds(4.0f);
    goHome = false;
    PlayAnimation("idle", 0.0f);
    transform()->SetPosition(kHomeSpot);
    isMoving = true;  // the next steering step sets it anew
    co_await NextFrame();
    DelayUtils::Delay(
        0.3f,
        [this] {
            if (playercapsuleCollider) playercapsuleCollider->SetEnabled(true);
        },
        this);
}

void SimpleActor::OnDrop() {
    if (InventroyControl* stack = inventoryControl.Get())
        stack->OnDropItem();
    else
        Log::Warning("[SimpleActor] InventroyControl 未找到，无法放下物品");
}

// ---- coins ----

void SimpleActor::AddCurrentCoin(int amount) {
    if (!playerData) return;
    playerData->AddCurrentCoin(amount);
    ShowCoins();
    // Played for a gain only; RemoveCurrentCoin updates the number without it.
    PlayEatGoldAnimation();
}

void SimpleActor::PlayEatGoldAnimation() {
    Animation* clip = eatGoldAnimation.Get();
    if (!clip) return;
    // Stopped and rewound first, so that coins gained while the clip is playing start it again
    // from the beginning.
    clip->Stop();
    clip->Rewind("玩家吃金币");
    clip->Play("玩家吃金币");
}

void SimpleActor::RemoveCurrentCoin(int amount) {
    if (!playerData) return;
    playerData->RemoveCurrentCoin(amount);
    ShowCoins();
}

void SimpleActor::AddExpToCurrentDragon(int exp) {
    if (!playerData || playerData->currentCoin <= 0) {
        GameEvents::OnShowMessageEvent.Invoke("金币不足！");
        return;
    }
    if (exp <= 0) {  // nothing to feed: no coins move and no success is shown
        Log::Warning(fmt::format("[SimpleActor] 输送的金币数必须大于0: {}", exp));
        return;
    }
    // WalkAwayCheck forgets itemTarget but leaves coinTarget, so walking off does not lose the
    // dragon. A target that has been destroyed or is no dragon ends in the message below.
    Dragon* dragon = coinTarget ? coinTarget->gameObject()->GetComponent<Dragon>() : nullptr;
    if (!dragon) {
        GameEvents::OnShowMessageEvent.Invoke("没有找到可以输送金币的目标");
        return;
    }
    // The dragon has to accept before any coins are taken, so a refusal costs nothing.
    if (!dragon->ReceiveCoinsAndUpgrade(exp)) return;  // the dragon shows its own refusal
    RemoveCurrentCoin(exp);
    // The flight is for show: payment and upgrade are already done and stand even if no coins can
    // fly.
    TransferCoinsToTarget(dragon->transform(), exp, nullptr);
}

void SimpleActor::TransferCoinsToTarget(Transform* target, int coinCount, std::function<void()> onComplete) {
    if (!coinTarget) {
        GameEvents::OnShowMessageEvent.Invoke("没有找到可以输送金币的目标");
        return;
    }
    if (coinCount <= 0) {
        Log::Warning(fmt::format("[SimpleActor] 输送的金币数必须大于0: {}", coinCount));
        return;
    }
    CoinTransferManager* transfer = coinTransferManager.Get();
    if (!transfer) {
        Log::Warning("[SimpleActor] coinTransferManager 未设置，金币无法飞出");
        return;
    }
    // At most ten coins fly, whatever was paid: 250 shows 10 and 3 shows 3. The callback is
    // captured by value because the flight outlasts this call; it runs after the success message
    // and may be empty.
    transfer->StartTransfer(
        target, std::min(coinCount, 10), [] {},
        [onComplete] {
            GameEvents::OnShowMessageEvent.Invoke("成功把金币送给了我的龙！");
            if (onComplete) onComplete();
        });
}
