/*
 * Runs an enemy's life as a coroutine loop: each pass awaits the handler of the current state,
 * which usually sets the next state before it returns. Enabling draws health for the day and
 * starts the loop; searching fills the target lists, moving closes in on the chosen target, and
 * attacking strikes it through IItemTakeDamage until it is dead or gone. Damage comes in through
 * OnITakeDamage, and a fatal blow stops the loop and starts the souls and clean-up routines
 * instead. The handlers share isDead and currentTarget, which can change during a wait, so they
 * are tested again afterwards.
 */
#include "Items/Enemy.h"

#include <fmt/format.h>

#include "Events/GameEvents.h"
#include "Items/ItemShattered.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/VFXManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "Tools/DelayUtils.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/navigation.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

namespace {
// At or below this distance the two points count as one and give no direction.
constexpr float kFacingEpsilon = 1e-5f;

// The horizontal look rotation towards `to`, or false for a (near) zero direction.
bool HorizontalLook(Vector3 from, Vector3 to, Quaternion& out) {
    Vector3 dir = to - from;
    if (dir.magnitude() <= kFacingEpsilon) return false;
    dir = dir.normalized();
    // Height is dropped so the enemy turns without tilting. A point straight above, (0,0,0) to
    // (0,3,0), leaves a zero flat vector; the function then returns false and `out` stays as it
    // was.
    Vector3 flat{dir.x, 0.0f, dir.z};
    if (flat.sqrMagnitude() < 1e-10f) return false;
    out = Quaternion::LookRotation(flat, Vector3::up());
    return true;
}
}  // namespace

void Enemy::Awake() {
    myTransform = transform();
    gameManager = GameManager::Instance;
    if (GameObject* cam = GameObject::FindWithTag("MainCamera")) mainCamera = cam->transform();
    enmeyCollider = GetComponent<Collider>();
    if (healthCanvas) {
        if (Transform* bar = healthCanvas->transform()->Find("Image/value"))
            healthSlider = bar->gameObject()->GetComponent<Image>();
    }
    // Walking needs an agent, so one is added when the object has none. The movement fields are
    // copied to it here only; changing them later does not reach the agent.
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!agent) agent = gameObject()->AddComponent<NavMeshAgent>();
    navAgent = agent;
    agent->speed = moveSpeed;
    agent->stoppingDistance = stoppingDistance;
    // The field also serves as the Slerp rate in the turning code; here the default 5 becomes an
    // angular speed of 300.
    agent->angularSpeed = rotationSpeed * 60.0f;
    agent->acceleration = 8.0f;
    agent->autoBraking = true;
    agent->autoRepath = true;
    itemShattered = GetComponentInChildren<ItemShattered>(true);

    animator = GetComponentInChildren<Animator>(true);
    searchWait = searchInterval;
    if (VFXManager::Instance)
        soulItemSO = VFXManager::Instance->GetVFXItemSO(VfxListSO::kSouls);
    else
        Log::Warning("[Enemy] VFXManager.Instance 为空，无法获取灵魂特效");
    if (hitEffect) hitEffect->gameObject()->SetActive(false);
}

void Enemy::ApplyDayStats() {
    // Without a season clock the enemy gets the stats of day 1.
    int day = SeasonTimeSystem::Instance ? SeasonTimeSystem::Instance->CurrentDay() : 1;
    EnemySpawner::EnemyStats stats;
    if (enemyType == "Soldiers") {
        stats = EnemySpawner::GetSoldierStats(day);
    } else if (enemyType == "Boss") {
        stats = EnemySpawner::GetBossStats(day);
    } else {
        Log::Warning("[Enemy] 未知的敌人类型: " + enemyType + "，使用默认小兵数值");
        stats = EnemySpawner::GetSoldierStats(day);
    }
    minHealth = stats.minHealth;
    maxHealth = stats.maxHealth;
    currentHealth = Random::Range(minHealth, maxHealth);
    spawnHealth_ = currentHealth;
    attackDamage = stats.attackDamage;
}

