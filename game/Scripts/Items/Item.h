#pragma once
// Base of every carryable object in the world: held and thrown down, home-or-wild decided by where
// it lies, sunk away 20 s after it was left in the wild, damaged through its health record.
#include <functional>
#include <memory>
#include <string>

#include "InterFace/ICollisionInteraction.h"
#include "InterFace/IInteraction.h"
#include "InterFace/IItemTakeDamage.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"

class BaseItemScriptableObject;
class DataBase;

namespace engine {
class Rigidbody;
class Collider;
class Animation;
class Animator;
class ParticleSystem;
class AutoSave;
}  // namespace engine

class Item : public engine::Component,
             public IInteraction,
             public ICollisionInteraction,
             public IItemTakeDamage {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    // Set by the pool that made the object; weak so that a destroyed pool reads as absent.
    std::weak_ptr<GameObjectPool> Pool;
    bool isFromPool = false;
    bool isWildItem = false;
    BaseItemScriptableObject* itemData = nullptr;    // template data
    engine::Ref<engine::GameObject> itemGameObject;  // a visual child SetNoMeshRender hides
    bool isGoHomeAndCatch = false;                   // not read by any behaviour

    engine::Rigidbody* ItemRigidbody() const { return itemRigidbody.Get(); }
    BaseItemScriptableObject* ItemData() const { return itemData; }
    bool IsMove() const { return isMove; }
    engine::Transform* PoolTransform();
    // The object's health record, or none (toys, NPC figures, flowers).
    virtual DataBase* ItemDataBase() = 0;

    // Engine steps.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual void ResetItemForPool();
    virtual void InitAniationComponent();
    virtual void InitAniatorComponent();
    virtual void StartDeleteTimer();
    virtual engine::Routine DeleteAfterDelay();
    virtual void PlayReleaseAnimation(std::function<void()> onComplete);
    virtual void InitComponent();
    void Interaction(engine::GameObject* target) override;
    virtual void PickUp(engine::Transform* target);
    virtual void Drop(engine::Transform* target);
    virtual void GetItemInScene(DataBase* data);
    virtual void SetItemState(bool request, engine::Transform* target);
    virtual void SetNewItemState();
    virtual void PlayAnimations(const std::string& animationName);
    virtual void PlayAnimators(const std::string& animationName);
    virtual void PlayParticleSystem();
    void OnSceneCollisionEnter() override;
    void OnITakeDamage(int damage, const std::string& type) override;
    virtual void OnItemDeath();

    void DistanceOfDeparture() final {}
    bool OnDeath() final;

    void Release();
    // Back to its pool at once (destroyed when it came from none), with the auto-save set saved.
    void ReturnToPool();
    void StopDeleteTimer();
    void SetRigidbodyKinematic(bool isKinematic);
    void SetNoMeshRender();
    void SetIsMove(bool request) { isMove = request; }
    void DesItem();
    engine::Routine CheckSceneAfterFrame();

    bool DeleteTimerRunning() const { return deleteCoroutine.IsRunning(); }

    // Seconds of game time a wild object lies before it sinks away.
    static constexpr float kReleaseSeconds = 20.0f;
    static constexpr float kSinkHeight = -5.0f;
    static constexpr float kSinkSeconds = 3.0f;

  protected:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Rigidbody> itemRigidbody;
    engine::Ref<engine::Collider> itemCollider;
    engine::Ref<engine::Animation> itemAnimation;
    engine::Ref<engine::Animator> itemAnimator;
    engine::Ref<engine::AutoSave> autoSaveMarker;
    bool isMove = true;
    engine::RoutineHandle deleteCoroutine;
    engine::Ref<engine::ParticleSystem> itemParticleSystem;
    float itemReleaseTimer = kReleaseSeconds;
    engine::Ref<engine::Transform> poolTransform;

  private:
    void OnReleaseComplete();
    void FindPoolTransform();
    void GiveBackToPool();
    void ReleaseToPool(GameObjectPool& pool);
    void KillTweens();
};
