#include "Items/Wall.h"

#include "Events/GameEvents.h"
#include "Manager/GameManager.h"
#include "Manager/TeachingManager.h"
#include "Manager/VFXManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/WallDataScriptableObject.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/tween.h"

using namespace engine;

void Wall::Awake() {
    Item::Awake();
    InitAniationComponent();
    if (VFXManager* vfx = VFXManager::Instance.Get()) ExplosionItemSO = vfx->GetVFXItemSO(kDebrisEffect);
}

// No area check: a freshly dug block never sinks away by itself, only one put down in the wild.
// A record the auto-save set has just given back is kept; every other enable draws a fresh one.
void Wall::OnEnable() {
    if (restoredRecord) {
        restoredRecord = false;
        return;
    }
    CreateWallData();
}

void Wall::Start() {
    Item::Start();
    restoredRecord = false;  // given back to an object already enabled: the next enable draws afresh
}

void Wall::OnDisable() {
    StopAllCoroutines();
    StopDeleteTimer();
    Tween::Kill(transform());
    ResetItemForPool();
    if (GameManager* manager = GameManager::Instance.Get()) manager->RemoveFromPlayerBattleList(gameObject());
    wallData.reset();
}

// A wall at home stands fast once it has lain still for a whole physics step (so that one restored
// in the air falls first): she is stopped by it as by a placed dragon instead of shoving it along.
// Taken up again it is carried and thrown as before; its put-down makes it move again.
void Wall::FixedUpdate() {
    Rigidbody* body = itemRigidbody.Get();
    const bool still = body && !body->isKinematic && wallData && wallData->inScene == InScene::家园 &&
                       body->velocity.sqrMagnitude() < kRestSpeed * kRestSpeed;
    if (still && restedLastStep) body->isKinematic = true;
    restedLastStep = still;
}

void Wall::CreateWallData() {
    const std::string& name = gameObject()->name();
    if (auto* asset = dynamic_cast<WallDataScriptableObject*>(itemData))
        wallData = asset->GetWallData();
    else
        Log::Error("墙体 " + name + " 的 ItemData 不是 WallDataScriptableObject 类型！");
    if (!wallData) Log::Error("墙体 " + name + " 的 wallData 创建失败！");
}

void Wall::Interaction(GameObject* target) {
    if (itemData) GameEvents::OnShowMessageEvent.Invoke(itemData->description);
    GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

void Wall::Drop(Transform* target) {
    Item::Drop(target);
    if (PlayerPrefs::GetInt("FirstWall", 0) != 0) return;
    PlayerPrefs::SetInt("FirstWall", 1);
    if (TeachingManager::Instance)
        TeachingManager::Instance->ShowTextToTeachingType("第一次放下泥土");
    else
        Log::Warning("[Wall] TeachingManager.Instance 未找到");
}

// Restarts the clip from its first frame and shows that frame at once.
void Wall::PlayAnimators(const std::string& animationName) {
    Animation* clip = itemAnimation.Get();
    if (!clip) return;
    clip->Rewind(animationName);
    clip->Play(animationName);
    clip->Sample();
}

void Wall::OnITakeDamage(int damage, const std::string& type) {
    Item::OnITakeDamage(damage, type);
    PlayAnimators(kHitClip);  // the player's blows too, though they do no harm
}

void Wall::OnItemDeath() {
    if (VfxFxPool* pool = VfxFxPool::Instance.Get())
        pool->SpawnExplosion(ExplosionItemSO, transform()->position() + Vector3(0, kDebrisRise, 0));
    else
        Log::Warning("[Wall] VfxFxPool.Instance 未找到，没有碎块特效");
    GameEvents::OnPlayerEffectEvent.Invoke("墙碎裂");
}

nlohmann::json Wall::SaveState() const {
    return wallData ? nlohmann::json{{"wallData", wallData->ToJson()}} : nlohmann::json::object();
}

void Wall::LoadState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    auto it = state.find("wallData");
    if (it == state.end() || !it->is_object()) return;
    if (!wallData) wallData = std::make_unique<::WallData>();
    wallData->FromJson(*it);
    restoredRecord = true;
}

nlohmann::json Wall::DumpAll() {
    nlohmann::json walls = nlohmann::json::array();
    for (Wall* wall : GameObject::FindObjectsOfType<Wall>()) {
        auto* asset = dynamic_cast<WallDataScriptableObject*>(wall->itemData);
        const ::WallData* data = wall->WallData();
        Vector3 p = wall->transform()->position();
        walls.push_back({{"name", wall->gameObject()->name()},
                         {"level", asset ? static_cast<int>(asset->wallLevel) : -1},
                         {"health", data ? data->currentHealth : 0},
                         {"home", data && data->inScene == InScene::家园},
                         {"position", {p.x, p.y, p.z}}});
    }
    return walls;
}