// Prepares a new or reused enemy. Everything the AI reads must be reset before StartCoroutine,
// because the loop runs its first search inside that call; a leftover isDead would end it at once.
void Enemy::OnEnable() {
    if (healthCanvas) healthCanvas->SetActive(true);
    SetHealthFill(1.0f);
    if (enmeyCollider) enmeyCollider->SetEnabled(true);

    ApplyDayStats();
    currentTarget.Reset();
    isDead = false;
    currentState = EnemyState::Idle;

    ClearDamageCache();
    targetRefreshTimer = 0.0f;

    if (navAgent) {
        navAgent->SetEnabled(true);
        navAgent->isStopped = false;
    }

    if (aiCoroutine) StopCoroutine(aiCoroutine);
    aiCoroutine = StartCoroutine(AILoop());

    if (animator) animator->SetEnabled(true);
    // Comes after the loop has started, so it replaces the "Idle" that the first search has just
    // begun.
    PlayAnimation("Walk");
}

void Enemy::OnDisable() {
    StopAllCoroutines();
    // Drops the handle of the stopped loop, so the next enable does not try to stop it again.
    aiCoroutine = RoutineHandle{};
    currentTarget.Reset();
    ClearDamageCache();
    StopNavigation();
}

void Enemy::OnDestroy() {
    currentTarget.Reset();
    ClearDamageCache();
    StopAllCoroutines();
}

// An enemy without a target needs nothing here, since its loop repeats the search by itself after
// searchWait.
void Enemy::OnSpawnPlaced() {
    // The first search ran inside the enable step, before the pool moved the enemy to its spawn
    // point; choose again from where it now stands.
    if (isDead || !currentTarget) return;
    FindAllTargets();
    if (GameObject* target = ChooseTarget()) {
        currentTarget = target;
        ClearDamageCache();
    }
}

// ---- AI loop and state handlers ----

void Enemy::ChangeState(EnemyState state) {
    // Only records the state. AILoop acts on it once the running handler has returned, so a change
    // made from outside does not interrupt a walk or an attack.
    if (currentState != state) currentState = state;
}

// Asked after each step of an attack that may have let the enemy die or be put back in its pool.
bool Enemy::Halted() const {
    return isDead || !gameObject()->activeInHierarchy();
}

Routine Enemy::AILoop() {
    // Replaces the Idle set by OnEnable, so the first search happens without the half-second idle
    // wait.
    ChangeState(EnemyState::SearchTarget);
    while (!isDead) {
        TurnHealthCanvas();
        switch (currentState) {
            case EnemyState::Idle:
                co_await IdleState();
                break;
            case EnemyState::SearchTarget:
                co_await SearchTargetState();
                break;
            case EnemyState::Moving:
                co_await MovingState();
                break;
            case EnemyState::Attacking:
                co_await AttackingState();
                break;
            case EnemyState::TakingDamage:
                co_await TakingDamageState();
                break;
            case EnemyState::Dead:
                co_return;
        }
        // Handlers can return without waiting, as a successful search does. This frame between
        // passes keeps the loop from spinning inside a single frame.
        co_await NextFrame();
    }
}

Routine Enemy::IdleState() {
    PlayAnimation("Idle");
    co_await WaitForSeconds(0.5f);
    ChangeState(EnemyState::SearchTarget);
}

// The group decides before distance does: a wall 20 units away is chosen over a dragon 3 units
// away. Distance only ranks targets within one group.
GameObject* Enemy::ChooseTarget() const {
    if (!wallTargets.empty()) return GetClosestTarget(wallTargets);
    if (!dragonTargets.empty()) return GetClosestTarget(dragonTargets);
    if (!homeTargets.empty()) return GetClosestTarget(homeTargets);
    return nullptr;
}

Routine Enemy::SearchTargetState() {
    PlayAnimation("Idle");
    FindAllTargets();
    currentTarget = ChooseTarget();
    if (currentTarget) {
        ChangeState(EnemyState::Moving);
        co_return;
    }
    // The state stays SearchTarget, so the next pass of the loop searches again.
    co_await WaitForSeconds(searchWait);
}

