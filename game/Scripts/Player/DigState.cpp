/*
 * Turns the strike of the dig animation into damage on one grid cell and, when the cell breaks,
 * into a reward. StartDigRaycastAnimEvent casts down from digRayPosition, first against home and
 * then against the dig layer, and hands the hit point on to the grid, the egg generator and
 * YieldBlock. A failed check ends the strike before the grid is damaged.
 */
#include "Player/DigState.h"

#include "Dig/DigManager.h"
#include "Events/GameEvents.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/TeachingManager.h"
#include "Manager/VFXManager.h"
#include "Player/SimpleActor.h"
#include "Pool/UndergroundItemPool.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/prefs.h"

using namespace engine;

void DigState::Awake() {
    simpleActor = GetComponent<SimpleActor>();
    homeLayer = LayerMask::GetMask({"Home"});
    digLayer = LayerMask::GetMask({"Dig"});
    digManager = FindObjectOfType<DigManager>();
    if (!digManager) Log::Error("未找到DigManager！请确保场景中存在DigManager组件");
}

void DigState::OnDigPlayAnimation() {
    if (SimpleActor* actor = simpleActor.Get()) actor->PlayAnimation("挖掘", 0.0f);
}

void DigState::StartDigRaycastAnimEvent() {
    DigManager* grid = digManager.Get();
    if (!grid) {
        Log::Error("DigManager为空，无法执行挖掘射线检测");
        return;
    }
    if (!digRayPosition) {
        Log::Error("[DigState] digRayPosition 未设置，无法执行挖掘射线检测");
        return;
    }
    Vector3 origin = digRayPosition->position();
    GameEvents::OnPlayerEffectEvent.Invoke("砸");
    // Home is tested before the dig layer, so where both lie under the ray the home message wins
    // and the cell keeps its health. The strike effect has been raised by now and plays for a miss
    // too.
    if (Physics::Raycast(origin, Vector3::down(), raycastDistance, homeLayer)) {
        GameEvents::OnShowMessageEvent.Invoke("这里是家里，不能挖掘！");
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vector3::down(), hit, raycastDistance, digLayer)) {
        GameEvents::OnShowMessageEvent.Invoke("这里空荡荡的！");
        return;
    }
    if (!IsCurrentBlockAvailable(hit.point)) {
        GameEvents::OnShowMessageEvent.Invoke("这里暂时不会有任何东西了！");
        return;
    }
    if (digPS) digPS->Play();
    if (!grid->TakeDamage(hit.point, 1)) return;

    // The cell broke: an egg when the generator throws one, else an earth block. The generator, the
    // effects and the pool are looked up now: each may be gone since the player was made.
    GameObject* egg = nullptr;
    if (DragonEggControlerManager* eggs = DragonEggControlerManager::Instance.Get()) {
        // At the egg maximum RecordDigNumber is not called, so egg stays null and the strike
        // yields an earth block instead.
        if (!eggs->IsMaxEggsGenerated()) egg = eggs->RecordDigNumber(hit.point);
    } else {
        Log::Warning("[DigState] DragonEggControlerManager.Instance 未找到，不生成龙蛋");
    }
    if (!egg) YieldBlock(hit.point);
    GameEvents::OnPlayerEffectEvent.Invoke("砸开");
    if (egg) {
        GameEvents::OnShowMessageEvent.Invoke("哇哦！我获得了一个龙蛋！！！");
        ShowTipOnce("龙蛋出现", "longdanTip");
    } else {
        ShowTipOnce("泥土防御", "onTip");
    }
}

void DigState::YieldBlock(Vector3 hitPoint) {
    // The explosion takes x and z from the hit but a fixed height: a hit at (3, 0.1, 5) plays it
    // at (3, 0.7, 5).
    if (VFXManager* vfx = VFXManager::Instance.Get())
        vfx->PlayExplosionPS({hitPoint.x, 0.7f, hitPoint.z});
    else
        Log::Warning("[DigState] VFXManager.Instance 未找到，跳过爆炸特效");
    // Level 0 is used when the grid or the cell cannot be found, so the pool is asked for a block
    // in that case too.
    int level = 0;
    if (DigManager* grid = digManager.Get())
        if (DigBlockData* cell = grid->GetBlockAt(grid->WorldToGridPosition(hitPoint)))
            level = cell->blockLevel;
    if (UndergroundItemPool* pool = UndergroundItemPool::Instance.Get())
        pool->SpawnItem(hitPoint, level);
    else
        Log::Warning("[DigState] UndergroundItemPool.Instance 未找到，不生成土块");
}

// A missing grid, a point outside the dig area and an absent cell give false just as a used-up
// cell does, so the caller needs one message for them.
bool DigState::IsCurrentBlockAvailable(Vector3 hitPoint) {
    DigManager* grid = digManager.Get();
    if (!grid || !grid->IsPointInDigArea(hitPoint)) return false;
    DigBlockData* cell = grid->GetBlockAt(grid->WorldToGridPosition(hitPoint));
    return cell && cell->isAvailable;
}

// The flag lives in PlayerPrefs, which outlasts the session, so a tip is limited to once per
// stored preferences rather than once per player object.
void DigState::ShowTipOnce(const char* key, const char* flag) {
    if (PlayerPrefs::GetInt(flag, 0) != 0) return;
    PlayerPrefs::SetInt(flag, 1);
    if (TeachingManager* tips = TeachingManager::Instance.Get())
        tips->ShowTextToTeachingType(key);
    else
        Log::Warning(std::string("[DigState] TeachingManager.Instance 未找到，跳过提示: ") + key);
}
