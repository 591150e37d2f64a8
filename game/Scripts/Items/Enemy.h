#pragma once
// The night attacker, minion or boss alike (the template's `enemyType` decides). Taken from the enemy
// pools, it walks to the nearest defender the battle manager lists (walls, then dragons, then the
// home), strikes it, and on death drops souls, sinks and goes back to its pool.
#include <memory>
#include <string>
#include <vector>

#include "Events/StartStopBattle.h"
#include "InterFace/IItemTakeDamage.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Animation;
class Collider;
class Image;
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine
class GameManager;
class ItemShattered;
class VFXItemSO;

class Enemy : public engine::Component, public IItemTakeDamage {
  public:
    enum class EnemyState {
        Idle = 0,
        SearchTarget = 1,
        Moving = 2,
        Attacking = 3,
        TakingDamage = 4,
        Dead = 5
    };
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    int currentHealth = 0;
    int minHealth = 50;
    int maxHealth = 100;
    engine::Ref<ItemShattered> itemShattered;
    float moveSpeed = 3.0f;
    float attackRange = 2.0f;
    float stoppingDistance = 1.8f;
    float rotationSpeed = 5.0f;
    engine::Ref<engine::ParticleSystem> hitEffect;
    int attackDamage = 10;
    float minAttackInterval = 1.0f;
    float maxAttackInterval = 2.0f;
    std::vector<std::string> attackAnimations{"Attack1", "Attack2", "Attack3"};
    std::vector<std::string> deathAnimations;
    float searchInterval = 0.5f;
    engine::Ref<engine::Animator> animator;
    EnemyState currentState = EnemyState::Idle;
    engine::Ref<engine::GameObject> currentTarget;
    engine::Ref<engine::Collider> enmeyCollider;
    std::string enemyType = "Soldiers";
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::NavMeshAgent> navAgent;
    bool isDead = false;
    engine::Ref<GameManager> gameManager;
    engine::RoutineHandle aiCoroutine;
    std::vector<engine::Ref<engine::GameObject>> wallTargets;
    std::vector<engine::Ref<engine::GameObject>> dragonTargets;
    std::vector<engine::Ref<engine::GameObject>> homeTargets;
    float targetRefreshTimer = 0.0f;
    float targetRefreshInterval = 2.0f;
    engine::Ref<engine::Animation> hitColorAnimation;
    engine::Ref<engine::Animation> hitSizeAnimation;
    // Set by the pool that made the enemy; weak so that a destroyed pool is simply absent.
    std::weak_ptr<GameObjectPool> enemyPool;
    float searchWait = 0.5f;  // the wait of a search that found nothing (from searchInterval)
    const VFXItemSO* soulItemSO = nullptr;
    engine::Ref<engine::Image> healthSlider;
    engine::Ref<engine::GameObject> healthCanvas;
    engine::Ref<engine::Transform> mainCamera;
    int minSoulCount = 3;
    int maxSoulCount = 8;
    float soulSpawnInterval = 0.05f;
    engine::Ref<engine::GameObject> cachedDamageTarget;
    int minCoinNumber = 5;
    int maxCoinNumber = 15;
    int coinNumber = 0;

    bool IsDead() const { return isDead; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnITakeDamage(int damage, const std::string& type) override;
    bool OnDeath() override;
    void OnGameOver();
    void OnEnemyDeath();
    // The pool calls this once it has put a freshly taken enemy at its spawn point.
    void OnSpawnPlaced();

    void InitData(int minHealth_, int maxHealth_);
    void InitCoinNumber();
    engine::GameObject* GetRandomTargetFromPlayerOrHome() const;
    void StopEnemyReleaseAI();
    // Kept for scene bindings; not subscribed to the battle event.
    void StartTheBattle(StartStopBattle /*state*/) {}

    void FindAllTargets();
    void CheckAndRefreshTargets();
    void ReevaluateTargetPriority();
    engine::GameObject* GetClosestTarget(const std::vector<engine::Ref<engine::GameObject>>& targets) const;
    bool IsTargetValid(engine::GameObject* target) const;
    void PerformAttack(engine::GameObject* target);
    void PlayAnimation(const std::string& stateName);
    void ChangeState(EnemyState state);

  private:
    engine::Routine AILoop();
    engine::Routine IdleState();
    engine::Routine SearchTargetState();
    engine::Routine MovingState();
    engine::Routine AttackingState();
    engine::Routine TakingDamageState();
    engine::Routine RotateToTarget(engine::Vector3 position);
    engine::Routine WaitAndCheckTargets(float waitTime, bool keepFacingTarget);
    engine::Routine SpawnSouls();
    engine::Routine CleanUp();

    void ApplyDayStats();
    engine::GameObject* ChooseTarget() const;
    bool Halted() const;
    float DistanceTo(const engine::GameObject* target) const;
    void StepTurnTowards(engine::Vector3 position);
    void StopNavigation();
    void ResumeNavigation();
    void SetDestination(engine::Vector3 position);
    bool AgentUsable() const;
    void ClearDamageCache();
    IItemTakeDamage* DamageInterfaceOf(engine::GameObject* target) const;
    void PlayRandomAttackAnimation();
    void PlayHitLook(const std::string& type);
    void PlayHitEffect();
    void TurnHealthCanvas();
    void SetHealthFill(float fill);

    int spawnHealth_ = 0;  // drawn at the last enable; the health bar shows current health against it
    // The damage interface of cachedDamageTarget, with the component that carries it (its liveness).
    IItemTakeDamage* cachedDamageable_ = nullptr;
    engine::Ref<engine::Component> cachedDamageComponent_;
};
