#include "Items/Item.h"

#include "Data/DataBase.h"
#include "Events/GameEvents.h"
#include "Manager/TeachingManager.h"
#include "Pool/UndergroundItemPool.h"
#include "Tools/AutoSaveUtils.h"
#include "Trigger/WildTrigger.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/tween.h"

using namespace engine;

namespace {
constexpr const char* kInteractionLayer = "Interaction";
}  // namespace

Transform* Item::PoolTransform() {
    if (!poolTransform) FindPoolTransform();
    return poolTransform.Get();
}

void Item::FindPoolTransform() {
    if (auto* pool = FindObjectOfType<UndergroundItemPool>()) poolTransform = pool->transform();
}

void Item::Awake() {
    myTransform = transform();
    InitComponent();
}

void Item::InitComponent() {
    itemParticleSystem = GetComponentInChildren<ParticleSystem>();
    itemRigidbody = GetComponent<Rigidbody>();
    itemCollider = GetComponent<Collider>();
    autoSaveMarker = GetComponent<AutoSave>();
}

void Item::Start() {
    gameObject()->SetLayer(LayerMask::NameToLayer(kInteractionLayer));
    if (!poolTransform) FindPoolTransform();
}

void Item::OnEnable() {
    if (!ItemDataBase()) return;
    StartCoroutine(CheckSceneAfterFrame());
}

void Item::OnDestroy() {
    StopAllCoroutines();
    StopDeleteTimer();
    KillTweens();
}

void Item::KillTweens() {
    if (myTransform) Tween::Kill(myTransform.Get());
}

Routine Item::CheckSceneAfterFrame() {
    if (!ItemDataBase()) co_return;
    co_await WaitForSeconds(1.0f);
    co_await NextFrame();
    DataBase* data = ItemDataBase();
    if (!data) co_return;  // the kind may have dropped its record meanwhile
    if (data->inScene == InScene::家园)
        StopDeleteTimer();
    else
        GetItemInScene(data);
}

// Judged by where the object lies, not where the player is: a stack put down before the stump at
// the world's start after a capture is at home, whatever area she was caught in.
void Item::GetItemInScene(DataBase* data) {
    if (!data) return;
    if (WildTrigger::IsHomeArea(transform()->position())) {
        data->SetInScene(InScene::家园);
        StopDeleteTimer();
    } else {
        data->SetInScene(InScene::野外);
        StartDeleteTimer();
    }
}

void Item::StartDeleteTimer() {
    StopDeleteTimer();
    deleteCoroutine = StartCoroutine(DeleteAfterDelay());
}

void Item::StopDeleteTimer() {
    if (deleteCoroutine) StopCoroutine(deleteCoroutine);
    deleteCoroutine = RoutineHandle();
}

Routine Item::DeleteAfterDelay() {
    co_await WaitForSeconds(itemReleaseTimer);
    if (itemCollider) itemCollider->SetEnabled(false);  // no longer observed or touched
    Release();
}

void Item::Release() {
    StopAllCoroutines();
    PlayReleaseAnimation([this] { OnReleaseComplete(); });
}

void Item::PlayReleaseAnimation(std::function<void()> onComplete) {
    // The tween dies with its target, so the callback never outlives the object.
    DOMoveY(transform(), kSinkHeight, kSinkSeconds).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

void Item::OnReleaseComplete() {
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);
    auto pool = Pool.lock();
    if (!isFromPool || !pool) {
        DataBase* data = ItemDataBase();
        if (isWildItem && data && data->inScene == InScene::野外) {
            Destroy(gameObject());
            AutoSaveUtils::SaveIfPresent();
            return;
        }
        if (!pool) {
            Log::Warning("物品 " + gameObject()->name() + " 无法处理，Pool为空且不是野外物品");
            Destroy(gameObject());
            AutoSaveUtils::SaveIfPresent();
            return;
        }
    }
    if (Transform* parent = PoolTransform()) transform()->SetParent(parent);
    if (itemRigidbody) itemRigidbody->isKinematic = false;
    ReleaseToPool(*pool);
}

// A pooled object goes back without its tweens: a sink still running would pull the reused object
// down and hand it back again when it ends.
void Item::ReleaseToPool(GameObjectPool& pool) {
    KillTweens();
    pool.Release(gameObject());
}

void Item::PickUp(Transform* target) {
    StopDeleteTimer();
    PlayAnimations("item拾取缩放动画");
    SetItemState(true, target);
    transform()->SetLocalRotation(Quaternion::identity());
    GameEvents::OnPlayerEffectEvent.Invoke("拿");
    if (PlayerPrefs::GetInt("PickUpCount", 0) == 0) {
        PlayerPrefs::SetInt("PickUpCount", 1);
        if (TeachingManager::Instance)
            TeachingManager::Instance->ShowTextToTeachingType("第一次拿物品");
        else
            Log::Warning("[Item] TeachingManager.Instance 未找到");
    }
}