Routine Enemy::MovingState() {
    // StopNavigation leaves the agent stopped, so without this an enemy coming back from an attack
    // would not walk.
    ResumeNavigation();
    PlayAnimation("Walk");
    while (currentTarget && !isDead) {
        if (!gameObject()->activeInHierarchy()) {
            StopNavigation();
            co_return;
        }
        // The refresh may switch currentTarget to a higher group, which is why the validity, the
        // range and the destination below are all read from it anew each frame.
        CheckAndRefreshTargets();
        if (!IsTargetValid(currentTarget.Get())) break;
        // By default attackRange (2.0) is larger than the agent's stoppingDistance (1.8), so the
        // enemy comes into range before the agent halts by itself. Keep that order when tuning, or
        // it may stand still out of reach.
        if (DistanceTo(currentTarget.Get()) <= attackRange) {
            StopNavigation();
            ChangeState(EnemyState::Attacking);
            co_return;
        }
        SetDestination(currentTarget->transform()->position());
        co_await NextFrame();
    }
    StopNavigation();
    ChangeState(EnemyState::SearchTarget);
}

Routine Enemy::AttackingState() {
    StopNavigation();
    PlayAnimation("Idle");
    for (;;) {
        // A target killed by the last strike is noticed here, after both waits of that round, and
        // only then does a new search begin.
        if (!currentTarget || isDead) {
            ChangeState(EnemyState::SearchTarget);
            co_return;
        }
        if (!gameObject()->activeInHierarchy()) co_return;
        CheckAndRefreshTargets();
        if (!IsTargetValid(currentTarget.Get())) {
            ChangeState(EnemyState::SearchTarget);
            co_return;
        }
        // Also covers a refresh that has just switched to a farther target: the enemy walks there
        // before striking again.
        if (DistanceTo(currentTarget.Get()) > attackRange) {
            ChangeState(EnemyState::Moving);
            co_return;
        }
        co_await RotateToTarget(currentTarget->transform()->position());
        if (Halted()) co_return;
        PlayRandomAttackAnimation();
        // The blow lands one frame after the swing starts, whatever the length of the clip.
        co_await NextFrame();
        if (Halted()) co_return;
        PerformAttack(currentTarget.Get());
        // PerformAttack runs the target's damage code and the event's listeners directly, and
        // these may have ended this enemy's life or switched it off.
        if (Halted()) co_return;
        // With the default pause of 1 to 2 s, this half second puts strikes about 1.5 to 2.5 s
        // apart, plus the time spent turning.
        co_await WaitAndCheckTargets(0.5f, true);
        if (Halted()) co_return;
        PlayAnimation("Idle");
        float pause = Random::Range(minAttackInterval, maxAttackInterval);
        if (Halted()) co_return;
        co_await WaitAndCheckTargets(pause, true);
    }
}

Routine Enemy::TakingDamageState() {
    // A short stagger; afterwards the distance to the target decides between striking and walking.
    co_await WaitForSeconds(0.3f);
    if (currentTarget)
        ChangeState(DistanceTo(currentTarget.Get()) <= attackRange ? EnemyState::Attacking
                                                                   : EnemyState::Moving);
    else
        ChangeState(EnemyState::SearchTarget);
}

// ---- Targets ----

void Enemy::FindAllTargets() {
    // Rebuilds the three lists from the battle manager's items. Inactive and dead ones are left
    // out, while an item without a damage interface stays in, as nothing can report it dead.
    wallTargets.clear();
    dragonTargets.clear();
    homeTargets.clear();
    if (!gameManager) {
        Log::Warning("[Enemy] GameManager.Instance 为空，无法查找目标");
        return;
    }
    for (const auto& entry : gameManager->PlayerItemGameObjects) {
        GameObject* go = entry.Get();
        if (!go || !go->activeInHierarchy()) continue;
        if (auto* damageable = go->GetComponent<IItemTakeDamage>(); damageable && damageable->OnDeath())
            continue;
        if (go->CompareTag("Wall"))
            wallTargets.emplace_back(go);
        else if (go->CompareTag("Dragon"))
            dragonTargets.emplace_back(go);
        else if (go->CompareTag("Home"))
            homeTargets.emplace_back(go);
    }
    // Each full search restarts the refresh interval, including one made by SearchTargetState or
    // OnSpawnPlaced.
    targetRefreshTimer = 0.0f;
}

void Enemy::CheckAndRefreshTargets() {
    targetRefreshTimer += Time::deltaTime;
    if (targetRefreshTimer >= targetRefreshInterval) {
        FindAllTargets();
        ReevaluateTargetPriority();
    }
}

// Moves the target up the order only: wall 3, dragon 2, home 1, other tags 0. An enemy at the home
// (1) turns to a dragon that has appeared, and one at a dragon (2) to a new wall. Within the same
// group it keeps its target, so it does not swing between two walls as distances change.
void Enemy::ReevaluateTargetPriority() {
    if (!currentTarget) return;
    int priority = 0;
    if (currentTarget->CompareTag("Wall"))
        priority = 3;
    else if (currentTarget->CompareTag("Dragon"))
        priority = 2;
    else if (currentTarget->CompareTag("Home"))
        priority = 1;
    if (!wallTargets.empty() && priority <= 2) {
        currentTarget = GetClosestTarget(wallTargets);
        ClearDamageCache();
        Log::Info("[Enemy] 发现更高优先级目标：Wall，切换攻击目标");
    } else if (!dragonTargets.empty() && priority <= 1) {
        currentTarget = GetClosestTarget(dragonTargets);
        ClearDamageCache();
    }
}

// Entries destroyed since the last search are skipped, so the result is null when none is left. At
// equal distance the earlier entry wins.
GameObject* Enemy::GetClosestTarget(const std::vector<Ref<GameObject>>& targets) const {
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& entry : targets) {
        GameObject* go = entry.Get();
        if (!go) continue;
        float d = DistanceTo(go);
        if (!best || d < bestDistance) {
            best = go;
            bestDistance = d;
        }
    }
    return best;
}

// Measured in three dimensions between the objects' positions, so a difference in height counts
// against attackRange too.
float Enemy::DistanceTo(const GameObject* target) const {
    return Vector3::Distance(myTransform ? myTransform->position() : Vector3{},
                             target->transform()->position());
}

// Uses the cached interface only for the same target and while its component is alive. Otherwise
// it looks the interface up without storing it; filling the cache is left to PerformAttack.
IItemTakeDamage* Enemy::DamageInterfaceOf(GameObject* target) const {
    if (target && cachedDamageTarget.Get() == target && cachedDamageable_ && cachedDamageComponent_)
        return cachedDamageable_;
    return target ? target->GetComponent<IItemTakeDamage>() : nullptr;
}

bool Enemy::IsTargetValid(GameObject* target) const {
    if (!target || !target->activeInHierarchy()) return false;
    IItemTakeDamage* damageable = DamageInterfaceOf(target);
    // A target without a damage interface counts as valid: the enemy still walks up to it, but
    // PerformAttack does nothing.
    return !damageable || !damageable->OnDeath();
}

// The interface is a raw pointer that cannot tell whether its object still exists, so it has to go
// together with the component reference that can.
void Enemy::ClearDamageCache() {
    cachedDamageTarget.Reset();
    cachedDamageable_ = nullptr;
    cachedDamageComponent_.Reset();
}

// ---- Turning ----

Routine Enemy::RotateToTarget(Vector3 position) {
    Quaternion goal;
    if (!HorizontalLook(myTransform->position(), position, goal)) co_return;
    // Each frame closes a share of the remaining angle: at rate 5 and a 0.02 s frame that is a
    // tenth, so 90 degrees become 81, then 72.9. The steps keep shrinking, so the loop ends at 1
    // degree and the last line snaps to the goal.
    while (Quaternion::Angle(myTransform->rotation(), goal) > 1.0f) {
        myTransform->SetRotation(
            Quaternion::Slerp(myTransform->rotation(), goal, rotationSpeed * Time::deltaTime));
        co_await NextFrame();
        // The enemy may have been destroyed during the frame just waited.
        if (!myTransform) co_return;
    }
    myTransform->SetRotation(goal);
}

void Enemy::StepTurnTowards(Vector3 position) {
    Quaternion goal;
    if (!HorizontalLook(myTransform->position(), position, goal)) return;
    myTransform->SetRotation(
        Quaternion::Slerp(myTransform->rotation(), goal, rotationSpeed * Time::deltaTime));
}