void Item::Drop(Transform* target) {
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);
    PlayAnimations("item丢弃缩放动画");
    SetItemState(false, target);
    if (DataBase* data = ItemDataBase()) {
        GetItemInScene(data);
        if (data->inScene == InScene::野外) isWildItem = true;
    }
    transform()->SetLocalRotation(Quaternion::identity());
    GameEvents::OnPlayerEffectEvent.Invoke("丢下");
}

void Item::SetItemState(bool request, Transform* target) {
    if (request) {
        if (itemRigidbody) itemRigidbody->isKinematic = true;
        transform()->SetParent(target);
        transform()->SetLocalPosition(Vector3::zero());
        if (itemCollider) itemCollider->SetEnabled(false);
        return;
    }
    transform()->SetParent(nullptr);
    if (itemCollider) itemCollider->SetEnabled(true);
    if (itemRigidbody) {
        itemRigidbody->isKinematic = false;
        Vector3 forward = target ? target->forward() : Vector3::zero();
        // A throw forward and hard down onto the ground.
        itemRigidbody->AddForce(forward * 10.0f + Vector3(0, -50, 0), ForceMode::VelocityChange);
    }
}

void Item::SetNewItemState() {
    if (itemRigidbody) itemRigidbody->isKinematic = true;
    transform()->SetParent(nullptr);
    if (itemCollider) {
        itemCollider->SetEnabled(true);
        itemCollider->isTrigger = true;
    }
    transform()->SetLocalRotation(Quaternion::identity());
}

void Item::InitAniationComponent() {
    itemAnimation = GetComponentInChildren<Animation>();
}
void Item::InitAniatorComponent() {
    itemAnimator = GetComponentInChildren<Animator>();
}

void Item::PlayAnimations(const std::string& animationName) {
    if (itemAnimation) itemAnimation->Play(animationName);
}

void Item::PlayAnimators(const std::string& animationName) {
    if (itemAnimator) itemAnimator->CrossFadeInFixedTime(animationName, 0.1f);
}

void Item::PlayParticleSystem() {
    if (itemParticleSystem) itemParticleSystem->Play();
}

void Item::Interaction(GameObject* /*target*/) {}

void Item::OnSceneCollisionEnter() {
    PlayAnimations("玩家碰撞到我");
}

void Item::OnItemDeath() {}

bool Item::OnDeath() {
    DataBase* data = ItemDataBase();
    return !data || data->GetIsDead();
}

void Item::OnITakeDamage(int damage, const std::string& type) {
    if (type == "Player") return;  // the player's swing never harms a carryable object
    if (DataBase* data = ItemDataBase()) {
        data->TakeDamage(damage, type);
        if (!data->GetIsDead()) return;
        OnItemDeath();
    } else {
        Log::Error("物品 " + gameObject()->name() + " 的 ItemDataBase 为 null，数据异常，直接销毁该对象！");
    }
    GiveBackToPool();
    AutoSaveUtils::SaveIfPresent();
}

void Item::GiveBackToPool() {
    auto pool = Pool.lock();
    if (pool && isFromPool) {
        // Idle in its pool the object is no longer part of the auto-save set; its marker is only
        // switched off, so that the pool can switch it on again when it hands the object out anew.
        if (autoSaveMarker) autoSaveMarker->SetEnabled(false);
        ReleaseToPool(*pool);
    } else {
        Destroy(gameObject());
    }
}

// For an item lost where it lies (fallen below the world): no sinking, no wait. A pooled one goes
// back still and under the pool's object, as one that sank away does.
void Item::ReturnToPool() {
    StopAllCoroutines();
    StopDeleteTimer();
    if (itemRigidbody) itemRigidbody->velocity = itemRigidbody->angularVelocity = Vector3::zero();
    if (isFromPool && Pool.lock())
        if (Transform* parent = PoolTransform()) transform()->SetParent(parent);
    GiveBackToPool();
    AutoSaveUtils::SaveIfPresent();
}

void Item::ResetItemForPool() {
    if (itemRigidbody) {
        itemRigidbody->isKinematic = false;
        itemRigidbody->velocity = Vector3::zero();
        itemRigidbody->angularVelocity = Vector3::zero();
    }
    if (itemCollider) itemCollider->SetEnabled(true);
    gameObject()->SetLayer(LayerMask::NameToLayer(kInteractionLayer));
}

void Item::SetRigidbodyKinematic(bool isKinematic) {
    if (itemRigidbody) itemRigidbody->isKinematic = isKinematic;
}

void Item::SetNoMeshRender() {
    if (itemGameObject) itemGameObject->SetActive(false);
}

void Item::DesItem() {
    DataBase* data = ItemDataBase();
    if (!data || data->inScene != InScene::野外) return;
    StopDeleteTimer();
    StopAllCoroutines();
    KillTweens();
    Destroy(gameObject());
    AutoSaveUtils::SaveIfPresent();
}