// Waits while still refreshing targets and, if asked, turning a step per frame towards the current
// one. It does not end early when the enemy dies; callers test Halted afterwards.
Routine Enemy::WaitAndCheckTargets(float waitTime, bool keepFacingTarget) {
    float elapsed = 0.0f;
    while (elapsed < waitTime) {
        CheckAndRefreshTargets();
        if (keepFacingTarget && currentTarget) StepTurnTowards(currentTarget->transform()->position());
        co_await NextFrame();
        elapsed += Time::deltaTime;
    }
}

// ---- Striking ----

void Enemy::PerformAttack(GameObject* target) {
    // Keeps a reference that turns null if the strike destroys the target; the plain pointer could
    // not show that.
    Ref<GameObject> targetRef = target;
    if (isDead || !target || !target->activeInHierarchy()) {
        ClearDamageCache();
        return;
    }
    if (cachedDamageTarget.Get() != target || !cachedDamageable_ || !cachedDamageComponent_) {
        cachedDamageTarget = target;
        cachedDamageable_ = target->GetComponent<IItemTakeDamage>();
        // The interface itself carries no lifetime, so the component behind it is found by a
        // cross-cast and watched instead. An interface that no component carries is dropped and
        // not struck.
        cachedDamageComponent_ = dynamic_cast<Component*>(cachedDamageable_);
        if (!cachedDamageComponent_) cachedDamageable_ = nullptr;
    }
    if (!cachedDamageable_) return;  // approached, but it cannot be damaged
    cachedDamageable_->OnITakeDamage(attackDamage, "");

    PlayHitEffect();
    // The upper bound of an integer range is excluded, so this names one of four effects, 敌人攻击1 to
    // 敌人攻击4.
    GameEvents::OnPlayerEffectEvent.Invoke("敌人攻击" + std::to_string(Random::Range(1, 5)));

    // The strike may have removed the target (destroyed, pooled or dead).
    if (!targetRef || !targetRef->activeInHierarchy()) {
        currentTarget.Reset();
        ClearDamageCache();
        return;
    }
    // The strike may also have cleared the cache or removed the component, in which case the
    // interface is looked up again on the surviving object.
    IItemTakeDamage* damageable =
        cachedDamageComponent_ ? cachedDamageable_ : targetRef->GetComponent<IItemTakeDamage>();
    if (damageable && damageable->OnDeath()) {
        currentTarget.Reset();
        ClearDamageCache();
    }
}

void Enemy::PlayHitEffect() {
    if (!hitEffect) return;
    // Both steps run later, when the enemy may be dead, pooled or destroyed, so they hold a
    // reference and check it instead of relying on `this`.
    Ref<Enemy> self = this;
    auto usable = [self] {
        return self && !self->isDead && self->gameObject()->activeInHierarchy() && self->hitEffect;
    };
    // The effect appears 0.2 s after the strike and is hidden at 0.6 s, so it shows for about 0.4
    // s.
    DelayUtils::Delay(
        0.2f,
        [self, usable] {
            if (!usable()) return;
            ParticleSystem* fx = self->hitEffect.Get();
            // Clears particles left from the previous strike, so the effect starts from empty.
            fx->Stop();
            fx->Clear();
            fx->gameObject()->SetActive(true);
            fx->Play();
        },
        this);
    DelayUtils::Delay(
        0.6f,
        [self, usable] {
            if (usable()) self->hitEffect->gameObject()->SetActive(false);
        },
        this);
}

void Enemy::PlayRandomAttackAnimation() {
    if (attackAnimations.empty() || !animator) return;
    const std::string& state =
        attackAnimations[static_cast<size_t>(Random::Range(0, static_cast<int>(attackAnimations.size())))];
    // Starts at time 0 without blending, so drawing the same attack twice in a row still replays
    // it.
    animator->Play(state, -1, 0.0f);
}

void Enemy::PlayAnimation(const std::string& stateName) {
    if (stateName.empty() || !animator) return;
    animator->CrossFadeInFixedTime(stateName, 0.1f);
}

// ---- Damage and death ----

void Enemy::SetHealthFill(float fill) {
    if (healthSlider) healthSlider->SetFillAmount(fill);
}

void Enemy::PlayHitLook(const std::string& type) {
    auto replay = [](const Ref<Animation>& anim, const char* clip) {
        if (!anim) return;
        anim->Rewind();
        anim->Play(clip);
        // Applies the clip's first pose at once instead of on the next animation update.
        anim->Sample();
    };
    // A bird's hit has its own body animation and skips the scaling clip; other types flash and
    // scale.
    if (type == "鸟") {
        PlayAnimation("被鸟攻击");
        if (hitColorAnimation) {
            hitColorAnimation->Rewind();
            hitColorAnimation->Play("敌人被攻击颜色变化");
        }
    } else {
        replay(hitColorAnimation, "敌人被攻击颜色变化");
        replay(hitSizeAnimation, "敌人被攻击缩放");
    }
}

// A blow of 30 on an enemy that spawned with 80 leaves 50 and a bar at 0.625. TakingDamage is set
// before the death test, so that a fatal blow can overwrite it with Dead.
void Enemy::OnITakeDamage(int damage, const std::string& type) {
    if (isDead) return;
    currentHealth = engine::Mathf::SubClamped(currentHealth, damage);  // health comes from the asset lists
    // Measured against the health drawn at spawn, so an unhurt enemy shows a full bar.
    SetHealthFill(spawnHealth_ > 0 ? static_cast<float>(currentHealth) / static_cast<float>(spawnHealth_)
                                   : 0.0f);
    PlayHitLook(type);
    if (currentState != EnemyState::TakingDamage && currentState != EnemyState::Dead)
        ChangeState(EnemyState::TakingDamage);
    if (currentHealth <= 0) {
        SetHealthFill(0.0f);
        currentHealth = 0;
        OnEnemyDeath();
    }
}

bool Enemy::OnDeath() {
    // A query, not a handler. The flag covers enemies ended by OnGameOver with health left, and
    // the health test covers the moment before OnEnemyDeath sets the flag.
    return isDead || currentHealth <= 0;
}

void Enemy::OnEnemyDeath() {
    if (isDead) return;
    if (healthCanvas) healthCanvas->SetActive(false);
    if (gameManager) gameManager->RemoveFromEnemyBattleList(gameObject());
    isDead = true;
    ChangeState(EnemyState::Dead);
    currentTarget.Reset();
    ClearDamageCache();
    StopNavigation();
    if (!deathAnimations.empty())
        PlayAnimation(
            deathAnimations[static_cast<size_t>(Random::Range(0, static_cast<int>(deathAnimations.size())))]);
    GameEvents::OnPlayerEffectEvent.Invoke("敌人灭");
    // Must come before the two routines below are started, or it would stop them as well.
    StopAllCoroutines();
    aiCoroutine = RoutineHandle{};
    StartCoroutine(SpawnSouls());
    StartCoroutine(CleanUp());
}

Routine Enemy::SpawnSouls() {
    // The added 1 makes the maximum reachable: 3 and 8 give 3 to 8 souls. Eight of them at 0.05 s
    // apart are out within about 0.4 s, long before the body sinks.
    int count = Random::Range(minSoulCount, maxSoulCount + 1);
    if (!VfxFxPool::Instance || !soulItemSO) {
        Log::Warning("[Enemy] 特效对象池或灵魂特效为空，跳过灵魂掉落");
        co_return;
    }
    for (int i = 0; i < count; ++i) {
        if (VfxFxPool::Instance) VfxFxPool::Instance->SpawnExplosion(soulItemSO, myTransform->position());
        co_await WaitForSeconds(soulSpawnInterval);
    }
}

Routine Enemy::CleanUp() {
    // The body lies there for several seconds, and without its collider it no longer takes part in
    // collisions.
    if (enmeyCollider) enmeyCollider->SetEnabled(false);
    bool boss = enemyType == "Boss";
    if (boss && itemShattered) itemShattered->StartFracture();
    co_await WaitForSeconds(6.0f);
    if (enemyType == "Soldiers") PlayAnimation("卷曲");
    Ref<Enemy> self = this;
    // Sinks to local height -6, an absolute value and not a distance, over 3 s, so the enemy
    // returns to its pool about 9 s after death.
    DOLocalMoveY(myTransform.Get(), -6.0f, 3.0f).OnComplete([self, boss] {
        if (!self) return;
        // A boss is made whole before its release, so that the next one taken from the pool does
        // not appear in pieces.
        if (boss && self->itemShattered) self->itemShattered->ResetShatter();
        if (auto pool = self->enemyPool.lock()) pool->Release(self->gameObject());
        if (self) self->StopAllCoroutines();
    });
}

// Ends the enemy without a death: no souls, no death animation and no wait before the release.
// What is switched off here, such as the animator and isDead, is restored by OnEnable.
void Enemy::OnGameOver() {
    isDead = true;
    StopAllCoroutines();
    aiCoroutine = RoutineHandle{};
    if (AgentUsable()) {
        navAgent->isStopped = true;
        navAgent->ResetPath();
        navAgent->SetVelocity(Vector3::zero());
    }
    currentTarget.Reset();
    ClearDamageCache();
    wallTargets.clear();
    dragonTargets.clear();
    homeTargets.clear();
    if (animator) animator->SetEnabled(false);
    if (hitEffect && hitEffect->isPlaying()) {
        hitEffect->Stop();
        hitEffect->Clear();
        hitEffect->gameObject()->SetActive(false);
    }
    if (auto pool = enemyPool.lock()) {
        pool->Release(gameObject());
    } else {
        Log::Warning("[Enemy] " + gameObject()->name() + " 没有对象池引用，直接禁用");
        gameObject()->SetActive(false);
    }
}

// ---- Unused by the game, kept for scene bindings and debugging ----

void Enemy::InitData(int minHealth_, int maxHealth_) {
    // Redraws health and clears the death flag but starts no AI loop; only OnEnable does that.
    minHealth = minHealth_;
    maxHealth = maxHealth_;
    currentHealth = Random::Range(minHealth, maxHealth);
    spawnHealth_ = currentHealth;
    currentTarget.Reset();
    isDead = false;
    ChangeState(EnemyState::Idle);
}

void Enemy::InitCoinNumber() {
    coinNumber = Random::Range(minCoinNumber, maxCoinNumber + 1);
}

// Draws from the homes of the last search only, and gives null if there were none or the drawn one
// has since been destroyed.
GameObject* Enemy::GetRandomTargetFromPlayerOrHome() const {
    if (homeTargets.empty()) return nullptr;
    return homeTargets[static_cast<size_t>(Random::Range(0, static_cast<int>(homeTargets.size())))].Get();
}

// Returns a living enemy to its pool without souls or a death. Navigation is stopped first, while
// the agent can still take the call.
void Enemy::StopEnemyReleaseAI() {
    StopNavigation();
    StopAllCoroutines();
    aiCoroutine = RoutineHandle{};
    isDead = false;
    ChangeState(EnemyState::Idle);
    PlayAnimation("Idle");
    if (auto pool = enemyPool.lock())
        pool->Release(gameObject());
    else
        Log::Warning("[Enemy] " + gameObject()->name() + " 的对象池引用为空，无法回收！");
}

// ---- Navigation and display ----

bool Enemy::AgentUsable() const {
    // An agent accepts path calls only while enabled and standing on the navigation mesh, so the
    // helpers below do nothing otherwise.
    return navAgent && navAgent->enabled() && navAgent->isOnNavMesh();
}

void Enemy::StopNavigation() {
    if (!AgentUsable()) return;
    navAgent->isStopped = true;
    navAgent->ResetPath();
}

void Enemy::ResumeNavigation() {
    if (AgentUsable()) navAgent->isStopped = false;
}

void Enemy::SetDestination(Vector3 position) {
    if (AgentUsable()) navAgent->SetDestination(position);
}

void Enemy::TurnHealthCanvas() {
    if (!healthCanvas || !mainCamera) return;
    // Copies only the camera's heading, so the bar stays upright when the camera tilts.
    healthCanvas->transform()->SetRotation(Quaternion::Euler(0.0f, mainCamera->eulerAngles().y, 0.0f));
}
